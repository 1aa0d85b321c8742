// The club server with the server object itself behind the network object:
// the account database stand-in and scripted clients on the loopback address
// log in (one with a new account), leave, and lose their connection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/MessageSink.h"
#include "server/ClubServer.h"
#include "server/NetServerLinkSkat.h"
#include "server/NetTransport.h"
#include "server/SkatServer.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/server/NetTestKit.h"

namespace {

using namespace nettest;

// The server object of a club whose transport is this one.
class ClubGameServer : public Game4ServerCl {
 public:
  int16_t NetTyp() const override { return 2; }
};

TEST(ClubServerObject, LoginsNewAccountsLogoffsAndLostConnectionsReachTheServerObject) {
  ScopedRecordingSink sink;
  gNetLogHook = [](const char*) {};
  SkatDisplayPref* pref = new SkatDisplayPref();
  pref->InitSkatPref();
  pref->netClientFlag = 0;
  ClubGameServer* server = new ClubGameServer;
  server->Init4Server(nullptr, pref, nullptr, nullptr, nullptr);
  server->serverMode = kServerClub;
  server->maxUsers = 10;
  ServerNetLink<ClubGameServer> link(server);
  if (!gClubPara) InitServerClub();
  InitServerData(gClubPara);
  std::snprintf(gClubPara->databasePassword, sizeof gClubPara->databasePassword, "Club2026pw");
  EnsureNetObj(&link)->InitTCPIPNetObj(&link);
  ASSERT_EQ(NetworkStartServer(0, 10, "Testclub", false, "127.0.0.1"), 0);
  uint16_t port = gNetState.hostPort;

  DatabaseStandIn db;
  db.accounts["Anna"] = {"rose7", 1, false};
  db.accounts["Bernd"] = {"eiche9", 2, false};
  db.accounts["Gast"] = {"gast", 3, false};
  std::vector<std::unique_ptr<ScriptClient>> clients;
  auto step = [&] {
    db.Serve();
    for (auto& c : clients) c->Poll();
  };
  auto await = [&](ScriptClient* c, uint32_t typ) {
    Received r;
    EXPECT_TRUE(PumpUntil([&] { return c->Take(typ, &r); }, step, 10000)) << typ;
    return r.text;
  };
  ASSERT_TRUE(db.Connect(port));
  db.LoginToServer("Club2026pw");
  ASSERT_TRUE(PumpUntil([] { return gNetState._our4DClient != 0; }, step, 10000));
  for (int i = 0; i < 3; ++i) {
    clients.push_back(std::make_unique<ScriptClient>());
    ASSERT_TRUE(clients.back()->Connect(port));
  }
  ScriptClient* anna = clients[0].get();
  ScriptClient* bernd = clients[1].get();
  ScriptClient* carl = clients[2].get();
  anna->Login("Anna", "rose7");
  EXPECT_EQ(await(anna, kMsgLoginAnswer), "0 3");
  bernd->Login("Bernd", "eiche9");
  EXPECT_EQ(await(bernd, kMsgLoginAnswer), "1 3");
  carl->Login("Gast", "gast");
  EXPECT_EQ(await(carl, kMsgLoginAnswer), "2 3");
  carl->NewAccount("Carl tanne3");
  EXPECT_EQ(await(carl, kMsgNewUserAnswer), "1");
  carl->Logoff();
  carl->Login("Carl", "tanne3");
  EXPECT_EQ(await(carl, kMsgLoginAnswer), "3 3");
  EXPECT_EQ(server->HumanCount(), 4);
  EXPECT_EQ(server->ActUserCount(), 3);
  // A wrong password leaves no record behind.
  clients.push_back(std::make_unique<ScriptClient>());
  ScriptClient* mallory = clients.back().get();
  ASSERT_TRUE(mallory->Connect(port));
  mallory->Login("Anna", "falsch");
  EXPECT_EQ(await(mallory, kMsgLoginAnswer), "ffffffff 5");
  EXPECT_EQ(server->ActUserCount(), 3);

  // Anna logs off, Bernd's connection dies: neither stays logged in.
  anna->Logoff();
  bernd->Close();
  ASSERT_TRUE(PumpUntil([&] { return server->ActUserCount() == 1; }, step, 10000));
  carl->Close();
  ASSERT_TRUE(PumpUntil([&] { return server->ActUserCount() == 0; }, step, 10000));
  EXPECT_EQ(server->HumanCount(), 4);  // the registered users stay

  db.Close();
  for (auto& c : clients) c->Close();
  NetworkShutdown(1000);
  gNetTCPIPObj->InitTCPIPNetObj(nullptr);
  gNetLogHook = nullptr;
  server->Free();
  pref->Free();
}

}  // namespace
