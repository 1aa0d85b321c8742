#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <vector>

#include "server/LigaSchedule.h"
#include "server/SimuPaarung.h"
#include "server/SkatServer.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "skat/module/SimuDriver.h"
#include "tests/server/StandInPlayer.h"

namespace {

// A league server of three computer users and a schedule of `rows` rows of
// users 0, 1, 2 (match days 1, 2, ...).
class SimuServer : public ::testing::Test {
 protected:
  void SetUp() override {
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->keepStatistics = 0;
    pref->netClientFlag = 0;  // no automatic save
    InitGameServer(nullptr, pref, nullptr, nullptr);
    s = gServer;
  }
  void TearDown() override {
    s->Free();
    gServer = nullptr;
    pref->Free();
  }
  void MakeLeague(int16_t rows, int16_t games, int16_t mode = kServerLiga) {
    s->serverMode = mode;
    s->maxUsers = 3;
    s->countUser = 3;
    s->gamesPerPaarung = games;
    char* h = NewHandle(2 + rows * 25);
    ASSERT_NE(h, nullptr);
    std::memset(h, 0, 2 + rows * 25);
    std::memcpy(h, &rows, 2);
    for (int16_t r = 0; r < rows; ++r) {
      const int16_t row[5] = {static_cast<int16_t>(r + 1), 0, 1, 2, -1};
      std::memcpy(h + 2 + r * 25, row, sizeof row);
    }
    s->schedule = h;
    s->SetPlayBegin(true);
    ASSERT_EQ(s->TotalCount(), 3);
  }
  std::vector<char> Record(int16_t row) const {
    const char* r = s->RowResult(SkatServerCl::kScheduleRows, row);
    return r ? std::vector<char>(r, r + s->RowResultSize(SkatServerCl::kScheduleRows, row)) : std::vector<char>();
  }
  bool Finished(int16_t row) const { return (s->schedule[2 + row * 25 + 10] & 1) != 0; }

  SkatDisplayPref* pref = nullptr;
  SkatServerCl* s = nullptr;
};

struct GameLog {
  std::vector<std::vector<int32_t>> points;  // per game: the three seats
  static void Hook(void* ctx, const SimuGameRecord& g) {
    static_cast<GameLog*>(ctx)->points.push_back({g.points[0], g.points[1], g.points[2]});
  }
};

// Plays row 0 as a simulated pairing from `start` to its end.
std::vector<char> PlayRow(SkatServerCl* s, uint32_t start, GameLog* log, int* steps) {
  s->simuGameHook = &GameLog::Hook;
  s->simuGameHookCtx = log;
  SetRandomSeed(start);
  SimuPaarung p;
  EXPECT_TRUE(s->BeginSimuPaarung(0, &p));
  *steps = 0;
  while (!s->StepSimuPaarung(&p)) ++*steps;
  ++*steps;
  s->EndSimuPaarung(&p);
  s->simuGameHook = nullptr;
  const char* r = s->RowResult(SkatServerCl::kScheduleRows, 0);
  return r ? std::vector<char>(r, r + s->RowResultSize(SkatServerCl::kScheduleRows, 0)) : std::vector<char>();
}

TEST_F(SimuServer, SimulatedPairingIsDeterministicAndItsRecordSumsItsGames) {
  MakeLeague(1, 12);
  GameLog a;
  int steps = 0;
  std::vector<char> rec = PlayRow(s, 4711, &a, &steps);
  // A league plays one game a step.
  EXPECT_EQ(steps, 12);
  ASSERT_EQ(a.points.size(), 12u);
  ASSERT_EQ(rec.size(), 40u);
  EXPECT_TRUE(Finished(0));
  SpielerResult head;
  std::memcpy(&head, rec.data(), 40);
  EXPECT_EQ(head.count, 0);
  int32_t sum[3] = {};
  bool anyPoints = false;
  for (const auto& g : a.points)
    for (int k = 0; k < 3; ++k) {
      sum[k] += g[static_cast<size_t>(k)];
      anyPoints = anyPoints || g[static_cast<size_t>(k)] != 0;
    }
  EXPECT_TRUE(anyPoints);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(head.points[k], sum[k]) << k;
    EXPECT_EQ(head.won[k], 0);
    EXPECT_EQ(head.lost[k], 0);
  }
  // The same start gives the same games and record; the row can be played
  // again once its record is dropped.
  s->schedule[2 + 10] = 0;
  GameLog b;
  EXPECT_EQ(PlayRow(s, 4711, &b, &steps), rec);
  EXPECT_EQ(b.points, a.points);
  s->schedule[2 + 10] = 0;
  GameLog c;
  PlayRow(s, 4712, &c, &steps);
  EXPECT_NE(c.points, a.points);
}

