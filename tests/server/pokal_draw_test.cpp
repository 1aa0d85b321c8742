#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "platform/MACDEFPC.h"
#include "platform/ShellGlobals.h"
#include "platform/MessageSink.h"
#include "server/LigaSchedule.h"
#include "server/PokalDraw.h"
#include "server/SkatServer.h"
#include "skat/base/SkatDisplayPref.h"

namespace {

class PokalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->playMode = kServerPokal;
    pref->withLeistung = 0;
    InitGameServer(nullptr, pref, nullptr, nullptr);
    gPaarwerkDll = nullptr;
  }
  void TearDown() override {
    gServer->Free();
    gServer = nullptr;
    pref->Free();
  }
  std::vector<std::vector<int>> Tables() const {
    std::vector<std::vector<int>> out;
    for (int16_t r = 0; r < PaarungCount(gServer->schedule); ++r) {
      const OnePaarungResult* row = PaarungRow(gServer->schedule, r);
      out.push_back({row->userKey[0], row->userKey[1], row->userKey[2]});
    }
    return out;
  }
  static std::set<int> Keys(const std::vector<std::vector<int>>& tables) {
    std::set<int> keys;
    for (const auto& t : tables) keys.insert(t.begin(), t.end());
    return keys;
  }
  // Plays the round: at every table the seat with the highest key wins and
  // the lowest is third; the score sheet's point totals are the keys times 10.
  // Returns winners, seconds and thirds (with their scores).
  void PlayRound(std::set<int>* winners, std::set<int>* seconds, std::vector<std::pair<int, int>>* thirds) {
    for (int16_t r = 0; r < PaarungCount(gServer->schedule); ++r) {
      OnePaarungResult* row = PaarungRow(gServer->schedule, r);
      int32_t totals[3];
      for (int s = 0; s < 3; ++s) totals[s] = row->userKey[s] * 10;
      int16_t places[3];
      GetGamePoint(totals[0], totals[1], totals[2], places);
      char* sheet = NewHandle(40);
      std::memset(sheet, 0, 40);
      for (int s = 0; s < 3; ++s) {
        row->placePoints[s] = static_cast<uint8_t>(places[s]);
        row->placeLeistung[s] = static_cast<uint8_t>(2 - places[s]);  // the other measure disagrees
        std::memcpy(sheet + 4 + 4 * s, &totals[s], 4);
        const int key = row->userKey[s];
        if (places[s] == 2) winners->insert(key);
        if (places[s] == 1) seconds->insert(key);
        if (places[s] == 0) thirds->push_back({key, totals[s]});
      }
      row->flags |= kPaarFinished;
      gServer->SetRowResult(SkatServerCl::kScheduleRows, r, sheet);
    }
  }
  SkatDisplayPref* pref = nullptr;
};

TEST_F(PokalTest, OnlyAFieldThatHalvesDownToOneFinalTableIsDrawn) {
  struct Case {
    int16_t users;
    bool drawn;
  } cases[] = {{3, true}, {6, true}, {9, false}, {12, true}, {15, false}, {18, false}, {24, true}, {96, true},
               {100, false}};
  for (const Case& c : cases) {
    pref->ligaPlayers = c.users;
    gServer->NewStruct();
    EXPECT_EQ(gServer->schedule != nullptr, c.drawn) << c.users;
    EXPECT_EQ(IsCupFieldSize(c.users, 3), c.drawn) << c.users;
  }
  EXPECT_TRUE(IsCupFieldSize(16, 4));
  EXPECT_FALSE(IsCupFieldSize(12, 4));
}

