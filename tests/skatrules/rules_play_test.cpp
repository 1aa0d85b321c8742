// Card choices of the rule-based player in hand-made positions.
#include <gtest/gtest.h>

#include "tests/skatrules/RulesTestKit.h"

using namespace rulestest;
using handtext::ParseCards;

namespace {

// ---- declarer, suit games and Grand
TEST(SkatRulesDeclarer, GrandLeadWithAllBubenTakesASideSuitFirst) {
  Table t;
  t.Setup(kGrand, 5, 0, "KrB PiB HeB KaB KaA Ka10 Ka9 HeA He10 Pi7",
          "Kr7 Kr8 Kr9 Kr10 KrD KrK KrA Pi8 Pi9 Pi10", "Ka7 Ka8 KaD KaK He7 He8 He9 HeD HeK PiD", 0);
  EXPECT_EQ(t.MoveName(0), "KaA");
  // with three Buben and the fourth out, the highest Bube goes first
  t.Setup(kGrand, 5, 0, "KrB PiB HeB Ka9 KaA Ka10 HeA He10 Pi7 Pi8",
          "KaB Kr8 Kr9 Kr10 KrD KrK KrA Kr7 Pi9 Pi10", "Ka7 Ka8 KaD KaK He7 He8 He9 HeD HeK PiD", 0);
  EXPECT_EQ(t.MoveName(0), "KrB");
}

TEST(SkatRulesDeclarer, LastTrumpsLeadASmallTrumpAndKeepTheSideCard) {
  Table t;
  t.Setup(kSuit, 3, 0, "KrB Kr7 He7", "PiA Pi10 Ka10", "HeA He10 KaA", 0);
  t.ps.trickNo = 8;
  t.Gone("PiB HeB KaB KrA Kr10 KrK KrD Kr9 Kr8");
  EXPECT_EQ(t.MoveName(0), "Kr7");
}

TEST(SkatRulesDeclarer, ThirdOvertrumpsAFullTrickOrDiscards) {
  Table t;
  // Kreuz game, seat 2 declarer; seat 0 leads HeA, seat 1 trumps with Kr9
  t.Setup(kSuit, 3, 2, "HeA He7 Ka7", "Kr9 Pi7 Pi8", "KrA Kr8 Pi9", 0);
  t.ps.trickNo = 8;
  t.Lay(0, "HeA");
  t.Lay(1, "Kr9");
  EXPECT_EQ(t.MoveName(2), "KrA");
  // without a higher trump the declarer keeps its small trump and discards
  t.Setup(kSuit, 3, 2, "HeA He7 Ka7", "Kr9 Pi7 Pi8", "Kr8 Pi9 Ka8", 0);
  t.ps.trickNo = 8;
  t.Lay(0, "HeA");
  t.Lay(1, "Kr9");
  std::string c = t.MoveName(2);
  EXPECT_NE(c, "Kr8");
}

TEST(SkatRulesDeclarer, FollowsWithItsOnlyCardOfTheSuit) {
  Table t;
  t.Setup(kSuit, 3, 2, "Pi7 He7 Ka7", "Pi10 Pi8 Ka8", "PiA Kr8 Ka9", 0);
  t.ps.trickNo = 8;
  t.Lay(0, "Pi7");
  t.Lay(1, "Pi10");
  EXPECT_EQ(t.MoveName(2), "PiA");
}

// ---- defenders
TEST(SkatRulesDefender, SecondAndVoidGivesAFullCardWhenThePartnerCanWin) {
  Table t;
  // Kreuz game, declarer seat 0 leads He7; seat 1 is void in Herz
  t.Setup(kSuit, 3, 0, "He7 Kr7 KrA Ka7", "Pi10 KaA Ka8 Kr8", "HeA He8 Pi7 Ka9", 0);
  t.ps.trickNo = 7;
  t.Lay(0, "He7");
  EXPECT_EQ(t.MoveName(1), "Pi10");
}

TEST(SkatRulesDefender, ThirdAndVoidSmearsWhenThePartnerWins) {
  Table t;
  // Grand, declarer seat 1; partner seat 0 leads HeA, declarer follows, seat 2 is void in Herz
  t.Setup(kGrand, 5, 1, "HeA Pi7 Pi8 Pi9", "He7 KrB Kr7 Kr8", "Ka10 Ka7 Kr9 KrD", 0);
  t.ps.trickNo = 7;
  t.Lay(0, "HeA");
  t.Lay(1, "He7");
  EXPECT_EQ(t.MoveName(2), "Ka10");
}

TEST(SkatRulesDefender, GrandAnswerToABubeWithTwoBuben) {
  struct Case {
    const char* led;
    const char* expected;
  } cases[] = {
      {"HeB", "KrB"},  // the declarer led a Bube other than the Karo Bube: the highest
      {"KaB", "PiB"},  // the Karo Bube: the lowest
  };
  for (const Case& c : cases) {
    Table t;
    std::string decl = std::string(c.led) + " Ka7 Ka8 Ka9";
    t.Setup(kGrand, 5, 0, decl.c_str(), "KrB PiB He7 He8", "Pi7 Pi8 Pi9 PiD", 0);
    t.ps.trickNo = 7;
    t.Lay(0, c.led);
    EXPECT_EQ(t.MoveName(1), c.expected) << c.led;
  }
}

TEST(SkatRulesDefender, GrandLeadWithThreeBuben) {
  Table t;
  t.Setup(kGrand, 5, 0, "KaB Ka7 Ka8 Ka9 Kr7 Kr8 Kr9 HeD HeK He7",
          "KrB PiB HeB KaA Ka10 HeA He10 PiA Pi10 PiK", "KaD KaK He8 He9 Pi7 Pi8 Pi9 PiD Kr10 KrA", 1);
  EXPECT_EQ(t.MoveName(1), "KrB");
}

TEST(SkatRulesDefender, LeadsTrumpsOnlyWhenItOwnsEnoughSureTrumps) {
  Table t;
  // Herz game; seat 1 holds six trumps including all Buben and Ass, 10 of Herz
  t.Setup(kSuit, 1, 0, "He7 He8 He9 HeD HeK Ka7 Ka8 Ka9 KaD KaK",
          "KrB PiB HeB KaB HeA He10 Pi7 Pi8 Kr7 Kr8", "KaA Ka10 PiA Pi10 PiK KrA Kr10 KrK KrD Kr9", 1);
  EXPECT_EQ(t.MoveName(1), "KrB");
  // when every trump still out is its own, the rule does not lead trumps
  t.Setup(kSuit, 1, 0, "Ka7 Ka8 Ka9 KaD KaK Pi9 PiD PiK Kr9 KrD",
          "KrB PiB HeB KaB HeA He10 Pi7 Pi8 Kr7 Kr8", "KaA Ka10 PiA Pi10 Kr10 KrA KrK Ka7 Pi9 He9", 1);
  t.ps.trickNo = 4;
  t.Gone("He7 He8 He9 HeD HeK");
  std::string c = t.MoveName(1);
  EXPECT_TRUE(c.find('B') == std::string::npos && c.substr(0, 2) != "He") << c;
}

// ---- Null
TEST(SkatRulesNull, DeclarerLeadsTheSingleEightThenTheSingleSeven) {
  Table t;
  t.Setup(kNull, 0, 0, "He8 Ka7 Ka9 KaK Pi7 Pi9 PiD Kr7 Kr9 KrK", "", "", 0);
  EXPECT_EQ(t.MoveName(0), "He8");
  t.Setup(kNull, 0, 0, "He7 Ka7 Ka9 KaK Pi7 Pi9 PiD Kr7 Kr9 KrK", "", "", 0);
  EXPECT_EQ(t.MoveName(0), "He7");
}

TEST(SkatRulesNull, DeclarerFollowsUnderTheTrickOrWithItsLowest) {
  Table t;
  t.Setup(kNull, 0, 1, "He8 Ka8", "He9 HeD HeA Ka9", "He7 Ka10", 0);
  t.ps.trickNo = 2;
  t.Lay(0, "He8");
  EXPECT_EQ(t.MoveName(1), "He9");  // everything is above: the lowest
  t.Setup(kNull, 0, 1, "HeK Ka8", "He9 HeD HeA Ka9", "He7 Ka10", 0);
  t.ps.trickNo = 2;
  t.Lay(0, "HeK");
  EXPECT_EQ(t.MoveName(1), "HeD");  // the highest card that stays under
}

TEST(SkatRulesNull, DefenderLeadsTheSevenWhenOneCardIsOut) {
  Table t;
  t.Setup(kNull, 0, 2, "Pi7 Pi8 Pi9 Pi10 PiB PiD Ka8 Ka9 KaD He8", "Ka7 He7 He9 He10 Kr7 Kr8 Kr9 Kr10 KrB KrD",
          "PiA Ka10 KaB KaK KaA HeB HeD HeK HeA KrK", 0);
  t.ps.trickNo = 2;
  t.Gone("PiK");
  EXPECT_EQ(t.MoveName(0), "Pi7");
}

// ---- Ramsch
TEST(SkatRulesRamsch, LeadsASingleLowCardButKeepsASingleAss) {
  Table t;
  t.Setup(kRamsch, 5, 0, "He8 Ka7 Ka9 KaK KaA Pi9 Pi10 PiA Kr8 KrD", "", "", 0);
  EXPECT_EQ(t.MoveName(0), "He8");
  t.Setup(kRamsch, 5, 0, "HeA Ka7 Ka9 KaK KaA Pi9 Pi10 PiA Kr8 KrD", "", "", 0);
  EXPECT_NE(t.MoveName(0), "HeA");
}

TEST(SkatRulesRamsch, ThirdDucksUnderAFullTrick) {
  Table t;
  t.Setup(kRamsch, 5, 2, "HeK Ka7", "He10 Ka8", "HeA HeD He9 Ka9", 0);
  t.ps.trickNo = 7;
  t.Lay(0, "HeK");
  t.Lay(1, "He10");
  EXPECT_EQ(t.MoveName(2), "HeD");
}

TEST(SkatRulesRamsch, OnlyBubenLeftDiscardsTheHighest) {
  Table t;
  t.Setup(kRamsch, 5, 1, "He7 Ka7", "KrB PiB", "He8 Ka8", 0);
  t.ps.trickNo = 9;
  t.Lay(0, "He7");
  EXPECT_EQ(t.MoveName(1), "KrB");
}

// ---- claim checks
struct FakeHost : SkatRulesHost {
  bool loseTrick = false, nullEspWins = false, nullPlayOut = false;
  int16_t CalcReizwert(PlaySkatType* ps, int16_t) override { return ps->espPlace.reizwert; }
  bool SimuAktStichForGrandAndFarb(PlaySkatType*) override { return loseTrick; }
  bool SimuNullToEndAndEspWin(PlaySkatType*) override { return nullPlayOut; }
  bool NullEspWinsAktStich(PlaySkatType*) override { return nullEspWins; }
};

TEST(SkatRulesClaim, SideSuitSafety) {
  Table t;
  t.Setup(kGrand, 5, 0, "PiA Pi10 Pi8 Pi7", "Pi9 PiD PiK Ka7", "Ka8 Ka9 Ka10 KaA", 1);
  int16_t gap = 0;
  EXPECT_EQ(GetCountSicherBisLuecke(t.ps.espPlace, t.ps.playedCards, 2, &gap), 2);
  EXPECT_EQ(gap, 5);  // the Koenig
  EXPECT_FALSE(IsFarbeSicher(&t.ps, 2));
  t.Setup(kGrand, 5, 0, "PiA Pi10 Pi8 Pi7", "Pi9 PiK Ka7 Ka10", "PiD Ka8 Ka9 KaA", 1);
  EXPECT_TRUE(IsFarbeSicher(&t.ps, 2));
  t.Setup(kGrand, 5, 0, "PiA Pi10 PiK", "Pi9 PiD Pi8 Pi7", "Ka8 Ka9 KaA", 1);
  EXPECT_TRUE(IsFarbeSicher(&t.ps, 2));
}

TEST(SkatRulesClaim, GrandBubenSafety) {
  Table t;
  t.Setup(kGrand, 5, 0, "KrB HeB KaA Ka10", "KaB Ka7 Ka8 Ka9", "He7 He8 He9 HeD", 1);
  t.Gone("PiB");
  EXPECT_EQ(GetCountSicherBuben(t.ps.espPlace, t.ps.playedCards), 2);
  EXPECT_TRUE(IsTrumpffarbeSicher(&t.ps, false, 5));
  SetSkatRulesHost(nullptr);
  int16_t reason = -1;
  EXPECT_TRUE(IsKartenblattSicher(&t.ps, &reason));
  EXPECT_EQ(t.ps.claimDepth, 0);
  // two Buben out against two held with a gap: not safe
  t.Setup(kGrand, 5, 0, "KrB HeB KaA Ka10", "PiB KaB Ka8 Ka9", "He7 He8 He9 HeD", 1);
  reason = -1;
  EXPECT_FALSE(IsKartenblattSicher(&t.ps, &reason));
  EXPECT_EQ(reason, 28);
}

TEST(SkatRulesClaim, NullClaimRefusedWhileTheDeclarerWouldWinTheTrick) {
  FakeHost host;
  SetSkatRulesHost(&host);
  Table t;
  t.Setup(kNull, 0, 1, "He8 Ka8", "He7 Ka7", "He9 Ka9", 0);
  t.ps.trickNo = 9;
  t.Lay(0, "He8");
  int16_t reason = -1;
  host.nullEspWins = false;
  EXPECT_TRUE(IsKartenblattSicher(&t.ps, &reason));
  host.nullEspWins = true;
  EXPECT_FALSE(IsKartenblattSicher(&t.ps, &reason));
  SetSkatRulesHost(nullptr);
}

}  // namespace
