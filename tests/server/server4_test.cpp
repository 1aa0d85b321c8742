// The four-player server: schedule sizes, places of four totals, the style
// draw, the series end of a four-player table, and Doppelkopf and Schafkopf
// leagues and cups of computer users simulated to their end.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "doppelkopf/DokoSimDriver.h"
#include "doppelkopf/PlayDoppelModul.h"
#include "platform/MessageSink.h"
#include "schafkopf/PlaySchafModul.h"
#include "schafkopf/SchafSimDriver.h"
#include "server/LigaSchedule.h"
#include "server/SimuPaarung.h"
#include "server/SkatServer.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"

namespace {

class CountingSink : public MessageSink {
 public:
  int ShowBox(const MessageBoxRequest&) override {
    ++boxes;
    return IDOK;
  }
  void Beep() override {}
  int boxes = 0;
};

// A Doppelkopf server of computer users only (the Schafkopf fixture below
// switches the game kind).
class Server4 : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageSink(&sink);
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->keepStatistics = 0;
    pref->netClientFlag = 0;  // no automatic save
    ASSERT_TRUE(InitMgmtSpiele(kSpielDoppelkopf));
    NewServer();
  }
  virtual int32_t Kind() const { return 1; }
  void NewServer() {
    InitGameServer(nullptr, pref, gDopPrefHan, gSchPrefHan);
    s = gServer;
    s->SetServerSpielart(Kind());
  }
  void TearDown() override {
    s->Free();
    gServer = nullptr;
    pref->Free();
    SetMessageSink(nullptr);
  }
  // A league or cup of `users` computer users at four-player tables.
  void Start(int16_t mode, int16_t users, int16_t games, uint32_t start) {
    SetRandomSeed(start);
    pref->playMode = mode;
    pref->ligaPlayers = users;
    pref->ligaGamesPerPairing = games;
    s->NewStruct();
    s->SetPlayBegin(true);
  }
  // Match-day changes until the league has played its last day or the cup
  // has its winner; the number of changes.
  int RunToEnd() {
    int changes = 0;
    while (changes < 1000) {
      if (s->serverMode == kServerLiga && s->aktSpieltag > s->countSpieltage) break;
      s->DoSpieltagWechsel(-1, true);
      ++changes;
      if (s->serverMode == kServerPokal && s->lastMessageData == 133) break;
    }
    return changes;
  }
  // Runs a started league of 8 to its end and checks what it booked: 70
  // rows on 35 days, every row finished with a result record of its four
  // totals, places 3..0 by those totals as table points (6 a row), each
  // user's table row the sum of its rows, and the table in order. Answers
  // the sum of the four totals of each row.
  std::vector<int32_t> ExpectFinishedLeagueOfEight() {
    std::vector<int32_t> rowSums;
    EXPECT_NE(nullptr, s->schedule);
    if (s->schedule == nullptr) return rowSums;
    EXPECT_EQ(70, PaarungCount(s->schedule));
    EXPECT_EQ(35, s->countSpieltage);
    EXPECT_EQ(8, s->TotalCount());
    EXPECT_EQ(0, s->HumanCount());
    EXPECT_EQ(35, RunToEnd());
    EXPECT_EQ(134, s->lastMessageData);
    int32_t tableSum = 0, points[8] = {}, games[8] = {};
    for (int16_t r = 0; r < PaarungCount(s->schedule); ++r) {
      const OnePaarungResult* row = PaarungRow(s->schedule, r);
      EXPECT_TRUE(row->flags & kPaarFinished) << r;
      EXPECT_EQ(kSimu4ResultSize, s->RowResultSize(SkatServerCl::kScheduleRows, r));
      const char* rec = s->RowResult(SkatServerCl::kScheduleRows, r);
      if (rec == nullptr) {
        ADD_FAILURE() << "row " << r << " has no result";
        continue;
      }
      One4erResultHeader h;
      std::memcpy(&h, rec, sizeof h);
      EXPECT_EQ(0, h.count);
      int32_t sum = 0;
      int16_t places[4];
      s->GetPaarPoint(h.sum, places);
      std::set<int> seen;
      for (int k = 0; k < 4; ++k) {
        sum += h.sum[k];
        EXPECT_EQ(places[k], row->placePoints[k]);
        EXPECT_EQ(places[k], row->placeLeistung[k]);
        seen.insert(row->placePoints[k]);
        points[row->userKey[k]] += h.sum[k];
        ++games[row->userKey[k]];
        tableSum += row->placePoints[k];
      }
      EXPECT_EQ(4u, seen.size());
      rowSums.push_back(sum);
    }
    EXPECT_EQ(70 * 6, tableSum);
    int16_t lastPoints = 0x7FFF;
    for (int16_t i = 0; i < 8; ++i) {
      LigaTabelleZeile z;  // the rows are packed: a copy to compare
      std::memcpy(&z, LigaTabelleRow(s->ligaTab, i), sizeof z);
      const int16_t zGames = z.games, tabPoints = z.tabPoints, tabLeistung = z.tabLeistung;
      const int32_t sumPoints = z.sumPoints, sumLeistung = z.sumLeistung;
      EXPECT_EQ(i + 1, z.rank);
      EXPECT_EQ(35, zGames);  // C(7, 3) tables for each user
      EXPECT_EQ(games[z.userKey], zGames);
      EXPECT_EQ(points[z.userKey], sumPoints);
      EXPECT_EQ(sumPoints, sumLeistung);
      EXPECT_EQ(tabPoints, tabLeistung);
      EXPECT_LE(tabPoints, lastPoints);
      lastPoints = tabPoints;
    }
    EXPECT_EQ(0, sink.boxes);
    return rowSums;
  }
  std::vector<char> Tables() const {
    std::vector<char> out;
    const int16_t n = LigaTabelleCount(s->ligaTab);
    out.assign(s->ligaTab, s->ligaTab + kTableHead + n * static_cast<int32_t>(sizeof(LigaTabelleZeile)));
    return out;
  }

  CountingSink sink;
  SkatDisplayPref* pref = nullptr;
  Game4ServerCl* s = nullptr;
};

