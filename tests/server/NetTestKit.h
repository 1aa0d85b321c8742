// Test peers of the club server on the loopback address: a scripted client,
// a stand-in for the account database server, and a club server object that
// keeps its logins by connection. Everything runs on the test's thread: the
// peers' sockets are polled while the server's pump runs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/NetSocket.h"
#include "server/MessagePacket.h"
#include "server/NetObj.h"

namespace nettest {

// One received message.
struct Received {
  uint32_t typ = 0;
  std::string text;
};

// A peer with one connection to the server.
class TestPeer {
 public:
  TestPeer() = default;
  ~TestPeer() { Close(); }
  TestPeer(const TestPeer&) = delete;
  TestPeer& operator=(const TestPeer&) = delete;

  // Connects to the server on 127.0.0.1 from `from` (another loopback
  // address such as 127.0.0.2; null: the system's choice).
  bool Connect(uint16_t port, const char* from = nullptr);
  bool Connected() const { return sock_ != kNoSocket; }
  // Sends the bytes of a built message (or any bytes).
  bool SendBytes(const void* data, size_t len);
  bool Send(const MessagePacket_t& msg, int32_t len) { return len > 0 && SendBytes(MsgBytes(msg), size_t(len)); }
  // Reads what arrived; true while the connection is open.
  bool Poll();
  // Ends the connection at once (no logoff).
  void Close();
  bool PeerClosed() const { return peerClosed_; }
  std::vector<Received> inbox;
  // The first message of a type, removed from the inbox; false when none.
  bool Take(uint32_t typ, Received* out);

 private:
  NetSocket sock_ = kNoSocket;
  MessageStreamReader reader_;
  bool peerClosed_ = false;
};

// The scripted client: logs in, plays, sends texts, logs off.
class ScriptClient : public TestPeer {
 public:
  bool Login(const char* nickname, const char* password, uint32_t tableArg = 0);
  bool Logoff();
  bool NewAccount(const char* text);
  bool Chat(uint32_t claimedUser, const char* text);
  bool PlayCard(uint32_t claimedUser, uint32_t card);
};

// The account database stand-in: logs in with its password and answers
// logins (2500) and new accounts (2501) from its table.
class DatabaseStandIn : public TestPeer {
 public:
  struct Account {
    std::string password;
    int32_t id;
    bool locked;
  };
  std::map<std::string, Account> accounts;
  int32_t nextId = 100;
  // Every login it was asked for, as it read the fields.
  std::vector<std::string> loginNicknames;
  std::vector<std::string> newAccountTexts;
  int32_t malformed = 0;
  bool answerLogins = true;

  bool LoginToServer(const char* password);
  // Reads and answers what arrived.
  bool Serve();
};

// The club server's side of the messages, keeping its users by connection:
// a login waits for the database; an accepted one gets a key; a logoff or a
// lost connection ends it.
class ClubServerStandIn : public NetServerLink {
 public:
  struct User {
    int16_t key;
    std::string nickname;
    int32_t dbId;
    bool waiting;
  };
  std::map<uint32_t, User> byConn;
  std::map<int32_t, int16_t> keyOfDbId;
  int16_t nextKey = 0;
  struct Call {
    int16_t key;
    std::string what;
    int32_t value;
  };
  std::vector<Call> calls;
  int32_t logoffs = 0;
  // Client side.
  int32_t lastLoginKey = -2, lastLoginCode = -2, lastNewUserCode = -2;

  int16_t NetClientLogin(int16_t tableArg, const char* nickname, uint32_t connId) override;
  int32_t NetClient4DLoginAnswer(int16_t* code, uint32_t connId, int32_t dbUserId, bool playFlag,
                                 int32_t accountValue) override;
  void NetClientLogoff(uint32_t connId) override;
  int16_t NetUserOfConnection(uint32_t connId) override;
  void NetClientAufgabe(int16_t key, bool flag) override { calls.push_back({key, "aufgabe", flag}); }
  void NetClientQuit(int16_t key) override { calls.push_back({key, "quit", 0}); }
  void NetClientSayRzw(int16_t key, int16_t seat, int16_t value) override { calls.push_back({key, "rzw", value}); }
  void NetClientPlaySpielart(int16_t key, int16_t s, int16_t, int16_t) override { calls.push_back({key, "spielart", s}); }
  void NetClientPlayCard(int16_t key, int16_t card) override { calls.push_back({key, "card", card}); }
  void NetClientWeglegen(int16_t key) override { calls.push_back({key, "weglegen", 0}); }
  void NetClientNewCards(int16_t key) override { calls.push_back({key, "newcards", 0}); }
  void NetClientMessage(int16_t key, int16_t kind, const char* text) override {
    calls.push_back({key, std::string("msg:") + (text ? text : ""), kind});
  }
  void NetServerLoginAnswer(int32_t key, int32_t code) override {
    lastLoginKey = key;
    lastLoginCode = code;
  }
  void NetServerNewUserAnswer(int32_t code) override { lastNewUserCode = code; }
  // The server's game messages (client side).
  void NetServerNewCards(const unsigned char cards[32], int16_t word, const char* name1, const char* name2,
                         int16_t day, int16_t games) override {
    calls.push_back({cards[0], std::string("deal ") + name1 + "/" + name2, word});
  }
  void NetServerPlayCard(int16_t player, int16_t card) override { calls.push_back({player, "s-card", card}); }
  void NetServerWinnerIs(const int16_t v[8]) override { calls.push_back({v[0], "s-winner", v[1]}); }
  void NetServerCanPlayCard() override { calls.push_back({0, "s-canplay", 0}); }
  int32_t LoggedIn() const;
};

// Runs the server's pump and `step` until `done` or `timeoutMs`; true when done.
bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& step, int32_t timeoutMs);

}  // namespace nettest
