// Hand and suit analysis.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "aicore/DopToolkitObj.h"
#include "platform/MessageSink.h"
#include "tests/aicore/CardText.h"

namespace {

class HandAnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(pref_, 0, sizeof(pref_));
    tk_.dopPref = pref_;
    tk_.InitForNewGame(0);
  }
  void SetPrefWord(int offset, int16_t v) {
    pref_[offset] = static_cast<char>(v & 0xFF);
    pref_[offset + 1] = static_cast<char>((v >> 8) & 0xFF);
  }
  // Marks a card as played once more in the rank masks.
  void Played(const char* card) {
    int c = CardCode(card);
    int bit = 2 * ((c - 1) >> 3);
    int16_t& m = tk_.playedMask[c & 7];
    m = static_cast<int16_t>(m | ((m & (1 << bit)) ? (1 << (bit + 1)) : (1 << bit)));
  }
  // Sorts and rates seat 1's hand for the current game; the hand is filled up
  // to 12 cards with trumps (the analysis expects a full hand).
  DoppelPlayerPlace& Rate(const char* cards, int16_t staerke = 2) {
    DoppelPlayerPlace& p = tk_.place[1];
    std::string text = cards;
    size_t n = ParseCards(text).size();
    std::vector<DopKarten> filler = ParseCards("KrB KrB PiB PiB HeB HeB KaB KaB KaK KaK Ka9 Ka9");
    for (size_t i = 0; n + i < 12; ++i) text += " " + CardName(filler[i]);
    SetHand(p, text);
    p.staerke = staerke;
    tk_.CalcAllCardArts(p);
    tk_.DoSortForUser(&p, 12, tk_.trumpfInfo);
    return p;
  }

  char pref_[dop_pref::kSize];
  DopToolkitObj tk_;
};

TEST_F(HandAnalysisTest, RankMasksAndCounts) {
  DoppelPlayerPlace& p = tk_.place[0];
  SetHand(p, "KrD KrD PiD KaA HeA HeA He10 Pi10 KrB KaK Ka9 -");
  tk_.CalcAllCardArts(p);
  const int16_t masks[5] = {0x0D, 0x14, 0xD0, 0x40, 0x01};
  const int16_t counts[5] = {3, 2, 3, 1, 1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(p.artMask[i], masks[i]) << i;
    EXPECT_EQ(p.artCount[i], counts[i]) << i;
  }
}

TEST_F(HandAnalysisTest, SuitCountsPerGame) {
  std::vector<DopKarten> hand = ParseCards("KrD PiB He10 KaA Ka9 HeA PiK KrA KrK");
  struct {
    int32_t suit;
    uint32_t word;
    int16_t counts[5];
  } cases[] = {
      {kFarbeKaro, dopNormal, {0, 1, 1, 2, 5}},
      {kFarbeKaro, dopBubenSolo, {2, 2, 1, 3, 1}},        // Karo is plain here
      {kFarbeKreuz, dopFarbBubenSolo, {2, 2, 1, 0, 4}},   // Kreuz suit plus Buben
      {kFarbeHerz, dopReinesFarbsolo, {2, 0, 2, 3, 2}},   // only Herz
      {kFarbeKaro, dopFleischloser, {2, 2, 2, 3, 0}},
      {kFarbeKaro, dopDameBubeKoenigSolo, {2, 2, 0, 1, 4}},
  };
  for (auto& c : cases) {
    FarbenC out;
    tk_.CalcFarbenCounts(hand.data(), static_cast<int16_t>(hand.size()), {c.suit, c.word}, &out);
    for (int f = 0; f < 5; ++f) EXPECT_EQ(out[f], c.counts[f]) << "word " << c.word << " suit " << f;
  }
}