TEST_F(PokalTest, ACupOfTwelveRunsThroughItsConsolationRoundsToTheFinal) {
  pref->ligaPlayers = 12;
  gServer->NewStruct();
  // Main round: four tables of three, every user once.
  std::vector<std::vector<int>> round = Tables();
  ASSERT_EQ(4u, round.size());
  EXPECT_EQ(4, gServer->countPaarungen);
  EXPECT_EQ(4, gServer->paarungenProTag);
  EXPECT_EQ(12u, Keys(round).size());
  EXPECT_EQ(0, *Keys(round).begin());
  EXPECT_EQ(11, *Keys(round).rbegin());

  std::set<int> winners, seconds;
  std::vector<std::pair<int, int>> thirds;
  PlayRound(&winners, &seconds, &thirds);
  // The match-day change keeps the main round.
  gServer->hoffnungsLauf = 1;
  gServer->hauptRunde = gServer->schedule;
  EXPECT_FALSE(gServer->BeginPokalHoffnung());  // computer users only
  // Consolation: two tables of the four seconds and the two best thirds.
  std::sort(thirds.begin(), thirds.end(), [](auto& a, auto& b) { return a.second > b.second; });
  std::set<int> expected = seconds;
  expected.insert(thirds[0].first);
  expected.insert(thirds[1].first);
  std::vector<std::vector<int>> consolation = Tables();
  ASSERT_EQ(2u, consolation.size());
  EXPECT_EQ(2, gServer->countPaarungen);
  EXPECT_EQ(expected, Keys(consolation));
  for (int16_t r = 0; r < 2; ++r) EXPECT_EQ(0x0E, static_cast<int>(PaarungRow(gServer->schedule, r)->flags));
  // The main round is kept with its results; the winners wait in the pool.
  ASSERT_EQ(4, PaarungCount(gServer->hauptRunde));
  EXPECT_NE(nullptr, gServer->RowResult(SkatServerCl::kHauptRundeRows, 3));
  EXPECT_EQ(nullptr, gServer->RowResult(SkatServerCl::kScheduleRows, 0));
  int16_t poolCount;
  std::memcpy(&poolCount, gServer->pokalPool, 2);
  EXPECT_EQ(6, poolCount);

  std::set<int> consolationWinners, ignored;
  std::vector<std::pair<int, int>> ignoredThirds;
  PlayRound(&consolationWinners, &ignored, &ignoredThirds);
  gServer->BeginPokalRunde();
  // Next main round: six players in two tables, the four winners and the two
  // consolation winners.
  EXPECT_EQ(0, gServer->hoffnungsLauf);
  EXPECT_EQ(6, gServer->countUser);
  EXPECT_EQ(nullptr, gServer->hauptRunde);
  std::set<int> next = winners;
  next.insert(consolationWinners.begin(), consolationWinners.end());
  ASSERT_EQ(2u, Tables().size());
  EXPECT_EQ(next, Keys(Tables()));

  // Second round: consolation of one table (two seconds, the best third),
  // then the final of three.
  winners.clear(), seconds.clear(), thirds.clear();
  PlayRound(&winners, &seconds, &thirds);
  gServer->hauptRunde = gServer->schedule;
  gServer->hoffnungsLauf = 1;
  gServer->BeginPokalHoffnung();
  std::sort(thirds.begin(), thirds.end(), [](auto& a, auto& b) { return a.second > b.second; });
  expected = seconds;
  expected.insert(thirds[0].first);
  ASSERT_EQ(1u, Tables().size());
  EXPECT_EQ(expected, Keys(Tables()));
  consolationWinners.clear();
  PlayRound(&consolationWinners, &ignored, &ignoredThirds);
  gServer->BeginPokalRunde();
  EXPECT_EQ(3, gServer->countUser);
  ASSERT_EQ(1u, Tables().size());
  next = winners;
  next.insert(consolationWinners.begin(), consolationWinners.end());
  EXPECT_EQ(next, Keys(Tables()));
}

TEST_F(PokalTest, TheBestThirdsAreChosenByTheMeasureThePreferenceNames) {
  pref->ligaPlayers = 6;
  pref->withLeistung = 1;
  gServer->NewStruct();
  // Places by performance are the reverse of those by points; performance
  // ratings (bytes 28..) rank the thirds.
  for (int16_t r = 0; r < 2; ++r) {
    OnePaarungResult* row = PaarungRow(gServer->schedule, r);
    char* sheet = NewHandle(40);
    std::memset(sheet, 0, 40);
    for (int s = 0; s < 3; ++s) {
      row->placePoints[s] = static_cast<uint8_t>(s);
      row->placeLeistung[s] = static_cast<uint8_t>(2 - s);
      int32_t rating = 100 * r + s;
      std::memcpy(sheet + 28 + 4 * s, &rating, 4);
    }
    gServer->SetRowResult(SkatServerCl::kScheduleRows, r, sheet);
  }
  const OnePaarungResult main0 = *PaarungRow(gServer->schedule, 0);
  const OnePaarungResult main1 = *PaarungRow(gServer->schedule, 1);
  gServer->BeginPokalHoffnung();
  // Seconds are seat 1 of each table; the best third is seat 2 of table 1
  // (rating 102).
  std::set<int> expected = {int{main0.userKey[1]}, int{main1.userKey[1]}, int{main1.userKey[2]}};
  EXPECT_EQ(expected, Keys(Tables()));
}

