/*
 * Starts and stops the club server and connects a client to one, on top of the network layer.
 * ClubStartServer takes its settings from gClubPara, opens the port and then switches gServer to
 * club mode; ClubNetworkShutdown undoes this in an order that lets remote users be told first.
 * Both sides share gNetTCPIPObj, which EnsureNetObj must prepare before use, and pass result codes
 * to OpenPlay_Stop, where 0 means success.
 */
#include "server/ClubServer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/MACDEFPC.h"
#include "server/NetObj.h"
#include "server/NetTransport.h"
#include "server/SkatServer.h"

bool gClubServerOn = false;
NetServerLink* gClubServerLink = nullptr;

bool IsClubServerOn() { return gClubServerOn; }

// Returns true for 0 and otherwise reports the code through Mac_Stop and returns false. Codes
// without a case of their own are passed on as decimal text.
bool OpenPlay_Stop(int32_t code) {
  if (code == 0) return true;
  switch (code) {
    case kNetErrNoAnswer:
      Mac_Stop(1400, 214, "");
      break;
    case kNetErrTooManyUsers:
      Mac_Stop(1400, 216, "");
      break;
    case kNetErrNoAddress:
      Mac_Stop(1400, 218, "");
      break;
    case kNetErrNoSockets:
      Mac_Stop(1400, 212, "");
      break;
    default: {
      char number[16];
      std::snprintf(number, sizeof number, "%d", static_cast<int>(code));
      Mac_Stop(1400, 213, number);
      break;
    }
  }
  return false;
}

// Does nothing if the server already runs. Settings made by ParseClubSwitches are kept, because
// defaults are created only when gClubPara is null.
void ClubStartServer(NetServerLink* link) {
  if (gClubServerOn) return;
  if (!gClubPara && !InitServerClub()) return;
  if (NetworkStartup() != 0) {
    Mac_Stop(1400, 211, "");
    return;
  }
  EnsureNetObj(link);
  if (link) gNetTCPIPObj->InitTCPIPNetObj(link);
  int32_t port = gClubPara->gamePort;
  int16_t limit = static_cast<int16_t>(gClubPara->tables[0].playerLimit);
  char name[32];
  std::snprintf(name, sizeof name, "%.31s", gClubPara->serverName);
  // The range is tested before the cast to 16 bits, which would otherwise turn 73357 into 7821 and
  // open a port nobody asked for.
  int32_t result = (port <= 0 || port > 65535)
                       ? kNetErrNoConfig
                       : NetworkStartServer(static_cast<uint16_t>(port), limit, name, false,
                                            gClubBindAddress[0] ? gClubBindAddress : nullptr);
  if (OpenPlay_Stop(result)) {
    gClubServerOn = true;
    // gServer may be null, in which case the network server runs without these hooks.
    if (gServer) {
      gServer->serverMode = kServerClub;
      gServer->clubTableLog = [](const char* line) { NetLog("%s", line); };
      gServer->netObj = gNetTCPIPObj;  // logins take the club's path while it runs
    }
    NetLog("club server \"%s\" listens on port %u for %d players", name, gNetState.hostPort,
           static_cast<int>(limit));
    // Idle players, unfinished messages and the seat of a player who lost
    // its connection wait the club's answer time-out.
    if (gClubPara->answerTimeout > 0 && gClubPara->answerTimeout <= 3600)
      gNetState.guard.idleTimeoutMs = gNetState.guard.messageTimeoutMs = gNetState.guard.lostSeatMs =
          gClubPara->answerTimeout * 1000;
    if (gClubPara->databasePassword[0] == 0)
      NetLog("no database password is set: the account database cannot log in");
    ClubServerWindow();
  } else {
    gClubServerOn = false;
    if (gServer) gServer->serverMode = 0;
  }
}

// A failing shutdown code is reported by OpenPlay_Stop; its return value is not needed.
void ClubStopServer() { OpenPlay_Stop(ClubNetworkShutdown()); }

int32_t ClubNetworkShutdown() {
  // Every remote user hears that the server quits before the connections close.
  if (gClubServerOn && gServer && gServer->serverMode == kServerClub) gServer->StopServer();
  // Cleared only after StopServer, whose condition above reads both this flag and serverMode.
  gClubServerOn = false;
  if (gServer) {
    gServer->serverMode = 0;
    gServer->netObj = nullptr;
  }
  return NetworkShutdown();
}

void ClubPreference() {}
void ClubServerWindow() {}


// Each step runs only if the one before gave 0, and the first failing code is both reported and
// returned. The request must not be null.
int32_t ClubConnect(NetServerLink* link, ClubConnectRequest* request) {
  int32_t result = NetworkStartup();
  if (result == 0) {
    EnsureNetObj(link);
    if (link) gNetTCPIPObj->InitTCPIPNetObj(link);
    result = NetworkStartClient(request->host, request->port, 0);
  }
  if (result == 0) {
    // Set before the login is sent, so gServer already has the network object by then.
    if (gServer) gServer->netObj = gNetTCPIPObj;
    NetLog("connected to the club server %s port %s as %s", request->host, request->port, request->nickname);
    result = gNetTCPIPObj->SendClientLogin(nullptr, nullptr, request->nickname, request->password);
  }
  // The password is cleared on success and failure alike, so a new attempt needs it filled in
  // again. It must stay after SendClientLogin, which reads it.
  volatile char* pw = request->password;
  for (size_t i = 0; i < sizeof request->password; ++i) pw[i] = 0;
  OpenPlay_Stop(result);
  return result;
}