TEST_F(HandAnalysisTest, PlayedCardsPerSuit) {
  Played("PiA");
  Played("PiA");
  Played("He10");
  Played("KrD");
  Played("Ka9");
  Played("He9");
  DopTrumpfInfo normal{kFarbeKaro, dopNormal};
  EXPECT_EQ(tk_.GetCountPlayedCards(kFarbePik, tk_.playedMask, normal), 2);
  EXPECT_EQ(tk_.GetCountPlayedCards(kFarbeHerz, tk_.playedMask, normal), 1);  // not the Herz 10
  EXPECT_EQ(tk_.GetCountPlayedCards(kFarbeTrumpf, tk_.playedMask, normal), 3);
  EXPECT_EQ(tk_.GetCountPlayedCards(kFarbeKaro, tk_.playedMask, normal), 3);
  DopTrumpfInfo buben{kFarbeKaro, dopBubenSolo};
  EXPECT_EQ(tk_.GetCountPlayedCards(kFarbeHerz, tk_.playedMask, buben), 2);
  EXPECT_EQ(tk_.GetCountPlayedCards(kFarbeKreuz, tk_.playedMask, buben), 1);
}

TEST_F(HandAnalysisTest, CardsOfASuitInTheDeck) {
  struct {
    uint32_t word;
    int32_t trumpSuit;
    int16_t suit;
    int16_t with9, without9;
  } cases[] = {
      {dopNormal, kFarbeKaro, kFarbeTrumpf, 26, 24}, {dopNormal, kFarbeKaro, kFarbeHerz, 6, 4},
      {dopNormal, kFarbeKaro, kFarbePik, 8, 6},      {dopFarbsolo, kFarbeHerz, kFarbeTrumpf, 24, 22},
      {dopReinesFarbsolo, kFarbePik, kFarbeKaro, 12, 10},
      {dopBubenSolo, kFarbeKaro, kFarbeTrumpf, 8, 8}, {dopBubenSolo, kFarbeKaro, kFarbeKaro, 10, 8},
      {dopFarbDamenSolo, kFarbePik, kFarbePik, 18, 16}, {dopFarbDamenSolo, kFarbePik, kFarbeHerz, 10, 8},
      {dopDameBubenSolo, kFarbeKaro, kFarbeTrumpf, 16, 16}, {dopDameBubenSolo, kFarbeKaro, kFarbeKreuz, 8, 6},
      {dopDameBubeKoenigSolo, kFarbeKaro, kFarbeTrumpf, 24, 24},
      {dopDameBubeKoenigSolo, kFarbeKaro, kFarbeHerz, 6, 4},
      {dopFleischloser, kFarbeKaro, kFarbeTrumpf, 0, 0}, {dopFleischloser, kFarbeKaro, kFarbeKaro, 12, 10},
  };
  for (auto& c : cases) {
    SetPrefWord(dop_pref::kOhne9, 0);
    EXPECT_EQ(tk_.GetMaxFarbCount(c.suit, {c.trumpSuit, c.word}), c.with9) << c.word << "/" << c.suit;
    SetPrefWord(dop_pref::kOhne9, 1);
    EXPECT_EQ(tk_.GetMaxFarbCount(c.suit, {c.trumpSuit, c.word}), c.without9) << c.word << "/" << c.suit;
  }
}

TEST_F(HandAnalysisTest, SuitRatingOfTheTopCards) {
  struct {
    const char* hand;
    const char* played;
    int16_t stiche, volle, sticheVorhand, volleVorhand;
  } cases[] = {
      // Both Asse as a pair, then the 10: three tricks, all full.
      {"Pi10 PiA PiA KrD", "", 3, 3, 3, 3},
      // A single Ass with its twin out: a trick only when leading.
      {"PiA KrD", "", 0, 0, 1, 1},
      // With a lower card of the suit the Ass counts in both lines.
      {"Pi9 PiA KrD", "", 1, 1, 1, 1},
      // The twin Ass played: the Ass is sure, the Koenig waits for the 10s.
      {"PiK PiA KrD", "PiA", 1, 1, 1, 1},
      // Both 10s gone too: the Koenig counts when leading; 10s played plus the
      // Ass make three full cards, so the leading line gets a second full one.
      {"PiK PiA KrD", "PiA Pi10 Pi10", 1, 1, 2, 2},
      // No top card at all.
      {"Pi9 PiK KrD", "", 0, 0, 0, 0},
  };
  for (auto& c : cases) {
    tk_.InitForNewGame(0);
    for (DopKarten k : ParseCards(c.played)) Played(CardName(k).c_str());
    DoppelPlayerPlace& p = Rate(c.hand);
    const DopFarbStaerke& s = p.farbStaerke[kFarbePik];
    EXPECT_EQ(s.stiche, c.stiche) << c.hand << " / " << c.played;
    EXPECT_EQ(s.volle, c.volle) << c.hand << " / " << c.played;
    EXPECT_EQ(s.sticheVorhand, c.sticheVorhand) << c.hand << " / " << c.played;
    EXPECT_EQ(s.volleVorhand, c.volleVorhand) << c.hand << " / " << c.played;
  }
}

