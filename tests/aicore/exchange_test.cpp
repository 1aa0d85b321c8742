// Trump poverty (card exchange) and throwing in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "aicore/DopToolkitObj.h"
#include "tests/aicore/CardText.h"

namespace {

// The base answers false for every solo; the exchange tests need the rule.
class SoloAwareToolkit : public DopToolkitObj {
 public:
  unsigned char IsSoloGame(DopTrumpfInfo info) override {
    uint32_t w = info.spielart & kDopSpielartMask;
    return info.spielart == dopSoloOffen || (w >= 2 && w <= 8191);
  }
};

class ExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(pref_, 0, sizeof(pref_));
    SetPrefWord(dop_pref::kKartentausch, 1);
    SetPrefWord(dop_pref::kTauschTrumpLimit, 3);
    SetPrefWord(dop_pref::kSchmeissen, 1);
    SetPrefWord(dop_pref::kSchmeissKoenige, 5);
    SetPrefWord(dop_pref::kSchmeissNeunen, 5);
    SetPrefWord(dop_pref::kSchmeissMode, 1);
    tk_.dopPref = pref_;
    tk_.InitForNewGame(0);
  }
  void SetPrefWord(int offset, int16_t v) {
    pref_[offset] = static_cast<char>(v & 0xFF);
    pref_[offset + 1] = static_cast<char>((v >> 8) & 0xFF);
  }
  // Deals a hand to a seat, sorted and counted for the normal game.
  DoppelPlayerPlace& Deal(int16_t seat, const char* cards, uint32_t chosen = dopNormal) {
    DoppelPlayerPlace& p = tk_.place[seat];
    SetHand(p, cards);
    tk_.CalcAllCardArts(p);
    tk_.DoSortForUser(&p, 12, {kFarbeKaro, dopNormal});
    p.spielwahl = {kFarbeKaro, chosen};
    return p;
  }
  static std::string Sorted(std::string cards) {
    std::vector<DopKarten> v = ParseCards(cards);
    std::sort(v.begin(), v.end());
    return FormatCards(v);
  }
  std::string HandOf(int16_t seat) {
    std::vector<DopKarten> v(tk_.place[seat].hand, tk_.place[seat].hand + 12);
    std::sort(v.begin(), v.end());
    return FormatCards(v);
  }

  char pref_[dop_pref::kSize];
  SoloAwareToolkit tk_;
};

const char* kThreeTrumps = "KrD PiB Ka9 HeA HeA HeK PiA Pi10 PiK KrA KrK Kr9";
const char* kFourTrumps = "KrD PiB Ka9 KaK HeA HeK PiA Pi10 PiK KrA KrK Kr9";

TEST_F(ExchangeTest, PovertyNeedsTheRuleAndFewTrumps) {
  Deal(0, kThreeTrumps);
  Deal(1, kFourTrumps);
  EXPECT_TRUE(tk_.CanIKartentausch(0));
  EXPECT_FALSE(tk_.CanIKartentausch(1));
  EXPECT_TRUE(tk_.ShouldIThrowCardsForChanging(0));
  SetPrefWord(dop_pref::kKartentausch, 0);
  EXPECT_FALSE(tk_.CanIKartentausch(0));
}

TEST_F(ExchangeTest, TrumpLimitFromThePreferencesIsKeptWithinThree) {
  Deal(0, kFourTrumps);
  Deal(1, "HeA HeA HeK PiA Pi10 PiK KrA KrK Kr9 Kr10 He9 Pi9");
  SetPrefWord(dop_pref::kTauschTrumpLimit, 7);
  EXPECT_EQ(tk_.GetTauschTrumpLimit(), 3);
  EXPECT_FALSE(tk_.CanIKartentausch(0));
  SetPrefWord(dop_pref::kTauschTrumpLimit, -4);
  EXPECT_EQ(tk_.GetTauschTrumpLimit(), 0);
  EXPECT_TRUE(tk_.CanIKartentausch(1));
  DopKarten list[3] = {9, 9, 9};
  EXPECT_EQ(tk_.GetMax3TauschCards(0, list), 4);
  EXPECT_EQ(list[0], 9);  // nothing written with a limit of 0
}