TEST_F(Server4, ScheduleSizesAndRefusedLeagues) {
  // users, match days, rows (-1: refused)
  const struct {
    int32_t n;
    int16_t days;
    int16_t rows;
  } cases[] = {{3, 0, 0}, {4, 1, 1}, {5, 5, 5}, {8, 35, 70}, {12, 165, 495}, {31, 4495, 31465}, {32, 0, -1},
               {40, 0, -1}, {2000, 0, -1}, {32767, 0, -1}};
  for (const auto& c : cases) {
    int16_t rows = 99;
    EXPECT_EQ(c.days, s->GetCountLigaRunden(c.n, &rows)) << c.n;
    EXPECT_EQ(c.rows, rows) << c.n;
  }
  EXPECT_EQ(35960, Count4PersLigaPaare(32));  // beyond 16 bits
  // Skat keeps its three-player counts: C(8, 3) = 56 rows on 28 days; from
  // 60 users on C(n, 3) exceeds the 16-bit count (80 users used to wrap
  // round to 16624 rows) and the league is refused.
  s->SetServerSpielart(0);
  EXPECT_EQ(3, s->playersPerTable);
  const struct {
    int32_t n;
    int16_t days;
    int16_t rows;
  } skat[] = {{8, 28, 56}, {59, 1711, 32509}, {60, 0, -1}, {80, 0, -1}, {255, 0, -1}};
  for (const auto& c : skat) {
    int16_t rows = 99;
    EXPECT_EQ(c.days, s->GetCountLigaRunden(c.n, &rows)) << c.n;
    EXPECT_EQ(c.rows, rows) << c.n;
  }
  Start(kServerLiga, 80, 1, 5);
  EXPECT_EQ(nullptr, s->schedule);
  EXPECT_EQ(nullptr, s->ligaTab);
  s->SetServerSpielart(1);
  EXPECT_EQ(4, s->playersPerTable);

  // A league of 32 is refused: no schedule, no table, and a match-day
  // change neither plays nor names a winner.
  Start(kServerLiga, 32, 1, 5);
  EXPECT_EQ(nullptr, s->schedule);
  EXPECT_EQ(nullptr, s->ligaTab);
  EXPECT_EQ(0, s->countSpieltage);
  s->DoSpieltagWechsel(-1, true);
  EXPECT_EQ(1, s->aktSpieltag);
  EXPECT_NE(134, s->lastMessageData);

  // 31 users still have their schedule: every group of four once.
  Start(kServerLiga, 31, 1, 5);
  ASSERT_NE(nullptr, s->schedule);
  EXPECT_EQ(31465, PaarungCount(s->schedule));
  EXPECT_EQ(4495, s->countSpieltage);
  EXPECT_EQ(7, s->paarungenProTag);
}

