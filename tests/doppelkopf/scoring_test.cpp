// The game value, the booking of a game, Bock rounds and the result list.
#include <vector>

#include "tests/doppelkopf/DokoFixture.h"

namespace {

using Rows = std::vector<std::pair<int, int>>;

struct ValueCase {
  const char* name;
  int16_t augenRe;            // seats 0 and 2 are Re, the rest goes to seat 1
  std::vector<std::pair<int16_t, int16_t>> says;  // (seat, kind)
  bool reWins;
  int16_t clear;
  Rows rows;
  int16_t sum;
};

class GameValue : public DokoFixture, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(GameValue, RowsWinnerAndSum) {
  const ValueCase& c = GetParam();
  const int16_t augen[4] = {c.augenRe, static_cast<int16_t>(240 - c.augenRe), 0, 0};
  Finished({0, 2}, augen);
  for (auto [seat, kind] : c.says) Say(seat, kind);
  DopPointTable t{};
  ai->EndGame(t);
  EXPECT_EQ(RowsOf(t), c.rows);
  EXPECT_EQ(t.sum, c.sum);
  EXPECT_EQ(t.clearWinner, c.clear);
  EXPECT_EQ(t.winners[0], c.reWins ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GameValue,
    ::testing::Values(
        // Both announced, 120 : 120: Re is tested first and needs 120.
        ValueCase{"ReKontra120", 120, {{0, 1}, {1, 0}}, true, 1, {{0, 1}, {6, 2}, {7, 2}, {16, 0}}, 5},
        // Only Re announced: Re misses 121.
        ValueCase{"Re120", 120, {{0, 1}}, false, 1, {{0, 1}, {1, 1}, {6, 2}, {16, 0}}, 4},
        // Only Kontra announced: Re needs 120.
        ValueCase{"Kontra120", 120, {{1, 0}}, true, 1, {{0, 1}, {7, 2}, {16, 0}}, 3},
        // No announcement: 121 wins, 120 loses.
        ValueCase{"Plain121", 121, {}, true, 1, {{0, 1}, {16, 0}}, 1},
        ValueCase{"Plain120", 120, {}, false, 1, {{0, 1}, {1, 1}, {16, 0}}, 2},
        // Keine 90 against keine 60 with 140: both missed, the larger table
        // (Re: 1 + 2 + 2 + 1 + 1) wins.
        ValueCase{"BothMissed", 140, {{0, 1}, {0, 2}, {1, 0}, {1, 3}}, true, 0,
                  {{0, 1}, {6, 2}, {7, 2}, {12, 1}, {13, 1}, {16, 0}}, 7},
        // Re announced keine 90 and made 160.
        ValueCase{"Keine90Made", 160, {{0, 1}, {0, 2}}, true, 1, {{0, 1}, {6, 2}, {2, 1}, {8, 1}, {16, 0}}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DokoFixture, SchwarzNeedsEveryTrick) {
  const int16_t all[4] = {240, 0, 0, 0};
  Finished({0, 2}, all);
  DopPointTable t{};
  ai->EndGame(t);
  EXPECT_EQ(RowsOf(t), (Rows{{0, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {16, 0}}));
  // A losing seat with an empty trick: no schwarz.
  Finished({0, 2}, all);
  ai->stichAnzahl[1] = 1;
  ai->EndGame(t);
  EXPECT_EQ(t.sum, 4);
}

TEST_F(DokoFixture, SpecialPointsOfTheWinners) {
  const int16_t augen[4] = {130, 110, 0, 0};
  Finished({0, 2}, augen);
  ai->sonderpkt[0] = {0, 16};
  ai->sonderpkt[1] = {2, 2};
  ai->sonderpkt[2] = {1, 1};
  ai->sonderpktCount = 3;
  DopPointTable t{};
  ai->EndGame(t);
  EXPECT_EQ(RowsOf(t), (Rows{{0, 1}, {16, 1}}));
  EXPECT_EQ(t.sum, 2);
}

// A lost solo of value 4: the soloist books -12, each defender +4; a won one
// books three times the value for the soloist.
TEST_F(DokoFixture, SoloFactorThree) {
  const int16_t lost[4] = {0, 29, 211, 0};
  Finished({1}, lost, dopDamenSolo, 1);
  m->GameEnd(false, false);
  EXPECT_EQ(m->pointTable.sum, 4);
  const One4erResult& r = m->LastRow();
  EXPECT_EQ(r.points[1], -12);
  EXPECT_EQ(r.points[0], 4);
  EXPECT_EQ(r.points[2], 4);
  EXPECT_EQ(r.points[3], 4);

  const int16_t won[4] = {0, 200, 40, 0};
  Finished({1}, won, dopFarbsolo | 0x4000, 1);
  m->GameEnd(false, false);
  EXPECT_EQ(m->pointTable.sum, 3);  // gewonnen, unter 90, unter 60; no special points in a solo
  EXPECT_EQ(m->LastRow().points[1], 9);
  EXPECT_EQ(m->LastRow().points[0], -3);
  One4erResultHeader h = m->ResultHeader();
  EXPECT_EQ(h.sum[1], -12 + 9);
  EXPECT_EQ(h.sum[0] + h.sum[1] + h.sum[2] + h.sum[3], 0);
}

TEST_F(DokoFixture, BockGameDoublesAndCountsDown) {
  block.reroTrickRule = kDopBockAfterKontra;
  block.reroRule38 = 3;
  const int16_t augen[4] = {100, 140, 0, 0};
  Finished({0, 2}, augen);
  Say(0, 1);
  Say(1, 0);
  m->GameEnd(false, false);  // both parties announced: three Bock games follow
  EXPECT_EQ(m->bockGamesLeft, 3);
  EXPECT_EQ(m->LastRow().bock, 0);

  Finished({0, 2}, augen);
  m->GameEnd(false, false);  // Kontra wins: 1 + 1 + special 0 = 2, doubled
  EXPECT_EQ(RowsOf(m->pointTable), (Rows{{0, 1}, {1, 1}, {16, 0}, {17, 2}}));
  EXPECT_EQ(m->pointTable.sum, 4);
  EXPECT_EQ(m->LastRow().bock, 1);
  EXPECT_EQ(m->LastRow().points[1], 4);
  EXPECT_EQ(m->bockGamesLeft, 2);
}

TEST_F(DokoFixture, BockAfterLostSoloAndSchwarz) {
  block.reroTrickRule = kDopBockAfterLostSolo;
  const int16_t lost[4] = {0, 100, 140, 0};
  Finished({1}, lost, dopBubenSolo, 1);
  m->GameEnd(false, false);
  EXPECT_EQ(m->bockGamesLeft, 3);

  m->bockGamesLeft = 0;
  block.reroTrickRule = kDopBockAfterSchwarz;
  const int16_t all[4] = {240, 0, 0, 0};
  Finished({0, 2}, all);
  m->GameEnd(false, false);
  EXPECT_EQ(m->bockGamesLeft, 3);
}

// The list grows by one 188-byte row per game from its first 224 bytes.
TEST_F(DokoFixture, ResultListSize) {
  EXPECT_EQ(GetHandleSize(m->ResultList()), 224);
  const int16_t augen[4] = {130, 110, 0, 0};
  for (int n = 1; n <= 5; ++n) {
    Finished({0, 2}, augen);
    m->GameEnd(false, false);
    EXPECT_EQ(m->ResultCount(), n);
    EXPECT_EQ(GetHandleSize(m->ResultList()), 224 + 188 * n);
  }
  One4erResult r;
  ASSERT_TRUE(m->ResultRow(4, &r));
  EXPECT_EQ(r.stockSeat, -2);
  EXPECT_EQ(r.rowCount, 2);
  m->DelLastPlayResult();
  EXPECT_EQ(m->ResultCount(), 4);
  EXPECT_EQ(GetHandleSize(m->ResultList()), 224 + 188 * 4);
  One4erResultHeader h = m->ResultHeader();
  EXPECT_EQ(h.sum[0], 4);
  EXPECT_EQ(h.won[0], 4);
  EXPECT_EQ(h.lost[1], 4);
}

// A module that keeps no rows (the server's simulation clears them) still
// books the game, from the row it made, and never reads a row it did not
// store.
TEST_F(DokoFixture, BookingWithoutStoredRow) {
  m->keepResults = 0;
  const int16_t augen[4] = {130, 110, 0, 0};
  Finished({0, 2}, augen);
  m->GameEnd(false, false);
  EXPECT_EQ(m->ResultCount(), 0);
  EXPECT_EQ(GetHandleSize(m->ResultList()), 224);
  EXPECT_EQ(m->LastRow().points[0], 1);
  EXPECT_EQ(m->ResultHeader().sum[0], 1);
  EXPECT_EQ(m->GetLastPlayPoints(), 0);
  EXPECT_FALSE(m->IsHumanWinner());
  m->DelLastPlayResult();  // nothing to take back
  EXPECT_EQ(m->ResultHeader().sum[0], 1);
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(DokoFixture, ThrownInBooksMinusThreeForTheThrower) {
  block.reroRule414 = 1;
  m->NewSpiel(false);
  m->phase = kPhaseSchmeissen;
  m->throwerSeat = 2;
  ai->trumpfInfo.spielart = dopSchmeissenBit;
  m->GameEnd(false, false);
  const One4erResult& r = m->LastRow();
  EXPECT_EQ(r.points[2], -3);
  EXPECT_EQ(r.points[0], 1);
  EXPECT_EQ(r.points[1], 1);
  EXPECT_EQ(r.points[3], 1);
  EXPECT_EQ(r.game.spielart, static_cast<uint32_t>(dopSchmeissenBit));
}

}  // namespace

namespace {

TEST_F(DokoFixture, SeriesPlacingStatistics) {
  pref->keepStatistics = 1;
  const int16_t order[4] = {2, 0, 3, 1};
  Do4SiegerStatiMitSeek(order, 0, 1, true);  // second at a table
  EXPECT_EQ(block.reroStatistics[(148 - 104) / 4], 1);
  EXPECT_EQ(block.reroStatistics[(156 - 104) / 4], 1);
  Do4SiegerStati(0, 8);  // a cup won
  EXPECT_EQ(block.reroStatistics[(168 - 104) / 4], 1);
  EXPECT_EQ(block.reroStatistics[(172 - 104) / 4], 1);
  Do4SiegerStati(7, 2);  // eighth in a league
  EXPECT_EQ(block.reroStatistics[(188 - 104) / 4], 1);
  EXPECT_EQ(block.reroPlaces[7], 1);
  pref->keepStatistics = 0;
  Do4SiegerStati(0, 8);
  EXPECT_EQ(block.reroStatistics[(168 - 104) / 4], 1);
}

}  // namespace

namespace {

TEST_F(DokoFixture, StoryMoneyOfTheLastGameAndOfLeavingTheDeal) {
  pref->storyMode = 2;
  pref->playMode = kPlayModeTable;
  pref->stakePerPoint = 10;
  pref->capitalTenths = 100;
  pref->capitalHundredths = 0;
  const int16_t augen[4] = {100, 140, 0, 0};
  Finished({0, 2}, augen);
  m->GameEnd(false, false);  // seat 0 loses 2 points: 20 hundredths
  ASSERT_EQ(m->LastRow().points[0], -2);
  EXPECT_TRUE(m->CalcMoneyForEnd(0, 0, false));
  EXPECT_DOUBLE_EQ(pref->GetMoney(), 10.0 - 0.2);
  EXPECT_TRUE(m->RaumVerlassen(0, 1, 1, 0));  // not a story room: free
  EXPECT_DOUBLE_EQ(pref->GetMoney(), 9.8);
  EXPECT_TRUE(m->RaumVerlassen(0, 1, 3, 0));  // leaving the deal: the sum becomes -13
  EXPECT_EQ(m->ResultHeader().sum[0], -13);
  EXPECT_DOUBLE_EQ(pref->GetMoney(), 9.8 - 1.3);
  pref->stakePerPoint = 1000;
  EXPECT_FALSE(m->CalcMoneyForEnd(0, 0, true));  // broke
}

}  // namespace