TEST_F(SimuServer, CupSimulatesThePairingInOneStep) {
  MakeLeague(1, 7, kServerPokal);
  GameLog a;
  int steps = 0;
  std::vector<char> rec = PlayRow(s, 99, &a, &steps);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(a.points.size(), 7u);
  SpielerResult head;
  ASSERT_EQ(rec.size(), 40u);
  std::memcpy(&head, rec.data(), 40);
  int32_t sum0 = 0;
  // The cup's step plays its games on one score sheet: the last game's
  // totals are the pairing's.
  sum0 = a.points.back()[0];
  EXPECT_EQ(head.points[0], sum0);
}

TEST_F(SimuServer, InterleavedSimulatedPairingsPlayAsEachAlone) {
  MakeLeague(1, 10);
  auto sums = [](const SimuPaarung& p) { return std::vector<int32_t>{p.sums1[0], p.sums1[1], p.sums1[2], p.sums2[0], p.sums2[1], p.sums2[2]}; };
  SimuPaarung a, b;
  SetRandomSeed(1);
  ASSERT_TRUE(s->BeginSimuPaarung(0, &a));
  SetRandomSeed(2);
  ASSERT_TRUE(s->BeginSimuPaarung(0, &b));
  bool doneA = false, doneB = false;
  while (!doneA || !doneB) {
    if (!doneA) doneA = s->StepSimuPaarung(&a);
    Random();  // other draws of the shared generator in between
    if (!doneB) doneB = s->StepSimuPaarung(&b);
  }
  for (uint32_t start : {1u, 2u}) {
    SimuPaarung alone;
    SetRandomSeed(start);
    ASSERT_TRUE(s->BeginSimuPaarung(0, &alone));
    while (!s->StepSimuPaarung(&alone)) {
    }
    EXPECT_EQ(sums(alone), sums(start == 1 ? a : b)) << start;
    alone.modul->Free();
    alone.modul = nullptr;
  }
  EXPECT_NE(sums(a), sums(b));
  a.modul->Free();
  b.modul->Free();
}

TEST_F(SimuServer, RunningComputerPairingsInterleavedByTheIdleStepPlayAsEachAlone) {
  MakeLeague(2, 5);
  auto runAll = [&]() {
    s->DoStartAllGames(0);
    for (int i = 0; i < 100000 && s->ActPaarungCount() > 0; ++i) s->DoIdleAction();
    EXPECT_EQ(s->ActPaarungCount(), 0);
  };
  SetRandomSeed(5);
  ASSERT_TRUE(s->AddActPaarung(0, 1, 2, nullptr, 0, s->schedule));
  SetRandomSeed(6);
  ASSERT_TRUE(s->AddActPaarung(0, 1, 2, nullptr, 1, s->schedule));
  runAll();
  const std::vector<char> both0 = Record(0), both1 = Record(1);
  ASSERT_GE(both0.size(), 40u);
  SpielerResult head;
  std::memcpy(&head, both0.data(), 40);
  EXPECT_EQ(head.count, 5);
  EXPECT_TRUE(Finished(0));
  EXPECT_TRUE(Finished(1));
  for (int16_t row : {0, 1}) {
    s->SetRowResult(SkatServerCl::kScheduleRows, row, nullptr);
    s->schedule[2 + row * 25 + 10] &= ~1;
    SetRandomSeed(row == 0 ? 5 : 6);
    ASSERT_TRUE(s->AddActPaarung(0, 1, 2, nullptr, row, s->schedule));
    runAll();
    EXPECT_EQ(Record(row), row == 0 ? both0 : both1) << row;
  }
}

