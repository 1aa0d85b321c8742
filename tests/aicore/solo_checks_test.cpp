// Solo ratings and the compulsory-solo hurry test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "aicore/DopToolkitObj.h"
#include "tests/aicore/CardText.h"

namespace {

// A toolkit whose seat position can be set (the base answers -1).
class SeatedToolkit : public DopToolkitObj {
 public:
  int16_t GetMySitzpos(int16_t) override { return sitzpos; }
  int16_t sitzpos = -1;
};

class SoloChecksTest : public ::testing::Test {
 protected:
  static constexpr int16_t kSeat = 2;

  void SetUp() override {
    std::memset(pref_, 0, sizeof(pref_));
    SetPrefWord(dop_pref::kPflichtsoliCount, 1);
    tk_.dopPref = pref_;
    tk_.InitForNewGame(0);
    tk_.ausspieler = 0;
  }
  void SetPrefWord(int offset, int16_t v) {
    pref_[offset] = static_cast<char>(v & 0xFF);
    pref_[offset + 1] = static_cast<char>((v >> 8) & 0xFF);
  }
  DoppelPlayerPlace* Hand(const char* cards, int16_t staerke = 2) {
    DoppelPlayerPlace& p = tk_.place[kSeat];
    SetHand(p, cards);
    p.staerke = staerke;
    tk_.CalcAllCardArts(p);
    return &p;
  }
  void Lead() { tk_.ausspieler = kSeat; }
  // Makes ShouldIPlayKeine90Solis true through the series position.
  void HurryForCompulsorySolo(DoppelPlayerPlace* p) {
    SetPrefWord(dop_pref::kPflichtsoli, 1);
    p->pflichtsoloOffen = 1;
    tk_.spielLimit = 20;
    tk_.spielNr = 11;
  }

