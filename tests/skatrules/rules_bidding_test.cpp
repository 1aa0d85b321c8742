// Hand evaluation, bidding and the skat push of the rule-based player.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/skatrules/RulesTestKit.h"

using namespace rulestest;
using handtext::ParseCards;

namespace {

// Puts ten (or twelve, the skat first) cards into espPlace in trump code and
// runs the evaluation chain.
void LoadHand(PlaySkatType& ps, const char* cards, const char* skat = nullptr, int risk = 2) {
  // Everything is cleared, so leader, bid and game byte must be set after this call, and again
  // after each reload.
  std::memset(&ps, 0, sizeof ps);
  ps.grand24 = 1;
  std::vector<uint8_t> c = ParseCards(cards);
  for (size_t i = 0; i < c.size() && i < 10; ++i) ps.espPlace.cards()[i] = RuleGrandCode(c[i]);
  // A skat text must name two cards. firstSlot then becomes 0, and the evaluation covers twelve
  // cards instead of ten.
  if (skat) {
    std::vector<uint8_t> s = ParseCards(skat);
    ps.espPlace.slots[0] = RuleGrandCode(s[0]);
    ps.espPlace.slots[1] = RuleGrandCode(s[1]);
  }
  ps.espPlace.risk = (uint8_t)risk;
  ps.firstSlot = skat ? 0 : 2;
  // Sorting comes first. With a skat all twelve cards are sorted together, so slots 0 and 1 then
  // hold the two lowest cards and no longer the skat as given.
  CAssTEIL0(&ps);
  CAssTEIL1(&ps);
  CAssTEIL2(&ps);
  CAssTEIL4(&ps);
  CAssTEIL5(&ps);
}

// Returns a copy, so the pair can be compared after a push has rewritten the slots.
std::vector<uint8_t> Skat(const PlaySkatType& ps) {
  std::vector<uint8_t> out = {ps.espPlace.slots[0], ps.espPlace.slots[1]};
  return out;
}

TEST(SkatRulesBidding, FourTrumpsWithRamschBidsKaroUpTo18) {
  PlaySkatType ps;
  // T = 4 (two Buben and two Herz), two Asse, two 10s, the black Buben
  LoadHand(ps, "KrB PiB He7 He8 KaA Ka10 PiA Pi10 Kr7 Kr8");
  ps.leader = 1;
  MakeRZWandSpielart(nullptr, &ps, true, 10, 0);
  EXPECT_EQ(ps.espPlace.gameByte, 1);
  // Herz and Karo both give four trumps with the two Buben; the expected choice is Karo, suit 0.
  EXPECT_EQ(ps.espPlace.trumpSuit, 0);
  EXPECT_EQ(ps.espPlace.reizwert, 18);
  // without Ramsch the four-trump rule does not apply
  LoadHand(ps, "KrB PiB He7 He8 KaA Ka10 PiA Pi10 Kr7 Kr8");
  ps.leader = 1;
  // Filled in by the call; it starts at zero and must stay there when the rule does not fire.
  uint8_t bid18 = 0;
  CanFarbePlay(&ps, 0, false, &bid18, 10, 0);
  EXPECT_EQ(bid18, 0);
}

TEST(SkatRulesBidding, GrandCheck) {
  PlaySkatType ps;
  LoadHand(ps, "KrB PiB HeB KaB KaA Ka10 HeA He10 PiA Pi10", "KrA Kr7");
  for (int risk = 1; risk <= 4; ++risk) {
    ps.espPlace.risk = (uint8_t)risk;
    // The same twelve cards get a different answer only at risk 4, so the risk is read afresh from
    // espPlace in each call.
    EXPECT_EQ(CanGrandPlay(&ps, 1, 0), risk < 4 ? 122 : 58) << "risk " << risk;
  }
  LoadHand(ps, "KrB Ka7 Ka8 He7 He8 Pi7 Pi8 Kr8 Kr9 KrD");
  // 5 differs from the default passed above, which shows that the argument itself comes back.
  EXPECT_EQ(CanGrandPlay(&ps, 5, 0), 5);  // no Asse: the default stays
}

TEST(SkatRulesBidding, TenTrumpsIsGrandOuvertWithKreuzBubeAndTrumpAss) {
  PlaySkatType ps;
  LoadHand(ps, "KrB PiB HeB KaB KrA Kr10 KrK KrD Kr9 Kr8");
  ps.leader = 0;
  uint8_t bid18 = 0;
  // The choice is written to espPlace rather than returned: four Buben and six Kreuz cards make
  // the ten trumps.
  CanFarbePlay(&ps, 0, true, &bid18, 10, 0);
  EXPECT_EQ(ps.espPlace.gameByte, 122);
}

TEST(SkatRulesBidding, CountOfSuitsLeftAfterThePush) {
  PlaySkatType ps;
  LoadHand(ps, "KrB Ka7 He7 Pi7 Pi8 Pi9 PiK Kr7 Kr8 Kr9", "Kr10 KrK");
  // Karo and Herz singletons are the two cards taken away
  EXPECT_EQ(GetCountFarbeOhneBube(&ps.espPlace), 2);
  // The skat slots are empty, so no push is due and the two singletons count as suits again.
  LoadHand(ps, "KrB Ka7 He7 Pi7 Pi8 Pi9 PiK Kr7 Kr8 Kr9");
  EXPECT_EQ(GetCountFarbeOhneBube(&ps.espPlace), 4);
}

TEST(SkatRulesBidding, NullCheckClasses) {
  PlaySkatType ps;
  // every suit safe: Null ouvert Hand
  LoadHand(ps, "Ka7 Ka8 He7 He8 Pi7 Pi8 Pi9 Kr7 Kr8 Kr9");
  CAssRZNULL(&ps, 2, 0, false);
  // LoadHand left the game byte at zero, so bit 4 was set by this check. It marks the hand as
  // playable as Null.
  EXPECT_TRUE(ps.espPlace.gameByte & 4);
  EXPECT_EQ(ps.espPlace.nullVariant, 3);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(ps.espPlace.nullClass[s], 0);
  // 7-8-Dame has class 7 and the hand is no longer free of danger
  LoadHand(ps, "Ka7 Ka8 He7 He8 Pi7 Pi8 Pi9 Kr7 Kr8 KrD");
  CAssRZNULL(&ps, 2, 0, false);
  // Only Kreuz changed, from 7-8-9 to 7-8-Dame, so its class alone accounts for the lost variant
  // 3.
  EXPECT_EQ(ps.espPlace.nullClass[3], 7);
  EXPECT_NE(ps.espPlace.nullVariant, 3);
  // 9-Dame-Ass stops the check at once
  LoadHand(ps, "Ka7 Ka8 He7 He8 Pi7 Pi8 Pi9 Kr9 KrD KrA");
  CAssRZNULL(&ps, 2, 0, false);
  EXPECT_FALSE(ps.espPlace.gameByte & 4);
  // the hand comes back sorted in trump code
  for (int i = 3; i < 12; ++i) EXPECT_LT(ps.espPlace.slots[i - 1], ps.espPlace.slots[i]);
}

TEST(SkatRulesBidding, HandGamesPushNothing) {
  PlaySkatType ps;
  LoadHand(ps, "KrB PiB HeB KaB KrA Kr10 KrK KrD Kr9 Kr8");
  // Placed after LoadHand, which would otherwise have sorted these two cards in among the ten.
  ps.espPlace.slots[0] = RuleGrandCode(ParseCards("Ka7")[0]);  // the skat as the module hands it over
  ps.espPlace.slots[1] = RuleGrandCode(ParseCards("He7")[0]);
  ps.espPlace.gameByte = 9;  // Kreuz Hand
  ps.espPlace.trumpSuit = 3;
  ps.bid = 18;
  std::vector<uint8_t> skat = Skat(ps);
  SkatDruecken(nullptr, &ps, true, 10, 0);
  EXPECT_EQ(ps.skatState, 1);
  EXPECT_EQ(ps.gameClass, 2);
  EXPECT_EQ(Skat(ps), skat);

  LoadHand(ps, "Ka7 Ka8 He7 He8 Pi7 Pi8 Pi9 Kr7 Kr8 Kr9");
  ps.espPlace.slots[0] = RuleGrandCode(ParseCards("KaA")[0]);
  ps.espPlace.slots[1] = RuleGrandCode(ParseCards("HeA")[0]);
  ps.espPlace.gameByte = 0x84;
  ps.espPlace.nullVariant = 1;  // Null Hand
  SkatDruecken(nullptr, &ps, true, 10, 0);
  EXPECT_EQ(ps.skatState, 1);
  EXPECT_EQ(ps.gameClass, 0);
  // A Null Hand empties the skat slots, unlike the suit Hand above. PlayDeal therefore takes the
  // skat from the deal in this case.
  EXPECT_EQ(ps.espPlace.slots[0], 0);
  EXPECT_EQ(ps.espPlace.cards()[0], ParseCards("Ka7")[0]);  // Skat card byte, sorted
}

TEST(SkatRulesBidding, SuitPushKeepsTrumpsAndCreditsTheSkat) {
  PlaySkatType ps;
  LoadHand(ps, "KrB PiB Kr7 Kr8 Kr9 KrD KrA HeK He8 Ka7", "Pi10 Ka9");
  ps.leader = 0;
  MakeRZWandSpielart(nullptr, &ps, true, 10, 0);
  // The low two bits tell a suit game (1) from Grand (2). The checks below only make sense for
  // Kreuz, so a different choice ends the test here.
  ASSERT_EQ(ps.espPlace.gameByte & 3, 1);
  ASSERT_EQ(ps.espPlace.trumpSuit, 3);
  ps.bid = 18;
  SkatDruecken(nullptr, &ps, true, 10, 0);
  ASSERT_EQ(ps.skatState, 0);
  EXPECT_EQ(ps.gameClass, 2);
  int pushedAugen = 0;
  for (int i = 0; i < 2; ++i) {
    int c = ps.espPlace.slots[i];
    ASSERT_NE(c, 0);
    // Seven of the twelve are Kreuz trumps and five are side cards, so there is always something
    // else to push.
    EXPECT_NE(SuitOf(c), 3) << "a trump was pushed";
    EXPECT_FALSE(IsBubeT(c));
    // The pushed pair is also left in trickCards, which is why a deal must clear that array before
    // the first trick.
    EXPECT_EQ(ps.trickCards[i], c);
    pushedAugen += RuleAugenTrump(c);
  }
  EXPECT_NE(ps.espPlace.slots[0], ps.espPlace.slots[1]);
  // The two cards count for the declarer like a trick he has won, including the mark that he has
  // taken one.
  EXPECT_EQ(ps.augen[0], pushedAugen);
  EXPECT_TRUE(ps.tookTrick[0]);
}

TEST(SkatRulesBidding, NullPushGivesAwayTheDangerousCards) {
  for (int style : {8, 10}) {  // CAssDRNULL below 9, DrueckeNull from 9
    PlaySkatType ps;
    // The two Asse were sorted in among the low cards, so the push has to find them by value and
    // cannot rely on their slots.
    LoadHand(ps, "Ka7 Ka8 He7 He8 Pi7 Pi8 Pi9 Kr7 Kr8 Kr9", "KrA HeA");
    ps.leader = 0;
    ps.bid = 18;
    MakeRZWandSpielart(nullptr, &ps, true, (int16_t)style, 0);
    ASSERT_TRUE(ps.espPlace.gameByte & 0x80);
    SkatDruecken(nullptr, &ps, true, (int16_t)style, 0);
    ASSERT_EQ(ps.gameClass, 0);
    std::vector<int> pushed = {ps.espPlace.slots[0], ps.espPlace.slots[1]};
    // Either card may be pushed first, so both pairs are sorted. The slots are in deck order once
    // the game is Null.
    std::sort(pushed.begin(), pushed.end());
    std::vector<int> expect = {ParseCards("HeA")[0], ParseCards("KrA")[0]};
    std::sort(expect.begin(), expect.end());
    EXPECT_EQ(pushed, expect) << "style " << style;
    for (int i = 3; i < 12; ++i) EXPECT_LT(ps.espPlace.slots[i - 1], ps.espPlace.slots[i]);
  }
}

TEST(SkatRulesBidding, WeakHandAboveItsBidIsOverbid) {
  PlaySkatType ps;
  LoadHand(ps, "KaB Ka7 KaK He7 HeD HeA Pi8 PiD Kr7 Kr9", "KrK Pi9");
  // The game is set by hand, bypassing MakeRZWandSpielart, which need not bid on such cards. Karo
  // without three is worth 4 x 9 = 36, well under the bid of 60.
  ps.espPlace.gameByte = 1;
  ps.espPlace.trumpSuit = 0;
  ps.espPlace.reizwert = 18;
  ps.bid = 60;
  SkatDruecken(nullptr, &ps, true, 10, 0);
  EXPECT_EQ(ps.skatState, 7);
  // No playable class is left, so callers test skatState for 7 before they look at gameClass.
  EXPECT_EQ(ps.gameClass, 255);
}

TEST(SkatRulesBidding, PushesAreTwoDistinctCardsOfTheTwelve) {
  // Every push routine on many random twelve-card hands.
  SetRandomSeed(4711);
  for (int n = 0; n < 3000; ++n) {
    uint8_t deck[32];
    for (int i = 0; i < 32; ++i) deck[i] = (uint8_t)(i + 1);
    for (int i = 31; i > 0; --i) {
      int j = Random() % (i + 1);
      std::swap(deck[i], deck[j]);
    }
    PlaySkatType ps;
    std::memset(&ps, 0, sizeof ps);
    ps.grand24 = 1;
    for (int i = 0; i < 12; ++i) ps.espPlace.slots[i] = RuleGrandCode(deck[i]);
    // Risk, leader and bid have periods 4, 3 and 5, so every combination occurs within 60 hands.
    // The style moves together with the bid: 18 goes with 9 and 26 with 13.
    ps.espPlace.risk = (uint8_t)(1 + n % 4);
    ps.leader = (uint8_t)(n % 3);
    ps.bid = (uint8_t)(18 + (n % 5) * 2);
    int style = 9 + n % 5;
    uint8_t before[12];
    std::memcpy(before, ps.espPlace.slots, 12);
    MakeRZWandSpielart(nullptr, &ps, n % 2 == 0, (int16_t)style, 0);
    SkatDruecken(nullptr, &ps, n % 2 == 0, (int16_t)style, 0);
    // Hands that end as Hand games or overbid have no push to examine.
    if (ps.skatState != 0) continue;
    bool nullGame = ps.gameClass == 0;
    uint8_t after[12];
    // A Null game leaves the slots in deck order, so they are converted back to be comparable with
    // the cards noted before the push.
    for (int i = 0; i < 12; ++i)
      after[i] = nullGame ? RuleGrandCode(ps.espPlace.slots[i]) : ps.espPlace.slots[i];
    std::sort(before, before + 12);
    std::sort(after, after + 12);
    ASSERT_EQ(0, std::memcmp(before, after, 12)) << "hand " << n << " lost or doubled a card";
    ASSERT_NE(ps.espPlace.slots[0], ps.espPlace.slots[1]);
    for (int i = 3; i < 12; ++i) ASSERT_LT(ps.espPlace.slots[i - 1], ps.espPlace.slots[i]) << "hand " << n;
    // Counts the side cards among all twelve, pushed ones included.
    int side = 0;
    for (int i = 0; i < 12; ++i) {
      int c = after[i];
      side += !(IsBubeT(c) || SuitOf(c) == ps.espPlace.trumpSuit);
    }
    // With fewer than two side cards a trump has to go, so the rule is only checked when it can be
    // kept.
    if (ps.gameClass == 2 && side >= 2) {
      for (int i = 0; i < 2; ++i) {
        int c = ps.espPlace.slots[i];
        EXPECT_FALSE(IsBubeT(c) || SuitOf(c) == ps.espPlace.trumpSuit) << "trump pushed, hand " << n;
      }
    }
  }
}

}  // namespace

