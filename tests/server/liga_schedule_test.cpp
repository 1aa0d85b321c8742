/*
 * Checks how a league's pairings are generated, read from a library table, counted and scored.
 * Schedules from the generator, the server and the table files are all reduced to the same plain
 * rows, which one helper then tests against the combinatorial rules. The first tests call free
 * functions directly. The fixture's tests mostly go through the global server: they set the player
 * count in the shared preferences, optionally install a pairing library, and then have the server
 * rebuild its league. That order matters, because the rebuild is what reads both.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/MACDEFPC.h"
#include "platform/headless/HeadlessUI.h"
#include "platform/ShellGlobals.h"
#include "server/LigaSchedule.h"
#include "server/SkatServer.h"
#include "skat/base/SkatDisplayPref.h"

namespace {

// Multiplies and divides step by step. Each division is exact, because after step i the value is
// itself a binomial coefficient. Choose(7, 3) runs through 5, 15 and 35.
int64_t Choose(int n, int k) {
  int64_t r = 1;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return k > n ? 0 : r;
}

// One pairing, whatever its source. In groups of three the fourth user is -1, and day 0 holds the
// groups left over when the days are full.
struct Row {
  int day;
  std::array<int, 4> users;
};

// Every group of p of n users exactly once; match days 1 .. C(n, p) / (n / p)
// each n / p disjoint groups; the rest (fewer than a day) on day 0.
void ExpectLeagueSchedule(const std::vector<Row>& rows, int n, int p) {
  // Needs n >= p, otherwise perDay is 0 and the division below fails. For n = 7, p = 3 there are
  // 35 groups, 2 per day and 17 days, which leaves one group for day 0. A failing ASSERT ends this
  // helper but not the test that called it.
  SCOPED_TRACE("n = " + std::to_string(n) + ", p = " + std::to_string(p));
  const int64_t groups = Choose(n, p);
  const int perDay = n / p;
  const int64_t days = groups / perDay;
  ASSERT_EQ(groups, static_cast<int64_t>(rows.size()));
  std::set<std::vector<int>> seen;
  std::vector<std::set<int>> busy(static_cast<size_t>(days) + 1);
  std::vector<int> perDayCount(static_cast<size_t>(days) + 1, 0);
  int lastDay = 0;
  for (const Row& r : rows) {
    // Both bounds must hold before the day is used as an index into busy and perDayCount.
    ASSERT_GE(r.day, 0);
    ASSERT_LE(r.day, days);
    EXPECT_GE(r.day, lastDay) << "rows in the order of their match days";
    lastDay = r.day;
    std::vector<int> g(r.users.begin(), r.users.begin() + p);
    for (int u : g) {
      ASSERT_GE(u, 0);
      ASSERT_LT(u, n);
    }
    // The set shows a user listed twice by its smaller size. It also sorts the users, so 0 2 1 and
    // 0 1 2 count as the same group in seen.
    std::set<int> distinct(g.begin(), g.end());
    ASSERT_EQ(static_cast<size_t>(p), distinct.size());
    EXPECT_TRUE(seen.insert(std::vector<int>(distinct.begin(), distinct.end())).second) << "a group twice";
    if (p == 3) {
      EXPECT_EQ(-1, r.users[3]);
    }
    ++perDayCount[static_cast<size_t>(r.day)];
    // Leftover groups may share users, so day 0 is counted but not tested for disjoint groups.
    if (r.day == 0) continue;
    for (int u : g) EXPECT_TRUE(busy[static_cast<size_t>(r.day)].insert(u).second) << "user twice on day " << r.day;
  }
  EXPECT_EQ(groups % perDay, perDayCount[0]);
  for (int64_t d = 1; d <= days; ++d) EXPECT_EQ(perDay, perDayCount[static_cast<size_t>(d)]) << "day " << d;
  // When p divides n, everyone plays on each match day. Otherwise somebody sits out: with 7 users
  // and two groups of three, one user is free.
  if (n % p == 0) {
    for (int64_t d = 1; d <= days; ++d) EXPECT_EQ(static_cast<size_t>(n), busy[static_cast<size_t>(d)].size());
  }
}

// The index is 16 bits wide, so the row count has to stay within 32767.
std::vector<Row> RowsOf(const char* schedule) {
  std::vector<Row> out;
  for (int16_t i = 0; i < PaarungCount(schedule); ++i) {
    const OnePaarungResult* r = PaarungRow(schedule, i);
    out.push_back({r->spieltag, {r->userKey[0], r->userKey[1], r->userKey[2], r->userKey[3]}});
  }
  return out;
}

// For p = 3 the fourth seat is set to -1 here, so the helper's check of that seat tests nothing in
// the generator; it has meaning for rows read from a schedule.
std::vector<Row> RowsOf(const std::vector<LigaGroup>& groups, int p) {
  std::vector<Row> out;
  for (const LigaGroup& g : groups)
    out.push_back({g.spieltag, {g.users[0], g.users[1], g.users[2], p == 4 ? g.users[3] : -1}});
  return out;
}

// A file that cannot be opened gives an empty vector, which is why callers assert that the result
// is not empty.
std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LigaCounts, MatchDaysAndPairings) {
  struct Case {
    int n, pairings, days;
  };
  // Days are pairings divided by the tables per day, rounded down: 15 users make 455 groups at 5
  // tables, so 91 days, and 50 users make 19600 at 16 tables, so 1225. Two users cannot fill a
  // table and get 0 for both.
  for (Case c : {Case{2, 0, 0}, Case{3, 1, 1}, Case{4, 4, 4}, Case{6, 20, 10}, Case{7, 35, 17}, Case{15, 455, 91},
                 Case{50, 19600, 1225}}) {
    int16_t pairings = -1;
    EXPECT_EQ(c.days, CountLigaRunden(c.n, &pairings)) << c.n;
    EXPECT_EQ(c.pairings, pairings) << c.n;
  }
  int32_t rows = 0;
  // Eight users form 70 groups of four, two of them per day.
  EXPECT_EQ(35, Count4PersLigaRunden(8, &rows));
  EXPECT_EQ(70, rows);
  EXPECT_EQ(0, Count4PersLigaRunden(3, &rows));
}

TEST(LigaPlaces, HighestTotalGetsTwoAndTiesFavourTheHigherSeat) {
  struct Case {
    int32_t t[3];
    int16_t places[3];
  };
  for (Case c : {Case{{10, 10, 10}, {0, 1, 2}}, Case{{30, 20, 10}, {2, 1, 0}}, Case{{30, 10, 20}, {2, 0, 1}},
                 Case{{30, 10, 10}, {2, 0, 1}}, Case{{20, 10, 30}, {1, 0, 2}}, Case{{20, 10, 20}, {1, 0, 2}},
                 Case{{10, 30, 20}, {0, 2, 1}}, Case{{20, 30, 10}, {1, 2, 0}}, Case{{10, 30, 10}, {0, 2, 1}},
                 Case{{10, 20, 30}, {0, 1, 2}}, Case{{-5, -5, -60}, {1, 2, 0}}}) {
    // The -1 is no valid place, so a seat that is not written shows up as a mismatch.
    int16_t places[3] = {-1, -1, -1};
    GetGamePoint(c.t[0], c.t[1], c.t[2], places);
    EXPECT_EQ(c.places[0], places[0]) << c.t[0] << " " << c.t[1] << " " << c.t[2];
    EXPECT_EQ(c.places[1], places[1]) << c.t[0] << " " << c.t[1] << " " << c.t[2];
    EXPECT_EQ(c.places[2], places[2]) << c.t[0] << " " << c.t[1] << " " << c.t[2];
  }
}

TEST(LigaTabelle, OrderedByTablePointsThenSumsTiesKeepTheirOrder) {
  char* tab = NewLigaTabelle(5);
  ASSERT_NE(nullptr, tab);
  // key: table points by points / sum; by performance / sum
  AddToLigaTabelle(tab, 0, 2, 0, 100, 900);
  AddToLigaTabelle(tab, 1, 4, 1, 50, 10);
  AddToLigaTabelle(tab, 2, 2, 0, 100, 900);
  AddToLigaTabelle(tab, 3, 2, 2, 150, 5);
  AddToLigaTabelle(tab, 4, 0, 1, 0, 20);
  AddToLigaTabelle(tab, 9, 9, 9, 9, 9);  // no such user: nothing
  AddToLigaTabelle(tab, 1, 0, 0, 7, 0);  // a second pairing
  SortLigaTabelle(tab, false);
  std::vector<int> keys;
  for (int i = 0; i < 5; ++i) {
    keys.push_back(LigaTabelleRow(tab, i)->userKey);
    EXPECT_EQ(i + 1, static_cast<int>(LigaTabelleRow(tab, i)->rank));
  }
  // User 1 leads with 4 table points. Users 3, 0 and 2 have 2 each: 3 comes first with a sum of
  // 150, while 0 and 2 tie at 100 and stay in the order they were added. The second booking for
  // user 1 adds no table points but raises its games to 2 and its sum to 50 + 7 = 57.
  EXPECT_EQ((std::vector<int>{1, 3, 0, 2, 4}), keys);
  EXPECT_EQ(2, static_cast<int>(LigaTabelleRow(tab, 0)->games));
  EXPECT_EQ(57, static_cast<int>(LigaTabelleRow(tab, 0)->sumPoints));
  // By performance: 3 (2), then 4 and 1 (1 each; 20 before 10), then 2 and 0
  // (equal in both: the order they stood in).
  SortLigaTabelle(tab, true);
  keys.clear();
  for (int i = 0; i < 5; ++i) keys.push_back(LigaTabelleRow(tab, i)->userKey);
  EXPECT_EQ((std::vector<int>{3, 4, 1, 0, 2}), keys);
  DisposeHandle(tab);
}

TEST(LigaVerteilung, GeneratedScheduleMeetsEveryGroupOnceOnDisjointDays) {
  for (int n = 3; n <= 50; ++n) ExpectLeagueSchedule(RowsOf(BuildLigaVerteilung(n, 3), 3), n, 3);
  // Takes each size from 4 to 16, then 19, 22, 25, 28 and 31, so the larger schedules are sampled.
  for (int n = 4; n <= 31; n += (n < 16 ? 1 : 3)) ExpectLeagueSchedule(RowsOf(BuildLigaVerteilung(n, 4), 4), n, 4);
}

// The server and the pairing library are globals, so both are reset around each test. The library
// is cleared after the server is set up, so a test starts without one unless it installs its own.
// The server is freed before the preferences it was given.
class LigaServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->playMode = kServerLiga;
    InitGameServer(nullptr, pref, nullptr, nullptr);
    gPaarwerkDll = nullptr;
  }
  void TearDown() override {
    gPaarwerkDll = nullptr;
    gServer->Free();
    gServer = nullptr;
    pref->Free();
  }
  // Any library has to be installed before this call, since NewStruct builds the schedule.
  void NewLeague(int n) {
    pref->ligaPlayers = static_cast<int16_t>(n);
    gServer->NewStruct();
  }
  // A pairing-data library holding `bytes` as the table of `n` users.
  void Library(int n, const std::vector<unsigned char>& bytes, int offset = 200) {
    // The table is filed under offset + n, so nine users at three-seat tables are looked up as
    // resource 209.
    HINSTANCE lib = headless::NewModule();
    headless::AddResource(lib, headless::Resource::RcData, offset + n, bytes);
    gPaarwerkDll = lib;
  }
  SkatDisplayPref* pref = nullptr;
};

TEST_F(LigaServerTest, SixUsersWithoutTheLibraryGetTheGeneratedSchedule) {
  NewLeague(6);
  EXPECT_EQ(20, gServer->countPaarungen);
  EXPECT_EQ(10, gServer->countSpieltage);
  EXPECT_EQ(2, gServer->paarungenProTag);
  ASSERT_NE(nullptr, gServer->schedule);
  ExpectLeagueSchedule(RowsOf(gServer->schedule), 6, 3);
  ASSERT_EQ(6, LigaTabelleCount(gServer->ligaTab));
  // Before anything is booked all users share rank 1 and stand in key order.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(1, static_cast<int>(LigaTabelleRow(gServer->ligaTab, i)->rank));
    EXPECT_EQ(i, static_cast<int>(LigaTabelleRow(gServer->ligaTab, i)->userKey));
  }
}

TEST_F(LigaServerTest, SevenUsersLeaveOneGroupOnDayZeroFirst) {
  NewLeague(7);
  EXPECT_EQ(35, gServer->countPaarungen);
  EXPECT_EQ(17, gServer->countSpieltage);
  std::vector<Row> rows = RowsOf(gServer->schedule);
  ExpectLeagueSchedule(rows, 7, 3);
  // 17 days of two groups use 34 of the 35, and the one left over comes before day 1.
  EXPECT_EQ(0, rows[0].day);
  EXPECT_EQ(1, rows[1].day);
}

TEST_F(LigaServerTest, TwoUsersHaveNoMatchDays) {
  NewLeague(2);
  EXPECT_EQ(0, gServer->countSpieltage);
  EXPECT_EQ(0, gServer->countPaarungen);
  EXPECT_EQ(0, PaarungCount(gServer->schedule));
}

TEST_F(LigaServerTest, TheLibraryTablesWrittenByTheBuildToolAreTheSchedule) {
  for (int n = 3; n <= 50; ++n) {
    std::vector<unsigned char> bytes =
        ReadBytes(std::string(KARTOLAN_PAARWERK_DIR) + "/paar" + std::to_string(n) + ".bin");
    ASSERT_FALSE(bytes.empty()) << n;
    // A table distinct from the generated one shows where the rows came from:
    // swap the users of the first group's first two seats.
    std::swap(bytes[kPaarHeaderSize + 2], bytes[kPaarHeaderSize + 3]);
    Library(n, bytes);
    NewLeague(n);
    std::vector<Row> rows = RowsOf(gServer->schedule);
    ExpectLeagueSchedule(rows, n, 3);
    // An entry is a two-byte match day followed by one byte per user, so offset 2 is the first
    // seat. Swapping two seats leaves the group itself unchanged, so the schedule check still
    // passes while the seat order proves that the library was used.
    ASSERT_EQ(bytes[kPaarHeaderSize + 2], rows[0].users[0]) << n;
    ASSERT_EQ(bytes[kPaarHeaderSize + 3], rows[0].users[1]) << n;
  }
}

TEST_F(LigaServerTest, TheFourPlayerLibraryTablesFit) {
  // 31 users give 31465 groups of four, the last size whose count fits the 16-bit row index; 32
  // users would give 35960.
  for (int n = 4; n <= 31; ++n) {
    std::vector<unsigned char> bytes =
        ReadBytes(std::string(KARTOLAN_PAARWERK_DIR) + "/par4_" + std::to_string(n) + ".bin");
    ASSERT_FALSE(bytes.empty()) << n;
    int32_t rows32 = 0;
    const int32_t days = Count4PersLigaRunden(n, &rows32);
    // The reader fills a schedule that must already have room for all rows. It is called directly
    // here, without the server or an installed library.
    char* schedule = NewPaarungResult(rows32);
    ASSERT_TRUE(ReadPaarVerteilung(bytes.data(), static_cast<uint32_t>(bytes.size()), n, 4, days, schedule)) << n;
    ExpectLeagueSchedule(RowsOf(schedule), n, 4);
    DisposeHandle(schedule);
  }
}

TEST_F(LigaServerTest, ABadLibraryTableIsLeftUntouchedAndTheScheduleGenerated) {
  const int n = 9;
  const std::vector<unsigned char> good = PaarResourceBytes(BuildLigaVerteilung(n, 3), n, 3);
  NewLeague(n);
  // Taken while no library is installed, as the reference that each rejected table must fall back
  // to.
  const std::vector<Row> generated = RowsOf(gServer->schedule);
  const size_t first = kPaarHeaderSize;
  const size_t second = kPaarHeaderSize + kPaarEntrySize;
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"one entry short", std::vector<unsigned char>(good.begin(), good.end() - kPaarEntrySize)});
  {
    std::vector<unsigned char> b = good;
    b.push_back(0);
    cases.push_back({"one byte too many", b});
  }
  cases.push_back({"only the header", std::vector<unsigned char>(good.begin(), good.begin() + kPaarHeaderSize)});
  {
    std::vector<unsigned char> b = good;
    // Keys run from 0 to n - 1, so n is the smallest one out of range.
    b[first + 3] = n;
    cases.push_back({"a user key of n", b});
  }
  {
    std::vector<unsigned char> b = good;
    b[first + 4] = 0xFF;
    cases.push_back({"a user key of 255", b});
  }
  {
    std::vector<unsigned char> b = good;
    b[first + 3] = b[first + 2];
    cases.push_back({"a user twice in a group", b});
  }
  {
    std::vector<unsigned char> b = good;
    // Copies the three users but not the day. Both rows belong to day 1, so the users also meet
    // twice on that day.
    std::copy(b.begin() + first + 2, b.begin() + first + 5, b.begin() + second + 2);
    cases.push_back({"a group twice", b});
  }
  {
    std::vector<unsigned char> b = good;
    // Nine users have 84 groups at 3 per day, so 28 days, and 0x7F makes the day 127.
    b[first] = 0x7F;
    cases.push_back({"a match day beyond the last", b});
  }
  {
    std::vector<unsigned char> b = good;
    // The second byte is the high one, so 0x80 sets the sign bit of the 16-bit day.
    b[first + 1] = 0x80;
    cases.push_back({"a negative match day", b});
  }
  {
    // Two groups of day 1 exchange one user each: still every group once?
    // No: the users 0 1 2 / 3 4 5 become 0 1 3 / 2 4 5 — both new groups
    // stand elsewhere in the table as well.
    std::vector<unsigned char> b = good;
    // Day 1 still has nine different users and the table its full length, so it is the repeated
    // groups that give this one away.
    std::swap(b[first + 2 + 2], b[second + 2]);
    cases.push_back({"two groups exchanged a user", b});
  }
  {
    // The first two rows of day 1 swap their match days with rows of day 2:
    // a user meets twice on one day.
    std::vector<unsigned char> b = good;
    // With three rows per day and none on day 0, the fourth row is the first of day 2. Exchanging
    // the two days keeps three rows on each.
    const size_t day2 = kPaarHeaderSize + kPaarEntrySize * 3;
    b[first] = 2;
    b[day2] = 1;
    cases.push_back({"a user twice on a match day", b});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Library(n, c.bytes);
    const std::vector<unsigned char> before = c.bytes;
    NewLeague(n);
    EXPECT_EQ(generated.size(), RowsOf(gServer->schedule).size());
    std::vector<Row> rows = RowsOf(gServer->schedule);
    ExpectLeagueSchedule(rows, n, 3);
    for (size_t i = 0; i < rows.size() && i < generated.size(); ++i) {
      EXPECT_EQ(generated[i].day, rows[i].day);
      EXPECT_EQ(generated[i].users, rows[i].users);
    }
    // The library's bytes are as they were.
    const char* lib = GetResource(kTypePAAR, static_cast<int16_t>(200 + n));
    ASSERT_NE(nullptr, lib);
    ASSERT_EQ(before.size(), GetResourceSize(lib));
    EXPECT_EQ(0, std::memcmp(before.data(), lib, before.size()));
  }
  // The good table is taken.
  std::vector<unsigned char> swapped = good;
  // The first and third seats hold different users, so the check below can tell this table from
  // the generated schedule.
  std::swap(swapped[first + 2], swapped[first + 4]);
  Library(n, swapped);
  NewLeague(n);
  EXPECT_EQ(swapped[first + 2], RowsOf(gServer->schedule)[0].users[0]);
}

TEST_F(LigaServerTest, AFifteenUserLeagueKeepsAResultRecordForEachOfItsRows) {
  NewLeague(15);
  ASSERT_EQ(455, gServer->countPaarungen);
  ASSERT_EQ(455, PaarungCount(gServer->schedule));
  EXPECT_EQ(91, gServer->countSpieltage);
  ExpectLeagueSchedule(RowsOf(gServer->schedule), 15, 3);
  // SetRowResult takes over the sheet it is given, so the test does not dispose of it. The count
  // of live handles must be the same after 455 records as before them.
  const int handles = LiveHandleCount();
  for (int16_t r = 0; r < 455; ++r) {
    char* sheet = NewHandle(40 + 22);
    ASSERT_NE(nullptr, sheet) << r;
    std::memset(sheet, 0, 62);
    // The row number inside each 62-byte record shows, when read back, that no record was
    // overwritten or stored under another row.
    std::memcpy(sheet + 4, &r, 2);
    gServer->SetRowResult(SkatServerCl::kScheduleRows, r, sheet);
  }
  EXPECT_EQ(handles, LiveHandleCount());
  for (int16_t r = 0; r < 455; ++r) {
    ASSERT_EQ(62, gServer->RowResultSize(SkatServerCl::kScheduleRows, r));
    int16_t v;
    std::memcpy(&v, gServer->RowResult(SkatServerCl::kScheduleRows, r) + 4, 2);
    EXPECT_EQ(r, v);
  }
  // A new league drops them.
  NewLeague(6);
  EXPECT_EQ(nullptr, gServer->RowResult(SkatServerCl::kScheduleRows, 0));
}

TEST_F(LigaServerTest, TheTableOrderFollowsThePerformancePreference) {
  NewLeague(4);
  // User 2 leads by table points, 2 to 1, and user 3 by performance, 2 to 0, so the preference
  // alone decides who comes first. Sorting again also renumbers the ranks.
  gServer->AddToTabelle(2, 2, 0, 10, 5);
  gServer->AddToTabelle(3, 1, 2, 30, 50);
  pref->withLeistung = 0;
  gServer->SortTabelle();
  EXPECT_EQ(2, static_cast<int>(LigaTabelleRow(gServer->ligaTab, 0)->userKey));
  pref->withLeistung = 1;
  gServer->SortTabelle();
  EXPECT_EQ(3, static_cast<int>(LigaTabelleRow(gServer->ligaTab, 0)->userKey));
  EXPECT_EQ(1, static_cast<int>(LigaTabelleRow(gServer->ligaTab, 0)->rank));
}

}  // namespace
