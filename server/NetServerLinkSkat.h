// The server object's side of the club's messages: the network object's
// requests mapped onto the server object's login and client operations.
// A template over the server class, so that it is bound to the server object
// where both meet (the program: `ServerNetLink<Game4ServerCl>`).
//
// Beyond the mapping it keeps two rules of the network: a connection that
// ends logs its user out (a user sitting in a running pairing is marked as
// having lost its connection, so that a new login gets its seat back, and its
// endpoint is dropped), and a user counts as logged in on a connection only
// once the account database accepted it.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>

#include "platform/Clock.h"
#include "server/NetObj.h"
#include "server/NetTransport.h"
#include "server/SimuPaarung.h"
#include "server/SkatServer.h"

// The number a client message's text carries for kinds 1, 3 and 5 (1..8
// hexadecimal digits); false when the text is not one.
inline bool NetMessageNumber(const char* text, int32_t* value) {
  if (!text) return false;
  size_t n = std::strlen(text);
  if (n == 0 || n > 8) return false;
  uint32_t v = 0;
  for (size_t i = 0; i < n; ++i) {
    char c = text[i];
    int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
    if (d < 0) return false;
    v = v << 4 | static_cast<uint32_t>(d);
  }
  *value = static_cast<int32_t>(v);
  return true;
}

template <class Server>
class ServerNetLink : public NetServerLink {
 public:
  explicit ServerNetLink(Server* server) : server_(server) {}

  int16_t NetClientLogin(int16_t tableArg, const char* nickname, uint32_t connId) override {
    int16_t key = -1;
    return server_->ClientLogin(tableArg, nickname, &key, 0, static_cast<int32_t>(connId), false);
  }
  int32_t NetClient4DLoginAnswer(int16_t* code, uint32_t connId, int32_t dbUserId, bool playFlag,
                                 int32_t accountValue) override {
    return server_->Client4DLoginAnswer(code, static_cast<int32_t>(connId), dbUserId, playFlag, accountValue);
  }
  void NetClientLogoff(uint32_t connId) override {
    int16_t pos = server_->SeekActPEndpoint(static_cast<int32_t>(connId));
    if (pos < 0) return;
    ActiveOneUser* user = server_->MutableActUser(pos);
    // A user at a table in play keeps its seat for a new login; at a table
    // that has ended it leaves.
    const int16_t at = user->userKey >= 0 ? server_->SeekPaarung(user->userKey) : -1;
    if (at >= 0 && server_->ActPaarung(at)->paarState == kPaarEnd) {
      server_->UserLogOffFromPaarung(at, user->userKey);
      server_->DeleteActUserInd(pos);
    } else if (at >= 0) {
      user->loginState = kLoginStateLost | (user->loginState & 0xFF);
      user->endpoint = 0;
      const int16_t key = user->userKey;  // a field of a packed record: copied before it is bound
      lostSince_[key] = CurrentClock().NowMs();
    } else {
      server_->DeleteActUserInd(pos);
    }
    // A table whose players have all gone is closed.
    server_->ClubFreeAbandonedTables();
  }
  bool NetUserWaits(uint32_t connId) override {
    int16_t pos = server_->SeekActPEndpoint(static_cast<int32_t>(connId));
    if (pos < 0) return false;
    const ActiveOneUser* user = server_->ActUser(pos);
    return (user->loginState & kLoginWantsTable) != 0 || (user->userKey >= 0 && server_->SeekPaarung(user->userKey) >= 0);
  }
  bool NetClientReturns(uint32_t connId) override {
    int16_t key = NetUserOfConnection(connId);
    if (key < 0) return false;
    int16_t at = server_->SeekPaarung(key);
    if (at < 0) return false;
    const OneActivePaarung* p = server_->ActPaarung(at);
    for (int s = 0; s < 3; ++s)
      if (p->seatKey[s] == key && !p->seatLeft[s]) return p->paarState != kPaarEnd;
    return false;
  }
  void NetClientResume(uint32_t connId) override {
    int16_t key = NetUserOfConnection(connId);
    if (key >= 0) server_->ClubResumeSeat(key);
  }
  // A seat whose player lost its connection and has not come back within
  // the time the club gives it is left as by a quit: the others at its table
  // hear that the player left, and the table is closed.
  void NetSweep(uint64_t nowMs) override {
    const int32_t graceMs = gNetState.guard.lostSeatMs;
    for (auto it = lostSince_.begin(); it != lostSince_.end();) {
      const int16_t key = it->first;
      const int16_t at = server_->SeekActUser(key);
      if (at < 0 || server_->ActUser(at)->loginState < kLoginStateLost) {
        it = lostSince_.erase(it);  // it came back, or has gone
      } else if (graceMs > 0 && nowMs - it->second >= static_cast<uint64_t>(graceMs)) {
        it = lostSince_.erase(it);
        server_->ClubEndLostSeat(key);
      } else {
        ++it;
      }
    }
  }
  int16_t NetUserOfConnection(uint32_t connId) override {
    int16_t pos = server_->SeekActPEndpoint(static_cast<int32_t>(connId));
    if (pos < 0) return -1;
    const ActiveOneUser* user = server_->ActUser(pos);
    if (user->userKey < 0 || user->loginState >= kLoginStateLost) return -1;
    return user->userKey;
  }
  void NetClientAufgabe(int16_t key, bool flag) override { server_->ClientAufgabe(key, flag); }
  void NetClientQuit(int16_t key) override {
    server_->ClientQuit(key);
    server_->ClubFreeAbandonedTables();
  }
  void NetClientSayRzw(int16_t key, int16_t seat, int16_t value) override { server_->ClientSayRzw(key, seat, value); }
  void NetClientPlaySpielart(int16_t key, int16_t spielart, int16_t card1, int16_t card2) override {
    server_->ClientPlaySpielart(key, spielart, card1, card2);
  }
  void NetClientPlayCard(int16_t key, int16_t card) override { server_->ClientPlayCard(key, card); }
  void NetClientWeglegen(int16_t key) override { server_->ClientWeglegen(key); }
  void NetClientNewCards(int16_t key) override { server_->ClientNewCards(key); }
  void NetClientMessage(int16_t key, int16_t kind, const char* text) override {
    int32_t data = 0;
    switch (kind) {
      case kMsgKindClaim:
      case kMsgKindNextPairing:
      case kMsgKindKontraRe:
        if (!NetMessageNumber(text, &data)) {
          NetLog("message kind %d of user %d without its number; dropped", kind, key);
          return;
        }
        break;
      case kMsgKindChat:
        // A chat text cannot travel as the server's 32-bit datum.
        NetLog("chat of user %d dropped: the server relays no texts", key);
        return;
      default:
        break;
    }
    server_->ClientMessage(key, kind, data, true);
  }

