/*
 * Books game results on the module's score sheet and compares the header sums, the single rows,
 * their raw bytes and the player statistics with worked numbers. Results go in through
 * AddResultToList, AddPlayResult or GameEndAllPassen and come back through Sheet and SheetRow.
 * Header hands out a copy, so a test can keep one state and compare it after further bookings,
 * deletions or a failed allocation. The statistics tests leave the sheet aside and read the
 * counters in pref.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/skatmodule/ModulFixture.h"

namespace {
struct SheetFixture : ModulFixture {
  void SetUp() override {
    // Goes first, since the lines below write through m. A row takes over spielart, and kontra, re
    // and Bock set its flags, so they start from known values.
    ModulFixture::SetUp();
    m->kontra = m->re = 0;
    m->bockGamesLeft = 0;
    m->spielart = kSpKreuz;
  }
  SpielerResult Header() const { return *m->Sheet(); }
};

bool SameHeader(const SpielerResult& a, const SpielerResult& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

TEST_F(SheetFixture, EmptySheet) {
  const SpielerResult* sh = m->Sheet();
  EXPECT_EQ(0, sh->count);
  // Without any row the block already has 62 bytes: a header of 40 and room for one row of 22.
  EXPECT_EQ(40 + 22, GetHandleSize(m->scoreSheet));
  EXPECT_FALSE(m->IsHumanWinner());
  EXPECT_EQ(0, m->GetLastPlayPoints());
}

TEST_F(SheetFixture, RatingOfWonAndLostGames) {
  m->AddResultToList(1, 48, false);
  SpielerResult h = Header();
  EXPECT_EQ(1, h.count);
  EXPECT_EQ(48, h.points[1]);
  // A won game rates its value plus 50: 48 + 50 = 98.
  EXPECT_EQ(98, h.leistung[1]);
  EXPECT_EQ(1, h.won[1]);
  m->AddResultToList(2, -96, false);
  h = Header();
  // A lost game costs 50 on top, -96 - 50 = -146, and gives the other two seats 40 each, so seat 1
  // rises from 98 to 138.
  EXPECT_EQ(-146, h.leistung[2]);
  EXPECT_EQ(40, h.leistung[0]);
  EXPECT_EQ(138, h.leistung[1]);
  EXPECT_EQ(1, h.lost[2]);
  EXPECT_EQ(-96, m->GetLastPlayPoints());
  EXPECT_FALSE(m->IsHumanWinner());
  const OneResult* row = m->SheetRow(1);
  EXPECT_EQ(2, row->declarer);
  EXPECT_EQ(kSpKreuz, row->spielart);
  EXPECT_EQ(m->dealer, row->dealer);
}

TEST_F(SheetFixture, RowFlagsAndTheByteImage) {
  m->kontra = 1;
  m->kontraSeat = 1;
  m->re = 1;
  m->bockGamesLeft = 2;
  m->seatStyle[0] = 0;
  m->seatStyle[1] = 25;
  m->seatStyle[2] = 24;
  m->AddResultToList(0, 72, false);
  // The first row begins right behind the header. Fixed offsets make this fail when a field moves,
  // changes its size or is stored in another byte order.
  const unsigned char* b = reinterpret_cast<const unsigned char*>(m->scoreSheet) + 40;
  // spielart 0x0008, styles 0 25 24, ..., points[0] = 72, won 1, declarer 0, flags 2|8|16.
  EXPECT_EQ(0x08, b[0]);
  EXPECT_EQ(0x00, b[1]);
  EXPECT_EQ(25, b[3]);
  EXPECT_EQ(24, b[4]);
  EXPECT_EQ(72, b[8]);
  EXPECT_EQ(1, b[14]);
  EXPECT_EQ(0x1A, b[20]);
  EXPECT_EQ(1, *reinterpret_cast<const int32_t*>(m->scoreSheet));
}

TEST_F(SheetFixture, BierlachsTakesTheWinFromTheOthers) {
  pref->seriesEndRule = 2;
  m->AddResultToList(0, 60, false);
  SpielerResult h = Header();
  // Under this rule the winner's own points stay at 0 and both others pay the 60, while
  // GetLastPlayPoints still answers the value of the game.
  EXPECT_EQ(0, h.points[0]);
  EXPECT_EQ(-60, h.points[1]);
  EXPECT_EQ(-60, h.points[2]);
  EXPECT_EQ(-110, h.leistung[1]);
  EXPECT_EQ(60, m->GetLastPlayPoints());
  m->AddResultToList(1, -40, false);
  h = Header();
  // -60 from the first row and -40 from the seat's own lost game.
  EXPECT_EQ(-100, h.points[1]);
  EXPECT_EQ(-190, h.leistung[1]);
  EXPECT_EQ(1, h.lost[1]);
}

TEST_F(SheetFixture, DeletingTheLastRowsRestoresEverySum) {
  for (int rule : {1, 2}) {
    pref->seriesEndRule = rule;
    m->ClearPlayResult();
    std::vector<SpielerResult> before;
    struct Booking {
      int16_t seat, value;
      SpielArtAll word;
      bool ramschSecondaries;
    } bookings[] = {
        {1, 48, kSpKreuz, false},  {2, -96, kSpGrand, false},  {0, 0, kSpAllePassen, false},
        {0, -40, kSpRamsch, true}, {1, 120, kSpRamsch, false}, {2, 23, kSpNull, false},
    };
    for (const Booking& b : bookings) {
      // Taken before the booking, so before[i] is the header that deleting row i has to bring
      // back.
      before.push_back(Header());
      m->spielart = b.word;
      m->AddPlayResult(b.seat, b.value, false);
      // This Ramsch takes three calls, one for each seat, yet a single DelLastPlayResult must undo
      // all of them.
      if (b.ramschSecondaries) {
        m->AddPlayResult(static_cast<int16_t>((b.seat + 1) % 3), b.value, true);
        m->AddPlayResult(static_cast<int16_t>((b.seat + 2) % 3), b.value, true);
      }
    }
    // The unsigned index is compared before it is decremented, so the body sees 5 down to 0.
    for (size_t i = before.size(); i-- > 0;) {
      m->DelLastPlayResult();
      EXPECT_TRUE(SameHeader(before[i], Header())) << "rule " << rule << " row " << i;
    }
    m->DelLastPlayResult();  // nothing left: no change
    EXPECT_EQ(0, Header().count);
  }
}

TEST_F(SheetFixture, SheetSumsEqualTheRows) {
  const int16_t values[] = {48, -96, 120, -40, 23, -70};
  for (int i = 0; i < 6; ++i) m->AddResultToList(static_cast<int16_t>(i % 3), values[i], false);
  const SpielerResult* sh = m->Sheet();
  for (int s = 0; s < 3; ++s) {
    int32_t sum = 0;
    for (int r = 0; r < sh->count; ++r) sum += m->SheetRow(r)->points[s];
    EXPECT_EQ(sum, sh->points[s]);
  }
}

TEST_F(SheetFixture, AllPassedRowHasNoRating) {
  m->GameEndAllPassen();
  SpielerResult h = Header();
  EXPECT_EQ(1, h.count);
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(0, h.leistung[s]);
    EXPECT_EQ(0, h.won[s] + h.lost[s]);
  }
  EXPECT_EQ(kSpAllePassen, m->SheetRow(0)->spielart);
}

TEST_F(SheetFixture, SeriesPlacesIgnoreOutOfRangePlaces) {
  pref->keepStatistics = 1;
  m->DoSiegerStati(2, 1);
  // The series itself still counts, which is why statSeries3 reaches 2.
  m->DoSiegerStati(3, 1);    // no place 4 at a three-person table
  m->DoSiegerStati(-1, 8);
  m->DoSiegerStati(49, 2);
  // Places count from 0, so 49 is the last one of the league; all three calls still raise
  // statSeriesLeague.
  m->DoSiegerStati(50, 2);
  m->DoSiegerStati(1000, 2);
  EXPECT_EQ(2, pref->statSeries3);
  EXPECT_EQ(1, pref->statPlaces3[2]);
  EXPECT_EQ(1, pref->statSeriesCup);
  EXPECT_EQ(3, pref->statSeriesLeague);
  EXPECT_EQ(1, pref->statPlacesLeague[49]);
  int16_t rank[3] = {1, 2, 0};  // seat 1 first, seat 0 second
  m->DoSiegerStatiMitSeek(rank, 0, 1);
  EXPECT_EQ(1, pref->statPlaces3[1]);
}

TEST_F(SheetFixture, StatisticsOfTheHuman) {
  pref->keepStatistics = 1;
  m->withStatistics = 1;
  m->work->espSeat = 0;
  m->AddEndToStati(0, 48);
  m->work->espSeat = 1;
  // As a defender the human gets a game and a win but no declarer game, and 30 points join the 48.
  m->AddEndToStati(1, -60);  // the human's side beat seat 1
  EXPECT_EQ(2, pref->statGames);
  EXPECT_EQ(1, pref->statDeclarerGames);
  EXPECT_EQ(1, pref->statDeclarerWon);
  EXPECT_EQ(2, pref->statGamesWon);
  EXPECT_EQ(48 + 30, pref->statPointSum);
}

TEST_F(SheetFixture, AFullMemoryLeavesTheSheetAsItWas) {
  m->AddResultToList(1, 48, false);
  SpielerResult before = Header();
  // With 0 the next booking runs out of memory; -1 lifts that before the retry, which shows that
  // the failed attempt left a usable sheet.
  FailAllocationsAfter(0);
  m->AddResultToList(2, -96, false);
  FailAllocationsAfter(-1);
  EXPECT_TRUE(SameHeader(before, Header()));
  m->AddResultToList(2, -96, false);
  EXPECT_EQ(2, Header().count);
}
