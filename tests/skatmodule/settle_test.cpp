#include <gtest/gtest.h>

#include "tests/skatmodule/ModulFixture.h"

namespace {
// Seat 0: Kreuz mit 3 (no Karo Bube) and six Kreuz: a Kreuz game is 4 x 12.
const SkatKarten kDealMit3[32] = {
    KrB, PiB, HeB, KrA, Kr10, KrK, KrD, Kr9, HeA, He10,  // seat 0
    KaB, Kr8, Kr7, PiA, Pi10, PiK, PiD, Pi9, Pi8, Pi7,   // seat 1
    HeK, HeD, He9, He8, He7, KaA, Ka10, KaK, KaD, Ka9,   // seat 2
    Ka7, Ka8};
// Seat 0: Kreuz mit 2; the skat holds Karo 7 and Dame (3 Augen).
const SkatKarten kDealMit2[32] = {
    KrB, PiB, KrA, Kr10, KrK, KrD, Kr9, HeA, He10, He9,  // seat 0
    HeB, KaB, Kr8, Kr7, PiA, Pi10, PiK, PiD, Pi9, Pi8,   // seat 1
    Pi7, HeK, HeD, He8, He7, KaA, Ka10, KaK, Ka8, Ka9,   // seat 2
    Ka7, KaD};

struct SettleFixture : ModulFixture {
  // Ends the running game with the declarer's and defenders' Augen given.
  int16_t EndWith(int a0, int a1, bool defendersTook = true) {
    m->work->augen[0] = static_cast<uint8_t>(a0);
    m->work->augen[1] = static_cast<uint8_t>(a1);
    m->work->tookTrick[0] = 1;
    m->work->tookTrick[1] = defendersTook;
    m->work->trickNo = 11;
    m->GameEnd(false, false);
    return LastRowValue();
  }
  int16_t LastRowValue() {
    const SpielerResult* sh = m->Sheet();
    if (sh->count == 0) return 0;
    const OneResult* row = m->SheetRow(sh->count - 1);
    return row->points[row->declarer];
  }
  void Declare(const SkatKarten* deal, int16_t bid, SpielArtAll word, SkatKarten c1, SkatKarten c2) {
    Deal(deal);
    m->kontra = m->re = 0;
    pref->withKontraRe = 0;
    ASSERT_TRUE(HumanDeclares(bid, word, c1, c2));
  }
};
}  // namespace

TEST_F(SettleFixture, SuitGameWonAndLost) {
  Declare(kDealMit3, 18, kSpKreuz, HeA, Ka7);
  EXPECT_EQ(48, EndWith(70, 50));
  Declare(kDealMit3, 18, kSpKreuz, HeA, Ka7);
  EXPECT_EQ(-96, EndWith(50, 70));
  // Schneider reached adds a level; Schwarz another.
  Declare(kDealMit3, 18, kSpKreuz, HeA, Ka7);
  EXPECT_EQ(60, EndWith(95, 25));
  Declare(kDealMit3, 18, kSpKreuz, HeA, Ka7);
  EXPECT_EQ(72, EndWith(120, 0, false));
}

TEST_F(SettleFixture, OverbidSuitGame) {
  // Value 48 (4 levels of 12) after a bid of 60.
  Declare(kDealMit3, 60, kSpKreuz, HeA, Ka7);
  EXPECT_EQ(-120, EndWith(70, 50));  // won on Augen: next level above the bid
  EXPECT_EQ(1, m->overbidShown);
  Declare(kDealMit3, 60, kSpKreuz, HeA, Ka7);
  EXPECT_EQ(-96, EndWith(50, 70));   // lost on Augen, bid below twice the value
  // Played Hand (mit 2, Hand: 4 levels of 12), lost Hand games counted double.
  pref->lostHandDouble = 1;
  Declare(kDealMit2, 60, kSpKreuz | kSpHand, 0, 0);
  EXPECT_EQ(-120, EndWith(80, 37));
}

TEST_F(SettleFixture, LostHandGameIsHalvedThenDoubled) {
  Declare(kDealMit2, 18, kSpKreuz | kSpHand, 0, 0);
  EXPECT_EQ(-48, EndWith(40, 77));
  Declare(kDealMit2, 18, kSpKreuz | kSpHand, 0, 0);
  m->kontra = 1;
  EXPECT_EQ(-96, EndWith(40, 77));
}

