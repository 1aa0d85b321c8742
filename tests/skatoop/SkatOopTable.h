// A Skat table of three seats around one object player: hands in the card
// text of the core tests, a game, trick 1 led by Vorhand.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/MessageSink.h"
#include "skat/oop/SkatOOP.h"
#include "tests/aicore/CardText.h"

namespace skatoop_test {

inline int16_t C(const char* text) { return static_cast<int16_t>(CardCode(text)); }

template <class Player = SkatOOPCalcBestCard>
class TableT : public ::testing::Test {
 protected:
  void SetUp() override {
    o = new Player();
    o->InitToolbox(static_cast<SkatDisplayPref*>(nullptr));
    o->InitForNewGame(0);
    for (int s = 0; s < 3; ++s) o->place[s].staerke = 7;
  }
  void TearDown() override { o->Free(); }

  // Deals the three hands and starts the game as the module does.
  void Start(uint32_t word, int32_t suit, int16_t declarer, const std::string& h0,
             const std::string& h1, const std::string& h2, const char* skat1 = "Ka7",
             const char* skat2 = "Ka8", int16_t leader = 0) {
    SetHand(o->place[0], h0);
    SetHand(o->place[1], h1);
    SetHand(o->place[2], h2);
    o->stichNr = 1;
    o->ausspieler = leader;
    DopTrumpfInfo info{suit, word};
    o->InitPlayCards(&info, declarer, C(skat1), C(skat2));
  }
  // Sets the game without any hands (for the pure rule answers).
  void Game(uint32_t word, int32_t suit = 4) {
    o->trumpfInfo.trumpfFarbe = suit;
    o->trumpfInfo.spielart = word;
  }
  void Play(int16_t seat, const char* card) {
    o->InitForDoPlayCard(seat);
    ASSERT_TRUE(o->AusspielenCard(seat, C(card), kGrundMensch)) << card;
  }

  Player* o = nullptr;
  ScopedRecordingSink sink;
};
using Table = TableT<>;

}  // namespace skatoop_test
