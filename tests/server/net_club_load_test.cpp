// The club server object under load and abuse on the loopback address (the
// run of ClubLoadKit.h; the same run goes against Kartolan.exe /clubserver
// under Wine in the end-to-end tests), and what the server keeps afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/MessageSink.h"
#include "platform/ProgramState.h"
#include "server/ClubServer.h"
#include "server/NetServerLinkSkat.h"
#include "server/NetTransport.h"
#include "server/SkatServer.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/server/ClubLoadKit.h"

namespace {

using namespace nettest;

TEST(ClubLoad, HeldConnectionsAbandonedTablesClaimsDropsDoubleLoginsAndQuitsLeaveTheClubPlaying) {
  ScopedRecordingSink sink;
  gNetLogHook = [](const char*) {};
  SetRandomSeed(20261218);
  SkatDisplayPref* pref = new SkatDisplayPref();
  pref->InitSkatPref();
  pref->keepStatistics = 0;
  pref->netClientFlag = 0;
  pref->serverMode = 0;
  pref->withRamsch = 1;  // the tables' players pass: every deal is played as a Ramsch
  pref->playMode = kServerClub;
  Game4ServerCl* server = new Game4ServerCl;
  server->Init4Server(nullptr, pref, nullptr, nullptr, nullptr);
  server->NewStruct();
  ServerNetLink<Game4ServerCl> link(server);
  if (!gClubPara) InitServerClub();
  InitServerData(gClubPara);
  std::snprintf(gClubPara->databasePassword, sizeof gClubPara->databasePassword, "Club2026pw");
  EnsureNetObj(&link)->InitTCPIPNetObj(&link);
  const NetGuardLimits keep = gNetState.guard;
  gNetState.guard.loginTimeoutMs = 3000;  // the held connections go sooner than the club's 10 s
  gNetState.guard.lostSeatMs = 1500;      // and a lost seat sooner than the club's 15 s
  const uint64_t evictedBefore = gNetStats.evicted.load(), timedOutBefore = gNetStats.timedOut.load();
  ASSERT_EQ(NetworkStartServer(0, 10, "Testclub", false, "127.0.0.1"), 0);
  server->netObj = gNetTCPIPObj;
  gClientModus = 1;  // the tables' modules play as a server's clients
  gOpenGame = 1;     // and their tables are open (they hear quits)

  std::vector<std::string> lines;
  ClubLoad load(gNetState.hostPort, "Club2026pw", pref,
                [&] {
                  NetworkHandleMessage();
                  server->DoIdleAction();
                },
                [&](const std::string& line) { lines.push_back(line); });
  load.Run(500, 10000, 10000);
  for (const std::string& f : load.failures) ADD_FAILURE() << f;
  EXPECT_EQ(load.tablesOpened, 503);
  // Nothing of the abandoned tables stays: the last table runs alone, and
  // the schedule's rows are taken again.
  EXPECT_EQ(server->ActPaarungCount(), 1);
  EXPECT_LE(server->schedule != nullptr ? *reinterpret_cast<const int16_t*>(server->schedule) : 0, 3);
  EXPECT_EQ(server->HumanCount(), 3);
  // The connections without a login were pushed out by newer ones, and the
  // rest closed at their login time.
  EXPECT_GT(gNetStats.evicted.load(), evictedBefore);
  EXPECT_GT(gNetStats.timedOut.load(), timedOutBefore);

  // The server stops: every remote user hears that it quits.
  server->StopServer();
  EXPECT_TRUE(load.Pump([&] {
    for (auto& t : load.tables)
      if (t->seat.serverQuits == 0) return false;
    return true;
  }, 10000));
  EXPECT_EQ(server->ActUserCount(), 0);
  // The one box is the second login's table showing its refusal (text 825).
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].text, "Der Nickname ist bereits eingelogged. Mehrmals ist nicht erlaubt.");
  for (const std::string& l : lines) std::printf("club load: %s\n", l.c_str());

  gClientModus = 0;
  gOpenGame = 0;
  load.tables.clear();
  load.db.Close();
  NetworkShutdown(1000);
  gNetState.guard = keep;
  gNetTCPIPObj->InitTCPIPNetObj(nullptr);
  gNetLogHook = nullptr;
  server->netObj = nullptr;
  server->Free();
  pref->Free();
}

}  // namespace
