// The per-game answers of the card code (trump class, group, next smaller
// card) follow every change of the game, the nine-less switch and the
// object's class; the hand and played-card counts see every place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "aicore/DoppelSoloClasses.h"
#include "tests/aicore/CardText.h"

namespace {

DopKarten K(const char* name) { return static_cast<DopKarten>(CardCode(name)); }

// The Skat shape of the rule slots: the Buben are the only trump rank.
class BubenToolkit : public DopToolkitObj {
 public:
  Kartenspiele GetGameTyp() override { return kSpielSkat; }
  void GetTrumpfValue(int32_t, int16_t* list, int16_t* count) override {
    list[0] = kRangBube;
    list[1] = -1;
    if (count) *count = 1;
  }
  unsigned char IsHerz10Trumpf(DopTrumpfInfo&) override { return 0; }
};

TEST(TrumpTable, AnswersFollowEveryChangeOfTheGame) {
  char pref[dop_pref::kSize] = {};
  DopToolkitObj tk;
  tk.dopPref = pref;
  struct Step {
    int32_t suit;
    uint32_t word;
    const char* card;
    bool trump;
    int group;
    int below;  // GetNextSmallerCard
  } steps[] = {
      {kFarbeKaro, dopNormal, "KaA", true, kFarbeTrumpf, CardCode("Ka10")},
      {kFarbeKaro, dopNormal, "PiD", true, kFarbeTrumpf, CardCode("HeD")},
      // Only the suit changes: Karo becomes plain, Pik is the trump suit.
      {kFarbePik, dopNormal, "KaA", false, kFarbeKaro, CardCode("Ka10")},
      {kFarbePik, dopNormal, "PiA", true, kFarbeTrumpf, CardCode("Pi10")},
      // Only the word changes: in a Buben solo (no trump suit) the Damen
      // are plain.
      {kFarbePik, dopFarbsolo, "PiD", true, kFarbeTrumpf, CardCode("HeD")},
      {kFarbePik, dopBubenSolo, "KrD", false, kFarbeKreuz, CardCode("Kr9")},
      {5, dopBubenSolo, "PiD", false, kFarbePik, CardCode("Pi9")},
      {5, dopBubenSolo, "KaB", true, kFarbeTrumpf, -1},
      // And back: the first answers again.
      {kFarbeKaro, dopNormal, "PiD", true, kFarbeTrumpf, CardCode("HeD")},
  };
  for (const Step& s : steps) {
    tk.trumpfInfo = {s.suit, s.word};
    EXPECT_EQ(tk.IsCardTrumpf(K(s.card)) != 0, s.trump) << s.card << " " << s.word;
    EXPECT_EQ(tk.GetCardFarbe(K(s.card)), s.group) << s.card << " " << s.word;
    EXPECT_EQ(tk.GetNextSmallerCard(CardCode(s.card)), s.below) << s.card << " " << s.word;
  }
}

TEST(TrumpTable, NextSmallerCardFollowsTheNineLessSwitch) {
  char pref[dop_pref::kSize] = {};
  DopToolkitObj tk;
  tk.dopPref = pref;
  tk.trumpfInfo = {kFarbeKaro, dopNormal};
  auto ohne9 = [&](int16_t v) { std::memcpy(pref + dop_pref::kOhne9, &v, 2); };
  // The same game throughout; only the deck switch in the preference block changes.
  EXPECT_EQ(tk.GetNextSmallerCard(CardCode("PiK")), CardCode("Pi9"));
  ohne9(1);
  EXPECT_EQ(tk.GetNextSmallerCard(CardCode("PiK")), -1);
  ohne9(0);
  EXPECT_EQ(tk.GetNextSmallerCard(CardCode("PiK")), CardCode("Pi9"));
}

TEST(TrumpTable, ACopyAnswersByItsOwnClass) {
  BubenToolkit skat;
  skat.trumpfInfo = {kFarbeHerz, dopNormal};
  // Built for the Skat shape: the Damen are plain, below the Herz Dame
  // comes the Herz 9.
  EXPECT_FALSE(skat.IsCardTrumpf(K("PiD")));
  EXPECT_EQ(skat.GetNextSmallerCard(CardCode("HeD")), CardCode("He9"));

  // The same game word in the base class has the Damen as trumps.
  DopToolkitObj copied(skat);
  EXPECT_TRUE(copied.IsCardTrumpf(K("PiD")));
  EXPECT_EQ(copied.GetCardFarbe(K("PiD")), kFarbeTrumpf);
  DopToolkitObj assigned;
  assigned.trumpfInfo = {kFarbeKaro, dopBubenSolo};
  EXPECT_FALSE(assigned.IsCardTrumpf(K("PiD")));
  assigned = skat;
  EXPECT_TRUE(assigned.IsCardTrumpf(K("PiD")));
  EXPECT_EQ(assigned.GetNextSmallerCard(CardCode("HeD")), CardCode("KaD"));

  // Assigning a base object over the Skat-shaped one keeps the Skat answers.
  static_cast<DopToolkitObj&>(skat) = assigned;
  EXPECT_FALSE(skat.IsCardTrumpf(K("PiD")));
  EXPECT_EQ(skat.GetNextSmallerCard(CardCode("HeD")), CardCode("He9"));
}

TEST(TrumpTable, CodesOutsideTheDeck) {
  BubenToolkit skat;
  skat.trumpfInfo = {kFarbeKreuz, 1};
  // No card: no trump, no suit.
  EXPECT_FALSE(skat.IsCardTrumpf(0));
  EXPECT_EQ(skat.GetCardFarbe(0), -1);
  // Beyond 32 only the rank and the suit number decide.
  EXPECT_TRUE(skat.IsCardTrumpf(36));   // rank of the Bube
  EXPECT_FALSE(skat.IsCardTrumpf(37));
  EXPECT_EQ(skat.GetCardFarbe(37), 4);  // suit number 4, not a trump
  EXPECT_EQ(skat.GetCardFarbe(255), 31);
}

TEST(SortOrder, EverySortFollowsItsGameAndSwitches) {
  char pref[dop_pref::kSize] = {};
  auto superSauCard = [&](int16_t v) { std::memcpy(pref + dop_pref::kSpecialCard, &v, 2); };
  struct Case {
    int32_t suit;
    uint32_t word;
    unsigned char herzAfterPik, trumpSuitWithTrumps;
    int16_t sau, superSau, superSauCode;
  } cases[] = {
      {kFarbeKaro, dopNormal, 1, 1, -1, -1, 3},   {kFarbeKaro, dopNormal, 0, 1, -1, -1, 3},
      {kFarbeKaro, dopNormal, 1, 0, -1, -1, 3},   {kFarbeKaro, dopNormal, 1, 1, 0, -1, 3},
      {kFarbeKaro, dopNormal, 1, 1, 0, 0, 3},     {kFarbeKaro, dopNormal, 1, 1, 0, 0, 1},
      {kFarbePik, dopFarbsolo, 1, 1, -1, -1, 3},  {5, dopBubenSolo, 1, 1, -1, -1, 3},
      {5, dopDamenSolo, 0, 1, -1, -1, 3},         {kFarbeHerz, dopReinesFarbsolo, 1, 1, -1, -1, 3},
      {5, dopFleischloser, 1, 1, -1, -1, 3},      {5, dopKoenigSolo, 1, 1, -1, -1, 3},
      // Back to the first ones after more games than are kept.
      {kFarbeKaro, dopNormal, 1, 1, -1, -1, 3},   {kFarbeKaro, dopNormal, 0, 1, -1, -1, 3},
      {kFarbeKaro, dopNormal, 1, 1, 0, 0, 3},
  };
  DopToolkitObj tk;
  tk.dopPref = pref;
  std::vector<std::string> seen;
  for (const Case& c : cases) {
    superSauCard(c.superSauCode);
    DopTrumpfInfo info{c.suit, c.word};
    std::vector<DopKarten> hand = ParseCards("KaA He10 Pi9 KrD HeK Ka9 KrA PiD HeA KaB He9 KrB");
    std::vector<DopKarten> fresh = hand;
    tk.sauPerson = c.sau;
    tk.superSauPerson = c.superSau;
    tk.DoSortCard(hand.data(), 12, info, c.herzAfterPik, c.trumpSuitWithTrumps);
    // A new object has sorted nothing before.
    DopToolkitObj first;
    first.dopPref = pref;
    first.sauPerson = c.sau;
    first.superSauPerson = c.superSau;
    first.DoSortCard(fresh.data(), 12, info, c.herzAfterPik, c.trumpSuitWithTrumps);
    EXPECT_EQ(FormatCards(hand, true), FormatCards(fresh, true)) << c.word << " " << int(c.herzAfterPik);
    seen.push_back(FormatCards(hand, true));
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_GE(std::unique(seen.begin(), seen.end()) - seen.begin(), 9);
}

class Counts : public ::testing::Test {
 protected:
  void SetUp() override { o = new DopMitPlay8Trumps(); }
  void TearDown() override { o->Free(); }
  DopMitPlay8Trumps* o = nullptr;
};

TEST_F(Counts, HeldCardCountSeesEveryPlace) {
  DopKarten* h = o->place[2].hand;
  std::memset(h, 0, 12);
  h[0] = K("KrD");
  h[7] = K("KaA");
  h[8] = K("KrD");
  h[11] = K("He10");
  struct {
    int seat, card, count;
  } cases[] = {
      {2, CardCode("KrD"), 2},  {2, CardCode("KaA"), 1}, {2, CardCode("He10"), 1},
      {2, CardCode("PiA"), 0},  {2, 0, 0},               {2, -1, 0},
      {2, CardCode("KrD") + 256, 0}, {1, CardCode("KrD"), 0}, {4, CardCode("KrD"), 0},
      {-1, CardCode("KrD"), 0},
  };
  for (auto& c : cases) {
    EXPECT_EQ(o->HeldCardCount(static_cast<int16_t>(c.seat), static_cast<int16_t>(c.card)), c.count)
        << c.seat << " " << c.card;
  }
  // A full hand of one card in every place.
  for (int i = 0; i < 12; ++i) h[i] = K("Pi9");
  EXPECT_EQ(o->HeldCardCount(2, CardCode("Pi9")), 12);
}

TEST_F(Counts, PlayedCopiesOfBothCopies) {
  std::memset(o->playedMask, 0, sizeof o->playedMask);
  int16_t d = CardCode("KrD");
  EXPECT_EQ(o->PlayedCopies(d), 0);
  EXPECT_FALSE(o->IsThisCardPlayed(d, false));
  o->playedMask[d & 7] = static_cast<int16_t>(1 << (2 * kFarbeKreuz));
  EXPECT_EQ(o->PlayedCopies(d), 1);
  EXPECT_TRUE(o->IsThisCardPlayed(d, false));
  EXPECT_FALSE(o->IsThisCardPlayed(d, true));
  o->playedMask[d & 7] = static_cast<int16_t>(3 << (2 * kFarbeKreuz));
  EXPECT_EQ(o->PlayedCopies(d), 2);
  EXPECT_TRUE(o->IsThisCardPlayed(d, true));
  // The neighbouring suit's bits are not this card's.
  EXPECT_EQ(o->PlayedCopies(CardCode("PiD")), 0);
  EXPECT_EQ(o->PlayedCopies(0), 0);
  EXPECT_EQ(o->PlayedCopies(33), 0);
}

}  // namespace
