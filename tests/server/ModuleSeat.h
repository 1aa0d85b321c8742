// A computer player at a remote club table: it keeps the table's game in a
// module of its own, fed only with what the server tells it (its own cards,
// the skat when it declares, the other seats' cards as they are played), and
// plays from that module. It passes at its first turn to bid (Vorhand to the
// first bid told to it, or once both others passed; Mittelhand at once;
// Hinterhand once one of the others passed); should the bidding still fall
// to it, it declares a suit game hand in its longest suit.
// It plays its first legal card, collects every trick and asks for the next
// deal. It adds up the results it is told (the same as a table's score sheet).
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "server/ServerClientPort.h"
#include "server/SkatServer.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"

class ModuleSeat : public ServerClientPort {
 public:
  explicit ModuleSeat(SkatDisplayPref* pref) {
    m = new PlayModul();
    m->InitModul(pref, false);
    m->ClearPlayResult();
  }
  ~ModuleSeat() override { m->Free(); }
  ModuleSeat(const ModuleSeat&) = delete;
  ModuleSeat& operator=(const ModuleSeat&) = delete;

  void NewCards(const unsigned char cards[32], int16_t dealerWord, const char* name1, const char* name2, int16_t,
                int16_t) override {
    unsigned char deal[32];
    std::memcpy(deal, cards, 32);
    for (int i = 10; i < 32; ++i) unknownShown = unknownShown || deal[i] != 0;
    if (!PlayModul::FillUnknownCards(deal)) {
      ++faults;
      return;
    }
    // The pairing's first deal starts the table's score sheet afresh.
    if (dealerWord & 0x20) m->ClearPlayResult();
    std::memcpy(m->savedDeal, deal, 32);
    m->dealer = static_cast<int16_t>(dealerWord & 0x0F);
    names[0] = name1 ? name1 : "";
    names[1] = name2 ? name2 : "";
    m->NewSpiel(true);
    m->maxBid[0] = 0;
    ++deals;
    mustDeclare = false;
    // A finished game told again after a lost connection: booked from what
    // the server tells, no card played, no next deal asked for.
    toldAgain = (dealerWord & kDealToldAgain) != 0;
    if (toldAgain) ++dealsToldAgain;
    // The running game told again after a lost connection: its tricks
    // follow; it plays on when the server says it may.
    awaitGo = (dealerWord & kDealResumed) != 0;
    passed = toldAgain || awaitGo;
    pendingSeat = -1;
    passesHeard = 0;
    canPlay = true;
    sentCard = 0;
    if (m->dealer == 1 && !passed) Pass(2, 17);
  }
  void SayRzw(int16_t seat, int16_t value) override {
    // The bid reached (the table's module plays a game only above 17).
    if (value > 17 && value > m->bidValue) m->bidValue = value;
    if (passed) return;
    const bool pass = value == 16 || value == 17;
    if (pass) ++passesHeard;
    if (m->dealer == 2) {
      // Vorhand: a bid is told to it while it is in the bidding.
      if (!pass || passesHeard == 2) Pass(seat, 16);
    } else if (m->dealer == 0 && pass) {
      // Hinterhand: its turn comes when Vorhand or Mittelhand passed; it
      // passes to the one left.
      Pass(seat == 1 ? 2 : 1, 17);
    }
  }
  void Spielart(int16_t spielart, int16_t card1, int16_t card2, int16_t declarer) override {
    // A declared game was bid at 18 at least, whatever this seat heard of it.
    if (!(spielart & kSpRamsch) && card1 != -1 && m->bidValue < 18) m->bidValue = 18;
    m->InitAfterReizen(declarer, false);
    if (card1 == -1) return;  // the declarer is choosing
    if (card1 == 0 && card2 == 0) {
      card1 = m->deck[30];
      card2 = m->deck[31];
    }
    if (!m->InitSpielart(card1, card2, spielart)) {
      ++faults;
      std::fprintf(stderr, "a game the table cannot take: %x, cards %d %d, declarer %d, bid %d\n", spielart, card1,
                   card2, declarer, m->bidValue);
    }
    canPlay = true;
  }
  void PlayCard(int16_t player, int16_t card) override {
    // Its own seat's cards come from the server only when the table comes
    // back to a game after a lost connection (the tricks so far).
    if (player != 0 && !m->PlaceHiddenCard(player, static_cast<SkatKarten>(card))) ++faults;
    const int16_t before = m->rejectedInputs;
    m->DoPlayClientCard(card, player);
    if (m->rejectedInputs != before) ++faults;
  }
  void CanPlayCard() override {
    canPlay = true;
    awaitGo = false;
  }
  void NewAusspieler(int16_t leader) override {
    m->ServerSendEndStich(leader);
    m->ClearStich();
    collect = true;
    canPlay = false;
  }
  void Winner(const int16_t v[8]) override {
    if (v[0] >= 0 && v[0] <= 2) {
      // The declarer's value; the table's sheet books it like this.
      m->ServerSendGameEnd(v[0], v[1]);
      ++games;
    } else {
      m->GameEndAllPassen();
      ++passedDeals;
    }
    m->bockGamesLeft = v[7];
    ready = !toldAgain;
  }
  void Paarungsende() override { ++ends; }
  void Aufgabe(int16_t, bool) override {}
  void Quit(int16_t) override {}
  void Message(int16_t kind, int32_t data) override {
    if (kind == kMsgKindSkat) {
      // Told only to the declarer, once it may take the skat up: this seat
      // declares.
      if (m->PlaceSkat(static_cast<SkatKarten>(data & 0xFF), static_cast<SkatKarten>((data >> 8) & 0xFF)))
        mustDeclare = !m->gameRunning;
      else
        ++faults;
    }
    // Kontra or Re of a seat, as the table's view books it.
    if (kind == kMsgKindKontraRe) m->MenschSagtKontraRe(static_cast<int16_t>(data));
    if (kind == kMsgKindChat) ++chats;
  }

