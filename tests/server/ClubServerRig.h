// The club server object behind the network object on a free loopback port,
// with a database password, for the tests of its peers; torn down with the
// network when the rig goes.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "server/ClubServer.h"
#include "server/NetServerLinkSkat.h"
#include "server/NetTransport.h"
#include "server/SkatServer.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/server/NetTestKit.h"

namespace nettest {

// The server object of a club whose transport is this one.
class ClubGameServer : public Game4ServerCl {
 public:
  int16_t NetTyp() const override { return 2; }
};

class ClubServerRig {
 public:
  ClubServerRig() : pref(NewPref()), server(NewServer(pref)), link(server) {}
  ~ClubServerRig() {
    NetworkShutdown(1000);
    if (gNetTCPIPObj) gNetTCPIPObj->InitTCPIPNetObj(nullptr);
    gNetLogHook = nullptr;
    server->Free();
    pref->Free();
  }
  ClubServerRig(const ClubServerRig&) = delete;
  ClubServerRig& operator=(const ClubServerRig&) = delete;

  // Listens for `maxPlayers` connections; false when it cannot.
  bool Start(const char* databasePassword, int16_t maxPlayers) {
    gNetLogHook = [](const char*) {};
    if (!gClubPara) InitServerClub();
    InitServerData(gClubPara);
    std::snprintf(gClubPara->databasePassword, sizeof gClubPara->databasePassword, "%s", databasePassword);
    EnsureNetObj(&link)->InitTCPIPNetObj(&link);
    if (NetworkStartServer(0, maxPlayers, "Testclub", false, "127.0.0.1") != 0) return false;
    port = gNetState.hostPort;
    return true;
  }

  SkatDisplayPref* pref;
  ClubGameServer* server;
  ServerNetLink<ClubGameServer> link;
  uint16_t port = 0;

 private:
  static SkatDisplayPref* NewPref() {
    SkatDisplayPref* p = new SkatDisplayPref();
    p->InitSkatPref();
    p->netClientFlag = 0;
    return p;
  }
  static ClubGameServer* NewServer(SkatDisplayPref* p) {
    ClubGameServer* s = new ClubGameServer;
    s->Init4Server(nullptr, p, nullptr, nullptr, nullptr);
    s->serverMode = kServerClub;
    s->maxUsers = 10;
    return s;
  }
};

// The text of the next message of a type at a client, while `step` runs.
inline std::string Await(TestPeer* peer, uint32_t typ, const std::function<void()>& step) {
  Received r;
  EXPECT_TRUE(PumpUntil([&] { return peer->Take(typ, &r); }, step, 10000)) << typ;
  return r.text;
}

}  // namespace nettest