TEST_F(SettleFixture, HandDeclarerCountsTheSkatExactlyOnce) {
  // Tricks 56 + skat 3 = 59: lost, although 120 - 61 + 3 would be 62.
  Declare(kDealMit2, 18, kSpKreuz | kSpHand, 0, 0);
  EXPECT_EQ(-48, EndWith(56, 61));
  // Tricks 58 + skat 3 = 61: won.
  Declare(kDealMit2, 18, kSpKreuz | kSpHand, 0, 0);
  EXPECT_EQ(48, EndWith(58, 59));
}

TEST_F(SettleFixture, NullOuvertAfterAHigherBid) {
  for (bool declarerTook : {false, true}) {
    Declare(kDealMit3, 48, kSpNullOuvert, HeA, He10);
    m->work->tookTrick[0] = declarerTook;
    m->work->trickNo = 11;
    m->GameEnd(false, false);
    EXPECT_EQ(-96, LastRowValue());
  }
  Declare(kDealMit3, 23, kSpNull, HeA, He10);
  m->work->trickNo = 11;
  m->GameEnd(false, false);
  EXPECT_EQ(23, LastRowValue());
}

TEST_F(SettleFixture, DeclarerGivingUpOrPlayingAWrongCardAlwaysLosesSimply) {
  // Already 80 Augen: still lost, at the simple level (-2 x 48).
  Declare(kDealMit3, 18, kSpKreuz, HeA, Ka7);
  m->work->augen[0] = 80;
  m->work->tookTrick[0] = 1;
  EXPECT_TRUE(m->SpielAufgabe(0, false));
  m->GameEnd(true, false);
  EXPECT_EQ(-96, LastRowValue());

  Declare(kDealMit3, 18, kSpKreuz, HeA, Ka7);
  m->work->augen[0] = 80;
  m->work->tookTrick[0] = 1;
  EXPECT_TRUE(m->LoseByPlayedWrongCard(0));
  m->GameEnd(false, true);
  EXPECT_EQ(-96, LastRowValue());
  EXPECT_EQ(1, m->wrongCardPlayed);
}

TEST_F(SettleFixture, DefenderWrongCardWinsTheLowestSufficientLevel) {
  Declare(kDealMit3, 18, kSpKreuz, HeA, Ka7);
  m->work->augen[0] = 40;
  EXPECT_FALSE(m->LoseByPlayedWrongCard(1));
  EXPECT_EQ(61, m->work->augen[0]);
  m->GameEnd(false, true);
  EXPECT_EQ(48, LastRowValue());
  // A bid of 60 needs Schneider: the declarer is given 91.
  Declare(kDealMit3, 60, kSpKreuz, HeA, Ka7);
  m->work->augen[0] = 40;
  m->LoseByPlayedWrongCard(2);
  EXPECT_EQ(91, m->work->augen[0]);
  m->GameEnd(false, true);
  EXPECT_EQ(60, LastRowValue());
}

namespace {
struct RamschCase {
  int a0, a1, a2;
  uint8_t took0, took1, took2;
  int16_t lastWinner;
  int16_t loser;
  int16_t points[3];
};
}  // namespace

TEST_F(SettleFixture, Ramsch) {
  const RamschCase cases[] = {
      {40, 40, 40, 1, 1, 1, 2, 2, {-40, -40, -40}},   // all equal: every seat pays
      {120, 0, 0, 1, 0, 0, 0, 0, {120, 0, 0}},        // Durchmarsch
      {70, 50, 0, 1, 1, 0, 1, 0, {-140, 0, 0}},       // seat 2 is Jungfrau: doubled
      {30, 50, 40, 1, 1, 1, 0, 1, {0, -50, 0}},
      {50, 50, 20, 1, 1, 1, 0, 1, {-50, -50, 0}},     // tie of 0 and 1 names seat 1
  };
  for (const RamschCase& c : cases) {
    Deal(kDealBuben);  // the skat (Karo 7, 8) holds no Augen
    m->bidValue = 17;
    m->InitAfterReizen(-1, false);
    ASSERT_TRUE(m->InitSpielart(0, 0, 0));
    m->ClearPlayResult();
    m->work->augen[0] = static_cast<uint8_t>(c.a0);
    m->work->augen[1] = static_cast<uint8_t>(c.a1);
    m->work->augen[2] = static_cast<uint8_t>(c.a2);
    m->work->tookTrick[0] = c.took0;
    m->work->tookTrick[1] = c.took1;
    m->work->tookTrick[2] = c.took2;
    m->lastTrickWinner = c.lastWinner;
    m->work->trickNo = 11;
    m->GameEnd(false, true);
    const SpielerResult* sh = m->Sheet();
    ASSERT_EQ(1, sh->count);
    const OneResult* row = m->SheetRow(0);
    EXPECT_EQ(c.loser, row->declarer) << c.a0 << "/" << c.a1 << "/" << c.a2;
    for (int s = 0; s < 3; ++s) {
      EXPECT_EQ(c.points[s], row->points[s]) << s;
      EXPECT_EQ(c.points[s], sh->points[s]) << s;
    }
    EXPECT_EQ(kSpRamsch, row->spielart);
  }
}

