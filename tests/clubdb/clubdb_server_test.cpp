// clubdb's peer against the club server object on the loopback address: it
// logs in with the database password, the club's logins are accepted or
// refused by its accounts, a guest's login opens a new account, and a peer
// with a wrong database password is turned away.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/MessageSink.h"
#include "server/ClubServer.h"
#include "server/NetServerLinkSkat.h"
#include "server/NetTransport.h"
#include "server/SkatServer.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/clubdb/ClubDbFixture.h"
#include "tests/server/ClubServerRig.h"
#include "tests/server/NetTestKit.h"
#include "tools/clubdb/ClubDbPeer.h"

namespace {

using namespace nettest;

TEST(ClubDbAtTheClubServer, AnswersLoginsAndOpensAnAccountFromAGuestLogin) {
  ScopedRecordingSink sink;
  const std::string dir = clubdbtest::FreshFolder("server");
  clubdb::ClubDb db;
  std::string error;
  ASSERT_TRUE(db.Open(dir + "/club.db", clubdb::LeastCost(), &error)) << error;
  ASSERT_TRUE(db.Add("Anna", "rose7", false, &error));
  ASSERT_TRUE(db.Add("Bernd", "eiche9", false, &error));
  ASSERT_TRUE(db.Add("Gast", "gast", true, &error));
  ASSERT_TRUE(db.Add("Lotte", "linde4", false, &error));
  ASSERT_TRUE(db.SetLocked("Lotte", true, &error));

  ClubServerRig rig;
  ASSERT_TRUE(rig.Start("Club2026pw", 20));
  ClubGameServer* server = rig.server;
  const uint16_t port = rig.port;

  // A database with a wrong password is turned away.
  clubdb::ClubDbPeer impostor(&db);
  ASSERT_TRUE(impostor.Connect("127.0.0.1", port, 2000));
  impostor.Login("Falsch123");
  EXPECT_TRUE(PumpUntil([&] { return !impostor.Serve(0); }, nullptr, 10000));
  EXPECT_EQ(gNetState._our4DClient, 0u);

  clubdb::ClubDbPeer peer(&db);
  std::vector<std::string> lines;
  peer.log = [&](const std::string& l) { lines.push_back(l); };
  std::vector<std::unique_ptr<ScriptClient>> clients;
  auto step = [&] {
    peer.Serve(0);
    for (auto& c : clients) c->Poll();
  };
  auto await = [&](ScriptClient* c, uint32_t typ) { return Await(c, typ, step); };
  auto client = [&] {
    clients.push_back(std::make_unique<ScriptClient>());
    EXPECT_TRUE(clients.back()->Connect(port));
    return clients.back().get();
  };
  ASSERT_TRUE(peer.Connect("127.0.0.1", port, 2000));
  ASSERT_TRUE(peer.Login("Club2026pw"));
  ASSERT_TRUE(PumpUntil([] { return gNetState._our4DClient != 0; }, step, 10000));

  // Accepted logins get the next user keys; refusals carry the codes of the
  // texts 822 (locked), 823 (wrong password) and 824 (unknown).
  ScriptClient* anna = client();
  anna->Login("Anna", "rose7");
  EXPECT_EQ(await(anna, kMsgLoginAnswer), "0 3");
  struct Refused {
    const char* nick;
    const char* password;
    const char* answer;
  } refused[] = {
      {"Anna", "rose8", "ffffffff 5"},
      {"Niemand", "rose7", "ffffffff 6"},
      {"Lotte", "linde4", "ffffffff 4"},
  };
  for (const Refused& r : refused) {
    ScriptClient* c = client();
    c->Login(r.nick, r.password);
    EXPECT_EQ(await(c, kMsgLoginAnswer), r.answer) << r.nick;
  }
  EXPECT_EQ(server->ActUserCount(), 1);

  // A player's login opens no account; a guest's opens one, once.
  anna->NewAccount("Dora buche2");
  EXPECT_EQ(await(anna, kMsgNewUserAnswer), "2");
  ScriptClient* guest = client();
  guest->Login("Gast", "gast");
  EXPECT_EQ(await(guest, kMsgLoginAnswer), "1 3");
  guest->NewAccount("Anna x1");  // taken
  EXPECT_EQ(await(guest, kMsgNewUserAnswer), "2");
  guest->NewAccount("Carl tanne3");
  EXPECT_EQ(await(guest, kMsgNewUserAnswer), "1");
  guest->NewAccount("Dora buche2");
  EXPECT_EQ(await(guest, kMsgNewUserAnswer), "2");
  guest->Logoff();
  guest->Login("Carl", "tanne3");
  EXPECT_EQ(await(guest, kMsgLoginAnswer), "2 3");
  EXPECT_EQ(peer.accountsOpened, 1);
  clubdb::Account carl;
  ASSERT_TRUE(db.Find("Carl", &carl));
  EXPECT_FALSE(carl.guest);
  for (const std::string& l : lines) {
    EXPECT_EQ(l.find("rose"), std::string::npos) << l;
    EXPECT_EQ(l.find("tanne3"), std::string::npos) << l;
  }

  peer.Logoff();
  ASSERT_TRUE(PumpUntil([] { return gNetState._our4DClient == 0; }, step, 10000));
  peer.Close();
  for (auto& c : clients) c->Close();
  db.Close();
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The login of "Jäger" as a club server that carries the Windows-1252 byte
// sends it: clubdb finds the account and answers for that connection.
TEST(ClubDbAtTheClubServer, ANicknameWithAnUmlautIsFoundWhenTheServerCarriesItsByte) {
  const std::string dir = clubdbtest::FreshFolder("umlaut");
  clubdb::ClubDb db;
  std::string error;
  ASSERT_TRUE(db.Open(dir + "/club.db", clubdb::LeastCost(), &error)) << error;
  ASSERT_TRUE(db.Add("J\xC3\xA4ger", "wald5", false, &error)) << error;
  clubdb::Account jaeger;
  ASSERT_TRUE(db.Find("J\xC3\xA4ger", &jaeger));
  ASSERT_TRUE(NetSocketStartup());
  NetSocket listener = NetListen("127.0.0.1", 0, 4);
  ASSERT_NE(listener, kNoSocket);
  clubdb::ClubDbPeer peer(&db);
  ASSERT_TRUE(peer.Connect("127.0.0.1", NetLocalPort(listener), 2000));
  NetSocket server = kNoSocket;
  for (int i = 0; i < 200 && server == kNoSocket; ++i) {
    server = NetAccept(listener);
    if (server == kNoSocket) peer.Serve(10);
  }
  ASSERT_NE(server, kNoSocket);
  // Type 2500 on connection 2a: the nickname's "ä" as the byte E4.
  const std::string login = std::string("\0\0\x09\xc4", 4) + "2a J\xE4ger wald5" + std::string(1, '\0');
  ASSERT_TRUE(NetSendAll(server, login.data(), login.size(), 2000));
  MessageStreamReader reader;
  std::vector<std::string> answers;
  for (int i = 0; i < 500 && answers.empty(); ++i) {
    peer.Serve(10);
    char buffer[1024];
    int32_t n = NetRecv(server, buffer, sizeof buffer);
    if (n > 0)
      reader.Feed(buffer, size_t(n), [&](const MessagePacket_t& m, int32_t) {
        if (GetMsgTyp(m) == kMsg4DGlobalAnswer) answers.push_back(m.text);
      });
  }
  ASSERT_EQ(answers.size(), 1u);
  char want[64];
  std::snprintf(want, sizeof want, "7d5 2a %x Y-0", static_cast<unsigned>(jaeger.id));
  EXPECT_EQ(answers[0], want);
  peer.Close();
  NetClose(server);
  NetClose(listener);
  NetSocketCleanup();
  db.Close();
  std::filesystem::remove_all(dir);
}

}  // namespace
