/*
 * Serves the club server as its account database over one socket. Serve passes received bytes to
 * the reader, whose messages go to Handle and on to AnswerLogin or AnswerNewAccount; these ask the
 * ClubDb and send the answer back on the same socket. The two are tied by guestConns_: an accepted
 * guest login enters its connection id there, and a new account is opened only for an id found in
 * it. Connect must succeed before anything can be sent or served.
 */
#include "tools/clubdb/ClubDbPeer.h"

#include <sodium.h>

#include <cstdio>
#include <cstring>
#include <sstream>

namespace clubdb {

namespace {
// No message handled here reports the end of a connection, so this limit is what keeps the guest
// records from growing without end.
constexpr size_t kMaxGuestConns = 4096;
// How the account value travels in an accepted login's answer: "Y", a
// filler (not "P": the play flag stays clear) and the decimal value.
std::string AcceptText(int32_t value) { return "Y-" + std::to_string(value); }
}  // namespace

bool ClubDbPeer::Connect(const char* host, uint16_t port, int32_t timeoutMs) {
  Close();
  sock_ = NetConnect(host, port, timeoutMs);
  // A fresh reader, so that a message cut off at the end of the last connection does not run into
  // the new stream's first bytes.
  reader_ = MessageStreamReader();
  return sock_ != kNoSocket;
}

void ClubDbPeer::Close() {
  if (sock_ != kNoSocket) NetClose(sock_);
  sock_ = kNoSocket;
}

bool ClubDbPeer::SendMsg(const MessagePacket_t& msg, int32_t len) {
  return sock_ != kNoSocket && len > 0 && NetSendAll(sock_, MsgBytes(msg), static_cast<size_t>(len), 5000);
}

bool ClubDbPeer::Login(const char* password) {
  MessagePacket_t m;
  // `m` goes by reference, so ToMsg has filled it by the time SendMsg reads it. It then holds the
  // password and is wiped whether or not the sending worked.
  bool ok = SendMsg(m, ToMsg(&m, kMsg4DLogin, password, MsgEscape::kYes));
  sodium_memzero(&m, sizeof m);
  return ok;
}

void ClubDbPeer::Logoff() {
  MessagePacket_t m;
  SendMsg(m, ToMsg(&m, kMsg4DLogoff));
}

// Returns true while the connection lasts, also when nothing came within the wait, and false once
// it is closed. The caller can repeat it until false.
bool ClubDbPeer::Serve(int32_t waitMs) {
  if (sock_ == kNoSocket) return false;
  bool readable = false, writable = false;
  bool wantWrite = false;
  NetPoll(&sock_, &wantWrite, 1, waitMs, &readable, &writable);
  if (!readable) return true;
  uint8_t buffer[4096];
  for (;;) {
    int32_t n = NetRecv(sock_, buffer, sizeof buffer);
    // Tested before the check for n <= 0, so that a socket with nothing left to read is not taken
    // for a closed one.
    if (n == kNetWouldBlock) return true;
    if (n <= 0) {
      Close();
      return false;
    }
    MsgError err = reader_.Feed(buffer, static_cast<size_t>(n),
                                [&](const MessagePacket_t& msg, int32_t) { Handle(msg); });
    // The bytes may hold forwarded passwords, so they are wiped before the error check, which can
    // leave the function.
    sodium_memzero(buffer, sizeof buffer);
    if (err != kMsgOk) {
      Log("the club server's stream broke (" + std::to_string(err) + "); connection closed");
      Close();
      return false;
    }
  }
}

void ClubDbPeer::Handle(const MessagePacket_t& msg) {
  switch (GetMsgTyp(msg)) {
    case kMsgSpSto4DLogin:
      AnswerLogin(msg);
      break;
    case kMsgSpSto4DNewUser:
      AnswerNewAccount(msg);
      break;
    default:
      break;  // the server sends the database nothing else
  }
}

bool ClubDbPeer::SendAnswer(uint32_t kind, uint32_t connId, uint32_t value, const std::string& text) {
  MsgFields f;
  f.num[0] = kind;
  f.num[1] = connId;
  f.num[2] = value;
  // snprintf cuts a text that is too long for the field and still ends it with a null.
  std::snprintf(f.str[0], sizeof f.str[0], "%s", text.c_str());
  MessagePacket_t m;
  return SendMsg(m, BuildMsg(&m, kMsg4DGlobalAnswer, f));
}

void ClubDbPeer::AnswerLogin(const MessagePacket_t& msg) {
  LoginFields f;
  if (ReadSpSto4DLogin(msg, &f) != kMsgOk) {
    sodium_memzero(&f, sizeof f);
    ++malformed;
    Log("a forwarded login was malformed; not answered");
    return;
  }
  const uint32_t conn = f.id;
  // A new login on a connection ends what its last one allowed.
  if (guestConns_.erase(conn)) {
    for (auto it = guestOrder_.begin(); it != guestOrder_.end(); ++it)
      if (*it == conn) {
        guestOrder_.erase(it);
        break;
      }
  }
  Account a;
  std::string password(f.password);
  LoginResult r = db_->CheckLogin(f.nickname, password, &a);
  sodium_memzero(&password[0], password.size());
  sodium_memzero(&f.password, sizeof f.password);
  std::string shown;
  // Only for the log, which gets UTF-8; CheckLogin converts the wire form itself.
  if (!Cp1252ToUtf8(f.nickname, &shown)) shown = "?";
  ++answeredLogins;
  switch (r) {
    case LoginResult::kAccepted:
      // The id travels as the number and the account value in the text: account 7 with value 250
      // sends 7 and "Y-250". Refusals send 0 and a single letter.
      SendAnswer(k4DAnswerLogin, conn, static_cast<uint32_t>(a.id), AcceptText(a.value));
      if (a.guest) {
        guestConns_.insert(conn);
        guestOrder_.push_back(conn);
        // The 4097th entry pushes out the oldest, whose connection must log in again before it can
        // open an account.
        if (guestOrder_.size() > kMaxGuestConns) {
          guestConns_.erase(guestOrder_.front());
          guestOrder_.pop_front();
        }
      }
      Log("login of " + shown + " accepted (account " + std::to_string(a.id) + (a.guest ? ", guest" : "") + ")");
      break;
    case LoginResult::kUnknown:
      SendAnswer(k4DAnswerLogin, conn, 0, "N");
      Log("login of " + shown + " refused: no such account");
      break;
    case LoginResult::kWrongPassword:
      SendAnswer(k4DAnswerLogin, conn, 0, "W");
      Log("login of " + shown + " refused: wrong password");
      break;
    case LoginResult::kLocked:
      SendAnswer(k4DAnswerLogin, conn, 0, "L");
      Log("login of " + shown + " refused: the account is locked");
      break;
  }
}

void ClubDbPeer::AnswerNewAccount(const MessagePacket_t& msg) {
  uint32_t conn = 0;
  char rest[kMsgMaxText + 1];
  if (FromMsgNumberAndRest(msg, &conn, rest, sizeof rest) != kMsgOk) {
    sodium_memzero(rest, sizeof rest);
    ++malformed;
    Log("a forwarded new account was malformed; not answered");
    return;
  }
  // "<nickname> <password>", the nickname in Windows-1252.
  std::string text(rest);
  sodium_memzero(rest, sizeof rest);
  std::istringstream in(text);
  // `extra` catches a third word: "Anna geheim x" leaves "x" in it and is refused, instead of
  // losing the end unnoticed.
  std::string wireNick, password, extra;
  in >> wireNick >> password >> extra;
  if (!text.empty()) sodium_memzero(&text[0], text.size());
  std::string nick, error;
  bool ok = false;
  // The guest right is tested first, so other connections never reach the database from here.
  if (guestConns_.count(conn) == 0) {
    error = "only a guest's login may open an account";
  } else if (wireNick.empty() || password.empty() || !extra.empty()) {
    error = "the text is not \"<nickname> <password>\"";
  } else if (!Cp1252ToUtf8(wireNick, &nick)) {
    error = "the nickname cannot be read";
  } else {
    // The new account is not a guest, so its own login cannot open further accounts.
    ok = db_->Add(nick, password, false, &error);
  }
  if (!password.empty()) sodium_memzero(&password[0], password.size());
  // The server learns only yes or no; the reason for a refusal goes to the log.
  SendAnswer(k4DAnswerNewUser, conn, 0, ok ? "Y" : "N");
  if (ok) {
    // One account per guest login.
    guestConns_.erase(conn);
    ++accountsOpened;
    Log("account " + nick + " opened from a guest's login");
  } else {
    Log("new account refused: " + error);
  }
}

}  // namespace clubdb