TEST_F(Server4, PlacesOfFourTotals) {
  const struct {
    int32_t totals[4];
    int16_t places[4];
  } cases[] = {
      {{5, 9, 9, 1}, {1, 3, 2, 0}},
      {{0, 0, 0, 0}, {3, 2, 1, 0}},
      {{-4, 10, -2, -4}, {1, 3, 2, 0}},
      {{7, 7, 30, -44}, {2, 1, 3, 0}},
  };
  for (const auto& c : cases) {
    int16_t places[4] = {-1, -1, -1, -1};
    s->GetPaarPoint(c.totals, places);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(c.places[k], places[k]) << c.totals[0] << " " << k;
  }
  // The exchange sort: descending, each seat moved along with its value.
  const int32_t in[5] = {5, 9, 9, 1, 12};
  int32_t v[5] = {5, 9, 9, 1, 12};
  int16_t seats[5] = {0, 1, 2, 3, 4};
  Get4GamePoint(v, seats, 5);
  const int32_t wantV[5] = {12, 9, 9, 5, 1};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(wantV[k], v[k]);
    EXPECT_EQ(in[seats[k]], v[k]);
  }
  EXPECT_EQ(4, seats[0]);
  EXPECT_EQ(3, seats[4]);
}

TEST_F(Server4, StyleDrawEndsOnEveryMask) {
  s->serverMode = kServerLiga;
  OneUserRec rec{};
  // The mask 0x2 alone always gives style 2.
  for (int i = 0; i < 200; ++i) {
    s->SetUserSpielart(false, 5, 0x2, &rec);
    EXPECT_EQ(2, rec.style);
  }
  // Masks without a four-player bucket (Skat-only bits, none at all) fall
  // back to the default styles instead of drawing for ever.
  const std::set<int> defaults = {1, 2, 3, 4, 19, 20, 21, 22, 29, 30, 31, 32};
  for (int32_t mask : {0, 0x10, 0x20 | 0x100, 0x40000, static_cast<int32_t>(0x80000000u)}) {
    for (int i = 0; i < 50; ++i) {
      s->SetUserSpielart(false, 3, mask, &rec);
      EXPECT_TRUE(defaults.count(rec.style)) << std::hex << mask << " gave " << int(rec.style);
    }
  }
  EXPECT_EQ(Drawable4StyleMask(0x20 | 0x100), Drawable4StyleMask(0));
  // A mask of one style from the Skat and one from the four-player table:
  // only the four-player one is drawn.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(22, Draw4UserStyle(0x20 | 0x20000));
  // The fixed choice by index mod 24.
  s->SetUserSpielart(true, 4, 0x2, &rec);
  EXPECT_EQ(6, rec.style);
  s->SetUserSpielart(true, 24 + 23, 0x2, &rec);
  EXPECT_EQ(29, rec.style);
}

TEST_F(Server4, SeriesEndOfTheFourPlayerTable) {
  DoppelkopfPref* d = DopPref();
  One4erResultHeader h{};
  h.count = 10;
  h.sum[0] = 20;
  h.sum[2] = 41;
  const char* rec = reinterpret_cast<const char*>(&h);
  s->serverMode = kServerTable;
  d->reroSeriesEndRule = 4;
  d->reroSeriesValue1 = 41;
  EXPECT_TRUE(s->IsPersSpielFinish(rec, 1));
  d->reroSeriesValue1 = 42;
  EXPECT_FALSE(s->IsPersSpielFinish(rec, 1));
  d->reroSeriesEndRule = 8;
  d->reroSeriesRounds = 10;
  EXPECT_TRUE(s->IsPersSpielFinish(rec, 1));
  d->reroSeriesRounds = 11;
  EXPECT_FALSE(s->IsPersSpielFinish(rec, 1));
  d->reroSeriesEndRule = 1;
  EXPECT_FALSE(s->IsPersSpielFinish(rec, 1));
  d->reroSeriesEndRule = 8;
  d->reroSeriesRounds = 10;
  s->serverMode = kServerLiga;  // only at the single table
  EXPECT_FALSE(s->IsPersSpielFinish(rec, 1));

  // Schafkopf by the end rule of its own block.
  SchafkopfPref* sch = SchPref();
  d->reroSeriesEndRule = 1;
  s->serverMode = kServerTable;
  const struct {
    int32_t rule, games, points;
    bool finished;
  } cases[] = {{4, 99, 41, true}, {4, 99, 42, false}, {8, 10, 999, true}, {8, 11, 1, false}, {1, 1, 1, false}};
  for (const auto& c : cases) {
    sch->schSeriesEndRule = c.rule;
    sch->schSeriesRounds = c.games;
    sch->schSeriesValue1 = c.points;
    EXPECT_EQ(c.finished, s->IsPersSpielFinish(rec, 2)) << c.rule << " " << c.games << " " << c.points;
  }
}

