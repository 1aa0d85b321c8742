// The computer player's hand ratings and game choice on hand-made hands.
#include <functional>
#include <string>
#include <vector>

#include "SchafFixture.h"

namespace {
// Cards: suit x 8 + rank (Schellen 0, Herz 1, Gras 2, Eichel 3); Ass = suit x 8 + 8.
constexpr int16_t kEO = 29, kGO = 21, kHO = 13, kSO = 5;
constexpr int16_t kEU = 28, kGU = 20, kHU = 12, kSU = 4;
constexpr int16_t kEA = 32, kE10 = 31, kEK = 30, kE9 = 27, kE8 = 26, kE7 = 25;
constexpr int16_t kGA = 24, kG10 = 23, kGK = 22, kG7 = 17;
constexpr int16_t kHA = 16, kH10 = 15, kHK = 14, kH9 = 11, kH8 = 10, kH7 = 9;
constexpr int16_t kSA = 8, kS10 = 7, kSK = 6, kS7 = 1;
}  // namespace

struct SchafRating : SchafFixture {
  // Seat 0 holds the hand; `leader` leads the first trick.
  void Hand(std::vector<int16_t> cards, int16_t strength = 7, int16_t leader = 0) {
    ai->InitForNewGame(nullptr, leader);
    ai->strength[0] = strength;
    ai->handCount[0] = static_cast<int16_t>(cards.size());
    for (size_t i = 0; i < cards.size(); ++i) ai->hand[0][i] = cards[i];
  }
};

TEST_F(SchafRating, RatingTablesOfTheSolos) {
  struct Case {
    const char* what;
    std::vector<int16_t> hand;
    int16_t leader;
    std::function<int16_t(SchaffCalcBestCard*)> rate;
    int16_t want;
  };
  const std::vector<Case> cases = {
      // Farbsolo: eight trumps with four Ober are rated 8 at once.
      {"Farbsolo 8 trumps, four Ober", {kEO, kGO, kHO, kSO, kHA, kH10, kHK, kH9}, 0,
       [](SchaffCalcBestCard* a) { return a->CheckFarbSoli(0, 1, false); }, 8},
      // Six trumps, Kreuz, Pik and Herz Ober: 16; two side Ässe leave no loser.
      {"Farbsolo 6 trumps KPH, no loser", {kEO, kGO, kHO, kHA, kH10, kHK, kEA, kGA}, 0,
       [](SchaffCalcBestCard* a) { return a->CheckFarbSoli(0, 1, false); }, 16},
      // Two losers: 16 one step weaker.
      {"Farbsolo 6 trumps KPH, two losers", {kEO, kGO, kHO, kHA, kH10, kHK, kE7, kG7}, 0,
       [](SchaffCalcBestCard* a) { return a->CheckFarbSoli(0, 1, false); }, 24},
      // Kreuz and Pik Ober only (24): with two losers the Farbsolo is not played.
      {"Farbsolo 6 trumps KP, two losers", {kEO, kGO, kSO, kHA, kH10, kHK, kE7, kG7}, 0,
       [](SchaffCalcBestCard* a) { return a->CheckFarbSoli(0, 1, false); }, 0},
      // Five trumps without four Ober: not for a seat that does not lead;
      // without a loser the first leader's 0 becomes 32.
      {"Farbsolo 5 trumps", {kEO, kGO, kHO, kHA, kH10, kEA, kGA, kSA}, 1,
       [](SchaffCalcBestCard* a) { return a->CheckFarbSoli(0, 1, false); }, 0},
      {"Farbsolo 5 trumps, first leader", {kEO, kGO, kHO, kHA, kH10, kEA, kGA, kSA}, 0,
       [](SchaffCalcBestCard* a) { return a->CheckFarbSoli(0, 1, false); }, 32},
      // Wenz with the Kreuz and Pik Unter and two Ässe: as first leader
      // bonus 2, four side tricks, 6 in all -> 24; otherwise bonus 1 -> 5 -> 0.
      {"Wenz two Unter, first leader", {kEU, kGU, kEA, kE10, kEK, kGA, kG7, kH7}, 0,
       [](SchaffCalcBestCard* a) { return a->CheckSoloForOne(0, 4, false); }, 24},
      {"Wenz two Unter, not first leader", {kEU, kGU, kEA, kE10, kEK, kGA, kG7, kH7}, 1,
       [](SchaffCalcBestCard* a) { return a->CheckSoloForOne(0, 4, false); }, 0},
      {"Wenz two Unter without the Kreuz one", {kGU, kHU, kEA, kE10, kEK, kGA, kG10, kHA}, 0,
       [](SchaffCalcBestCard* a) { return a->CheckSoloForOne(0, 4, false); }, 0},
      // Ober-Unter with five trumps, two Ober of Kreuz and Pik: 16; three
      // side Ässe leave no loser.
      {"Ober-Unter 5 trumps", {kEO, kGO, kEU, kGU, kHU, kEA, kGA, kHA}, 0,
       [](SchaffCalcBestCard* a) { return a->CheckSoloForTwo(0, 5, 4, false); }, 16},
      // Ober-Unter-Koenig with eight trumps and only the Karo-Ober: 32 at once.
      {"Ober-Unter-Koenig 8 trumps, Karo-Ober", {kSO, kEU, kGU, kHU, kSU, kEK, kHK, kSK}, 0,
       [](SchaffCalcBestCard* a) { return a->CheckDaBuKoeSoli(0, false); }, 32},
      {"Ober-Unter-Koenig 8 trumps, Kreuz-Ober", {kEO, kEU, kGU, kHU, kSU, kEK, kHK, kSK}, 0,
       [](SchaffCalcBestCard* a) { return a->CheckDaBuKoeSoli(0, false); }, 16},
      // reines Farbsolo: seven cards 16 at once; four with Ass and 10 are 16
      // and stay with no loser; three losers with a long side suit: 24;
      // three losers with short side suits and no void: 0.
      {"reines Farbsolo 7 cards", {kHA, kH10, kHK, kHO, kHU, kH9, kH8, kEA}, 0,
       [](SchaffCalcBestCard* a) { return a->CheckReinesFarbSoli(0, 1, false); }, 16},
      {"reines Farbsolo 4 cards, no loser", {kHA, kH10, kH9, kH8, kEA, kE10, kGA, kSA}, 0,
       [](SchaffCalcBestCard* a) { return a->CheckReinesFarbSoli(0, 1, false); }, 16},
      {"reines Farbsolo 4 cards, long side suit", {kHA, kH10, kH9, kH8, kEA, kE7, kE8, kG7}, 0,
       [](SchaffCalcBestCard* a) { return a->CheckReinesFarbSoli(0, 1, false); }, 24},
      {"reines Farbsolo 4 cards, short side suits", {kHA, kH10, kH9, kH8, kEA, kE7, kG7, kS7}, 0,
       [](SchaffCalcBestCard* a) { return a->CheckReinesFarbSoli(0, 1, false); }, 0},
      // Herz with the Unter: eight trumps, four Unter -> 8; seven trumps with
      // the Kreuz and Herz Unter: 24, no loser -> 16.
      {"Herz + Unter 8 trumps", {kEU, kGU, kHU, kSU, kHA, kH10, kHK, kH9}, 0,
       [](SchaffCalcBestCard* a) { return a->CheckFarbForOneSoli(0, 4, 1, false); }, 8},
      {"Herz + Unter 7 trumps, no loser", {kEU, kHU, kHA, kH10, kHK, kH9, kH8, kEA}, 0,
       [](SchaffCalcBestCard* a) { return a->CheckFarbForOneSoli(0, 4, 1, false); }, 16},
  };
  for (const Case& c : cases) {
    Hand(c.hand, 7, c.leader);
    EXPECT_EQ(c.rate(ai), c.want) << c.what;
  }
}