TEST_F(ExchangeTest, ASoloChoiceIsJudgedByTheNormalGameAndLeftAlone) {
  DoppelPlayerPlace& p = Deal(0, kThreeTrumps, dopBubenSolo);
  // The record as a Buben-Solo chooser left it: sorted and counted for it.
  tk_.DoSortForUser(&p, 12, {kFarbeKaro, dopBubenSolo});
  DoppelPlayerPlace before = p;
  ASSERT_EQ(p.farbCount[4], 1);
  EXPECT_TRUE(tk_.CanIKartentausch(0));  // 3 trumps in the normal game
  EXPECT_EQ(std::memcmp(&before, &p, sizeof(p)), 0);
  // A seat with a solo and 4 normal trumps but 1 Bube may not.
  DoppelPlayerPlace& q = Deal(1, kFourTrumps, dopBubenSolo);
  tk_.DoSortForUser(&q, 12, {kFarbeKaro, dopBubenSolo});
  EXPECT_FALSE(tk_.CanIKartentausch(1));
}

TEST_F(ExchangeTest, TakingAPoverty) {
  struct {
    const char* hand;
    int16_t offered;
    bool expected;
  } cases[] = {
      {"KrD PiD HeB KaB Ka9 KaK HeA HeK PiA PiK KrA KrK", 3, false},    // 6 + 3 = 9
      {"KrD PiD HeD HeB KaB Ka9 KaK Ka10 PiA PiK KrA KrK", 3, true},    // 8 + 3 = 11
      {"KrD PiD HeD HeB KaB Ka9 KaK HeA PiA PiK KrA KrK", 3, false},    // 7 + 3 = 10
      {"KrD PiD HeD HeD He10 He10 KaB HeA PiA PiK KrA KrK", 3, true},   // 10: Damen and Herz 10s
      {"KrD KrD PiD PiD HeD HeD KaD Ka9 PiA PiK KrA KrK", 2, true},     // 8 + 2 with 7 Damen
  };
  for (auto& c : cases) {
    DoppelPlayerPlace& p = Deal(2, c.hand);
    p.staerke = 22;
    EXPECT_EQ(tk_.ShouldIGetCardsFromChanging(2, c.offered) != 0, c.expected) << c.hand;
    EXPECT_EQ(p.staerke, 22);
  }
}

TEST_F(ExchangeTest, TheHighestTrumpsAreHandedOver) {
  Deal(0, "KrD Ka9 HeA HeA HeK PiA Pi10 PiK KrA KrK Kr9 Kr10");
  DopKarten list[3] = {1, 1, 1};
  EXPECT_EQ(tk_.GetMax3TauschCards(0, list), 2);
  EXPECT_EQ(FormatCards(list, 3, true), "KrD Ka9 -");
}

TEST_F(ExchangeTest, AComputerTakerReturnsPlainAsseFirst) {
  Deal(0, kThreeTrumps);
  // Plain Asse (Herz, Pik), then the 10 of Kreuz; no trump goes back.
  Deal(1, "He10 KrD KrD PiD HeB KaB KaA Ka10 HeA PiA Kr10 Pi9");
  int16_t back = -1;
  tk_.DoAutoKartenTausch(0, 1, back);
  EXPECT_EQ(back, 0);
  EXPECT_EQ(HandOf(1), Sorted("He10 KrD KrD PiD HeB KaB KaA Ka10 PiB Ka9 KrD Pi9"));
  EXPECT_EQ(HandOf(0), Sorted("HeA HeA HeK PiA Pi10 PiK KrA KrK Kr9 HeA PiA Kr10"));
  EXPECT_EQ(tk_.place[0].farbCount[4], 0);
  EXPECT_EQ(tk_.place[1].farbCount[4], 11);
  EXPECT_EQ(tk_.place[0].artCount[0], 6);  // rank counts recomputed
}