// The shared simulation module plays any drawn style, also the codes 20,
// 30, 31 and 32 outside the strength groups; both sums get the totals.
TEST_F(Server4, SimulateGameWithDrawnStyles) {
  s->serverMode = kServerLiga;
  SetRandomSeed(99);
  int32_t sums1[4] = {}, sums2[4] = {};
  int64_t games = 0;
  s->simu4GameHook = [](void* ctx, const DokoGameRecord&) { ++*static_cast<int64_t*>(ctx); };
  s->simu4GameHookCtx = &games;
  ASSERT_TRUE(s->SimulateGame(nullptr, 20, 30, 31, 32, 40, sums1, sums2, false));
  ASSERT_TRUE(s->SimulateGame(nullptr, 1, 22, 29, 4, 40, sums1, sums2, false));
  EXPECT_EQ(80, games);
  ASSERT_NE(nullptr, gSimuReroModul);
  EXPECT_EQ(0, gSimuReroModul->ResultHeader().count);  // no rows kept
  for (int k = 0; k < 4; ++k) EXPECT_EQ(sums1[k], sums2[k]);
  EXPECT_EQ(0, sums1[0] + sums1[1] + sums1[2] + sums1[3]);
  EXPECT_EQ(0, sink.boxes);
  // Skat's three-player kind does not reach the four-player module.
  EXPECT_EQ(nullptr, gSimuSchafModul);
}

// A league of 8 computer users to its end: 70 rows on 35 days, every row
// finished with a result record of its four totals, places 3..0 booked as
// table points (6 a row), and the table in order.
TEST_F(Server4, LeagueOfEightRunsToItsEnd) {
  Start(kServerLiga, 8, 3, 21);
  const std::vector<int32_t> rowSums = ExpectFinishedLeagueOfEight();
  for (size_t r = 0; r < rowSums.size(); ++r) EXPECT_EQ(0, rowSums[r]) << r;  // every game is zero-sum
}

// The same random start gives the same league; each row plays from a random stream
// of its own, so the shared generator's later draws do not change a row.
TEST_F(Server4, LeagueIsDeterministic) {
  Start(kServerLiga, 8, 2, 7);
  RunToEnd();
  const std::vector<char> first = Tables();
  std::vector<std::vector<char>> records;
  for (int16_t r = 0; r < 70; ++r) {
    const char* rec = s->RowResult(SkatServerCl::kScheduleRows, r);
    records.emplace_back(rec, rec + kSimu4ResultSize);
  }
  // A new server, as a new session of the program would have.
  s->Free();
  NewServer();
  Start(kServerLiga, 8, 2, 7);
  RunToEnd();
  EXPECT_EQ(first, Tables());
  for (int16_t r = 0; r < 70; ++r) {
    const char* rec = s->RowResult(SkatServerCl::kScheduleRows, r);
    EXPECT_EQ(0, std::memcmp(rec, records[r].data(), kSimu4ResultSize)) << r;
  }
}

// A cup of 16 at four-player tables: 4 tables, a consolation round of the
// seconds and best of the rest in 2 tables whose two best go through, 2
// tables, 1 consolation table, the final of 4. No seat is left empty.
TEST_F(Server4, CupOfFourPlayerTables) {
  Start(kServerPokal, 16, 2, 3);
  std::vector<int> tablesPerChange;
  int changes = 0;
  while (changes < 20) {
    tablesPerChange.push_back(PaarungCount(s->schedule));
    for (int16_t r = 0; r < PaarungCount(s->schedule); ++r) {
      int16_t seated[4];  // the rows are packed: a copy
      std::memcpy(seated, PaarungRow(s->schedule, r)->userKey, sizeof seated);
      std::set<int16_t> keys(seated, seated + 4);
      EXPECT_EQ(4u, keys.size());
      for (int16_t k : keys) EXPECT_TRUE(k >= 0 && k < 16) << k;
    }
    s->DoSpieltagWechsel(-1, true);
    ++changes;
    if (s->lastMessageData == 133) break;
  }
  EXPECT_EQ(133, s->lastMessageData);
  EXPECT_EQ(3, changes);
  EXPECT_EQ((std::vector<int>{4, 2, 1}), tablesPerChange);
  ASSERT_EQ(1, PaarungCount(s->schedule));
  EXPECT_TRUE(PaarungRow(s->schedule, 0)->flags & kPaarFinished);
  EXPECT_EQ(0, sink.boxes);
}

