// Card code, trump order and sorting.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "aicore/DopToolkitObj.h"
#include "platform/MessageSink.h"
#include "tests/aicore/CardText.h"

namespace {

// A toolkit object with its own Doppelkopf preference block.
class CardCodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(pref_, 0, sizeof(pref_));
    SetPrefWord(dop_pref::kSpecialCard, 3);
    tk_.dopPref = pref_;
    tk_.trumpfInfo = {kFarbeKaro, dopNormal};
  }
  void SetPrefWord(int offset, int16_t v) {
    pref_[offset] = static_cast<char>(v & 0xFF);
    pref_[offset + 1] = static_cast<char>((v >> 8) & 0xFF);
  }
  void Game(int32_t suit, uint32_t word) { tk_.trumpfInfo = {suit, word}; }
  std::string Sorted(const std::string& cards, int places = 12) {
    std::vector<DopKarten> hand = ParseCards(cards);
    hand.resize(places, 0);
    tk_.DoSortCard(hand.data(), static_cast<int16_t>(places), tk_.trumpfInfo, 1, 1);
    return FormatCards(hand, true);
  }
  std::vector<int> Walk(int16_t from) {
    std::vector<int> out{from};
    int16_t c = from;
    for (int i = 0; i < 40 && c != -1; ++i) {
      c = tk_.GetNextSmallerCard(c);
      out.push_back(c);
    }
    return out;
  }

  char pref_[dop_pref::kSize];
  DopToolkitObj tk_;
};

TEST(CardText, NamesAndCodesRoundTrip) {
  EXPECT_EQ(CardCode("Ka7"), 1);
  EXPECT_EQ(CardCode("KrB"), 28);
  EXPECT_EQ(CardCode("He10"), 15);
  EXPECT_EQ(CardCode("KrA"), 32);
  EXPECT_EQ(CardCode("Xx9"), -1);
  for (int c = 1; c <= 32; ++c) EXPECT_EQ(CardCode(CardName(c)), c);
  EXPECT_EQ(FormatCards(ParseCards("KrD PiD KaA | PiA Pi10")), "KrD PiD KaA PiA Pi10");
  auto groups = ParseCardGroups("KrD PiD | PiA");
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[1].size(), 1u);
}

TEST(CardCode, SuitRankAndDeckOrder) {
  EXPECT_EQ(DopCardFarbe(8), kFarbeKaro);
  EXPECT_EQ(DopCardFarbe(9), kFarbeHerz);
  EXPECT_EQ(DopCardFarbe(32), kFarbeKreuz);
  // Deck order 7, 8, 9, 10, Bube, Dame, Koenig, Ass.
  struct {
    const char* card;
    int expected;
  } cases[] = {{"Ka7", 1}, {"Ka9", 3}, {"KaB", 5}, {"KaD", 6}, {"KaK", 7},
               {"Ka10", 4}, {"KaA", 8}, {"Kr10", 28}, {"KrB", 29}, {"KrA", 32}};
  for (auto& c : cases) EXPECT_EQ(DopCodeToNull(CardCode(c.card)), c.expected) << c.card;
  EXPECT_EQ(DopCodeToNull(0), 0);
}

TEST_F(CardCodeTest, NormalGameWalkFromHerz10) {
  std::vector<int> expected{15, 29, 21, 13, 5, 28, 20, 12, 4, 8, 7, 6, 3, -1};
  EXPECT_EQ(Walk(kHerz10), expected);
}

TEST_F(CardCodeTest, NormalGameWithoutNinesStopsAtKaroKoenig) {
  SetPrefWord(dop_pref::kOhne9, 1);
  EXPECT_EQ(tk_.GetNextSmallerCard(kKaroKoenig), -1);
  EXPECT_EQ(tk_.GetNextSmallerCard(kKaro10), kKaroKoenig);
  // Plain suit: Pik Ass -> 10 -> Koenig -> end (Dame and Bube are trump).
  EXPECT_EQ(Walk(kPikAss), (std::vector<int>{24, 23, 22, -1}));
}