TEST_F(SchafRating, MustPlayKeepsARatingAndTheTwoRankSoloOf8Becomes16) {
  SetWord(block, sch_pref::kDealerKeeps, 1);  // the soloist leads
  Hand({kEO, kGO, kHO, kEU, kGU, kHU, kSU, kEA});
  EXPECT_EQ(ai->CheckSoloForTwo(0, 5, 4, false), 8);
  EXPECT_EQ(ai->CheckSoloForTwo(0, 5, 4, true), 16);
}

TEST_F(SchafRating, PartnerGameDecision) {
  struct Case {
    const char* what;
    std::vector<int16_t> hand;
    int16_t strength;
    bool plays;
    int16_t calledSuit;
  };
  const std::vector<Case> cases = {
      {"three Ober play", {kEO, kGO, kHO, kHU, kS7, kG7, kE7, kEA}, 7, true, 0},
      // Four trumps without Ober, one Unter: level 1 rates 32 and plays
      // with one loser; an expert of level 2 rates 0 and passes.
      {"four trumps, level 1", {kEU, kH7, kH8, kH9, kSA, kS10, kGA, kE7}, 1, true, 3},
      {"four trumps, level 2", {kEU, kH7, kH8, kH9, kSA, kS10, kGA, kE7}, 7, false, -1},
      // An expert with at most one side suit plays at once, also rated 0.
      {"one side suit, level 3", {kEU, kH7, kH8, kH9, kHK, kE7, kE8, kE9}, 8, true, 3},
      {"three side suits, level 3", {kEU, kH7, kH8, kH9, kHK, kE7, kG7, kS7}, 8, false, -1},
      // A professional plays three trumps with two Ober, three side suits
      // and two side Ässe.
      {"three trumps, professional", {kEO, kGO, kHA, kSA, kS7, kGA, kE7, kE8}, 12, true, 3},
      {"three trumps, expert", {kEO, kGO, kHA, kSA, kS7, kGA, kE7, kE8}, 7, false, -1},
  };
  // Without a loser the hand plays as well: with every suit callable, four
  // trumps without Ober and one Unter at level 1 (rated 32) and four side
  // tricks.
  SetWord(block, sch_pref::kCallAnySuit, 1);
  Hand({kEU, kH7, kH8, kH9, kSA, kS10, kSK, kGA}, 1);
  EXPECT_TRUE(ai->CheckRufSpiel(0, nullptr));
  SetWord(block, sch_pref::kCallAnySuit, 0);
  for (const Case& c : cases) {
    Hand(c.hand, c.strength);
    RufartTyp call = {-1, 0, -1};
    EXPECT_EQ(ai->CheckRufSpiel(0, &call), c.plays) << c.what;
    if (c.plays) {
      EXPECT_EQ(call.farbe, c.calledSuit) << c.what;
      EXPECT_EQ(call.rang, 8) << c.what;
    }
  }
}