TEST_F(SimuServer, IdleStepAdvancesTwoPairingsAndWrapsTheCursor) {
  MakeLeague(3, 5);
  for (int16_t r = 0; r < 3; ++r) ASSERT_TRUE(s->AddActPaarung(0, 1, 2, nullptr, r, s->schedule));
  s->DoStartAllGames(0);
  // A bidding step bids, passes or decides: the pairing's state changes.
  auto state = [&](int16_t i) {
    const OneActivePaarung* p = s->ActPaarung(i);
    return std::vector<int>{p->paarState, p->seatPassed[0], p->seatPassed[1], p->seatPassed[2], p->modul->bidValue};
  };
  auto stepped = [&](std::vector<std::vector<int>>& before) {
    std::vector<bool> moved;
    for (int16_t i = 0; i < 3; ++i) {
      moved.push_back(state(i) != before[static_cast<size_t>(i)]);
      before[static_cast<size_t>(i)] = state(i);
    }
    return moved;
  };
  std::vector<std::vector<int>> st = {state(0), state(1), state(2)};
  s->DoIdleAction();
  EXPECT_EQ(stepped(st), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(s->idleCursor, 2);
  s->DoIdleAction();
  EXPECT_EQ(stepped(st), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(s->idleCursor, 0);
  s->DoIdleAction();
  EXPECT_EQ(stepped(st), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(s->idleCursor, 2);
}

TEST(StyleDraw, EmptyOrForeignMasksFallBackToTheDefaultStyles) {
  SetRandomSeed(3);
  const std::vector<int> defaults = {19, 20, 21, 22, 24, 25, 26, 27, 29, 30, 31, 32};
  for (int32_t mask : {0, 0x40000000, static_cast<int32_t>(0xFC000000)}) {
    EXPECT_EQ(DrawableStyleMask(mask), kDefaultStyleMask) << mask;
    for (int i = 0; i < 50; ++i) {
      int style = DrawUserStyle(mask);
      EXPECT_NE(std::find(defaults.begin(), defaults.end(), style), defaults.end()) << style;
    }
  }
  // A mask keeps its own bits of the table.
  EXPECT_EQ(DrawableStyleMask(0x40004000), 0x4000);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(DrawUserStyle(0x4000), 19);
}

TEST_F(SimuServer, LeagueUsersGetTheirStylesFromTheMask) {
  s->serverMode = kServerLiga;
  OneUserRec rec{};
  s->SetUserSpielart(false, 4, 0x4000, &rec);
  EXPECT_EQ(rec.style, 19);
  s->SetUserSpielart(false, 4, 0, &rec);  // no style: the default ones
  EXPECT_GE(rec.style, 19);
  // Fixed: the list by index, with or without mask bit 0.
  s->SetUserSpielart(true, 4, 0x4000, &rec);
  EXPECT_EQ(rec.style, 19);
  s->SetUserSpielart(true, 0, 0x1, &rec);
  EXPECT_EQ(rec.style, 9);
  s->SetUserSpielart(true, 43, 0x4000, &rec);  // 43 mod 25 = 18
  EXPECT_EQ(rec.style, 32);
}

TEST_F(SimuServer, SimulateSpieltagPlaysTheRowsOfItsDayOrEveryRowInACup) {
  MakeLeague(3, 3);
  ASSERT_TRUE(s->SimulateSpieltag(2, -1, true));
  EXPECT_FALSE(Finished(0));
  EXPECT_TRUE(Finished(1));
  EXPECT_FALSE(Finished(2));
  EXPECT_EQ(Record(1).size(), 40u);
  EXPECT_EQ(s->spieltagWechsel, 0);
  s->serverMode = kServerPokal;
  ASSERT_TRUE(s->SimulateSpieltag(1, -1, true));
  EXPECT_TRUE(Finished(0));
  EXPECT_TRUE(Finished(2));
}

}  // namespace

namespace {

class SimuSeries : public ::testing::Test {
 protected:
  void SetUp() override {
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->keepStatistics = 0;
    pref->netClientFlag = 0;
    pref->ligaGamesPerPairing = 3;
    InitGameServer(nullptr, pref, nullptr, nullptr);
    s = gServer;
  }
  void TearDown() override {
    s->Free();
    gServer = nullptr;
    pref->Free();
  }
  void Start(int16_t mode, int16_t users) {
    SetRandomSeed(12);
    pref->playMode = mode;
    pref->ligaPlayers = users;
    s->NewStruct();
    s->SetPlayBegin(true);
    ASSERT_EQ(s->TotalCount(), users);
  }
  SkatDisplayPref* pref = nullptr;
  SkatServerCl* s = nullptr;
};

TEST_F(SimuSeries, AllComputerLeagueOfSixUsersPlaysItsTenMatchDays) {
  Start(kServerLiga, 6);
  ASSERT_EQ(s->countSpieltage, 10);
  int changes = 0;
  while (s->aktSpieltag <= s->countSpieltage && changes < 20) {
    s->DoSpieltagWechsel(-1, true);
    ++changes;
  }
  EXPECT_EQ(changes, 10);
  EXPECT_EQ(s->aktSpieltag, 11);
  EXPECT_EQ(s->lastMessageKind, 2);
  EXPECT_EQ(s->lastMessageData, 134);
  // Every row played, every user in 10 pairings, the places 0, 1, 2 of each
  // row given out once: 60 table points by either measure.
  for (int16_t r = 0; r < PaarungCount(s->schedule); ++r) {
    const OnePaarungResult* row = PaarungRow(s->schedule, r);
    EXPECT_TRUE(row->flags & kPaarFinished) << r;
    EXPECT_EQ(row->placePoints[0] + row->placePoints[1] + row->placePoints[2], 3) << r;
    EXPECT_EQ(s->RowResultSize(SkatServerCl::kScheduleRows, r), 40);
  }
  int games = 0, points = 0, leistung = 0;
  for (int16_t i = 0; i < LigaTabelleCount(s->ligaTab); ++i) {
    const LigaTabelleZeile* z = LigaTabelleRow(s->ligaTab, i);
    EXPECT_EQ(z->rank, i + 1);
    EXPECT_EQ(z->games, 10);
    games += z->games;
    points += z->tabPoints;
    leistung += z->tabLeistung;
    if (i > 0) {
      EXPECT_GE(LigaTabelleRow(s->ligaTab, i - 1)->tabPoints, z->tabPoints);
    }
  }
  EXPECT_EQ(games, 60);
  EXPECT_EQ(points, 60);
  EXPECT_EQ(leistung, 60);
  // One more change only repeats the winner's text.
  s->DoSpieltagWechsel(-1, true);
  EXPECT_EQ(s->aktSpieltag, 11);
  EXPECT_EQ(s->lastMessageData, 134);
}

TEST_F(SimuSeries, AllComputerCupOfTwelveUsersReachesItsFinal) {
  Start(kServerPokal, 12);
  ASSERT_EQ(PaarungCount(s->schedule), 4);
  std::vector<int> tables;
  int changes = 0;
  while (s->lastMessageData != 133 && changes < 10) {
    s->DoSpieltagWechsel(-1, true);
    tables.push_back(PaarungCount(s->schedule));
    ++changes;
  }
  EXPECT_EQ(s->lastMessageData, 133);
  // Main round of 4 tables, then 2 tables, then the final.
  EXPECT_EQ(tables, (std::vector<int>{2, 1, 1}));
  EXPECT_EQ(s->countUser, 3);
  EXPECT_TRUE(PaarungRow(s->schedule, 0)->flags & kPaarFinished);
}

}  // namespace

namespace {

TEST_F(SimuSeries, HumanOfALeagueGetsARunningPairingAndHoldsTheMatchDay) {
  SetRandomSeed(3);
  pref->playMode = kServerLiga;
  pref->ligaPlayers = 6;
  s->NewStruct();
  int16_t key = -1;
  ASSERT_EQ(s->ClientLogin(0, "Mensch", &key, 1, 0, true), 0);
  ASSERT_EQ(key, 0);
  s->SetPlayBegin(true);
  ASSERT_EQ(s->TotalCount(), 6);
  // Every row marks its computer users: all seats but the human's.
  for (int16_t r = 0; r < PaarungCount(s->schedule); ++r) {
    const OnePaarungResult* row = PaarungRow(s->schedule, r);
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ((row->flags & PaarComputerFlag(k)) != 0, row->userKey[k] != 0) << r << " " << k;
  }
  // The human plays its row of match day 1 at a running pairing.
  ASSERT_EQ(s->ActPaarungCount(), 1);
  const OneActivePaarung* p = s->ActPaarung(0);
  const OnePaarungResult* row = PaarungRow(s->schedule, p->scheduleRow);
  EXPECT_EQ(row->spieltag, 1);
  int humanSeat = -1;
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(p->seatKey[k], row->userKey[k]);
    if (p->seatKey[k] == 0) humanSeat = k;
    EXPECT_EQ(p->seatComputer[k] != 0, p->seatKey[k] != 0);
  }
  ASSERT_GE(humanSeat, 0);
  EXPECT_EQ(p->paarState, kPaarBidding);
  // Without the human's answers the pairing comes to wait for them, and the
  // match day cannot change.
  for (int i = 0; i < 50; ++i) s->DoIdleAction();
  EXPECT_EQ(s->ActPaarungCount(), 1);
  EXPECT_TRUE(s->ActPaarung(0)->waitForHuman);
  s->DoSpieltagWechsel(0, true);
  EXPECT_EQ(s->lastMessageData, 105);
  EXPECT_EQ(s->aktSpieltag, 1);
}

}  // namespace

namespace {

// The bidding step of a running pairing of three computer seats, dealer 0
// (listener 1, bidder 2).
TEST_F(SimuServer, BiddingStepOfComputerSeats) {
  MakeLeague(1, 5);
  ASSERT_TRUE(s->AddActPaarung(0, 1, 2, nullptr, 0, s->schedule));
  s->DoStartAllGames(0);
  struct Case {
    int16_t max1, max2, bid;
    uint8_t passed1, passed2;
    int16_t bidAfter;
  } cases[] = {
      {30, 18, 18, 0, 1, 18},  // the bidder's maximum equals the bid: it passes
      {17, 20, 17, 1, 0, 18},  // the bidder says 18; the listener's maximum is below: it passes
      {18, 20, 17, 0, 0, 18},  // the listener's maximum reaches the bid: it holds
      {30, 30, 22, 0, 0, 23},  // the next bid of the table
  };
  for (const Case& c : cases) {
    OneActivePaarung* p = s->ActPaarung(0);
    PlayModul* m = p->modul;
    m->dealer = 0;
    m->maxBid[0] = 17;
    m->maxBid[1] = c.max1;
    m->maxBid[2] = c.max2;
    m->bidValue = c.bid;
    std::memset(p->seatPassed, 0, sizeof p->seatPassed);
    p->waitForHuman = 0;
    EXPECT_EQ(s->SimPersSayRZW(p), -2);
    EXPECT_EQ(p->seatPassed[1], c.passed1) << c.max1 << " " << c.max2;
    EXPECT_EQ(p->seatPassed[2], c.passed2) << c.max1 << " " << c.max2;
    EXPECT_EQ(m->bidValue, c.bidAfter);
  }
  // Nobody reaches 18: after the bidder the listener passes, and then the
  // last seat without a bid of 18 passes too: all passed.
  OneActivePaarung* p = s->ActPaarung(0);
  p->modul->maxBid[0] = p->modul->maxBid[1] = p->modul->maxBid[2] = 17;
  p->modul->bidValue = 17;
  std::memset(p->seatPassed, 0, sizeof p->seatPassed);
  int16_t r = -2;
  for (int i = 0; i < 5 && r == -2; ++i) r = s->SimPersSayRZW(p);
  EXPECT_EQ(r, -1);
}

// A pairing of computers ends while the local player sits elsewhere: the
// program's tool windows are told to fetch the tables again.
TEST_F(SimuServer, APairingEndingAwayFromTheLocalPlayerRefreshesTheToolWindows) {
  StandIn player;
  s->SetClientPort(&player);
  MakeLeague(1, 1);
  SetRandomSeed(3);
  ASSERT_TRUE(s->AddActPaarung(0, 1, 2, nullptr, 0, s->schedule));
  s->DoStartAllGames(0);
  for (int i = 0; i < 2000 && s->ActPaarungCount() > 0 && s->ActPaarung(0)->paarState != kPaarEnd; ++i)
    s->DoIdleAction();
  EXPECT_TRUE(Finished(0));
  EXPECT_EQ(player.toolUpdates, 1);
  s->SetClientPort(nullptr);
}

TEST_F(SimuServer, SaveCopiesTheRunningPairingsScoreSheets) {
  MakeLeague(1, 3);
  SetRandomSeed(8);
  ASSERT_TRUE(s->AddActPaarung(0, 1, 2, nullptr, 0, s->schedule));
  s->DoStartAllGames(0);
  // Play until the first game is booked.
  for (int i = 0; i < 1000 && s->ActPaarung(0)->modul->Sheet()->count < 1; ++i) s->DoIdleAction();
  const SpielerResult* sh = s->ActPaarung(0)->modul->Sheet();
  ASSERT_GE(sh->count, 1);
  ASSERT_LT(sh->count, 3);
  s->UpdateErgForSave();
  const std::vector<char> rec = Record(0);
  ASSERT_EQ(static_cast<int32_t>(rec.size()), GetHandleSize(s->ActPaarung(0)->modul->scoreSheet));
  EXPECT_EQ(std::memcmp(rec.data(), s->ActPaarung(0)->modul->scoreSheet, rec.size()), 0);
  EXPECT_FALSE(Finished(0));
}

}  // namespace

namespace {

// A server whose pairing step runs another step inside (as a step that pumps
// messages would) that deletes the first running pairing.
class NestedServer : public Game4ServerCl {
 public:
  bool CheckOnePaarAction(OneActivePaarung* p) override {
    if (deleteFirst) {
      deleteFirst = false;
      DeletePaarung(0);
    }
    return Game4ServerCl::CheckOnePaarAction(p);
  }
  bool deleteFirst = false;
};

// What a pairing's step moves, and the row the pairing plays.
std::vector<int64_t> StepState(const OneActivePaarung* p) {
  return {p->scheduleRow,   p->paarState,     p->seatPassed[0], p->seatPassed[1], p->seatPassed[2],
          p->seatReadyNext[0], p->answerDue,  p->booked,        p->randomState,   p->modul->bidValue};
}

// Three running computer pairings of rows 0, 1, 2, started and stepped once
// by the idle step (pairings 0 and 1).
NestedServer* StartThreePairings(SkatDisplayPref* pref) {
  SetRandomSeed(21);
  NestedServer* s = new NestedServer();
  s->Init4Server(nullptr, pref, nullptr, nullptr, nullptr);
  s->serverMode = kServerLiga;
  s->maxUsers = s->countUser = 3;
  s->gamesPerPaarung = 5;
  s->schedule = NewPaarungResult(3);
  for (int16_t r = 0; r < 3; ++r)
    for (int16_t k = 0; k < 3; ++k) PaarungRow(s->schedule, r)->userKey[k] = k;
  s->SetPlayBegin(true);
  for (int16_t r = 0; r < 3; ++r) s->AddActPaarung(0, 1, 2, nullptr, r, s->schedule);
  s->DoStartAllGames(0);
  s->DoIdleAction();  // pairings 0 and 1
  return s;
}

TEST(IdleStep, StepThatDeletesAnotherPairingWritesBackToItsOwn) {
  SkatDisplayPref* pref = new SkatDisplayPref();
  pref->InitSkatPref();
  pref->keepStatistics = 0;
  pref->netClientFlag = 0;
  // The same pairings stepped without the deletion: what the steps must give.
  NestedServer* alone = StartThreePairings(pref);
  ASSERT_EQ(alone->ActPaarungCount(), 3);
  ASSERT_EQ(alone->idleCursor, 2);
  const std::vector<int64_t> secondBefore = StepState(alone->ActPaarung(1));
  const std::vector<int64_t> thirdBefore = StepState(alone->ActPaarung(2));
  alone->DoIdleAction();  // pairing 2
  const std::vector<int64_t> second = StepState(alone->ActPaarung(1));
  const std::vector<int64_t> third = StepState(alone->ActPaarung(2));
  ASSERT_EQ(second, secondBefore);
  ASSERT_NE(third, thirdBefore);  // the step moves the pairing
  alone->Free();

  NestedServer* s = StartThreePairings(pref);
  ASSERT_EQ(s->idleCursor, 2);
  PlayModul* thirdModul = s->ActPaarung(2)->modul;
  ASSERT_EQ(StepState(s->ActPaarung(2)), thirdBefore);
  s->deleteFirst = true;
  s->DoIdleAction();  // pairing 2, during whose step pairing 0 goes
  ASSERT_EQ(s->ActPaarungCount(), 2);
  EXPECT_NE(s->ActPaarung(0)->modul, s->ActPaarung(1)->modul);
  EXPECT_EQ(s->ActPaarung(1)->modul, thirdModul);
  // The stepped pairing, now in the second place, holds its step and nothing
  // else; the pairing moved into the first place is untouched.
  EXPECT_EQ(StepState(s->ActPaarung(1)), third);
  EXPECT_EQ(StepState(s->ActPaarung(0)), second);
  s->Free();
  pref->Free();
}

}  // namespace

namespace {

TEST_F(SimuServer, SingleTablePairingEndsByTheSeriesEndRule) {
  MakeLeague(1, 50, kServerTable);
  pref->seriesEndRule = kSpielEndeSpiele;
  pref->seriesGames = 3;
  SetRandomSeed(31);
  ASSERT_TRUE(s->AddActPaarung(0, 1, 2, nullptr, 0, s->schedule));
  s->DoStartAllGames(0);
  for (int i = 0; i < 100000 && s->ActPaarungCount() > 0; ++i) s->DoIdleAction();
  ASSERT_EQ(s->ActPaarungCount(), 0);
  EXPECT_TRUE(Finished(0));
  const std::vector<char> rec = Record(0);
  ASSERT_GE(rec.size(), 40u);
  SpielerResult head;
  std::memcpy(&head, rec.data(), 40);
  EXPECT_EQ(head.count, 3);
}

}  // namespace
