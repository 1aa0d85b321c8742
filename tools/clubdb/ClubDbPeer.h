// The account database's connection to the club server: logs in with the
// club's database password (type 2000), answers the logins the server
// forwards (2500) and the new accounts asked for from a guest's login (2501)
// with type 2002, and logs off (2001). It runs on its caller's thread: Serve
// reads what arrived and answers it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>

#include "platform/NetSocket.h"
#include "server/MessagePacket.h"
#include "tools/clubdb/ClubDb.h"

namespace clubdb {

class ClubDbPeer {
 public:
  explicit ClubDbPeer(ClubDb* db) : db_(db) {}
  ~ClubDbPeer() { Close(); }
  ClubDbPeer(const ClubDbPeer&) = delete;
  ClubDbPeer& operator=(const ClubDbPeer&) = delete;

  bool Connect(const char* host, uint16_t port, int32_t timeoutMs);
  // Sends the database login; the password is not kept.
  bool Login(const char* password);
  void Logoff();
  void Close();
  bool Connected() const { return sock_ != kNoSocket; }
  // Reads and answers what arrived, waiting at most `waitMs` for it; false
  // once the connection has ended.
  bool Serve(int32_t waitMs);

  // One line for the operator per event (never a password).
  std::function<void(const std::string&)> log;

  // Counters (tests and the log).
  int32_t answeredLogins = 0;
  int32_t accountsOpened = 0;
  int32_t malformed = 0;

 private:
  bool SendMsg(const MessagePacket_t& msg, int32_t len);
  void Handle(const MessagePacket_t& msg);
  void AnswerLogin(const MessagePacket_t& msg);
  void AnswerNewAccount(const MessagePacket_t& msg);
  bool SendAnswer(uint32_t kind, uint32_t connId, uint32_t value, const std::string& text);
  void Log(const std::string& line) {
    if (log) log(line);
  }

  ClubDb* db_;
  NetSocket sock_ = kNoSocket;
  MessageStreamReader reader_;
  // Connections whose last accepted login was a guest account: each may
  // open one account. Bounded; the oldest are forgotten first.
  std::set<uint32_t> guestConns_;
  std::deque<uint32_t> guestOrder_;
};

}  // namespace clubdb
