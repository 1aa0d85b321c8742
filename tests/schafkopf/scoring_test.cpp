// Scoring of finished Schafkopf games: the rows and tariffs of every game
// kind, the Stock across games, and the module's booking of the rows.
#include <numeric>

#include "SchafFixture.h"

namespace {
using Rows = std::vector<std::pair<int, int>>;
// An all-pass hand carries the all-pass mark on top of the Rufspiel kind. The word is the same for
// Ramsch and Leaster; the all-pass rule set beside it, 2 or 3 in these tests, decides how the hand
// is scored.
constexpr uint32_t kRamsch = schAllPassBit | schRufspiel;

// The four seats' points cancel out when they only pay each other. A remainder is what went into
// the Stock (negative) or came out of it (positive).
int Total(const One4erResult& r) { return r.points[0] + r.points[1] + r.points[2] + r.points[3]; }
}  // namespace

using SchafScoring = SchafFixture;

TEST_F(SchafScoring, RufspielTariffsLaufendeSchneiderAndTheTie) {
  SetWord(block, sch_pref::kCountLaufende, 1);
  struct Case {
    const char* name;
    int16_t ruleSet;
    int16_t augen[4];
    std::vector<int16_t> took;
    // The sign tells whose run it is: 3 gives the declarer's side a row of 30, -4 gives the
    // opponents a row of 40.
    int16_t laufende;
    Rows rows;
    // The winner is the first seat of the winning pair, so with seats 0 and 1 declaring it is 0 or
    // 2. The Augen shown are that pair's total, such as 31 + 30 = 61.
    int16_t winner, augenShown;
  };
  // The limits differ by side. The declarers need 91 for the Schneider row (type 4), while the
  // opponents get it at 90, because the declarers then hold only 30. Schwarz (type 5) depends on
  // tricks and not on Augen: seat 2's trick worth 0 is enough to prevent it. At 60:60 the
  // opponents win, and rule set 0 makes that worth nothing.
  const Case cases[] = {
      // 61:59 with 3 Laufende: 10 + 30 (+ the special-point row of 0).
      {"61:59", 2, {31, 30, 30, 29}, {}, 3, {{0, 10}, {8, 30}, {16, 0}}, 0, 61},
      {"60:60 rule set 0", 0, {30, 30, 30, 30}, {}, 0, {{0, 0}, {16, 0}}, 2, 60},
      {"60:60 rule set 2", 2, {30, 30, 30, 30}, {}, 0, {{0, 10}, {16, 0}}, 2, 60},
      {"91 Schneider", 2, {50, 41, 29, 0}, {}, 0, {{0, 10}, {4, 10}, {16, 0}}, 0, 91},
      {"90 no Schneider", 2, {50, 40, 30, 0}, {}, 0, {{0, 10}, {16, 0}}, 0, 90},
      {"opponents 90", 2, {20, 10, 45, 45}, {}, 0, {{0, 10}, {4, 10}, {16, 0}}, 2, 90},
      {"120 with a trick of 0", 2, {60, 60, 0, 0}, {1, 1, 1, 0}, 0, {{0, 10}, {4, 10}, {16, 0}}, 0, 120},
      {"Schwarz", 2, {60, 60, 0, 0}, {1, 1, 0, 0}, 0, {{0, 10}, {4, 10}, {5, 10}, {16, 0}}, 0, 120},
      {"opponents' Laufende", 2, {20, 10, 45, 45}, {}, -4, {{0, 10}, {8, 40}, {4, 10}, {16, 0}}, 2, 90},
      {"two Laufende are too few", 2, {31, 30, 30, 29}, {}, 2, {{0, 10}, {16, 0}}, 0, 61},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWord(block, sch_pref::kRuleSet, c.ruleSet);
    Finished(schRufspiel, 0, 1, c.augen, c.took, c.laufende);
    DopPointTable t = Score();
    EXPECT_EQ(RowsOf(t), c.rows);
    EXPECT_EQ(t.winners[0], c.winner);
    EXPECT_EQ(t.winnerAugen, c.augenShown);
    int sum = 0;
    for (auto& r : c.rows) sum += r.second;
    // The total has to match the rows added up, including the special-point row of 0.
    EXPECT_EQ(t.sum, sum);
  }
}

