// Whole deals with the rule-based player in every seat: every card chosen is
// in the hand and legal, every card is played once, the Augen add up.
#include <gtest/gtest.h>

#include "tests/skatrules/RulesTestKit.h"

using namespace rulestest;

namespace {

TEST(SkatRulesDeals, ManyDealsPlayLegally) {
  ResetSkatRulesCorrectionCount();
  SetRandomSeed(20261217);
  const int styleSets[][3] = {{9, 10, 11}, {12, 13, 9}, {13, 13, 13}, {10, 12, 11}};
  int games[4] = {0, 0, 0, 0}, overbid = 0;
  for (int n = 0; n < 12000; ++n) {
    const int* styles = styleSets[n % 4];
    DealResult r = PlayDeal(styles, n % 3 != 0, n % 3);
    if (r.overbid) { ++overbid; continue; }
    if (!r.played) continue;
    games[r.game]++;
    ASSERT_TRUE(r.faults.empty()) << "deal " << n << ": " << r.faults[0];
    ASSERT_EQ(r.cardsPlayed, 30) << "deal " << n;
    ASSERT_EQ(r.augenTotal, 120) << "deal " << n;
  }
  EXPECT_EQ(SkatRulesCorrectionCount(), 0u);
  // every kind of game occurs
  for (int g = 0; g < 4; ++g) EXPECT_GT(games[g], 0) << "game kind " << g;
  RecordProperty("overbid", overbid);
  RecordProperty("suit", games[kSuit]);
  RecordProperty("grand", games[kGrand]);
  RecordProperty("null", games[kNull]);
  RecordProperty("ramsch", games[kRamsch]);
}

}  // namespace
