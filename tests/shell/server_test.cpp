/*
 * Exercises the game server that InitGameServer leaves in gServer, chiefly as a single table of
 * three seats. The fixture builds a server from the loaded preferences; a test then edits
 * gSkatPref and calls NewStruct where the table has to be laid out anew. From there the tests
 * follow logins and their result codes, the local client view, the rule that ends a series, and
 * the game parameters handed out as handles. Server and preferences are globals, so the order of
 * edit, rebuild and check matters.
 */
#include <cstring>

#include "server/SkatServer.h"
#include "tests/shell/ShellFixture.h"

namespace {

class Server : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(LoadPreference());
    InitGameServer(nullptr, gSkatPref, gDopPrefHan, gSchPrefHan);
  }
  void TearDown() override {
    gServer->Free();
    // The global still holds the freed server's address after Free, so it is cleared before the
    // shell fixture tears down.
    gServer = nullptr;
    gServerIsOn = 0;
    ShellTest::TearDown();
  }
};

TEST_F(Server, LearningModeStartsAsSingleTableButBuildsNoSchedule) {
  // SetUp has already built a server, so that one goes first; the new one is then created with
  // play mode 4 in place.
  gServer->Free();
  gSkatPref->playMode = 4;
  InitGameServer(nullptr, gSkatPref, gDopPrefHan, gSchPrefHan);
  EXPECT_EQ(gServer->serverMode, 1);
  gServer->NewStruct();
  EXPECT_EQ(gServer->maxUsers, 1);
  EXPECT_EQ(gServer->schedule, nullptr);
  // The same server object is laid out again: NewStruct picks up the new play mode, going from one
  // user without a schedule to three users with one match day.
  gSkatPref->playMode = 1;
  gServer->NewStruct();
  EXPECT_EQ(gServer->maxUsers, 3);
  ASSERT_NE(gServer->schedule, nullptr);
  EXPECT_EQ(gServer->countSpieltage, 1);
}

TEST_F(Server, LoginsOfTheSingleTable) {
  gSkatPref->serverMode = 1;  // GameServerOn
  gServer->NewStruct();
  // Starts at -1 so that the 0 expected below must have been written by the login.
  int16_t key = -1;
  const char* longName = "Abcdefghijklmnopqrstuvwxyz0123";
  EXPECT_EQ(gServer->ClientLogin(0, longName, &key, 1, 0, false), 0);
  EXPECT_EQ(key, 0);
  // The name has 30 characters; the server keeps the first 27.
  EXPECT_EQ(std::strlen(gServer->User(0)->nickname), 27u);
  // The same name a second time is refused with 6. Once play has begun even a new name gets 4, and
  // with server mode off the answer is 3.
  EXPECT_EQ(gServer->ClientLogin(0, longName, &key, 1, 0, false), 6);
  gServer->SetPlayBegin(true);
  EXPECT_EQ(gServer->ClientLogin(0, "Neu", &key, 1, 0, false), 4);
  EXPECT_EQ(gServer->TotalCount(), 3);
  // Only one login succeeded, yet three users are counted: seats 1 and 2 carry the names and
  // styles of the preferences.
  EXPECT_STREQ(gServer->User(1)->nickname, gSkatPref->playerName[1]);
  EXPECT_EQ(gServer->User(2)->style, gSkatPref->seatStyle[2]);
  gSkatPref->serverMode = 0;
  gServer->ResetForOpenGame();
  // Cleared so that the refusal below cannot be the 4 of a game already begun.
  gServer->playBegun = 0;
  EXPECT_EQ(gServer->ClientLogin(0, "Neu", &key, 1, 0, false), 3);
}

TEST_F(Server, ClientViewLogsInOnlyInServerModeAndResetUserEmptiesTheTable) {
  TObject view;
  EXPECT_TRUE(gServer->SetClientView(&view, false));
  EXPECT_EQ(gServer->localUserKey, -1);
  EXPECT_EQ(gServer->HumanCount(), 0);
  // The view is detached before the mode changes, so that attaching it again below is a fresh
  // start in server mode.
  gServer->SetClientView(nullptr, false);
  gSkatPref->serverMode = 1;
  gServer->NewStruct();
  gServer->SetClientView(&view, false);
  EXPECT_EQ(gServer->localUserKey, 0);
  EXPECT_EQ(gServer->HumanCount(), 1);
  gServer->SetClientView(nullptr, false);
  EXPECT_EQ(gServer->localUserKey, -1);
  gServer->ResetUser();
  EXPECT_EQ(gServer->HumanCount(), 0);
  EXPECT_EQ(gServer->TotalCount(), 0);
  EXPECT_TRUE(sink.boxes.empty());
}

// A score sheet's header: the game count, then the points, won and lost
// games and performance ratings of the three seats.
struct SheetHead {
  int32_t count;
  int32_t points[3];
  int16_t won[3];
  int16_t lost[3];
  int32_t leistung[3];
};
// The tests pass this struct as raw bytes, so it must have no padding: 4 + 12 + 6 + 6 + 12 = 40,
// with leistung starting at byte 28.
static_assert(sizeof(SheetHead) == 40, "sheet header");