// The same server with the game kind Schafkopf: its pairings are played in
// Schafkopf modules of their own by the rules of the Schafkopf block.
class SchafServer4 : public Server4 {
 protected:
  int32_t Kind() const override { return 2; }
  void SetRule(int offset, int16_t value) {
    std::memcpy(reinterpret_cast<char*>(SchPref()) + offset, &value, sizeof value);
  }
  // Counts the simulated games and adds up what each booked.
  void CountGames() {
    s->simuSchafGameHook = [](void* ctx, const SchafGameRecord& g) {
      SchafServer4* t = static_cast<SchafServer4*>(ctx);
      ++t->games;
      if (g.table.stockFlag) ++t->stockGames;
      if (g.played && (g.game.spielart & schAllPassBit)) ++t->allPassGames;
      for (int k = 0; k < 4; ++k) t->bookedPoints += g.points[k];
    };
    s->simuSchafGameHookCtx = this;
  }
  // The league tables and every row's result record.
  std::vector<char> Outcome() const {
    std::vector<char> out = Tables();
    for (int16_t r = 0; r < PaarungCount(s->schedule); ++r) {
      const char* rec = s->RowResult(SkatServerCl::kScheduleRows, r);
      if (rec != nullptr) out.insert(out.end(), rec, rec + kSimu4ResultSize);
    }
    return out;
  }
  int64_t games = 0, stockGames = 0, allPassGames = 0, bookedPoints = 0;
};

// Schafkopf keeps the four-player counts (C(n, 4) rows, refused from 32
// users on), the four-player draw with its fall-back, its own fixed styles
// by index mod 16, and at the single table the seat styles of its own block.
TEST_F(SchafServer4, CountsAndStyles) {
  EXPECT_EQ(4, s->playersPerTable);
  const struct {
    int32_t n;
    int16_t days;
    int16_t rows;
  } cases[] = {{3, 0, 0}, {4, 1, 1}, {8, 35, 70}, {31, 4495, 31465}, {32, 0, -1}};
  for (const auto& c : cases) {
    int16_t rows = 99;
    EXPECT_EQ(c.days, s->GetCountLigaRunden(c.n, &rows)) << c.n;
    EXPECT_EQ(c.rows, rows) << c.n;
  }
  Start(kServerLiga, 32, 1, 5);
  EXPECT_EQ(nullptr, s->schedule);
  EXPECT_EQ(nullptr, s->ligaTab);

  OneUserRec rec{};
  s->serverMode = kServerLiga;
  for (int i = 0; i < 50; ++i) {
    s->SetUserSpielart(false, 1, 0x2, &rec);
    EXPECT_EQ(2, rec.style);
    s->SetUserSpielart(false, 1, 0x10, &rec);  // no four-player bucket
    EXPECT_NE(0, rec.style);
  }
  s->SetUserSpielart(true, 16 + 4, 0x2, &rec);
  EXPECT_EQ(6, rec.style);
  s->SetUserSpielart(true, 15, 0x2, &rec);
  EXPECT_EQ(19, rec.style);

  s->serverMode = kServerTable;
  SchPref()->schSeatStyle[2] = 0x0D;
  DopPref()->reroSeatStyle[2] = 7;
  s->SetUserSpielart(false, 2, 0x2, &rec);
  EXPECT_EQ(13, rec.style);
  s->SetServerSpielart(1);
  s->SetUserSpielart(false, 2, 0x2, &rec);
  EXPECT_EQ(7, rec.style);
}