TEST_F(ExchangeTest, ATakerWithoutPlainCardsReturnsItsLowestTrumps) {
  Deal(0, kThreeTrumps);
  // One plain card (Pik Koenig), then trumps from the lowest: Karo Koenig,
  // then past Karo 10 and Karo Ass (never a 10 or an Ass) to the Karo Bube.
  Deal(1, "PiK Ka10 KaA He10 KaK KaB HeB PiB KrB KaD HeD KrD");
  int16_t back = -1;
  tk_.DoAutoKartenTausch(0, 1, back);
  EXPECT_EQ(back, 2);
  EXPECT_EQ(HandOf(0), Sorted("HeA HeA HeK PiA Pi10 PiK KrA KrK Kr9 PiK KaK KaB"));
  EXPECT_EQ(HandOf(1), Sorted("Ka9 PiB Ka10 KaA He10 KrD HeB PiB KrB KaD HeD KrD"));
}

TEST_F(ExchangeTest, GivenReturnsNeverEnterTheTakersHand) {
  Deal(0, kThreeTrumps);
  Deal(1, "He10 KrD KrD PiD HeB KaB KaA Ka10 HeA PiA Kr10 Pi9");
  // The taker sends the Pik Bube it was given straight back with two others.
  auto card = [](const char* text) { return static_cast<DopKarten>(CardCode(text)); };
  DopKarten given[3] = {card("KrD"), card("PiB"), card("Ka9")};  // highest first
  DopKarten returned[3] = {card("PiB"), card("HeA"), card("PiA")};
  tk_.DoManKartenTausch(0, given, 3, 1, returned);
  std::string taker = HandOf(1);
  // PiB matched no taker card; HeA and PiA were replaced by KrD and Ka9.
  EXPECT_EQ(taker, Sorted("He10 KrD KrD PiD HeB KaB KaA Ka10 KrD Ka9 Kr10 Pi9"));
  EXPECT_EQ(std::count(tk_.place[1].hand, tk_.place[1].hand + 12, card("PiB")), 0);
  EXPECT_EQ(HandOf(0), Sorted("HeA HeA HeK PiA Pi10 PiK KrA KrK Kr9 PiB HeA PiA"));
}

TEST_F(ExchangeTest, ThrowingIn) {
  const char* fiveKoenige = "KaK HeK HeK PiK KrK Ka9 He9 Pi9 Kr9 KrD PiA KrA";
  const char* fiveNines = "Ka9 Ka9 He9 Pi9 Kr9 KaK KrD PiA KrA HeA Pi10 Kr10";
  Deal(0, fiveKoenige);
  Deal(1, fiveNines);
  Deal(2, "KaK HeK HeK PiK KrK Ka9 Ka9 He9 Pi9 Kr9 KrD KrA");
  // Mode 1 needs both counts.
  EXPECT_FALSE(tk_.DidICanSchmeissen(0));
  EXPECT_FALSE(tk_.DidICanSchmeissen(1));
  EXPECT_TRUE(tk_.DidICanSchmeissen(2));
  // Any other mode takes either.
  SetPrefWord(dop_pref::kSchmeissMode, 0);
  EXPECT_TRUE(tk_.ShouldISchmeissen(0));
  EXPECT_TRUE(tk_.ShouldISchmeissen(1));
  SetPrefWord(dop_pref::kSchmeissNeunen, 6);
  EXPECT_FALSE(tk_.DidICanSchmeissen(1));
  SetPrefWord(dop_pref::kSchmeissen, 0);
  EXPECT_FALSE(tk_.DidICanSchmeissen(2));
}

}  // namespace