  char pref_[dop_pref::kSize];
  SeatedToolkit tk_;
};

TEST_F(SoloChecksTest, OneRankNeedsThreeCards) {
  DopTrumpfInfo buben{kFarbeKaro, dopBubenSolo};
  DoppelPlayerPlace* p = Hand("KrB KrB PiA PiA Pi10 KrA KrA HeA HeA He10 KaA KaA");
  EXPECT_EQ(tk_.CheckSoloForOne(0xC0, 2, p, &buben, 1, kSeat), 0);
}

TEST_F(SoloChecksTest, OneRankFromTrumpAndPlainTricks) {
  DopTrumpfInfo buben{kFarbeKaro, dopBubenSolo};
  // Both Kreuz Buben and a Pik Bube, 5 Buben: t = 5; plain tricks: Pik 3
  // (pair of Asse and the 10), Kreuz 1.
  const char* hand = "KrB KrB PiB HeB KaB PiA PiA Pi10 KrA Kr9 He9 HeK";
  DoppelPlayerPlace* p = Hand(hand);
  EXPECT_EQ(tk_.CheckSoloForOne(0xD5, 5, p, &buben, 0, kSeat), 24);
  // One Kreuz Bube, n = 4: t = 2; leading with 5 plain tricks: o = 7, only
  // a forced solo is playable (40).
  const char* weak = "KrB PiB HeB KaB PiA PiA Pi10 KrA KrA He9 He9 HeK";
  Lead();
  p = Hand(weak);
  EXPECT_EQ(tk_.CheckSoloForOne(0x55, 4, p, &buben, 1, kSeat), 40);
  p = Hand(weak);
  EXPECT_EQ(tk_.CheckSoloForOne(0x55, 4, p, &buben, 0, kSeat), 0);
  tk_.ausspieler = 0;
  p = Hand(weak);
  EXPECT_EQ(tk_.CheckSoloForOne(0x55, 4, p, &buben, 1, kSeat), 0);
  // Without nines two more tricks are assumed: o = 9.
  SetPrefWord(dop_pref::kOhne9, 1);
  p = Hand(weak);
  EXPECT_EQ(tk_.CheckSoloForOne(0x55, 4, p, &buben, 0, kSeat), 24);
}

TEST_F(SoloChecksTest, TwoRanksLongTrumpsDecideAlone) {
  DopTrumpfInfo dameBuben{kFarbeKaro, dopDameBubenSolo};
  DoppelPlayerPlace* p = Hand("He9 He9 HeK HeK Pi9 Pi9 PiK PiK Kr9 Kr9 KrK KrK");
  EXPECT_EQ(tk_.CheckSoloForTwo(0x55, 5, 0x55, 5, p, &dameBuben, 0, kSeat), 16);
  EXPECT_EQ(tk_.CheckSoloForTwo(0x55, 6, 0x55, 5, p, &dameBuben, 1, kSeat), 8);
  EXPECT_EQ(tk_.CheckSoloForTwo(0xFF, 8, 0xF0, 4, p, &dameBuben, 0, kSeat), 8);
  EXPECT_EQ(tk_.CheckSoloForTwo(0xFF, 3, 0x03, 2, p, &dameBuben, 1, kSeat), 0);
}

TEST_F(SoloChecksTest, TwoRanksWithoutPatternButStrongSideSuits) {
  DopTrumpfInfo dameBuben{kFarbeKaro, dopDameBubenSolo};
  // Damen of all suits once (0x55), Kreuz and Pik Bube; Asse in three suits
  // and 6 tricks when leading: no loser, so 32.
  const char* hand = "KrD PiD HeD KaD KrB PiB KrA KrA Kr10 PiA PiA HeA";
  Lead();
  DoppelPlayerPlace* p = Hand(hand);
  EXPECT_EQ(tk_.CheckSoloForTwo(0x55, 4, 0x50, 2, p, &dameBuben, 0, kSeat), 32);
  tk_.ausspieler = 0;
  p = Hand(hand);
  EXPECT_EQ(tk_.CheckSoloForTwo(0x55, 4, 0x50, 2, p, &dameBuben, 0, kSeat), 0);
  // Leading with as many tricks but Asse in two suits only.
  Lead();
  p = Hand("KrD PiD HeD KaD KrB PiB KrA KrA Kr10 PiA PiA Pi10");
  EXPECT_EQ(tk_.CheckSoloForTwo(0x55, 4, 0x50, 2, p, &dameBuben, 0, kSeat), 0);
}

TEST_F(SoloChecksTest, TwoRanksPatternCorrectedByLosers) {
  DopTrumpfInfo dameBuben{kFarbeKaro, dopDameBubenSolo};
  // 8 trumps, 6 Damen with Kreuz, Pik and a Herz (0x70 held): 32; the plain
  // cards bring 3 tricks: d = 12 - 8 - 3 = 1, one class stronger.
  const char* hand = "KrD KrD PiD PiD HeD KaD KrB PiB PiA PiA Pi10 He9";
  DoppelPlayerPlace* p = Hand(hand);
  EXPECT_EQ(tk_.CheckSoloForTwo(0xFD, 6, 0x50, 2, p, &dameBuben, 0, kSeat), 24);
  p = Hand(hand);
  EXPECT_EQ(tk_.CheckSoloForTwo(0xFD, 6, 0x50, 2, p, &dameBuben, 1, kSeat), 32);  // forced: as found
  // Same trumps with weak plain cards: d = 4, 32 is not kept.
  p = Hand("KrD KrD PiD PiD HeD KaD KrB PiB Pi9 PiK He9 HeK");
  EXPECT_EQ(tk_.CheckSoloForTwo(0xFD, 6, 0x50, 2, p, &dameBuben, 0, kSeat), 0);
}

TEST_F(SoloChecksTest, DamenBubenKoenige) {
  DopTrumpfInfo dbk{kFarbeKaro, dopDameBubeKoenigSolo};
  struct {
    const char* hand;
    int expected;
  } cases[] = {
      // 12 trumps, 5 Damen without a Kreuz Dame: final 16.
      {"PiD PiD HeD HeD KaD KrB KrB PiB PiB HeK HeK KaK", 16},
      // ... with one: 8.
      {"KrD PiD HeD HeD KaD KrB KrB PiB PiB HeK HeK KaK", 8},
      // 9 trumps with 6 Damen (16), 3 plain tricks: no loser left, 8.
      {"KrD KrD PiD PiD HeD HeD KrB KaB KrK PiA PiA Pi10", 8},
      // ... without plain tricks: three losers, 32.
      {"KrD KrD PiD PiD HeD HeD KrB KaB KrK Pi9 Pi9 Pi10", 32},
      // 8 trumps: nothing.
      {"KrD KrD PiD PiD HeD HeD KrB KaB PiA PiA Pi10 Pi10", 0},
  };
  for (auto& c : cases) {
    DoppelPlayerPlace* p = Hand(c.hand);
    EXPECT_EQ(tk_.CheckDaBuKoeSoli(p, &dbk, 0, kSeat), c.expected) << c.hand;
  }
}

TEST_F(SoloChecksTest, SuitSoloHurriesForTheCompulsorySolo) {
  DopTrumpfInfo karo{kFarbeKaro, dopFarbsolo};
  // 11 trumps: Herz 10, six Damen without a Kreuz Dame, two Buben, Karo Ass
  // and Koenig; Pik Ass. An Essener expert (code 16) does not play it ...
  const char* hand = "He10 KaD KaD HeD HeD PiD PiD KaB HeB KaA KaK PiA";
  DoppelPlayerPlace* p = Hand(hand, 16);
  EXPECT_EQ(tk_.CheckFarbSoli(p, &karo, 0, kSeat), 0);
  // ... unless it must hurry to play its compulsory solo: 32, and leading
  // with one plain trick leaves one loser, so one class stronger.
  p = Hand(hand, 16);
  HurryForCompulsorySolo(p);
  ASSERT_TRUE(tk_.ShouldIPlayKeine90Solis(p, kSeat));
  EXPECT_EQ(tk_.CheckFarbSoli(p, &karo, 0, kSeat), 24);
  EXPECT_EQ(tk_.CheckFarbSoli(p, &karo, 1, kSeat), 32);
}

TEST_F(SoloChecksTest, SuitSoloPatterns) {
  DopTrumpfInfo karo{kFarbeKaro, dopFarbsolo};
  struct {
    const char* hand;
    int16_t staerke;
    int expected;
  } cases[] = {
      // 8 trumps: not enough.
      {"He10 KrD PiD KrB KaA KaK Ka10 Ka9 PiA PiA HeA HeA", 2, 0},
      // 12 trumps, 7 Damen and Herz 10s with 3 on top: final 16.
      {"He10 He10 KrD PiD PiD HeD HeD KaB KaA KaK Ka10 Ka9", 2, 16},
      // 9 trumps with 6 high trumps and 2 high Buben: 32, then 3 plain tricks
      // from a pair of Asse and the 10: d = 12 - 9 - 3 + 1 = 1, so 24.
      {"He10 He10 KrD PiD HeD HeD KrB PiB Ka9 PiA PiA Pi10", 2, 24},
  };
  for (auto& c : cases) {
    DoppelPlayerPlace* p = Hand(c.hand, c.staerke);
    EXPECT_EQ(tk_.CheckFarbSoli(p, &karo, 0, kSeat), c.expected) << c.hand;
  }
}

TEST_F(SoloChecksTest, PureSuitSolo) {
  DopTrumpfInfo pik{kFarbePik, dopReinesFarbsolo};
  struct {
    const char* hand;
    int expected;
  } cases[] = {
      // 6 trumps without Asse: 32; 6 plain tricks leave one loser: 24.
      {"Pi10 Pi10 PiK PiK PiD PiB KrA KrA Kr10 HeA HeA He10", 24},
      // ... with only 3 plain tricks: d = 4 and 32 is dropped.
      {"Pi10 Pi10 PiK PiK PiD PiB KrA KrA Kr10 He9 He9 HeK", 0},
      // 10 trumps: 16 whatever else.
      {"Pi10 Pi10 PiK PiK PiD PiD PiB PiB Pi9 Pi9 He9 HeK", 16},
      // 4 trumps: nothing.
      {"Pi10 Pi10 PiA PiA KrA KrA Kr10 HeA HeA He10 KaA KaA", 0},
  };
  for (auto& c : cases) {
    DoppelPlayerPlace* p = Hand(c.hand);
    EXPECT_EQ(tk_.CheckReinesFarbSoli(p, &pik, 0, kSeat), c.expected) << c.hand;
  }
  // 5 trumps count as 6 with nines, never without.
  DoppelPlayerPlace* p = Hand("Pi10 Pi10 PiK PiK PiD KrA KrA Kr10 HeA HeA He10 He9");
  EXPECT_EQ(tk_.CheckReinesFarbSoli(p, &pik, 1, kSeat), 32);
  SetPrefWord(dop_pref::kOhne9, 1);
  p = Hand("Pi10 Pi10 PiK PiK KrA KrA Kr10 HeA HeA He10");
  EXPECT_EQ(tk_.CheckReinesFarbSoli(p, &pik, 1, kSeat), 0);
}

TEST_F(SoloChecksTest, OneRankAboveTheTrumpSuit) {
  DopTrumpfInfo kreuzDamen{kFarbeKreuz, dopFarbDamenSolo};
  struct {
    const char* hand;
    int16_t mask, n;
    int expected;
  } cases[] = {
      // 11 trumps with a Kreuz Dame: final 8.
      {"KrD PiD HeD KrA KrA Kr10 Kr10 KrK KrK KrB Kr9 PiA", 0x54, 3, 8},
      // 11 trumps, Damen only in Herz and Karo, two of them: 32.
      {"HeD KaD KrA KrA Kr10 Kr10 KrK KrK KrB KrB Kr9 PiA", 0x05, 2, 32},
      // 7 trumps with 6 Damen: 32; 3 plain tricks leave 2 losers: 32 weakened
      // to nothing.
      {"KrD KrD PiD HeD HeD KaD KrA PiA PiA Pi10 He9 HeK", 0xDD, 6, 0},
      // 6 trumps: nothing.
      {"KrD KrD PiD HeD HeD KaD PiA PiA Pi10 He9 HeK Ka9", 0xDD, 6, 0},
  };
  for (auto& c : cases) {
    DoppelPlayerPlace* p = Hand(c.hand);
    EXPECT_EQ(tk_.CheckFarbForOneSoli(c.mask, c.n, p, &kreuzDamen, 0, kSeat), c.expected) << c.hand;
  }
}

TEST_F(SoloChecksTest, NoTrumpSoloFromTheSuitRatings) {
  DopTrumpfInfo fleisch{kFarbeKaro, dopFleischloser};
  struct {
    int16_t asse;         // rank mask of the Asse
    int16_t counts[4];    // cards per suit
    int16_t stiche, volle, sticheVorhand, volleVorhand;  // summed over the suits
    bool lead;
    int expected;
  } cases[] = {
      {0xFF, {3, 3, 3, 3}, 9, 6, 9, 6, false, 16},    // all controlled
      {0xFF, {3, 3, 3, 3}, 7, 8, 7, 8, false, 32},
      {0xFF, {3, 3, 3, 3}, 8, 6, 8, 6, false, 0},
      {0x3F, {3, 3, 3, 3}, 10, 8, 10, 8, false, 24},  // three controlled, Kreuz has 3 cards
      {0x3F, {3, 3, 3, 1}, 10, 8, 10, 8, false, 0},   // ... a single Kreuz card
      {0x3F, {3, 3, 3, 3}, 9, 8, 9, 8, false, 0},     // ... 9 tricks only
      {0x7F, {3, 3, 3, 3}, 10, 8, 10, 8, false, 8},   // one Kreuz Ass with 3 cards: controlled
      {0x3F, {2, 2, 2, 6}, 9, 6, 9, 6, true, 32},     // long suit without Asse, leading
      {0x0F, {4, 2, 2, 4}, 12, 6, 12, 6, true, 8},    // a < 3 but no long suit: by tricks
      {0x0F, {2, 2, 2, 6}, 12, 6, 12, 6, true, 0},    // long suit and a < 3
  };
  for (auto& c : cases) {
    DoppelPlayerPlace& p = tk_.place[kSeat];
    std::memset(&p, 0, sizeof(p));
    p.artMask[0] = c.asse;
    for (int f = 0; f < 4; ++f) p.farbCount[f] = c.counts[f];
    p.farbStaerke[0] = {c.stiche, c.volle, c.sticheVorhand, c.volleVorhand};
    tk_.ausspieler = c.lead ? kSeat : 0;
    EXPECT_EQ(tk_.CheckFleischloser(&p, &fleisch, 0, kSeat), c.expected)
        << std::hex << c.asse << std::dec << " tricks " << c.stiche << " lead " << c.lead;
  }
}

TEST_F(SoloChecksTest, HurryForTheCompulsorySolo) {
  DoppelPlayerPlace& p = tk_.place[kSeat];
  p.staerke = 16;
  p.pflichtsoloOffen = 1;
  SetPrefWord(dop_pref::kPflichtsoli, 1);
  struct {
    int16_t limit, nr, owed;
    bool expected;
  } series[] = {
      {20, 10, 1, false},  // half the series left: the later steps decide
      {20, 11, 1, true},
      {-1, 19, 1, false},  // no fixed series length
      {30, 7, 2, true},    // two owed and fewer than 24 deals left
      {30, 5, 2, false},
      {0, 5, 1, false},    // a series of length 0 is not divided by
  };
  for (auto& s : series) {
    tk_.spielLimit = s.limit;
    tk_.spielNr = s.nr;
    SetPrefWord(dop_pref::kPflichtsoliCount, s.owed);
    EXPECT_EQ(tk_.ShouldIPlayKeine90Solis(&p, kSeat) != 0, s.expected) << s.limit << "/" << s.nr;
  }
  SetPrefWord(dop_pref::kPflichtsoliCount, 1);
  tk_.spielLimit = 20;
  tk_.spielNr = 11;
  p.staerke = 15;
  EXPECT_FALSE(tk_.ShouldIPlayKeine90Solis(&p, kSeat));
  p.staerke = 16;
  tk_.pflichtsoloGespielt[kSeat] = 1;
  EXPECT_FALSE(tk_.ShouldIPlayKeine90Solis(&p, kSeat));
}

TEST_F(SoloChecksTest, HurryWhenTheLastSeatSeesOneReservation) {
  DoppelPlayerPlace& p = tk_.place[kSeat];
  p.staerke = 16;
  p.pflichtsoloOffen = 1;
  SetPrefWord(dop_pref::kPflichtsoli, 1);
  tk_.spielLimit = 20;
  tk_.spielNr = 2;
  tk_.sitzpos = 3;
  tk_.ausspieler = 3;  // seats 3, 0, 1 answer before seat 2
  struct {
    int16_t vorbehalte[4];
    int16_t herzAsse;  // bits of the Herz Asse in checkPlace
    bool expected;
  } cases[] = {
      {{1, 0, 0, 0}, 0x00, true},
      {{1, 0, 0, 0}, 0x0C, false},
      {{1, 0, 0, 0}, 0x04, true},   // the reservation was not the leader's
      {{0, 0, 0, 1}, 0x04, false},  // ... it was
      {{1, 1, 0, 0}, 0x00, false},  // two reservations
      {{0, 0, 0, 0}, 0x00, false},
      {{0, 0, 1, 0}, 0x00, false},  // its own does not count
  };
  for (auto& c : cases) {
    std::memcpy(tk_.vorbehalt, c.vorbehalte, sizeof(tk_.vorbehalt));
    tk_.checkPlace.artMask[0] = c.herzAsse;
    EXPECT_EQ(tk_.ShouldIPlayKeine90Solis(&p, kSeat) != 0, c.expected)
        << c.vorbehalte[0] << c.vorbehalte[1] << c.vorbehalte[2] << c.vorbehalte[3] << " "
        << c.herzAsse;
  }
  tk_.sitzpos = 2;
  std::memcpy(tk_.vorbehalt, cases[0].vorbehalte, sizeof(tk_.vorbehalt));
  tk_.checkPlace.artMask[0] = 0;
  EXPECT_FALSE(tk_.ShouldIPlayKeine90Solis(&p, kSeat));
}

}  // namespace
