// A table of four seats around one card player, for the tests of the card
// play and the analysis layers: a preference block of our own, a normal game,
// trick 1 led by seat 0.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "aicore/DoppelSoloClasses.h"
#include "platform/MessageSink.h"
#include "tests/aicore/CardText.h"

namespace play_test {

class Table : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(pref, 0, sizeof pref);
    o = new DopMitPlay8Trumps();
    o->InitToolbox();
    o->SetTypePtr(pref);
    o->InitForNewGame(0);
    o->stichNr = 1;
    o->ausspieler = 0;
    o->aktPerson = 0;
    for (int s = 0; s < 4; ++s) {
      o->place[s].staerke = 7;
      o->place[s].istComputer = 1;
    }
  }
  void TearDown() override { o->Free(); }

  void PutPref(int offset, int16_t v) { std::memcpy(pref + offset, &v, 2); }
  void PutPrefLong(int offset, int32_t v) { std::memcpy(pref + offset, &v, 4); }

  // Gives each seat its cards and sorts and counts them for the current game.
  void Deal(const std::vector<std::string>& hands) {
    for (size_t s = 0; s < hands.size() && s < 4; ++s) {
      SetHand(o->place[s], hands[s]);
      Refresh(static_cast<int>(s));
    }
  }
  void Refresh(int s) {
    o->CalcAllCardArts(o->place[s]);
    o->DoSortForUser(&o->place[s], 12, o->trumpfInfo);
    // A short test hand sits at the front of the places, as a hand does in
    // play once cards have gone (the sort fills from the last place).
    DopKarten* h = o->place[s].hand;
    int n = 0;
    for (int i = 0; i < 12; ++i)
      if (h[i] != 0) h[n++] = h[i];
    for (int i = n; i < 12; ++i) h[i] = 0;
  }
  void SetGame(int32_t suit, uint32_t word) {
    o->trumpfInfo.trumpfFarbe = suit;
    o->trumpfInfo.spielart = word;
    for (int s = 0; s < 4; ++s) Refresh(s);
  }
  // Puts a card into the trick without any bookkeeping.
  void Put(int seat, const char* card) { o->aktStich[seat] = static_cast<int16_t>(CardCode(card)); }
  // The seat plays the card through the full recording path.
  void Play(int seat, const char* card, int reason) {
    o->aktPerson = static_cast<int16_t>(seat);
    ASSERT_TRUE(o->AusspielenCard(static_cast<int16_t>(seat), static_cast<int16_t>(CardCode(card)),
                                  static_cast<int16_t>(reason)))
        << seat << " " << card;
  }
  // Closes the current trick as a game player's trick end does.
  void EndTrick() {
    int16_t w = o->WhoIsNewPlayer(o->GetPred4Player(o->ausspieler));
    if (o->stichNr >= 1 && o->stichNr <= 12) o->stiche[o->stichNr - 1].gewinner = w;
    o->stichAnzahl[w] += 1;
    o->augenAnzahl[w] += o->GetAugenImStich(1);
    for (int s = 0; s < 4; ++s) o->aktStich[s] = 0;
    o->ausspieler = w;
    o->stichNr += 1;
  }

  char pref[dop_pref::kSize];
  DopMitPlay8Trumps* o = nullptr;
  ScopedRecordingSink sink;
};

}  // namespace play_test