  // The client side: a remote server's answers and game messages reach the
  // same handlers as the local server's.
  void NetServerLoginAnswer(int32_t key, int32_t code) override {
    server_->ServerLoginAnswer(static_cast<int16_t>(key), static_cast<int16_t>(code), true);
  }
  void NetServerNewCards(const unsigned char cards[32], int16_t dealerWord, const char* name1, const char* name2,
                         int16_t matchDay, int16_t games) override {
    server_->ServerNewCards(cards, dealerWord, name1, name2, matchDay, games);
  }
  void NetServerAufgabe(int16_t player, bool flag) override { server_->ServerAufgabe(player, flag); }
  void NetServerQuit(int16_t player) override { server_->ServerQuit(player); }
  void NetServerWinnerIs(const int16_t values[8]) override { server_->ServerWinnerIs(values); }
  void NetServerPaarEnd() override { server_->ServerPaarungsende(); }
  void NetServerNewAusspieler(int16_t leader) override { server_->ServerNewAusspieler(leader); }
  void NetServerSayRzw(int16_t seat, int16_t value) override { server_->ServerSayRzw(seat, value); }
  void NetServerSpielart(int16_t spielart, int16_t card1, int16_t card2, int16_t declarer) override {
    server_->ServerSpielart(spielart, card1, card2, declarer);
  }
  void NetServerPlayCard(int16_t player, int16_t card) override { server_->ServerPlayCard(player, card); }
  void NetServerMessage(int16_t kind, int32_t data) override { server_->ServerMessage(kind, data); }
  void NetServerCanPlayCard() override { server_->ServerCanPlayCard(); }

 private:
  Server* server_;
  // When each user who lost its connection at a running table lost it.
  std::map<int16_t, uint64_t> lostSince_;
};
