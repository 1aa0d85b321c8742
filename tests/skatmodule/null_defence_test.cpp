// Null: what a defender about to lead is told of the declarer (whether it can
// still be forced to take a trick) is reckoned on the table itself; it must
// say what the object player says when it follows the same game.
#include <gtest/gtest.h>

#include "skat/module/PlayModul.h"
#include "tests/skatmodule/ModulFixture.h"

namespace {

struct NullDefence : ModulFixture {
  // Plays the game of the deal with computer seats of the given style; before
  // every trick a defender leads, both answers are compared.
  void PlayAndCompare(int16_t style) {
    m->SetSimuState(true, true, true);
    for (int16_t s = 0; s < 3; ++s) m->SetSpielart(style, s);
    m->NewSpiel(false);
    int16_t F = GetSuccPlayer(m->dealer), M = GetSuccPlayer(F), D = m->dealer;
    int16_t declarer = m->maxBid[F] >= m->maxBid[M] ? F : M;
    if (m->maxBid[D] > m->maxBid[declarer]) declarer = D;
    if (m->maxBid[declarer] < 18) return;
    m->bidValue = 18;
    m->InitAfterReizen(declarer, false);
    if (!m->InitSpielart(0, 0, 0)) return;
    bool isNull = m->work->gameClass == kClassNull;
    if (isNull) ++nullGames;
    for (int t = 0; t < 10 && m->work->trickNo <= 10; ++t) {
      m->BeginStichOhnePlay(true);
      int16_t lead = m->work->leader;
      if (isNull && lead != m->work->espSeat) {
        bool table = m->DeclarerCannotBeForced();
        bool object = m->GetObjectPlayer()->DeclarerNoCardsMore(m, lead);
        ASSERT_EQ(table, object) << "game " << games << " trick " << t + 1;
        ++asked;
        if (table) ++cannot;
      }
      for (int k = 0; k < 3; ++k) {
        unsigned char claim = 0;
        m->PlayOneSimuCard(static_cast<int16_t>((lead + k) % 3), claim);
      }
      m->EndStich();
    }
    m->GameEnd(false, true);
  }
  int games = 0, nullGames = 0, asked = 0, cannot = 0;
};

TEST_F(NullDefence, TheTableSaysWhatTheObjectPlayerSays) {
  ASSERT_NE(m->GetObjectPlayer(), nullptr);
  for (int16_t style : {10, 13}) {
    for (games = 0; games < 1500; ++games) {
      PlayAndCompare(style);
      if (HasFatalFailure()) return;
      if (m->Sheet()->count >= 500) m->ResetSheetRows();
    }
  }
  // Enough Null games, and both answers among them.
  EXPECT_GT(nullGames, 100);
  EXPECT_GT(cannot, 20);
  EXPECT_GT(asked - cannot, 20);
}

}  // namespace