TEST_F(HandAnalysisTest, SoloistLeadingCountsTheLeadingLine) {
  SetPrefWord(dop_pref::kSolistFirst, 1);
  DoppelPlayerPlace& p = Rate("PiA KrD");
  EXPECT_EQ(p.farbStaerke[kFarbePik].stiche, 1);
  EXPECT_EQ(p.farbStaerke[kFarbePik].volle, 1);
}

TEST_F(HandAnalysisTest, TrumpSuitIsNotRatedAsAPlainSuit) {
  DoppelPlayerPlace& p = Rate("KaA KaA Ka10 PiA PiA");
  EXPECT_EQ(p.farbStaerke[kFarbeKaro].sticheVorhand, 0);
  EXPECT_EQ(p.farbStaerke[kFarbePik].sticheVorhand, 2);
}

TEST_F(HandAnalysisTest, MoreTricksOnceTheTopCardsAreDrawn) {
  DoppelPlayerPlace p{};
  struct {
    int16_t k, rest, own, staerke, heldTens;
    int16_t expected;
  } cases[] = {
      {3, 3, 5, 4, 0, 5},   // the others run out
      {2, 5, 2, 4, 0, 2},   // nothing beyond the top cards
      {0, 6, 3, 4, 0, 0},
      {1, 6, 3, 4, 0, 1},   // enough cards out and no 10 held
      {1, 3, 3, 1, 0, 1},   // 24.20 % is not enough at level 1 (57)
      {1, 3, 3, 4, 2, 1},   // both 10s held, but rest - 3 < 2
      {1, 3, 3, 4, 1, 1},
      {2, 4, 4, 1, 0, 4},   // 70.58 % beats level 1's 60
      {2, 4, 4, 4, 0, 2},   // ... not level 4's 75, and one hand alone is 48.40
      {2, 5, 4, 1, 0, 2},   // WktMaxNCards(5, 2) = 41.60, one hand alone 0
  };
  for (auto& c : cases) {
    p.staerke = c.staerke;
    p.artMask[1] = static_cast<int16_t>(c.heldTens == 2 ? 0x30 : (c.heldTens ? 0x10 : 0));
    EXPECT_EQ(tk_.AddMoreSticheCount(c.k, c.rest, c.own, &p, kFarbePik), c.expected)
        << c.k << " " << c.rest << " " << c.own << " level " << c.staerke;
  }
}

// A player for three seats, to reach the two-hand probabilities.
class ThreeSeatToolkit : public DopToolkitObj {
 public:
  ThreeSeatToolkit() { SetSeatCount(3); }
};

TEST_F(HandAnalysisTest, ThreeSeatsUseTwoHandProbabilities) {
  ThreeSeatToolkit three;
  DoppelPlayerPlace p{};
  p.staerke = 1;
  p.artMask[1] = 0x10;
  // k = 1, rest 5: at most 1 card in either of two hands is impossible (0 %),
  // one 10 held out of two copies: 1 trick.
  EXPECT_EQ(three.AddMoreSticheCount(1, 5, 3, &p, kFarbePik), 1);
  // k = 2, rest 4: neither hand above 2 is 40.99 %, below level 1's 60; the
  // single-hand form (three hands) gives 48.40: k stays.
  EXPECT_EQ(three.AddMoreSticheCount(2, 4, 3, &p, kFarbePik), 2);
  // k = 3, rest 4: 90.68 % beats 60.
  EXPECT_EQ(three.AddMoreSticheCount(3, 4, 5, &p, kFarbePik), 5);
}

