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
    gServer = nullptr;
    gServerIsOn = 0;
    ShellTest::TearDown();
  }
};

TEST_F(Server, LearningModeStartsAsSingleTableButBuildsNoSchedule) {
  gServer->Free();
  gSkatPref->playMode = 4;
  InitGameServer(nullptr, gSkatPref, gDopPrefHan, gSchPrefHan);
  EXPECT_EQ(gServer->serverMode, 1);
  gServer->NewStruct();
  EXPECT_EQ(gServer->maxUsers, 1);
  EXPECT_EQ(gServer->schedule, nullptr);
  gSkatPref->playMode = 1;
  gServer->NewStruct();
  EXPECT_EQ(gServer->maxUsers, 3);
  ASSERT_NE(gServer->schedule, nullptr);
  EXPECT_EQ(gServer->countSpieltage, 1);
}

TEST_F(Server, LoginsOfTheSingleTable) {
  gSkatPref->serverMode = 1;  // GameServerOn
  gServer->NewStruct();
  int16_t key = -1;
  const char* longName = "Abcdefghijklmnopqrstuvwxyz0123";
  EXPECT_EQ(gServer->ClientLogin(0, longName, &key, 1, 0, false), 0);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(std::strlen(gServer->User(0)->nickname), 27u);
  EXPECT_EQ(gServer->ClientLogin(0, longName, &key, 1, 0, false), 6);
  gServer->SetPlayBegin(true);
  EXPECT_EQ(gServer->ClientLogin(0, "Neu", &key, 1, 0, false), 4);
  EXPECT_EQ(gServer->TotalCount(), 3);
  EXPECT_STREQ(gServer->User(1)->nickname, gSkatPref->playerName[1]);
  EXPECT_EQ(gServer->User(2)->style, gSkatPref->seatStyle[2]);
  gSkatPref->serverMode = 0;
  gServer->ResetForOpenGame();
  gServer->playBegun = 0;
  EXPECT_EQ(gServer->ClientLogin(0, "Neu", &key, 1, 0, false), 3);
}

TEST_F(Server, ClientViewLogsInOnlyInServerModeAndResetUserEmptiesTheTable) {
  TObject view;
  EXPECT_TRUE(gServer->SetClientView(&view, false));
  EXPECT_EQ(gServer->localUserKey, -1);
  EXPECT_EQ(gServer->HumanCount(), 0);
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

}  // namespace