TEST_F(SettleFixture, BockGamesStartAndDoubleTheNextResults) {
  pref->bockRules = kBockOn | kBock60Augen;
  pref->bockGames = 3;
  Declare(kDealMit3, 18, kSpKreuz, HeA, Ka7);
  EXPECT_EQ(-96, EndWith(60, 60));
  EXPECT_EQ(3, m->bockGamesLeft);
  for (int k = 0; k < 3; ++k) {
    Declare(kDealMit3, 18, kSpKreuz, HeA, Ka7);
    EXPECT_EQ(96, EndWith(70, 50));
    EXPECT_EQ(kRowBock, m->SheetRow(m->Sheet()->count - 1)->flags & kRowBock);
  }
  EXPECT_EQ(0, m->bockGamesLeft);
  Declare(kDealMit3, 18, kSpKreuz, HeA, Ka7);
  EXPECT_EQ(48, EndWith(70, 50));
  // Without the master bit nothing starts.
  pref->bockRules = kBock60Augen & 0;
  Declare(kDealMit3, 18, kSpKreuz, HeA, Ka7);
  EndWith(60, 60);
  EXPECT_EQ(0, m->bockGamesLeft);
}

TEST_F(SettleFixture, GivingUpBeforeNamingAGameBooksTheCheapestSufficientGame) {
  Deal(kDealMit3);
  m->bidValue = 18;
  m->InitAfterReizen(0, false);
  m->GameEnd(true, false);  // no game fixed yet
  // Mit 3: 4 levels; Karo (36) reaches 18, and the cheaper Null (23) too.
  EXPECT_EQ(-46, LastRowValue());
  Deal(kDealMit3);
  m->bidValue = 24;
  m->InitAfterReizen(0, false);
  m->GameEnd(true, false);
  // Above the Null: the cheapest of 36, 40, 44, 48, 96 reaching 24 is Karo.
  EXPECT_EQ(-72, LastRowValue());
  EXPECT_EQ(kSpKaro, m->SheetRow(m->Sheet()->count - 1)->spielart);
}

TEST_F(SettleFixture, LeavingTheRoomWhileDealingCostsMoneyButNoRow) {
  pref->storyMode = 2;
  pref->seriesEndRule = 1;
  pref->playMode = 1;
  pref->stakePerPoint = 1;
  Declare(kDealMit3, 18, kSpKreuz, HeA, Ka7);
  EndWith(70, 50);  // a finished game in the last row
  SpielerResult header = *m->Sheet();
  OneResult row = *m->SheetRow(0);
  double before = pref->GetMoney();
  m->RaumVerlassen(0, 1, 3, 0);
  EXPECT_EQ(0, std::memcmp(&header, m->Sheet(), sizeof header));
  EXPECT_EQ(0, std::memcmp(&row, m->SheetRow(0), sizeof row));
  EXPECT_LT(pref->GetMoney(), before);
  // Rooms without a price cost nothing.
  before = pref->GetMoney();
  m->RaumVerlassen(0, 1, 1, 0);
  EXPECT_EQ(before, pref->GetMoney());
}

