/*
 * Lets tests play the peers of a club server over real loopback sockets, all on one thread.
 * TestPeer turns received bytes into whole messages in its inbox, which Take picks from and
 * DatabaseStandIn::Serve empties and answers. ClubServerStandIn keeps a login as waiting from
 * NetClientLogin until NetClient4DLoginAnswer gives it a key or drops it. PumpUntil alternates the
 * server's pump with a step in which the test can poll its peers.
 */
#include "tests/server/NetTestKit.h"

#include <chrono>
#include <cstring>
#include <sstream>
#include <thread>

#include "server/NetTransport.h"

namespace nettest {

bool TestPeer::Connect(uint16_t port, const char* from) {
  Close();
  sock_ = NetConnect("127.0.0.1", port, 2000, from);
  peerClosed_ = false;
  // A half-received message of the old connection must not be joined to the new stream; messages
  // already in the inbox stay.
  reader_ = MessageStreamReader();
  return sock_ != kNoSocket;
}

bool TestPeer::SendBytes(const void* data, size_t len) {
  return sock_ != kNoSocket && NetSendAll(sock_, data, len, 5000);
}

bool TestPeer::Poll() {
  if (sock_ == kNoSocket) return false;
  uint8_t buffer[2048];
  for (;;) {
    int32_t n = NetRecv(sock_, buffer, sizeof buffer);
    if (n == kNetWouldBlock) return true;
    // Messages read before the end stay in the inbox. The socket is kept as well, so Connected()
    // remains true until Close.
    if (n <= 0) {
      peerClosed_ = true;
      return false;
    }
    reader_.Feed(buffer, size_t(n), [&](const MessagePacket_t& msg, int32_t) {
      inbox.push_back({GetMsgTyp(msg), msg.text});
    });
  }
}

void TestPeer::Close() {
  if (sock_ != kNoSocket) NetClose(sock_);
  sock_ = kNoSocket;
}

bool TestPeer::Take(uint32_t typ, Received* out) {
  for (size_t i = 0; i < inbox.size(); ++i) {
    if (inbox[i].typ == typ) {
      if (out) *out = inbox[i];
      inbox.erase(inbox.begin() + long(i));
      return true;
    }
  }
  return false;
}

bool ScriptClient::Login(const char* nickname, const char* password, uint32_t tableArg) {
  MessagePacket_t m;
  return Send(m, BuildLogin(&m, tableArg, nickname, password));
}

bool ScriptClient::Logoff() {
  MessagePacket_t m;
  return Send(m, ToMsg(&m, kMsgLogoff));
}

bool ScriptClient::NewAccount(const char* text) {
  // The free text travels as it stands.
  std::string bytes(4, '\0');
  // The type goes into the last of four head bytes, so it must fit in one byte; the text follows
  // with its closing zero.
  bytes[3] = char(kMsgNewAccount);
  bytes += text;
  bytes.push_back('\0');
  return SendBytes(bytes.data(), bytes.size());
}

bool ScriptClient::Chat(uint32_t claimedUser, const char* text) {
  MessagePacket_t m;
  return Send(m, ToMsg(&m, kMsgMessage, claimedUser, uint32_t(kMsgKindChat), text, MsgEscape::kYes));
}

bool ScriptClient::PlayCard(uint32_t claimedUser, uint32_t card) {
  MessagePacket_t m;
  return Send(m, ToMsg(&m, kMsgPlayCard, claimedUser, card));
}

bool DatabaseStandIn::LoginToServer(const char* password) {
  MessagePacket_t m;
  return Send(m, ToMsg(&m, kMsg4DLogin, password, MsgEscape::kYes));
}

namespace {
bool SendAnswer(TestPeer* peer, uint32_t kind, uint32_t connId, uint32_t value, const char* text) {
  MsgFields f;
  f.num[0] = kind;
  f.num[1] = connId;
  f.num[2] = value;
  std::snprintf(f.str[0], sizeof f.str[0], "%s", text);
  MessagePacket_t m;
  return peer->Send(m, BuildMsg(&m, kMsg4DGlobalAnswer, f));
}
}  // namespace

bool DatabaseStandIn::Serve() {
  bool open = Poll();
  std::vector<Received> got;
  // Taking the whole inbox means that messages of other types are dropped here, and a later Take
  // finds none of them.
  got.swap(inbox);
  for (const Received& r : got) {
    MessagePacket_t m;
    SetMsgTyp(&m, r.typ);
    std::snprintf(m.text, sizeof m.text, "%s", r.text.c_str());
    if (r.typ == kMsgSpSto4DLogin) {
      LoginFields f;
      if (ReadSpSto4DLogin(m, &f) != kMsgOk) {
        ++malformed;
        continue;
      }
      loginNicknames.push_back(f.nickname);
      // With answerLogins off the login is recorded but gets no answer, so a test can hold it
      // waiting.
      if (!answerLogins) continue;
      // The lock is tested before the password, so a locked account answers L even to a wrong one.
      auto it = accounts.find(f.nickname);
      if (it == accounts.end()) {
        SendAnswer(this, k4DAnswerLogin, f.id, 0, "N");
      } else if (it->second.locked) {
        SendAnswer(this, k4DAnswerLogin, f.id, 0, "L");
      } else if (it->second.password != f.password) {
        SendAnswer(this, k4DAnswerLogin, f.id, 0, "W");
      } else {
        SendAnswer(this, k4DAnswerLogin, f.id, uint32_t(it->second.id), "Y-1500");
      }
    } else if (r.typ == kMsgSpSto4DNewUser) {
      uint32_t conn = 0;
      char rest[kMsgMaxText + 1];
      if (FromMsgNumberAndRest(m, &conn, rest, sizeof rest) != kMsgOk) {
        ++malformed;
        continue;
      }
      newAccountTexts.push_back(rest);
      std::istringstream in(rest);
      std::string nick, pass;
      in >> nick >> pass;
      // The first two words are the name and the password, the rest is ignored; a missing word or
      // a name already taken answers N.
      bool fresh = !nick.empty() && !pass.empty() && accounts.count(nick) == 0;
      if (fresh) accounts[nick] = {pass, nextId++, false};
      SendAnswer(this, k4DAnswerNewUser, conn, 0, fresh ? "Y" : "N");
    }
  }
  return open;
}

int16_t ClubServerStandIn::NetClientLogin(int16_t tableArg, const char* nickname, uint32_t connId) {
  if (byConn.count(connId)) return 6;
  byConn[connId] = {-1, nickname, -1, true};
  return 0;
}

int32_t ClubServerStandIn::NetClient4DLoginAnswer(int16_t* code, uint32_t connId, int32_t dbUserId, bool,
                                                  int32_t) {
  auto it = byConn.find(connId);
  if (it == byConn.end() || !it->second.waiting) {
    *code = 8;
    return -1;
  }
  if (*code != 3) {
    byConn.erase(it);
    return -1;
  }
  // An account can be logged in on one connection at a time: the newcomer is dropped with code 7
  // and the earlier login stays. The return right after the erase keeps the loop from going on
  // over a changed map.
  for (const auto& other : byConn) {
    if (other.first != connId && !other.second.waiting && other.second.dbId == dbUserId) {
      byConn.erase(it);
      *code = 7;
      return -1;
    }
  }
  int16_t key;
  // Keys outlive a logoff: if account 100 comes first it gets key 0, the next account key 1, and
  // 100 gets 0 again when it returns.
  auto known = keyOfDbId.find(dbUserId);
  if (known != keyOfDbId.end()) {
    key = known->second;
  } else {
    key = nextKey++;
    keyOfDbId[dbUserId] = key;
  }
  it->second = {key, it->second.nickname, dbUserId, false};
  return key;
}

void ClubServerStandIn::NetClientLogoff(uint32_t connId) {
  if (byConn.erase(connId)) ++logoffs;
}

int16_t ClubServerStandIn::NetUserOfConnection(uint32_t connId) {
  auto it = byConn.find(connId);
  if (it == byConn.end() || it->second.waiting) return -1;
  return it->second.key;
}

int32_t ClubServerStandIn::LoggedIn() const {
  int32_t n = 0;
  for (const auto& u : byConn) n += !u.second.waiting;
  return n;
}

bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& step, int32_t timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // The pump runs on both sides of step, so the server can handle what step sent before done is
    // asked. The clock is read after done, so even a timeout of 0 gives one full round.
    NetworkHandleMessage();
    if (step) step();
    NetworkHandleMessage();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace nettest
