#include "views/TableServerPort.h"

#include <cstdio>
#include <cstring>

#include "server/SkatServer.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "views/SkatOwnCardView.h"
#include "views/SkatViewHost.h"

void TableServerPort::NewCards(const unsigned char cards[32], int16_t dealerWord, const char* name1,
                               const char* name2, int16_t matchDay, int16_t games) {
  bool redraw = false;
  PrepareTableForDeal(redraw);
  SkatOwnCardView* v = Table();
  if (v == nullptr || v->Skat() == nullptr) return;
  PlayModul* m = v->Skat();
  // A remote server tells the table its own cards only (the others are 0):
  // the missing cards stand in for them until the server tells them.
  unsigned char deal[32];
  std::memcpy(deal, cards, 32);
  bool unknown = false;
  for (int i = 10; i < 32; ++i) unknown = unknown || deal[i] == 0;
  if (unknown && !PlayModul::FillUnknownCards(deal)) return;
  v->skatFromServer = unknown ? 1 : 0;
  if ((dealerWord & 0x20) && ViewHost().ServerMode() == kServerLiga) v->spieltag = matchDay;
  v->SetPlayAloneState((dealerWord & 0x80) != 0);
  if (dealerWord & 0x20) m->ClearPlayResult();
  std::memcpy(m->savedDeal, deal, 32);
  m->dealer = static_cast<int16_t>(dealerWord & 0x0F);
  // A finished game told again after a lost connection: no card of it is
  // taken from the player, until the deal that is played comes.
  v->dealToldAgain = (dealerWord & kDealToldAgain) ? 1 : 0;
  // The running game told again: its tricks follow, and the player plays on
  // once the server says so.
  v->awaitServerGo = (dealerWord & kDealResumed) ? 1 : 0;
  if (gServer != nullptr && gServer->AtRemoteClub()) {
    // A club's table: every seat carries the player's club name; the own
    // names of the preferences stay as they are.
    char own[256];
    if (gServer->clubNickname[0] != '\0')
      std::snprintf(own, sizeof own, "%s", gServer->clubNickname);
    else
      m->GetPlayerName(own, 0);
    m->SetClubSeatName(0, own);
    m->SetClubSeatName(1, name1);
    m->SetClubSeatName(2, name2);
  } else {
    m->ClearClubSeatNames();
    // The names of seats 1 and 2: Skat keeps the second opponent's name at 3.
    m->SetCPlayerName(name1, 1);
    m->SetCPlayerName(name2, 3);
  }
  m->NewSpiel(true);
  m->maxBid[0] = 0;
  m->gameCounter = games;
  v->CheckAndSetWndTitle();
  v->SetViewModus(kModReizen, true);
  if (redraw) RedrawToolWindows();
}

void TableServerPort::SayRzw(int16_t seat, int16_t value) {
  SkatOwnCardView* v = Table();
  if (v == nullptr) return;
  HWND port = nullptr;
  GetPort(&port);
  SetPortA(v->wnd);
  if (seat == 0)
    v->RetellOwnBid(value);  // the table's own word, told again after its return
  else if (value == 14)
    v->AnswerNextRzwFromClient(seat, false);
  else if (value == 16)
    v->AnswerNextRzwFromClient(seat, true);
  else
    v->SayNextRzwFromClient(seat, value);
  if (port != nullptr) SetPortA(port);
}

void TableServerPort::Spielart(int16_t spielart, int16_t card1, int16_t card2, int16_t declarer) {
  SkatOwnCardView* v = Table();
  if (v == nullptr) return;
  // The declarer's cards in the skat are not told: at a table that does not
  // know them, the declarer puts back the unknown skat it took up.
  if (card1 == 0 && card2 == 0 && declarer != 0 && v->Skat() != nullptr) {
    card1 = v->Skat()->deck[30];
    card2 = v->Skat()->deck[31];
  }
  v->ServerSendSpielart(spielart, card1, card2, declarer);
}

void TableServerPort::PlayCard(int16_t player, int16_t card) {
  SkatOwnCardView* v = Table();
  if (v == nullptr) return;
  // Another seat's card comes from the places the table does not know.
  if (player != 0 && v->Skat() != nullptr) v->Skat()->PlaceHiddenCard(player, static_cast<SkatKarten>(card));
  v->ServerSendPlayCard(player, card);
}

void TableServerPort::CanPlayCard() {
  if (SkatOwnCardView* v = Table()) v->ServerSendCanPlayCard();
}

void TableServerPort::NewAusspieler(int16_t leader) {
  if (SkatOwnCardView* v = Table()) v->ServerSendNewAusspieler(leader);
}

void TableServerPort::Winner(const int16_t x[8]) {
  if (SkatOwnCardView* v = Table()) v->ServerSendWinner(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
}

void TableServerPort::Paarungsende() {
  if (SkatOwnCardView* v = Table()) v->ServerSendPaarungsEnde();
}

void TableServerPort::Aufgabe(int16_t player, bool flag) {
  if (SkatOwnCardView* v = Table()) v->SpielAufgabe(player, flag, false);
}

void TableServerPort::Message(int16_t kind, int32_t data) {
  SkatOwnCardView* v = Table();
  switch (kind) {
    case kMsgKindClaim:
      if (v != nullptr) v->EspSayRestCardSure((data & 7) == 1, static_cast<int16_t>(data / 256));
      break;
    case kMsgKindText:
      if (data == 133 || data == 134) {
        SeriesWinnerKnown(static_cast<int16_t>(data));
        if (gPlayMitStory && v != nullptr) v->GoToReception();
        break;
      }
      if (data == 108 || data == 174) ViewHost().PlaySkatSound(1510, -1, 0);
      Mac_Stop(1501, static_cast<int16_t>(data), "");
      break;
    case kMsgKindKontraRe:
      if (v != nullptr) v->ServerSagtKontraRe(static_cast<int16_t>(data));
      break;
    case kMsgKindSkat:
      // The skat, told to the table that declares.
      if (v != nullptr && v->Skat() != nullptr &&
          v->Skat()->PlaceSkat(static_cast<SkatKarten>(data & 0xFF), static_cast<SkatKarten>((data >> 8) & 0xFF))) {
        v->skatFromServer = 0;
        v->ForceRedraw();
      }
      break;
    case kMsgKindGameEnd:
      // The skat and the declarer's card points, told at the game's end: the
      // result panel shows them, not the cards this table stood in for.
      if (v != nullptr && v->Skat() != nullptr)
        v->Skat()->TakeServerGameEnd(static_cast<SkatKarten>(data & 0xFF), static_cast<SkatKarten>((data >> 8) & 0xFF),
                                     static_cast<int16_t>((data >> 16) & 0xFF));
      break;
    default:
      break;
  }
}