TEST_F(CardCodeTest, PlainSuitWalkSkipsTrumpRanks) {
  // Herz in the normal game: Ass, (10 is trump), Koenig, (Dame, Bube trump), 9.
  EXPECT_EQ(Walk(kHerzAss), (std::vector<int>{16, 14, 11, -1}));
  // Kreuz in a Buben-Solo: Ass 10 Koenig Dame (Bube is trump) 9.
  Game(kFarbeKaro, dopBubenSolo);
  EXPECT_EQ(Walk(kKreuzAss), (std::vector<int>{32, 31, 30, 29, 27, -1}));
}

TEST_F(CardCodeTest, TrumpWalkPerGameWord) {
  struct {
    int32_t suit;
    uint32_t word;
    int16_t from;
    std::vector<int> walk;
  } cases[] = {
      // Buben-Solo: four Buben only.
      {kFarbeKaro, dopBubenSolo, kKreuzBube, {28, 20, 12, 4, -1}},
      // Damen-Buben-Solo: Damen, then Buben, no trump suit.
      {kFarbeKaro, dopDameBubenSolo, 13, {13, 5, 28, 20, 12, 4, -1}},
      // Herz Farbsolo: Herz 10, Damen, Buben, then Herz Ass Koenig 9.
      {kFarbeHerz, dopFarbsolo, 4, {4, 16, 14, 11, -1}},
      // Pik reines Farbsolo: the suit only.
      {kFarbePik, dopReinesFarbsolo, 24, {24, 23, 22, 21, 20, 19, -1}},
      // Kreuz Farb-Damen-Solo: Damen, then Kreuz Ass 10 Koenig Bube 9.
      {kFarbeKreuz, dopFarbDamenSolo, 5, {5, 32, 31, 30, 28, 27, -1}},
      // Koenig-Solo.
      {kFarbeKaro, dopKoenigSolo, kKreuzKoenig, {30, 22, 14, 6, -1}},
      // Dame-Bube-Koenig-Solo: after the Karo Koenig nothing.
      {kFarbeKaro, dopDameBubeKoenigSolo, 12, {12, 4, 30, 22, 14, 6, -1}},
      // Damen-Solo, Bube-Koenig-Solo, Bube-Damen-Solo.
      {kFarbeKaro, dopDamenSolo, kKreuzDame, {29, 21, 13, 5, -1}},
      {kFarbeKaro, dopBubeKoenigSolo, kKreuzBube, {28, 20, 12, 4, 30, 22, 14, 6, -1}},
      {kFarbeKaro, dopBubeDamenSolo, 4, {4, 29, 21, 13, 5, -1}},
      // Pik Farb-Buben-Solo: Buben, then Pik Ass 10 Koenig Dame (Bube is a class) 9.
      {kFarbePik, dopFarbBubenSolo, 4, {4, 24, 23, 22, 21, 19, -1}},
      // Hochzeit: as the normal game.
      {kFarbeKaro, dopHochzeit, 5, {5, 28, 20, 12, 4, 8, 7, 6, 3, -1}},
      // No game chosen yet (also an open solo): Herz 10, Damen, Buben, no suit.
      {kFarbeKaro, 0, kHerz10, {15, 29, 21, 13, 5, 28, 20, 12, 4, -1}},
      {kFarbeKaro, dopSoloOffen, 13, {13, 5, 28, 20, 12, 4, -1}},
      // Fleischloser: a plain suit all the way down.
      {kFarbeKaro, dopFleischloser, kPikAss, {24, 23, 22, 21, 20, 19, -1}},
      // Normal trump order without the Herz 10 on top: Kreuz Dame is highest.
      {kFarbeKaro, dopNormalTrumpf, 29, {29, 21, 13, 5, 28, 20, 12, 4, 8, 7, 6, 3, -1}},
  };
  for (auto& c : cases) {
    Game(c.suit, c.word);
    EXPECT_EQ(Walk(c.from), c.walk) << "word " << c.word;
  }
}