TEST_F(SchafScoring, SoloToutSieBettelnAndAnnouncements) {
  struct Case {
    const char* name;
    uint32_t word;
    bool laufendeOn;
    int16_t augen[4];
    std::vector<int16_t> took;
    int16_t laufende;
    std::vector<std::pair<int16_t, int16_t>> says;
    Rows rows;
    int16_t sum;
    std::vector<int16_t> winners;
  };
  // The later rows double what stands before them. Tout with two Laufende is 50 + 20, then 70
  // more, making 140; Kontra lifts 10 to 20, Re to 40, Supra to 80 and Resupra to 160. Sie adds
  // three times its 50. A Tout is lost with 116 Augen once another seat has a trick, and Betteln
  // gets no Laufende row although counting is on.
  const Case cases[] = {
      {"Tout with 2 Laufende", schFarbsolo | schToutBit, true, {120, 0, 0, 0}, {}, 2, {}, {{0, 50}, {8, 20}, {1, 70}}, 140, {0, -1, -1}},
      {"Tout lost by one trick", schFarbsolo | schToutBit, false, {116, 4, 0, 0}, {}, 0, {}, {{0, 50}, {1, 50}}, 100, {1, 2, 3}},
      {"Sie on 50", schSie, false, {120, 0, 0, 0}, {}, 8, {}, {{0, 50}, {2, 150}}, 200, {0, -1, -1}},
      {"Wenz won with Schneider", schWenz, false, {95, 10, 10, 5}, {}, 0, {}, {{0, 50}, {4, 10}}, 60, {0, -1, -1}},
      {"Betteln won, no Laufende", schBetteln, true, {0, 40, 40, 40}, {}, 5, {}, {{0, 30}}, 30, {0, -1, -1}},
      {"Betteln lost", schBetteln, true, {10, 40, 40, 30}, {}, 0, {}, {{0, 30}}, 30, {1, 2, 3}},
      {"Kontra and Re", schRufspiel, false, {31, 30, 30, 29}, {}, 0, {{2, 0}, {0, 1}}, {{0, 10}, {7, 10}, {6, 20}}, 40, {0, 1, -1}},
      {"Supra and Resupra", schRufspiel, false, {31, 30, 30, 29}, {}, 0, {{2, 8}, {1, 9}},
       {{0, 10}, {7, 10}, {6, 20}, {14, 40}, {15, 80}}, 160, {0, 1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWord(block, sch_pref::kCountLaufende, c.laufendeOn ? 1 : 0);
    const bool solo = SchIsSoloGame(c.word);
    // A solo has no partner, so -1 is passed and the other three seats form the opposing side.
    Finished(c.word, 0, solo ? -1 : 1, c.augen, c.took, c.laufende);
    for (auto& s : c.says) ai->SetItePlayerThisSay(s.first, s.second);
    DopPointTable t = Score();
    Rows rows = RowsOf(t);
    // The special-point row is dropped when it comes last, so the expected rows can leave it out;
    // the sum is still checked against the full table.
    if (!rows.empty() && rows.back().first == kSchRowSonder) rows.pop_back();
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(t.sum, c.sum);
    // Unused winner places hold -1. A lost solo fills all three with the opponents.
    EXPECT_EQ(std::vector<int16_t>(t.winners, t.winners + 3), c.winners);
  }
}

TEST_F(SchafScoring, RamschDurchmarschJungfrauAndTies) {
  SetWord(block, sch_pref::kAllPassRule, 2);
  // Durchmarsch: one seat took every trick.
  Finished(kRamsch, -1, -1, {120, 0, 0, 0});
  ai->allPassRule = 2;
  One4erResult r = Book();
  EXPECT_EQ(RowsOf(m->pointTable), (Rows{{10, 70}}));
  EXPECT_EQ(m->pointTable.clearWinner, 1);
  // The Durchmarsch row holds what one seat pays: 3 x 70 = 210 for the winner.
  EXPECT_EQ(std::vector<int16_t>(r.points, r.points + 4), (std::vector<int16_t>{210, -70, -70, -70}));

  // The loser with the most Augen; two Jungfrau seats, each paid by the
  // loser alone, so the row sums to zero.
  Finished(kRamsch, -1, -1, {70, 50, 0, 0});
  ai->allPassRule = 2;
  r = Book();
  // The loser pays 20 to each of the three others (-60) and 40 more to each Jungfrau. That is -140
  // for seat 0, 20 for seat 1, and 20 + 40 = 60 for seats 2 and 3. The winners array here starts
  // with the loser, followed by the Jungfrau seats.
  EXPECT_EQ(RowsOf(m->pointTable), (Rows{{12, -60}, {11, -40}, {11, -40}}));
  EXPECT_EQ(std::vector<int16_t>(m->pointTable.winners, m->pointTable.winners + 3), (std::vector<int16_t>{0, 2, 3}));
  EXPECT_EQ(std::vector<int16_t>(r.points, r.points + 4), (std::vector<int16_t>{-140, 20, 60, 60}));
  EXPECT_EQ(Total(r), 0);

  // A tie on the most Augen: the trick flags decide, else the first seat
  // loses and the beep sounds.
  sink.Clear();
  // The three tied seats all have a trick flag, so the flags cannot separate them and seat 0 is
  // taken.
  Finished(kRamsch, -1, -1, {40, 40, 40, 0}, {1, 1, 1, 1});
  ai->allPassRule = 2;
  DopPointTable t = Score();
  EXPECT_EQ(t.winners[0], 0);
  EXPECT_EQ(sink.beeps, 1);
}

TEST_F(SchafScoring, LeasterTheFewestAugenWin) {
  SetWord(block, sch_pref::kAllPassRule, 3);
  // Two seats at 0 Augen, one of them took a trick worth nothing.
  Finished(kRamsch, -1, -1, {0, 0, 60, 60}, {0, 1, 1, 1});
  ai->allPassRule = 3;
  One4erResult r = Book();
  // Seat 0 wins the tie because it took no trick, yet clearWinner stays 0. Its 60 is 20 from each
  // other seat.
  EXPECT_EQ(m->pointTable.winners[0], 0);
  EXPECT_EQ(m->pointTable.clearWinner, 0);
  EXPECT_EQ(RowsOf(m->pointTable), (Rows{{13, 60}}));
  EXPECT_EQ(std::vector<int16_t>(r.points, r.points + 4), (std::vector<int16_t>{60, -20, -20, -20}));
}

TEST_F(SchafScoring, TheStockIsFedOnceAndTakenOrDoubledByTheRufspiel) {
  SetWord(block, sch_pref::kAllPassRule, 2);
  SetWord(block, sch_pref::kWithStock, 1);
  int32_t booked = 0;
  for (int g = 0; g < 3; ++g) {
    Finished(kRamsch, -1, -1, {70, 50, 0, 0});
    ai->allPassRule = 2;
    One4erResult r = Book();
    EXPECT_EQ(m->pointTable.stockAmount, -10);
    EXPECT_EQ(m->pointTable.stockSeat, -1);
    // Every seat pays its unit once, besides the Ramsch rows.
    EXPECT_EQ(Total(r), -40);
    booked += Total(r);
  }
  EXPECT_EQ(ai->stockCount, 3);
  // A won Rufspiel takes 3 x 10 x 4; the Stock row stays out of the sum.
  Finished(schRufspiel, 0, 1, {31, 30, 30, 29});
  One4erResult r = Book();
  // The game itself stays worth 10; seat 0 gets 10 + 120 = 130. The partner has no share in the
  // Stock, and the 120 taken equals the three payments of 40 booked before.
  EXPECT_EQ(m->pointTable.sum, 10);
  EXPECT_EQ(m->pointTable.stockAmount, 120);
  EXPECT_EQ(m->pointTable.rows[1].type, 0 * 512 + kSchRowStock);
  EXPECT_EQ(r.points[0], 130);
  EXPECT_EQ(Total(r) + booked, 0);
  EXPECT_EQ(ai->stockCount, 0);

  // A lost one pays the pot's worth and doubles it.
  ai->stockCount = 3;
  // Seats 2 and 3 reach only 30 + 29 = 59 and lose. The declarer alone pays the 120 besides the 10
  // for the game, and the count goes from 3 to 6.
  Finished(schRufspiel, 2, 3, {31, 30, 30, 29});
  r = Book();
  EXPECT_EQ(m->pointTable.stockAmount, -120);
  EXPECT_EQ(r.points[2], -130);
  EXPECT_EQ(ai->stockCount, 6);
}

TEST_F(SchafScoring, BockDoublesTheGameAndFollowsTheBockRules) {
  SetLong(block, sch_pref::kBockBits, kSchBockAfterLostSolo);
  SetWord(block, sch_pref::kBockGames, 3);
  // A lost solo opens three Bock games.
  Finished(schWenz, 0, -1, {50, 30, 20, 20});
  One4erResult r = Book();
  // The game that opens the Bock round is not doubled itself: 3 x 50 = 150.
  EXPECT_EQ(r.points[0], -150);
  EXPECT_EQ(m->bockGamesLeft, 3);
  m->NewSpiel(false);
  Finished(schRufspiel, 0, 1, {31, 30, 30, 29});
  r = Book();
  // The Bock row comes last and doubles the 10 to 20. Booking this game leaves two of the three
  // Bock games.
  EXPECT_EQ(m->pointTable.sum, 20);
  EXPECT_EQ(m->pointTable.rows[m->pointTable.count - 1].type, kSchRowBock);
  EXPECT_EQ(r.bock, 1);
  EXPECT_EQ(r.points[0], 20);
  EXPECT_EQ(m->bockGamesLeft, 2);
}

// A smaller number is a higher rank, and 60 stands for no game. Tout moves the Wenz from 46 up to
// 16, still behind Sie at 14.
TEST_F(SchafScoring, BiddingRankIsBoundedForEveryWord) {
  EXPECT_EQ(ArtToRangPos(0), 60);
  EXPECT_EQ(ArtToRangPos(schToutBit), 60);
  EXPECT_EQ(ArtToRangPos(schRufspiel), 58);
  EXPECT_EQ(ArtToRangPos(schWenz), 46);
  EXPECT_EQ(ArtToRangPos(schWenz | schToutBit), 16);
  // Sie ranks above every Tout form; the all-pass mark names no game.
  EXPECT_EQ(ArtToRangPos(schSie), 14);
  EXPECT_EQ(ArtToRangPos(schAllPassBit), 60);
  // Each single bit is tried, whether or not it names a game, and the rank has to stay within 0 to
  // 60.
  for (int bit = 0; bit < 32; ++bit) {
    int16_t r = ArtToRangPos(1u << bit);
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 60);
  }
}

TEST_F(SchafScoring, SeriesEndsByGamesOrPoints) {
  SetLong(block, sch_pref::kSeriesEnd, 8);
  SetLong(block, sch_pref::kSeriesGames, 3);
  for (int g = 0; g < 3; ++g) {
    // The limit counts games begun: it is not reached after none, one or two calls of NewSpiel,
    // but is after the third.
    EXPECT_FALSE(m->IsPunkteErreicht());
    m->NewSpiel(false);
  }
  EXPECT_TRUE(m->IsPunkteErreicht());
  SetLong(block, sch_pref::kSeriesEnd, 4);
  SetLong(block, sch_pref::kSeriesPoints, 100);
  EXPECT_FALSE(m->IsPunkteErreicht());
  Finished(schWenz, 0, -1, {50, 30, 20, 20});
  Book();  // the soloist loses 150: a loss never reaches the target
  EXPECT_FALSE(m->IsPunkteErreicht());
  // With exactly 90 Augen there is no Schneider row, so the win is 3 x 50 and cancels the loss.
  // One more would bring in the extra 10 per seat and leave a sum above 0.
  Finished(schWenz, 0, -1, {90, 10, 10, 10});
  Book();  // he wins 150 back: every sum is 0
  EXPECT_FALSE(m->IsPunkteErreicht());
  Finished(schWenz, 1, -1, {10, 90, 10, 10});
  Book();  // seat 1 wins 150
  // Seat 1 now stands at 150, past the target of 100, while the other seats are at -50.
  EXPECT_TRUE(m->IsPunkteErreicht());
  EXPECT_FALSE(m->IsOpenEndGame());
}
