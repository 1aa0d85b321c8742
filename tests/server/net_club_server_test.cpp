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
#include "tests/server/ClubServerRig.h"
#include "tests/server/NetTestKit.h"

namespace {

using namespace nettest;

TEST(ClubServerObject, LoginsNewAccountsLogoffsAndLostConnectionsReachTheServerObject) {
  ScopedRecordingSink sink;
  ClubServerRig rig;
  ASSERT_TRUE(rig.Start("Club2026pw", 10));
  ClubGameServer* server = rig.server;
  uint16_t port = rig.port;

  DatabaseStandIn db;
  db.accounts["Anna"] = {"rose7", 1, false};
  db.accounts["Bernd"] = {"eiche9", 2, false};
  db.accounts["Gast"] = {"gast", 3, false};
  std::vector<std::unique_ptr<ScriptClient>> clients;
  auto step = [&] {
    db.Serve();
    for (auto& c : clients) c->Poll();
  };
  auto await = [&](ScriptClient* c, uint32_t typ) { return Await(c, typ, step); };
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
}

}  // namespace