TEST_F(CardCodeTest, TrumpTestsPerGameWord) {
  struct {
    uint32_t word;
    const char* trumps;
    const char* plain;
    int16_t maxHigh, minTrump;
  } cases[] = {
      {dopNormal, "He10 KrD KaB KaA Ka9", "HeA PiK Kr9", 15, 3},
      {dopReinesFarbsolo, "KaA Ka9 KaD", "He10 KrD PiB", 8, 3},
      {dopBubenSolo, "KrB HeB KaB", "He10 KrD KaA", 28, 4},
      {dopDamenSolo, "KrD KaD", "He10 KrB KaA", 29, 5},
      {dopFleischloser, "", "He10 KrD KrB KaA", 0, 0},
      {dopBubeKoenigSolo, "KrB KaK", "He10 KrD", 28, 6},
      {dopDameBubeKoenigSolo, "KrD PiB HeK", "He10 KaA", 29, 6},
      {dopHochzeit, "He10 KrD KaA", "HeA PiA", 15, 3},
  };
  for (auto& c : cases) {
    // For the words without a trump suit no suit is stored (5), so that only
    // the ranks decide.
    bool suitGame = c.word == dopNormal || c.word == dopReinesFarbsolo || c.word == dopHochzeit;
    Game(suitGame ? kFarbeKaro : 5, c.word);
    for (DopKarten k : ParseCards(c.trumps)) EXPECT_TRUE(tk_.IsCardTrumpf(k)) << CardName(k) << " " << c.word;
    for (DopKarten k : ParseCards(c.plain)) EXPECT_FALSE(tk_.IsCardTrumpf(k)) << CardName(k) << " " << c.word;
    if (suitGame) {
      EXPECT_EQ(tk_.GetMaxHighCard(4), c.maxHigh) << c.word;
      EXPECT_EQ(tk_.GetMinimumTrumpCard(tk_.trumpfInfo), c.minTrump) << c.word;
    }
  }
  // Lowest card of a plain suit without nines (Pik).
  SetPrefWord(dop_pref::kOhne9, 1);
  struct {
    uint32_t word;
    int16_t expected;
  } mins[] = {{dopNormal, 22},        {dopReinesFarbsolo, 20}, {dopBubenSolo, 21},
              {dopDamenSolo, 20},     {dopDameBubenSolo, 22},  {dopDameBubeKoenigSolo, 23},
              {dopFleischloser, 20}};
  for (auto& m : mins) {
    Game(kFarbeKaro, m.word);
    EXPECT_EQ(tk_.GetMinimumCard(tk_.trumpfInfo, kFarbePik), m.expected) << m.word;
  }
}

TEST_F(CardCodeTest, HerzTenTopTrumpOnlyForNormalWords) {
  for (uint32_t w : {0u, 1u, 4u, 8192u, 0x10000u}) {
    DopTrumpfInfo info{kFarbeKaro, w};
    EXPECT_TRUE(tk_.IsHerz10Trumpf(info)) << w;
  }
  for (uint32_t w : {2u, 8u, 16u, 32u, 64u, 128u, 256u, 4096u, 0x20000u}) {
    DopTrumpfInfo info{kFarbeKaro, w};
    EXPECT_FALSE(tk_.IsHerz10Trumpf(info)) << w;
  }
}

TEST_F(CardCodeTest, MaxHighCardOfABadSuitBeeps) {
  ScopedRecordingSink sink;
  EXPECT_EQ(tk_.GetMaxHighCard(5), -1);
  EXPECT_EQ(sink.beeps, 1);
  EXPECT_EQ(tk_.GetMaxHighCard(kFarbePik), 24);
}