namespace {
TEST_F(SettleFixture, AResultFromTheServerIsBookedAsSent) {
  m->withStatistics = 1;
  pref->keepStatistics = 1;
  struct Row {
    int16_t declarer;
    bool hand;
    bool gameFixed;  // the game was declared before the server's result came
    int16_t value;
    uint8_t gameByte;  // espPlace's game afterwards (0: as before)
    uint8_t nullVariant;
  } rows[] = {
      {0, false, true, 96, 0, 0},
      {0, false, true, -192, 0, 0},
      {1, false, true, 48, 0, 0},
      // Given up before a game was named: the cheapest game of the dealt
      // cards that reaches the bid of 18 is left in espPlace, not booked:
      // Null (23), in a Hand game Null Hand (35).
      {0, false, false, -36, kGbNullGame, 0},
      {0, true, false, -36, kGbNullGame, 1},
  };
  for (const Row& r : rows) {
    Deal(kDealBuben);
    m->bidValue = 18;
    m->InitAfterReizen(r.declarer, r.hand);
    if (r.gameFixed) {
      ASSERT_TRUE(m->InitSpielart(Ka7, Ka8, static_cast<int16_t>(r.declarer == 0 ? kSpKreuz : 0)));
    }
    const SpielerResult* sh = m->Sheet();
    int32_t rows0 = sh->count, points0 = sh->points[r.declarer];
    int32_t games0 = pref->statGames, declGames0 = pref->statDeclarerGames, sum0 = pref->statPointSum;
    PlayerPlace esp = m->work->espPlace;
    m->ServerSendGameEnd(r.declarer, r.value);
    EXPECT_EQ(m->gameEndSent, 1);
    sh = m->Sheet();
    ASSERT_EQ(sh->count, rows0 + 1) << r.value;
    const OneResult* row = m->SheetRow(sh->count - 1);
    EXPECT_EQ(row->declarer, r.declarer);
    EXPECT_EQ(row->points[r.declarer], r.value);
    EXPECT_EQ(row->won, r.value > 0 ? 1 : 0);
    EXPECT_EQ(sh->points[r.declarer], points0 + r.value);
    EXPECT_EQ(pref->statGames, games0 + 1);
    EXPECT_EQ(pref->statDeclarerGames, declGames0 + (r.declarer == 0 ? 1 : 0));
    EXPECT_EQ(pref->statPointSum, sum0 + (r.declarer == 0 ? r.value : -r.value / 2));
    const PlayerPlace& e = m->work->espPlace;
    if (r.gameByte == 0) {
      EXPECT_EQ(std::memcmp(&esp, &e, sizeof esp), 0) << r.value;
      continue;
    }
    // espPlace: the declarer's dealt cards and the dealt skat in trump code.
    EXPECT_EQ(e.slots[0], ToolGetGrandCode(Ka7));
    EXPECT_EQ(e.slots[1], ToolGetGrandCode(Ka8));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(e.slots[2 + i], ToolGetGrandCode(kDealBuben[10 * r.declarer + i]));
    EXPECT_EQ(e.gameByte, r.gameByte) << r.hand;
    EXPECT_EQ(e.nullVariant, r.nullVariant) << r.hand;
    if (r.hand) {
      EXPECT_EQ(m->spielart, kSpHand);
    }
  }
  EXPECT_TRUE(sink.boxes.empty());
}
}  // namespace

// --- story-mode money -----------------------------------------------------------

namespace {
// The league server as the money sees it: whether the series is over and
// whether a league or cup runs on the server.
struct ServerHooks : SkatModulHooks {
  bool finished = false;
  bool ligaPokal = false;
  bool IsPersSpielFinish(const char*) override { return finished; }
  bool ServerRunsLigaPokal() override { return ligaPokal; }
};

struct MoneyFixture : SettleFixture {
  void SetUp() override {
    SettleFixture::SetUp();
    pref->storyMode = 2;
    pref->capitalTenths = 1000;  // 100.00
    pref->capitalHundredths = 0;
    pref->withLeistung = 0;
    gSkatModulHooks = &hooks;
  }
  void TearDown() override {
    gSkatModulHooks = nullptr;
    SettleFixture::TearDown();
  }
  int32_t Hundredths() const { return pref->capitalTenths * 10 + pref->capitalHundredths; }
  ServerHooks hooks;
};
}  // namespace

TEST_F(MoneyFixture, AnOpenEndedTablePaysEveryGameByThePointsPerStake) {
  pref->seriesEndRule = kSpielEndeNie;
  pref->playMode = kPlayModeTable;
  pref->stakePerPoint = 5;  // 0.05 a point
  // Kreuz won at 48: the declarer gets twice 48 points from the next seat.
  Declare(kDealMit3, 18, kSpKreuz, HeA, Ka7);
  EndWith(70, 50);
  EXPECT_TRUE(m->CalcMoneyForEnd(0, 0));
  EXPECT_EQ(10000 + 2 * 48 * 5, Hundredths());
  // Lost at -96: the declarer pays twice 96 points.
  Declare(kDealMit3, 18, kSpKreuz, HeA, Ka7);
  EndWith(50, 70);
  EXPECT_TRUE(m->CalcMoneyForEnd(0, 0));
  EXPECT_EQ(10000 + 480 - 960, Hundredths());
  // With the performance rating: a won game adds 50 to the declarer.
  pref->withLeistung = 1;
  Declare(kDealMit3, 18, kSpKreuz, HeA, Ka7);
  EndWith(70, 50);
  EXPECT_TRUE(m->CalcMoneyForEnd(0, 0));
  EXPECT_EQ(10000 + 480 - 960 + 2 * 98 * 5, Hundredths());
  // A loss that costs more than the capital reports the player broke.
  pref->withLeistung = 0;
  pref->stakePerPoint = 1000;
  Declare(kDealMit3, 18, kSpKreuz, HeA, Ka7);
  EndWith(50, 70);
  EXPECT_FALSE(m->CalcMoneyForEnd(0, 0));
}