// A Null ouvert the bid does not need is dropped to the plain variant when a
// suit of 4 or 5 cards lacks its 7.
TEST(SkatRulesBidding, NullOuvertDroppedWhenTheBidAllowsAndALongSuitLacksItsSeven) {
  struct Case {
    const char* hand;
    uint8_t variant;
    // The ouvert is dropped while the bid is covered by the cheaper game: up to 23 for Null and up
    // to 35 for Null Hand. At 24 and 36 it has to stay.
    int16_t bid;
    // A drop lowers the variant by two: ouvert 2 becomes plain 0, and ouvert Hand 3 becomes Hand
    // 1.
    uint8_t after;
  } cases[] = {
      {"Pi8 Pi9 Pi10 PiB Ka7 Ka8 He7 He8 Kr7 Kr8", 2, 23, 0},   // four Pik without the 7
      {"Pi8 Pi9 Pi10 PiB PiD Ka7 Ka8 He7 Kr7 Kr8", 2, 18, 0},   // five
      {"Pi8 Pi9 Pi10 PiB Ka7 Ka8 He7 He8 Kr7 Kr8", 3, 35, 1},   // ouvert Hand -> Hand
      {"Pi8 Pi9 Pi10 PiB Ka7 Ka8 He7 He8 Kr7 Kr8", 2, 24, 2},   // the bid needs the ouvert
      {"Pi8 Pi9 Pi10 PiB Ka7 Ka8 He7 He8 Kr7 Kr8", 3, 36, 3},
      {"Pi7 Pi9 Pi10 PiB Ka7 Ka8 He7 He8 Kr7 Kr8", 2, 23, 2},   // the long suit has its 7
      {"Pi8 Pi9 Pi10 PiB PiD PiK Ka7 He7 Kr7 Kr8", 2, 23, 2},   // six cards
      {"Pi8 Pi9 Pi10 Ka7 Ka8 He7 He8 Kr7 Kr8 Kr9", 2, 23, 2},   // three cards
      {"Pi8 Pi9 Pi10 PiB Ka7 Ka8 He7 He8 Kr7 Kr8", 1, 23, 1},   // not ouvert
  };
  for (const Case& c : cases) {
    PlaySkatType ps;
    // The hand stays in trump code, where PiB is 24. It has to be counted among the Pik cards,
    // since the first row reaches four only with it.
    LoadHand(ps, c.hand);
    ps.espPlace.gameByte = 0x84;
    ps.espPlace.nullVariant = c.variant;
    ReduceNullOuvertRzw(nullptr, &ps, c.bid);
    EXPECT_EQ(c.after, ps.espPlace.nullVariant) << c.hand << " variant " << int(c.variant) << " bid " << c.bid;
    // Only the variant may change; the game itself remains Null.
    EXPECT_TRUE(ps.espPlace.gameByte & 4);
  }
  // Not a Null game: nothing changes.
  PlaySkatType ps;
  LoadHand(ps, "Pi8 Pi9 Pi10 PiB Ka7 Ka8 He7 He8 Kr7 Kr8");
  ps.espPlace.gameByte = 1;
  // The same cards, variant and low bid would lead to a drop in Null, so the game byte alone must
  // prevent it.
  ps.espPlace.nullVariant = 2;
  ReduceNullOuvertRzw(nullptr, &ps, 18);
  EXPECT_EQ(2, ps.espPlace.nullVariant);
  EXPECT_EQ(1, ps.espPlace.gameByte);
}
