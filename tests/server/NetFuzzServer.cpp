/*
 * Runs a complete Game4ServerCl against arbitrary input and aborts when a message it sends cannot
 * be parsed. NetFuzzServerOne builds a new server for each input, joins it to the shared network
 * object through a link, then feeds chunks to five connections or runs idle steps, and at the end
 * detaches the link, the client list and the hooks. NetFuzzServerSession writes a scripted game in
 * the same chunk format. The two counters run on across inputs.
 */
#include "tests/server/NetFuzzServer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "server/ClubServer.h"
#include "server/MessagePacket.h"
#include "server/NetObj.h"
#include "server/NetServerLinkSkat.h"
#include "server/NetTransport.h"
#include "server/SkatServer.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"

namespace {

uint64_t gDispatched = 0;
uint64_t gTables = 0;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "server fuzz: %s\n", what);
  std::abort();
}

SkatDisplayPref* Pref() {
  static SkatDisplayPref* pref = [] {
    SkatDisplayPref* p = new SkatDisplayPref();
    p->InitSkatPref();
    p->keepStatistics = 0;
    p->netClientFlag = 0;
    p->serverMode = 0;
    p->playMode = kServerClub;
    return p;
  }();
  return pref;
}

}  // namespace

void NetFuzzServerOne(const uint8_t* data, size_t size) {
  gNetLogHook = [](const char*) {};
  gNetSendOverride = [](uint32_t, const void* bytes, size_t len) -> int32_t {
    MessagePacket_t msg;
    if (MsgFromBytes(bytes, len, &msg) != kMsgOk) Fail("outgoing message");
    MsgFields fields;
    if (ParseMsg(msg, &fields) != kMsgOk) Fail("outgoing form");
    return 0;
  };
  unsigned char noBoxes = gNoDebugMsg;
  gNoDebugMsg = 1;
  Game4ServerCl* server = new Game4ServerCl;
  server->Init4Server(nullptr, Pref(), nullptr, nullptr, nullptr);
  server->NewStruct();
  ServerNetLink<Game4ServerCl> link(server);
  // The link lives on this function's stack, so the network object must let go of it before the
  // return; the InitTCPIPNetObj(nullptr) call near the end does that.
  EnsureNetObj(&link)->InitTCPIPNetObj(&link);
  server->netObj = gNetTCPIPObj;
  if (!gClubPara) InitServerClub();
  std::snprintf(gClubPara->databasePassword, sizeof gClubPara->databasePassword, "clubpass");
  gNetState._maxPlayers = 10;
  static ClientPlayer players[5];
  gNetState._clientList = nullptr;
  for (int i = 4; i >= 0; --i) {
    players[i] = ClientPlayer();
    players[i].playerID = players[i].endpoint = kFuzzServerConn0 + uint32_t(i);
    players[i].address = 0x7F000001u;
    players[i].next = gNetState._clientList;
    gNetState._clientList = &players[i];
  }
  gNetState._our4DClient = kFuzzServerConn0 + 3;
  players[3].database = 1;

  MessageStreamReader readers[5];
  size_t at = 0;
  while (at + 2 <= size) {
    const uint8_t selector = data[at] % 6;
    size_t len = data[at + 1];
    at += 2;
    if (selector == 5) {
      // The length byte is a step count here, not a size: 3 gives 4 steps and 255 gives 8, and at
      // stays just behind the two-byte header.
      for (size_t k = 0; k < len % 8 + 1; ++k) server->DoIdleAction();
      continue;
    }
    if (len > size - at) len = size - at;
    const uint32_t conn = kFuzzServerConn0 + selector;
    readers[selector].Feed(data + at, len, [&](const MessagePacket_t& msg, int32_t) {
      ++gDispatched;
      const int16_t before = server->ActPaarungCount();
      gNetTCPIPObj->DispatchNetMessage(conn, GetMsgTyp(msg), msg.text, uint16_t(std::strlen(msg.text)));
      if (server->ActPaarungCount() > before) ++gTables;
    });
    at += len;
    // A connection the server closed sends nothing more; its end reaches
    // the server object as a lost connection.
    for (int i = 0; i < 5; ++i) {
      if (players[i].closing && !players[i].lost) {
        // Set before the call so that the loss of a connection is reported once, though this loop
        // runs after each data chunk.
        players[i].lost = 1;
        gNetTCPIPObj->ConnectionLost(players[i].playerID);
      }
    }
  }
  server->Free();
  gNoDebugMsg = noBoxes;
  gNetTCPIPObj->InitTCPIPNetObj(nullptr);
  gNetState._clientList = nullptr;
  gNetState._our4DClient = 0;
  gNetSendOverride = nullptr;
  gNetLogHook = nullptr;
}