  // One action, as a table takes it between the server's messages.
  void Act(SkatServerCl& s) {
    if (pendingSeat >= 0) {
      s.ToServerSayRzw(pendingSeat, pendingValue);
      pendingSeat = -1;
    }
    if (collect) {
      collect = false;
      s.ToServerStichWeglegen();
    }
    if (ready) {
      ready = false;
      s.ToServerNewCards();
    }
    if (mustDeclare) Declare(s);
    if (toldAgain || awaitGo || !m->gameRunning || !canPlay || m->trick[0] != 0 || m->FinishGame()) return;
    // Seat 0 is next when the seats from the trick's leader up to it have played.
    const int16_t lead = m->trickLeader < 0 ? 0 : m->trickLeader;
    for (int k = 0; k < 3; ++k) {
      const int16_t t = static_cast<int16_t>((lead + k) % 3);
      if (t == 0) break;
      if (m->trick[t] == 0) return;
    }
    SkatKarten c = 0;
    for (int i = 0; i < 10 && c == 0; ++i)
      if (m->deck[i] != 0 && m->IsLegalCard(0, m->deck[i])) c = m->deck[i];
    if (c == 0) {
      ++faults;
      return;
    }
    m->DoPlayClientCard(c, 0);
    ++cardsPlayed;
    s.ToServerPlayCard(c);
  }

  // The points of the score sheet, seat 0 the player's own.
  int32_t Points(int s) const { return m->Sheet() != nullptr ? m->Sheet()->points[s] : 0; }
  int32_t SheetGames() const { return m->Sheet() != nullptr ? m->Sheet()->count : 0; }

  PlayModul* m;
  std::string names[2];
  bool passed = false, collect = false, ready = false, canPlay = false, unknownShown = false, toldAgain = false,
       awaitGo = false;
  int deals = 0, dealsToldAgain = 0, declared = 0, games = 0, passedDeals = 0, ends = 0, cardsPlayed = 0, faults = 0,
      chats = 0;
  SkatKarten sentCard = 0;

 private:
  // A suit game hand in the suit of which it holds the most cards besides the
  // Buben (the higher suit on a tie): worth 27 at least, above any bid it
  // stayed in with.
  void Declare(SkatServerCl& s) {
    mustDeclare = false;
    int count[4] = {};
    for (int i = 0; i < 10; ++i) {
      const int c = m->deck[i];
      if (c >= 1 && c <= 32 && (c - 1) % 8 != 4) ++count[(c - 1) / 8];
    }
    int suit = 3;
    for (int f = 2; f >= 0; --f)
      if (count[f] > count[suit]) suit = f;
    const int16_t game = static_cast<int16_t>((kSpKaro << suit) | kSpHand);
    if (m->bidValue < 18) m->bidValue = 18;
    m->InitAfterReizen(0, true);
    if (!m->InitSpielart(m->deck[30], m->deck[31], game)) {
      ++faults;
      return;
    }
    s.ToServerPlaySpielart(game, 0, 0);
    ++declared;
    canPlay = true;
  }
  void Pass(int16_t seat, int16_t value) {
    passed = true;
    pendingSeat = seat;
    pendingValue = value;
  }
  int16_t pendingSeat = -1, pendingValue = 0;
  int passesHeard = 0;
  bool mustDeclare = false;
};