// A Schafkopf league of 8 computer users by the block's default rules (no
// Stock, a new deal when all pass) runs to its end; every game and so every
// row is zero-sum, and the rows hold what the games booked. The simulated
// games count nothing into the player's statistics in the block.
TEST_F(SchafServer4, LeagueOfEightRunsToItsEnd) {
  pref->keepStatistics = 1;
  const std::vector<char> block(gSchPrefHan, gSchPrefHan + kSchafkopfPrefSize);
  CountGames();
  Start(kServerLiga, 8, 3, 21);
  const std::vector<int32_t> rowSums = ExpectFinishedLeagueOfEight();
  for (size_t r = 0; r < rowSums.size(); ++r) EXPECT_EQ(0, rowSums[r]) << r;
  EXPECT_EQ(70 * 3, games);
  EXPECT_EQ(0, bookedPoints);
  EXPECT_EQ(0, stockGames);
  EXPECT_EQ(block, std::vector<char>(gSchPrefHan, gSchPrefHan + kSchafkopfPrefSize));
  // The last match day's list: its two tables finished, with their totals.
  char* day = nullptr;
  s->ClientGetLigaSpTag(0, &day, 35);
  ASSERT_NE(nullptr, day);
  int16_t count = 0;
  std::memcpy(&count, day, 2);
  ASSERT_EQ(2, count);
  int checked = 0;
  for (int16_t r = 0; r < PaarungCount(s->schedule); ++r) {
    OnePaarungResult row;
    std::memcpy(&row, PaarungRow(s->schedule, r), sizeof row);
    if (row.spieltag != 35) continue;
    OneMatchForPlayday e;
    std::memcpy(&e, day + kSpieltagHead + checked * static_cast<int32_t>(sizeof e), sizeof e);
    One4erResultHeader h;
    std::memcpy(&h, s->RowResult(SkatServerCl::kScheduleRows, r), sizeof h);
    EXPECT_EQ(1, e.status);
    for (int k = 0; k < 4; ++k) {
      EXPECT_STREQ(s->User(s->SeekUser(row.userKey[k]))->nickname, e.nickname[k]);
      EXPECT_EQ(h.sum[k], e.points[k]);
      EXPECT_EQ(row.placePoints[k], e.placePoints[k]);
    }
    ++checked;
  }
  EXPECT_EQ(2, checked);
}

// Leagues under the other rule switches of the block run to their end the
// same way, every row zero-sum without the Stock.
TEST_F(SchafServer4, LeaguesUnderTheRuleSwitches) {
  const struct {
    const char* name;
    int offset;
    int16_t value;
  } variants[] = {
      {"no bidding", sch_pref::kRuleSet, 0},
      {"partner cards", sch_pref::kRuleSet, 1},
      {"forced Rufspiel", sch_pref::kAllPassRule, 1},
      {"Leaster", sch_pref::kAllPassRule, 3},
      {"short deck", sch_pref::kShortDeck, 1},
      {"obligatory solos", sch_pref::kPflichtsoli, 1},
  };
  for (const auto& v : variants) {
    SCOPED_TRACE(v.name);
    const std::vector<char> defaults(gSchPrefHan, gSchPrefHan + kSchafkopfPrefSize);
    SetRule(v.offset, v.value);
    games = 0;
    CountGames();
    Start(kServerLiga, 8, 2, 13);
    const std::vector<int32_t> rowSums = ExpectFinishedLeagueOfEight();
    for (size_t r = 0; r < rowSums.size(); ++r) EXPECT_EQ(0, rowSums[r]) << r;
    EXPECT_EQ(70 * 2, games);
    std::memcpy(gSchPrefHan, defaults.data(), defaults.size());
    s->Free();
    NewServer();
  }
}

// With the Stock and Ramsch when all pass: a row's four totals sum to minus
// what its pairing left in the pot (whole units of four Rufspiel tariffs),
// and all rows together hold exactly what the games booked.
TEST_F(SchafServer4, LeagueWithStockAndRamsch) {
  SetRule(sch_pref::kWithStock, 1);
  SetRule(sch_pref::kAllPassRule, 2);
  const int32_t unit = 4 * SchPref()->schTariffs[0];
  ASSERT_EQ(40, unit);
  CountGames();
  Start(kServerLiga, 8, 8, 4);
  const std::vector<int32_t> rowSums = ExpectFinishedLeagueOfEight();
  int64_t total = 0;
  for (size_t r = 0; r < rowSums.size(); ++r) {
    EXPECT_LE(rowSums[r], 0) << r;
    EXPECT_EQ(0, rowSums[r] % unit) << r;
    total += rowSums[r];
  }
  EXPECT_EQ(70 * 8, games);
  EXPECT_EQ(bookedPoints, total);
  EXPECT_GT(allPassGames, 0);
  EXPECT_GT(stockGames, 0);
}