TEST_F(MoneyFixture, AStakeForTheWinIsPaidOnceWhenTheSeriesIsWon) {
  struct Case {
    const char* what;
    int16_t playMode;
    bool finished, ligaPokal;
    int16_t winner;
    int32_t gain;
  };
  const Case cases[] = {
      {"own table, series won", kPlayModeTable, true, false, 1, 20000},
      {"own table, series lost", kPlayModeTable, true, false, 2, 0},
      {"own table, series still running", kPlayModeTable, false, false, 1, 0},
      {"league won", kPlayModeLiga, false, true, 1, 20000},
      {"league lost", kPlayModeLiga, false, true, 3, 0},
      {"league, no winner yet", kPlayModeLiga, false, true, -1, 0},
      {"cup won", kPlayModePokal, false, true, 1, 20000},
      {"cup lost", kPlayModePokal, true, true, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pref->capitalTenths = 1000;
    pref->capitalHundredths = 0;
    pref->playMode = c.playMode;
    pref->seriesEndRule = c.playMode == kPlayModeTable ? kSpielEndeSpiele : kSpielEndeNie;
    hooks.finished = c.finished;
    hooks.ligaPokal = c.ligaPokal;
    m->SetLigaPokalWinner(c.winner);
    EXPECT_TRUE(m->CalcMoneyForEnd(0, 20000));
    EXPECT_EQ(10000 + c.gain, Hundredths());
    // Another seat never collects the human's win.
    EXPECT_TRUE(m->CalcMoneyForEnd(1, 20000));
    EXPECT_EQ(10000 + c.gain, Hundredths());
  }
}

TEST_F(MoneyFixture, LeavingARoomEarlyCostsByTheTableMode) {
  // Open-ended table, 0.01 a point, a won Kreuz game of seat 0 in the last row.
  auto openTable = [&] {
    pref->capitalTenths = 1000;
    pref->capitalHundredths = 0;
    pref->seriesEndRule = kSpielEndeNie;
    pref->playMode = kPlayModeTable;
    pref->stakePerPoint = 1;
  };
  // Mode 1 (bidding): a lost game of seat 0 worth -200, twice from the next seat.
  openTable();
  EXPECT_TRUE(m->RaumVerlassen(0, 1, 3, 0));
  EXPECT_EQ(10000 - 400, Hundredths());
  // Modes 2, 3 and 6: the running game is given up and booked.
  for (ViewDisplayMod mode : {ViewDisplayMod(2), ViewDisplayMod(3), ViewDisplayMod(6)}) {
    SCOPED_TRACE(mode);
    openTable();
    Declare(kDealMit3, 18, kSpKreuz, HeA, Ka7);
    int32_t rows = m->Sheet()->count;
    m->RaumVerlassen(0, mode, 3, 0);
    // The given-up Kreuz game is booked (-96) and paid twice to the next seat.
    ASSERT_EQ(rows + 1, m->Sheet()->count);
    EXPECT_EQ(-96, LastRowValue());
    EXPECT_EQ(10000 - 2 * 96, Hundredths());
  }
  // Modes 4, 5, 10 at an open-ended table and any mode in room 1: free.
  for (ViewDisplayMod mode : {ViewDisplayMod(0), ViewDisplayMod(4), ViewDisplayMod(5), ViewDisplayMod(10)}) {
    openTable();
    EXPECT_TRUE(m->RaumVerlassen(0, mode, 3, 0));
    EXPECT_EQ(10000, Hundredths());
  }
  openTable();
  EXPECT_TRUE(m->RaumVerlassen(0, 1, 1, 0));
  EXPECT_EQ(10000, Hundredths());
  // A series for the win: leaving after the podium pays the won stake; in the
  // middle of a game nothing is paid back.
  pref->seriesEndRule = kSpielEndeSpiele;
  hooks.finished = true;
  m->SetLigaPokalWinner(1);
  EXPECT_TRUE(m->RaumVerlassen(0, 10, 3, 5000));
  EXPECT_EQ(10000 + 5000, Hundredths());
  EXPECT_TRUE(m->RaumVerlassen(0, 3, 3, 5000));
  EXPECT_EQ(10000 + 5000, Hundredths());
}