// Schafkopf: every card once, 7 to Ass.
class SingleDeckToolkit : public DopToolkitObj {
 public:
  Kartenspiele GetGameTyp() override { return kSpielSchafkopf; }
  unsigned char ThereAreDoubleCards() override { return 0; }
  int16_t GetLittlestFaCard() override { return kRang7; }
};

TEST(HandAnalysis, SingleDeckSuitRatingWalksOn) {
  SingleDeckToolkit sch;
  DopToolkitObj dk;
  std::vector<DopKarten> pik = ParseCards("PiK Pi10 PiA");
  DoppelPlayerPlace p{};
  p.staerke = 2;
  DopFarbStaerke out;
  // Single deck: Ass, 10 and Koenig are the three highest; all count.
  sch.CalcFarbStaerke(pik.data(), 3, sch.playedMask, &out, &p, {kFarbeKaro, dopNormal}, kFarbePik);
  EXPECT_EQ(out.stiche, 3);
  EXPECT_EQ(out.volle, 2);
  EXPECT_EQ(out.sticheVorhand, 3);
  EXPECT_EQ(out.volleVorhand, 2);
  // Doppelkopf: the twin Ass is out, the walk stops after the Ass.
  dk.CalcFarbStaerke(pik.data(), 3, dk.playedMask, &out, &p, {kFarbeKaro, dopNormal}, kFarbePik);
  EXPECT_EQ(out.sticheVorhand, 1);
  EXPECT_EQ(out.stiche, 1);
  // Rank masks keep one bit per suit when every card is single.
  std::vector<DopKarten> hand = ParseCards("HeA PiA KrA Ka7");
  int16_t mask = 0, count = 0;
  sch.CalcCardCounts(hand.data(), 4, kRangAss, &mask, &count);
  EXPECT_EQ(mask, 0x54);
  EXPECT_EQ(count, 3);
}

TEST(HandAnalysis, BlattStaerkeSteps) {
  struct {
    int klasse, step, expected;
  } cases[] = {{16, 3, 8},  {0, 1, 32},  {32, -1, 0}, {40, 1, 32}, {8, 1, 8},
               {8, -1, 16}, {24, -5, 32}, {24, 0, 24}, {40, -1, 0}, {32, 1, 24}};
  for (auto& c : cases) {
    EXPECT_EQ(AddBlattStaerke(static_cast<DopBlattStaerke>(c.klasse), static_cast<int16_t>(c.step)),
              c.expected)
        << c.klasse << " " << c.step;
  }
}

TEST(HandAnalysis, SumOfSuitRatingsTakesTrumpPointsInTenths) {
  DopToolkitObj tk;
  DopFarbStaerke five[5] = {{1, 1, 2, 2}, {0, 0, 1, 0}, {2, 1, 2, 1}, {0, 0, 0, 0}, {3, 29, 4, -19}};
  DopFarbStaerke total;
  tk.SumSticheStruct(&total, five);
  EXPECT_EQ(total.stiche, 6);
  EXPECT_EQ(total.volle, 4);          // 29 tenths count 2
  EXPECT_EQ(total.sticheVorhand, 9);
  EXPECT_EQ(total.volleVorhand, 2);   // -19 tenths count -1 (cut toward zero)
}

TEST(HandAnalysis, GroupPositionsInTheSortedHand) {
  DopToolkitObj tk;
  const int16_t counts[5] = {2, 0, 3, 1, 6};
  std::memcpy(tk.place[3].farbCount, counts, sizeof(counts));
  EXPECT_EQ(tk.SeekFirstFarbPos(3, 0), 0);
  EXPECT_EQ(tk.SeekFirstFarbPos(3, 2), 2);
  EXPECT_EQ(tk.SeekLastFarbPos(3, 1), 1);  // empty group: last place of the one before
  EXPECT_EQ(tk.SeekLastFarbPos(3, 2), 4);
  EXPECT_EQ(tk.SeekFirstFarbPos(3, 4), 6);
  EXPECT_EQ(tk.SeekLastFarbPos(3, 4), 11);
}

}  // namespace