TEST_F(SchafRating, GameChoice) {
  // All four Ober and Unter: Sie whatever the allowed games.
  SetLong(block, sch_pref::kAllowedGames, 0);
  Hand({kEO, kGO, kHO, kSO, kEU, kGU, kHU, kSU});
  EXPECT_EQ(ai->CheckSolis(0, false).spielart, uint32_t(schSie));
  // Only the partner game and Sie without allowed games; a hand without a
  // side suit cannot call and passes unless a suit it lacks may be called.
  Hand({kEO, kGO, kHO, kSO, kHA, kH10, kHK, kH9});
  EXPECT_EQ(ai->CheckSolis(0, false).spielart, uint32_t(schWeiter));
  SetWord(block, sch_pref::kCallBlank, 1);
  EXPECT_EQ(ai->CheckSolis(0, false).spielart, uint32_t(schRufspiel));
  EXPECT_EQ(ai->seatCall[0].farbe, 0);
  SetWord(block, sch_pref::kCallBlank, 0);
  // A Farbsolo rated 8 is played Tout.
  SetLong(block, sch_pref::kAllowedGames, 0x1F1F);
  DopTrumpfInfo g = ai->CheckSolis(0, false);
  EXPECT_EQ(g.spielart, uint32_t(schFarbsolo | schToutBit));
  EXPECT_EQ(g.trumpfFarbe, 1);
  EXPECT_EQ(ai->GetBewert(0, 1, schFarbsolo), 8);
  // A Betteln rated 8 never is.
  SetLong(block, sch_pref::kAllowedGames, 0x80);
  Hand({kE7, kEU, kG7, kH7, kH8, kS7, 2, 3});
  g = ai->CheckSolis(0, false);
  EXPECT_EQ(g.spielart, uint32_t(schBetteln));
  EXPECT_EQ(ai->GetBewert(0, 0, schBetteln), 8);

  // A Farbsolo rated 32: a seat of level 4 that does not lead plays the
  // partner game instead; at level 1 it plays the solo; at level 4 as
  // first leader in the last quarter of a series of eight games as well.
  SetLong(block, sch_pref::kAllowedGames, schFarbsolo);
  const std::vector<int16_t> hand = {kEO, kHO, kSO, kHA, kH10, kHK, kEA, kG7};
  Hand(hand, 9, 1);
  EXPECT_EQ(ai->GetBewert(0, 1, schFarbsolo), 0);
  EXPECT_EQ(ai->CheckSolis(0, false).spielart, uint32_t(schRufspiel));
  EXPECT_EQ(ai->GetBewert(0, 1, schFarbsolo), 32);
  Hand(hand, 6, 1);
  EXPECT_EQ(ai->CheckSolis(0, false).spielart, uint32_t(schFarbsolo));
  SetLong(block, sch_pref::kSeriesEnd, 8);
  SetLong(block, sch_pref::kSeriesGames, 8);
  Hand(hand, 9, 0);
  ai->gamesPlayed = 5;  // three of eight left
  EXPECT_EQ(ai->CheckSolis(0, false).spielart, uint32_t(schRufspiel));
  Hand(hand, 9, 0);
  ai->gamesPlayed = 6;  // a quarter left
  EXPECT_EQ(ai->CheckSolis(0, false).spielart, uint32_t(schFarbsolo));
}