TEST_F(CardCodeTest, FirstCardHigher) {
  struct {
    const char* first;
    const char* second;
    bool higher;
  } cases[] = {
      {"KrD", "KrD", true},     // equal cards: the first wins
      {"He10", "KrD", true},    // Herz 10 on top
      {"KrD", "He10", false},
      {"PiD", "KrB", true},     // Damen over Buben
      {"Ka9", "KrA", true},     // any trump over a plain card
      {"KrA", "PiA", true},     // two plain cards: the larger code
      {"Pi9", "HeA", true},     // ... whatever their suits
      {"KaA", "KaK", true},     // trump suit: Ass over Koenig
  };
  for (auto& c : cases) {
    EXPECT_EQ(tk_.IsFirstCardHigher(CardCode(c.first), CardCode(c.second)) != 0, c.higher)
        << c.first << " vs " << c.second;
  }
}

TEST_F(CardCodeTest, SecondHerzTenAndSau) {
  EXPECT_TRUE(tk_.IsFirstCardHigher(kHerz10, kHerz10));
  SetPrefWord(dop_pref::kZweiteDulle, 1);
  EXPECT_FALSE(tk_.IsFirstCardHigher(kHerz10, kHerz10));
  // Not in a solo where the Herz 10 is no top trump.
  Game(kFarbeHerz, dopReinesFarbsolo);
  EXPECT_TRUE(tk_.IsFirstCardHigher(kHerz10, kHerz10));

  Game(kFarbeKaro, dopNormal);
  tk_.sauPerson = 2;
  EXPECT_TRUE(tk_.IsFirstCardHigher(kKaroAss, kHerz10));
  EXPECT_FALSE(tk_.IsFirstCardHigher(kHerz10, kKaroAss));
  // Supersau: the preference block's card (Karo 9) beats the Karo Ass.
  tk_.superSauPerson = 1;
  EXPECT_TRUE(tk_.IsFirstCardHigher(kKaro9, kKaroAss));
  EXPECT_FALSE(tk_.IsFirstCardHigher(kKaroAss, kKaro9));
  EXPECT_FALSE(tk_.IsFirstCardHigher(kHerz10, kKaro9));
}

TEST_F(CardCodeTest, SortPerGame) {
  // Normal game: Herz, Pik, Kreuz, the Karo suit, Buben, Damen, Herz 10s.
  EXPECT_EQ(Sorted("KaA He10 Pi9 KrD HeK Ka9 KrA PiD HeA KaB He9 KrD"),
            "He9 HeK HeA Pi9 KrA Ka9 KaA KaB PiD KrD KrD He10");
  // Buben-Solo: Damen stay in their suits, Buben at the end, Karo is plain.
  Game(kFarbeKaro, dopBubenSolo);
  EXPECT_EQ(Sorted("KaA He10 KrB KaD HeD KaB Ka9 KrD HeB PiK PiA Pi9"),
            "Ka9 KaD KaA HeD He10 Pi9 PiK PiA KrD KaB HeB KrB");
  // Fewer cards than places: empty places first.
  Game(kFarbeKaro, dopNormal);
  EXPECT_EQ(Sorted("KrD Ka9 HeA"), "- - - - - - - - - HeA Ka9 KrD");
  // Sau and Supersau on top.
  tk_.sauPerson = 0;
  tk_.superSauPerson = 0;
  EXPECT_EQ(Sorted("KaA He10 Ka9 KrD", 4), "KrD He10 KaA Ka9");
}

TEST_F(CardCodeTest, SortWithoutNinesKeepsTwoPlacesFree) {
  SetPrefWord(dop_pref::kOhne9, 1);
  EXPECT_EQ(Sorted("KaA He10 PiK KrD HeK KaK KrA PiD HeA KaB"),
            "HeK HeA PiK KrA KaK KaA KaB PiD KrD He10 - -");
}