TEST_F(Server, SeriesOfTheSingleTableEndsByTheEndRule) {
  // The rows below lie on both sides of these limits: 49 points play on and 50 end the series, -99
  // plays on and -100 ends it, one game plays on and two or more end it.
  gSkatPref->bierlachsLimit = -100;
  gSkatPref->seriesPoints = 50;
  gSkatPref->seriesGames = 2;
  // With withLeistung set, the ratings are compared in place of the points: 60 points with a
  // rating of 10 play on, while 10 points with a rating of 60 finish. Any seat can end the series,
  // as the row with 50 in the third seat shows.
  struct Case {
    int32_t rule;
    int32_t games;
    int32_t points[3];
    int32_t leistung[3];
    bool withLeistung;
    bool finished;
  } kCases[] = {
      {kSpielEndeNie, 500, {900, -900, 0}, {0, 0, 0}, false, false},
      {kSpielEndeSpiele, 0, {0, 0, 0}, {0, 0, 0}, false, false},
      {kSpielEndeSpiele, 1, {24, 0, 0}, {0, 0, 0}, false, false},
      {kSpielEndeSpiele, 2, {24, -48, 0}, {0, 0, 0}, false, true},
      {kSpielEndeSpiele, 3, {24, -48, 0}, {0, 0, 0}, false, true},
      {kSpielEndePunkte, 3, {49, -48, 0}, {0, 0, 0}, false, false},
      {kSpielEndePunkte, 3, {10, -48, 50}, {0, 0, 0}, false, true},
      {kSpielEndePunkte, 3, {10, 0, 0}, {0, 60, 0}, true, true},
      {kSpielEndePunkte, 3, {60, 0, 0}, {0, 10, 0}, true, false},
      {kSpielEndeBierlachs, 4, {-99, 0, 10}, {0, 0, 0}, false, false},
      {kSpielEndeBierlachs, 4, {0, -100, 10}, {0, 0, 0}, false, true},
      {kSpielEndeBierlachs, 4, {-200, 0, 0}, {-50, 0, 0}, true, false},
      {0, 500, {900, -900, 0}, {0, 0, 0}, false, false},
  };
  for (const Case& c : kCases) {
    gSkatPref->seriesEndRule = c.rule;
    gSkatPref->withLeistung = c.withLeistung;
    SheetHead sheet{};
    sheet.count = c.games;
    for (int s = 0; s < 3; ++s) {
      sheet.points[s] = c.points[s];
      sheet.leistung[s] = c.leistung[s];
    }
    EXPECT_EQ(gServer->Is3PersSpielFinish(reinterpret_cast<const char*>(&sheet)), c.finished)
        << "rule " << c.rule << " games " << c.games << " first points " << c.points[0];
  }
  // Only the single table ends this way; a league or cup has its own end.
  gSkatPref->seriesEndRule = kSpielEndeSpiele;
  // Ten games are well past the limit of two, so the server mode alone decides the two results
  // below.
  SheetHead over{};
  over.count = 10;
  gServer->serverMode = kServerLiga;
  EXPECT_FALSE(gServer->Is3PersSpielFinish(reinterpret_cast<const char*>(&over)));
  gServer->serverMode = kServerTable;
  EXPECT_TRUE(gServer->Is3PersSpielFinish(reinterpret_cast<const char*>(&over)));
  EXPECT_FALSE(gServer->Is3PersSpielFinish(nullptr));
}

TEST_F(Server, GameParametersAreCachedPerMatchDayAndHandedOutAsACopy) {
  gSkatPref->withRamsch = 1;
  gSkatPref->wrongCardLoses = 1;
  gSkatPref->bockGames = 3;
  gServer->NewStruct();
  char* first = gServer->ToServerGetPreference();
  ASSERT_NE(first, nullptr);
  OneSpielparameter p;
  // Copied into a local struct so that the values can still be compared after the handle is
  // disposed.
  std::memcpy(&p, first, sizeof p);
  EXPECT_EQ(p.serverMode, gServer->serverMode);
  EXPECT_EQ(p.ramsch, 1);
  EXPECT_EQ(p.wrongCardLoses, 1);
  EXPECT_EQ(p.bockGames, 3);
  EXPECT_EQ(p.aktSpieltag, 1);
  EXPECT_NE(first, gServer->paramCache);  // the caller owns its copy
  DisposeHandle(first);
  // The same match day keeps the cache; another one rebuilds it.
  gSkatPref->withRamsch = 0;
  // The preference now says 0, but aktSpieltag is still 1, so the copy is expected to repeat the
  // old 1.
  char* same = gServer->ToServerGetPreference();
  std::memcpy(&p, same, sizeof p);
  EXPECT_EQ(p.ramsch, 1);
  DisposeHandle(same);
  gServer->aktSpieltag = 2;
  char* next = gServer->ToServerGetPreference();
  std::memcpy(&p, next, sizeof p);
  EXPECT_EQ(p.ramsch, 0);
  EXPECT_EQ(p.aktSpieltag, 2);
  DisposeHandle(next);
}

}  // namespace
