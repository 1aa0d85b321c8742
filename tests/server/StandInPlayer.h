// A scripted player at the local table of a league or cup: it passes at its
// first turn to bid, collects every trick, plays its first legal card and
// asks for the next deal, all through the requests the table view sends.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "server/ServerClientPort.h"
#include "server/SimuPaarung.h"
#include "server/SkatServer.h"
#include "skat/module/PlayModul.h"

namespace {

class StandIn : public ServerClientPort {
 public:
  void NewCards(const unsigned char cards[32], int16_t dealerWord, const char* name1, const char* name2,
                int16_t matchDay, int16_t games) override {
    std::memcpy(hand, cards, 10);
    dealer = dealerWord & 0x0F;
    firstDeal = (dealerWord & 0x20) != 0;
    single = (dealerWord & 0x80) != 0;
    names[0] = name1;
    names[1] = name2;
    day = matchDay;
    gamesBefore = games;
    ++deals;
    passed = false;
    // The seat after the listener bids first: it passes to the listener.
    if (dealer == 1) Pass(2, 17);
  }
  void SayRzw(int16_t seat, int16_t value) override {
    ++bidMessages;
    if (!passed) Pass(seat, dealer == 2 ? 16 : 17);
    (void)value;
  }
  void Spielart(int16_t, int16_t, int16_t, int16_t declarer) override { lastDeclarer = declarer; }
  void PlayCard(int16_t player, int16_t card) override {
    ++cardsSeen;
    EXPECT_TRUE(player == 1 || player == 2);
    EXPECT_GE(card, 1);
  }
  void CanPlayCard() override {}
  void NewAusspieler(int16_t) override { collect = true; }
  // A game's result, or a deal all passed (no declarer): only the games
  // count as winners.
  void Winner(const int16_t values[8]) override {
    if (values[0] < 0) {
      ++passedDeals;
    } else {
      ++winners;
      lastWinner.assign(values, values + 8);
    }
    ready = true;
  }
  void Paarungsende() override { ++ends; }
  void Aufgabe(int16_t, bool) override {}
  void Quit(int16_t) override {}
  void Message(int16_t kind, int32_t data) override { messages.push_back({kind, data}); }
  void ToolWindowsChanged() override { ++toolUpdates; }

  // One action of the player, as a table takes it between idle steps.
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
    const int16_t i = s.SeekPaarung(s.localUserKey);
    if (i < 0) return;
    const OneActivePaarung* p = s.ActPaarung(i);
    const int16_t seat = s.UserKeyToPlayMgmtInd(s.localUserKey);
    PlayModul* m = p->modul;
    if (p->paarState != kPaarTricks || !p->seatCollected[seat] || m->trick[seat] != 0) return;
    int16_t next = -1;
    for (int k = 0; k < 3 && next < 0; ++k) {
      const int16_t t = static_cast<int16_t>((m->work->leader + k) % 3);
      if (m->trick[t] == 0) next = t;
    }
    if (next != seat) return;
    for (int16_t c = 1; c <= 32; ++c)
      if (m->IsLegalCard(seat, static_cast<SkatKarten>(c))) {
        ++cardsPlayed;
        s.ToServerPlayCard(c);
        return;
      }
  }

  unsigned char hand[10] = {};
  int16_t dealer = -1;
  bool firstDeal = false, single = false, passed = false, collect = false, ready = false;
  std::string names[2];
  int16_t day = 0, gamesBefore = 0, lastDeclarer = -1;
  int deals = 0, bidMessages = 0, cardsSeen = 0, cardsPlayed = 0, winners = 0, passedDeals = 0, ends = 0,
      toolUpdates = 0;
  std::vector<int16_t> lastWinner;
  std::vector<std::pair<int16_t, int32_t>> messages;

 private:
  void Pass(int16_t seat, int16_t value) {
    passed = true;
    pendingSeat = seat;
    pendingValue = value;
  }
  int16_t pendingSeat = -1, pendingValue = 0;
};

// Idle steps and the player's answers until its running pairing has ended.
inline bool PlayOwnPairing(SkatServerCl& s, StandIn& player) {
  const int endsBefore = player.ends;
  for (int step = 0; step < 20000 && player.ends == endsBefore; ++step) {
    s.DoIdleAction();
    player.Act(s);
  }
  return player.ends == endsBefore + 1;
}

}  // namespace