uint64_t NetFuzzServerDispatched() { return gDispatched; }
uint64_t NetFuzzServerTables() { return gTables; }

std::vector<uint8_t> NetFuzzServerSession() {
  std::vector<uint8_t> out;
  // The length field is one byte, so a message of 300 bytes becomes chunks of 255 and 45, which
  // the connection's reader joins again. A length of 0 or less adds nothing.
  auto add = [&](uint8_t sel, const MessagePacket_t& m, int32_t len) {
    if (len <= 0) return;
    const uint8_t* p = MsgBytes(m);
    while (len > 0) {
      const int32_t n = len < 255 ? len : 255;
      out.push_back(sel);
      out.push_back(uint8_t(n));
      out.insert(out.end(), p, p + n);
      p += n;
      len -= n;
    }
  };
  auto idle = [&](uint8_t n) {
    out.push_back(5);
    out.push_back(n);
  };
  MessagePacket_t m;
  const char* nicks[3] = {"Anna", "Bernd", "J\xe4ger"};
  for (uint8_t k = 0; k < 3; ++k) {
    // add takes m by reference, so the builder in the argument list has filled it before add reads
    // the bytes.
    add(k, m, BuildLogin(&m, 0, nicks[k], "pw"));
    MsgFields f;
    f.num[0] = k4DAnswerLogin;
    // The answer travels on the database's connection but names the connection that asked; it must
    // follow that login in the input.
    f.num[1] = kFuzzServerConn0 + k;
    f.num[2] = 100u + k;
    std::snprintf(f.str[0], sizeof f.str[0], "Y-1500");
    add(3, m, BuildMsg(&m, kMsg4DGlobalAnswer, f));
  }
  for (uint8_t k = 0; k < 3; ++k)
    add(k, m, ToMsg(&m, kMsgMessage, 0, uint32_t(kMsgKindNextPairing), "1", MsgEscape::kYes));
  idle(3);
  // Bids, a claim in the bidding, passes, cards, collects, a give-up.
  for (uint8_t k = 0; k < 3; ++k) {
    add(k, m, ToMsg(&m, kMsgSayRzw, 0, 2, 18));
    add(k, m, ToMsg(&m, kMsgMessage, 0, uint32_t(kMsgKindClaim), "0", MsgEscape::kYes));
    add(k, m, ToMsg(&m, kMsgSayRzw, 0, 1, 17));
    add(k, m, ToMsg(&m, kMsgSayRzw, 0, 2, 16));
    idle(7);
  }
  for (uint8_t round = 0; round < 4; ++round)
    for (uint8_t k = 0; k < 3; ++k) {
      // The bytes are fixed before a deal is known, so each player tries the whole deck: round 0
      // offers cards 1 to 8, round 3 cards 25 to 32.
      for (uint32_t card = 1 + round * 8; card <= 8u + round * 8; ++card) add(k, m, ToMsg(&m, kMsgPlayCard, 0, card));
      add(k, m, ToMsg(&m, kMsgStichWeglegen, 0));
      idle(2);
    }
  add(1, m, ToMsg(&m, kMsgMessage, 0, uint32_t(kMsgKindClaim), "1", MsgEscape::kYes));
  add(2, m, ToMsg(&m, kMsgAufgabe, 0, 0));
  idle(4);
  for (uint8_t k = 0; k < 3; ++k) add(k, m, ToMsg(&m, kMsgNewCards, 0));
  idle(4);
  add(0, m, ToMsg(&m, kMsgQuit, 0));
  // The session ends with odd cases: a second login on a connection that already sent one, a card
  // from the connection without a login, and a logoff.
  add(1, m, BuildLogin(&m, 0, "Bernd", "pw"));
  add(4, m, ToMsg(&m, kMsgPlayCard, 0, 3));
  add(2, m, ToMsg(&m, kMsgLogoff));
  idle(1);
  return out;
}