// The same random start gives the same Schafkopf league, also from a new
// server; another start gives another.
TEST_F(SchafServer4, LeagueIsDeterministic) {
  Start(kServerLiga, 8, 2, 7);
  RunToEnd();
  const std::vector<char> first = Outcome();
  s->Free();
  NewServer();
  Start(kServerLiga, 8, 2, 7);
  RunToEnd();
  EXPECT_EQ(first, Outcome());
  s->Free();
  NewServer();
  Start(kServerLiga, 8, 2, 8);
  RunToEnd();
  EXPECT_NE(first, Outcome());
}

// A Schafkopf cup of 16: 4 tables, 2, the final of 4; each finished table's
// places follow its totals, and the cup books nothing into a league table.
TEST_F(SchafServer4, CupOfSixteen) {
  CountGames();
  Start(kServerPokal, 16, 3, 3);
  std::vector<int> tablesPerChange;
  int changes = 0;
  while (changes < 20) {
    tablesPerChange.push_back(PaarungCount(s->schedule));
    s->DoSpieltagWechsel(-1, true);
    ++changes;
    for (int16_t r = 0; r < PaarungCount(s->schedule); ++r) {
      const OnePaarungResult* row = PaarungRow(s->schedule, r);
      if (!(row->flags & kPaarFinished)) continue;
      One4erResultHeader h;
      std::memcpy(&h, s->RowResult(SkatServerCl::kScheduleRows, r), sizeof h);
      int16_t places[4];
      s->GetPaarPoint(h.sum, places);
      for (int k = 0; k < 4; ++k) EXPECT_EQ(places[k], row->placePoints[k]) << changes << " " << r;
    }
    if (s->lastMessageData == 133) break;
  }
  EXPECT_EQ(133, s->lastMessageData);
  EXPECT_EQ((std::vector<int>{4, 2, 1}), tablesPerChange);
  ASSERT_EQ(1, PaarungCount(s->schedule));
  EXPECT_TRUE(PaarungRow(s->schedule, 0)->flags & kPaarFinished);
  EXPECT_EQ((4 + 2 + 2 + 1 + 1) * 3, games);  // with the consolation tables
  for (int16_t i = 0; s->ligaTab != nullptr && i < LigaTabelleCount(s->ligaTab); ++i) {
    LigaTabelleZeile z;
    std::memcpy(&z, LigaTabelleRow(s->ligaTab, i), sizeof z);
    EXPECT_EQ(0, z.games);
  }
  EXPECT_EQ(0, sink.boxes);
}

// The shared simulation module: a Schafkopf module of its own, both sums get
// the totals, the pot starts empty for each pairing, and the table's
// computer player stays the running one.
TEST_F(SchafServer4, SimulateGameInTheSharedModule) {
  s->serverMode = kServerLiga;
  PlaySchafModul table;
  table.InitSchafModul(pref, SchPref(), DopPref(), false);
  SchaffCalcBestCard* const tablePlayer = gSchAss;
  ASSERT_EQ(table.Ai(), tablePlayer);
  SetRandomSeed(99);
  int32_t sums1[4] = {}, sums2[4] = {};
  CountGames();
  ASSERT_TRUE(s->SimulateGame(nullptr, 20, 30, 31, 32, 30, sums1, sums2, false));
  ASSERT_NE(nullptr, gSimuSchafModul);
  EXPECT_EQ(nullptr, gSimuReroModul);
  EXPECT_EQ(tablePlayer, gSchAss);
  EXPECT_EQ(30, games);
  EXPECT_EQ(0, gSimuSchafModul->ResultHeader().count);  // no rows kept
  for (int k = 0; k < 4; ++k) EXPECT_EQ(sums1[k], sums2[k]);
  EXPECT_EQ(0, sums1[0] + sums1[1] + sums1[2] + sums1[3]);
  gSimuSchafModul->Ai()->stockCount = 3;
  ASSERT_TRUE(s->SimulateGame(nullptr, 1, 2, 3, 4, 0, sums1, sums2, false));
  EXPECT_EQ(0, gSimuSchafModul->Ai()->stockCount);
  EXPECT_EQ(0, sink.boxes);
  table.Free();
}

}  // namespace