TEST_F(PokalTest, TheCupTableShowsTheHumansTablesFirstAndComputerTablesUpToTheLimit) {
  pref->ligaPlayers = 12;
  gServer->NewStruct();
  int16_t key = -1;
  ASSERT_EQ(0, gServer->ClientLogin(0, "Anna", &key, 1, 0, true));
  ASSERT_EQ(0, key);
  char* table = nullptr;
  gServer->ClientGetPokalTab(key, &table, 3);
  ASSERT_NE(nullptr, table);
  ASSERT_EQ(table, gServer->pokalCache);
  OnePokalRundeHead head;
  std::memcpy(&head, table, sizeof head);
  EXPECT_EQ(6, static_cast<int>(head.capacity));  // 2 x the larger of humans (1) and limit (3)
  EXPECT_EQ(3, static_cast<int>(head.count));     // Anna's table, then computer tables up to 3 entries
  EXPECT_EQ(3, static_cast<int>(head.mainCount));
  EXPECT_EQ(4, static_cast<int>(head.countPaarungen));
  EXPECT_EQ(12, static_cast<int>(head.countUser));
  EXPECT_EQ(0, static_cast<int>(head.hoffnungsLauf));
  auto entry = [&table](int i) {
    OnePokalMatch m;
    std::memcpy(&m, table + sizeof(OnePokalRundeHead) + i * sizeof(OnePokalMatch), sizeof m);
    return m;
  };
  OnePokalMatch first = entry(0);
  int annaSeat = -1;
  for (int s = 0; s < 3; ++s)
    if (std::strcmp(first.nickname[s], "Anna") == 0) annaSeat = s;
  ASSERT_GE(annaSeat, 0);
  EXPECT_EQ(0, static_cast<int>(first.isComputer[annaSeat]));
  EXPECT_EQ(1, static_cast<int>(first.isComputer[3]));
  EXPECT_EQ(0, static_cast<int>(first.status));
  EXPECT_EQ(0, static_cast<int>(first.pokalState));
  for (int i = 1; i < 3; ++i)
    for (int s = 0; s < 4; ++s) EXPECT_EQ(1, static_cast<int>(entry(i).isComputer[s]));

  // The round played: finished tables with their totals and places; Anna
  // (the lowest key) is third and stays out of the consolation round.
  std::set<int> winners, seconds;
  std::vector<std::pair<int, int>> thirds;
  PlayRound(&winners, &seconds, &thirds);
  gServer->hoffnungsLauf = 1;
  gServer->hauptRunde = gServer->schedule;
  EXPECT_FALSE(gServer->BeginPokalHoffnung());
  gServer->ClientGetPokalTab(key, &table, 1);
  std::memcpy(&head, table, sizeof head);
  EXPECT_EQ(2, static_cast<int>(head.capacity));
  EXPECT_EQ(2, static_cast<int>(head.count));  // Anna's main-round table, one consolation table
  EXPECT_EQ(1, static_cast<int>(head.mainCount));
  EXPECT_EQ(1, static_cast<int>(head.hoffnungsLauf));
  first = entry(0);
  EXPECT_EQ(1, static_cast<int>(first.status));
  EXPECT_EQ(0, static_cast<int>(first.placePoints[annaSeat]));
  EXPECT_EQ(0, static_cast<int>(first.points[annaSeat]));
  for (int s = 0; s < 3; ++s)
    if (s != annaSeat) {
      EXPECT_GT(static_cast<int>(first.points[s]), 0);
    }
  const OnePokalMatch second = entry(1);
  EXPECT_EQ(1, static_cast<int>(second.pokalState));
  EXPECT_EQ(0, static_cast<int>(second.status));
}

TEST(PokalDraw, AnExhaustedPoolEndsTheDraw) {
  int16_t pool[5] = {-1, -1, 7, -1, -1};
  EXPECT_EQ(7, SkatServerCl::GetNextUser(pool, 5));
  EXPECT_EQ(-1, pool[2]);
  EXPECT_EQ(-1, SkatServerCl::GetNextUser(pool, 5));
  EXPECT_EQ(-1, SkatServerCl::GetNextUser(pool, 0));
  // Every key is drawn once.
  int16_t full[9];
  for (int16_t i = 0; i < 9; ++i) full[i] = i;
  std::set<int> drawn;
  for (int i = 0; i < 9; ++i) drawn.insert(SkatServerCl::GetNextUser(full, 9));
  EXPECT_EQ(9u, drawn.size());
  EXPECT_EQ(-1, SkatServerCl::GetNextUser(full, 9));
}

TEST_F(PokalTest, APoolWithFewerPlayersThanItsCountSeatsOnlyWhomItHolds) {
  // A pool that says six but holds three players (the rest drawn or never
  // filled): one table of those three, and the draw ends.
  gServer->countUser = 6;
  gServer->pokalPool = NewHandle(2 + 12);
  const int16_t keys[7] = {6, -1, 4, -1, 2, -1, 5};
  std::memcpy(gServer->pokalPool, keys, sizeof keys);
  gServer->NewPokalStruct();
  ASSERT_EQ(1u, Tables().size());
  EXPECT_EQ((std::set<int>{2, 4, 5}), Keys(Tables()));
  int16_t poolCount;
  std::memcpy(&poolCount, gServer->pokalPool, 2);
  EXPECT_EQ(0, poolCount);
}

}  // namespace