TEST_F(CardCodeTest, SortNeverDropsACard) {
  // A full hand while the switch says "without nines", and cards below the
  // game's lowest rank: all twelve stay in the hand.
  SetPrefWord(dop_pref::kOhne9, 1);
  EXPECT_EQ(Sorted("KaA He10 Pi9 KrD HeK Ka9 KrA PiD HeA KaB He9 KrD"),
            "He9 HeK HeA Pi9 KrA Ka9 KaA KaB PiD KrD KrD He10");
  SetPrefWord(dop_pref::kOhne9, 0);
  EXPECT_EQ(Sorted("Ka7 KrD Pi8 HeA", 5), "- Pi8 Ka7 HeA KrD");
}

TEST_F(CardCodeTest, SortForUserCountsSuits) {
  DoppelPlayerPlace p{};
  SetHand(p, "KaA He10 Pi9 KrD HeK Ka9 KrA PiD HeA KaB He9 KrD");
  tk_.DoSortForUser(&p, 12, tk_.trumpfInfo);
  EXPECT_EQ(FormatCards(p.hand, 12), "He9 HeK HeA Pi9 KrA Ka9 KaA KaB PiD KrD KrD He10");
  const int16_t counts[5] = {0, 3, 1, 1, 7};
  for (int f = 0; f < 5; ++f) EXPECT_EQ(p.farbCount[f], counts[f]) << f;
  EXPECT_EQ(p.farbStaerke[4].stiche, 0);
}

TEST_F(CardCodeTest, CountInArtWMask) {
  EXPECT_EQ(tk_.CountInArtWMask(0xFF, 0xC0), 2);
  EXPECT_EQ(tk_.CountInArtWMask(0x55, 0xFC), 3);
  EXPECT_EQ(tk_.CountInArtWMask(0x0C, 0x30, 0x30), 4);
  EXPECT_EQ(tk_.CountInArtWMask(0x04, 0x30, 0x30), 3);
  EXPECT_EQ(tk_.CountInArtWMask(0x08, 0x00, 0xFF), 0);
}

// The Skat layer answers GetGameTyp 0 and has the Buben as its trump class:
// below the Karo Bube comes the Ass of the trump suit only in a suit game
// (word & 0x407 = 1).
class SkatShapedToolkit : public DopToolkitObj {
 public:
  Kartenspiele GetGameTyp() override { return kSpielSkat; }
  void GetTrumpfValue(int32_t, int16_t* list, int16_t* count) override {
    list[0] = kRangBube;
    list[1] = -1;
    if (count) *count = 1;
  }
};

TEST(CardCodeGames, AssOfTheTrumpSuitAfterTheLastClass) {
  SkatShapedToolkit skat;
  skat.trumpfInfo = {kFarbeHerz, 0x21};  // Herz, Hand
  EXPECT_EQ(skat.GetNextSmallerCard(kKaroBube), kHerzAss);
  EXPECT_TRUE(skat.HasTrumpSuit(skat.trumpfInfo));
  skat.trumpfInfo = {kFarbeHerz, 2};  // Grand
  EXPECT_EQ(skat.GetNextSmallerCard(kKaroBube), -1);
  EXPECT_FALSE(skat.HasTrumpSuit(skat.trumpfInfo));
  skat.trumpfInfo = {kFarbeHerz, 4};  // Null in Skat, a suit solo in Doppelkopf
  EXPECT_EQ(skat.GetNextSmallerCard(kKaroBube), -1);
  DopToolkitObj dk;
  dk.trumpfInfo = {kFarbeHerz, dopFarbsolo};
  EXPECT_EQ(dk.GetNextSmallerCard(kKaroBube), kHerzAss);
  dk.trumpfInfo = {kFarbeHerz, dopReinesFarbsolo};
  EXPECT_TRUE(dk.HasTrumpSuit(dk.trumpfInfo));
}

}  // namespace
