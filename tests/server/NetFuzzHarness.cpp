/*
 * Drives stream reassembly and message dispatch with arbitrary bytes and aborts the process at the
 * first check that fails. Each input starts from the state Setup rebuilds; its chunks go to one
 * reader per connection, and a completed message is dispatched at once. gSender names the
 * connection of the message in dispatch, so it must be set before the handlers run: the callbacks
 * of FuzzLink compare it with the user or side they are called for. A send hook checks the form of
 * outgoing messages, and the hooks and the client list are cleared after the input.
 */
#include "tests/server/NetFuzzHarness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "server/ClubServer.h"
#include "server/NetObj.h"
#include "server/NetTransport.h"

namespace {

// The ids must stay consecutive: conn - kUserConn indexes the flags, the players and the readers,
// and an input byte of 6 selects 11 + 6 % 4 = 13.
constexpr uint32_t kUserConn = 11;
constexpr uint32_t kDbConn = 12;
constexpr uint32_t kGuestConn = 13;
constexpr uint32_t kServerConn = 14;  // our client endpoint: the server's messages arrive on it
constexpr int16_t kUserKey = 5;
uint64_t gDispatched = 0;
uint32_t gSender = 0;

[[noreturn]] void Fail(const char* what, int16_t key) {
  std::fprintf(stderr, "fuzz: %s acted for user %d from connection %u\n", what, key, gSender);
  std::abort();
}

// The server's side: one user is logged in on kUserConn; a login on another
// connection waits for the database and is accepted with key 40 + conn.
class FuzzLink : public NetServerLink {
 public:
  bool waiting[3] = {};
  bool loggedIn[3] = {};
  int16_t KeyOf(uint32_t conn) {
    if (conn == kUserConn) return kUserKey;
    // Accepted logins get keys of their own, 52 on connection 12 and 53 on 13, so acting for the
    // wrong user cannot match by chance. The user on kUserConn keeps key 5 even after a logoff, as
    // the test above ignores loggedIn.
    if (conn >= kUserConn && conn <= kGuestConn && loggedIn[conn - kUserConn]) return int16_t(40 + conn);
    return -1;
  }
  void Check(const char* what, int16_t key) {
    // A negative key must fail by itself: for a sender without a login KeyOf also gives -1, and
    // the comparison alone would pass.
    if (key < 0 || key != KeyOf(gSender)) Fail(what, key);
  }
  int16_t NetClientLogin(int16_t, const char*, uint32_t conn) override {
    if (conn < kUserConn || conn > kGuestConn) Fail("login", -1);
    waiting[conn - kUserConn] = true;
    return 0;
  }
  int32_t NetClient4DLoginAnswer(int16_t* code, uint32_t conn, int32_t, bool, int32_t) override {
    const ClientPlayer* sender = FindClientPlayer(gSender);
    // Two connections matter here: the sender has to be the database, while conn names the
    // connection whose login is answered, such as sender 12 and conn 13.
    if (!sender || !sender->database || conn < kUserConn || conn > kGuestConn) Fail("database answer", -1);
    if (!waiting[conn - kUserConn]) Fail("unasked answer", -1);
    // Clearing the flag before the code is read makes a second answer to the same login fail,
    // whether the first accepted or refused it.
    waiting[conn - kUserConn] = false;
    if (*code != 3) return -1;
    loggedIn[conn - kUserConn] = true;
    return 40 + int32_t(conn);
  }
  void NetClientLogoff(uint32_t conn) override {
    if (conn >= kUserConn && conn <= kGuestConn) loggedIn[conn - kUserConn] = waiting[conn - kUserConn] = false;
  }
  int16_t NetUserOfConnection(uint32_t conn) override { return KeyOf(conn); }
  void NetClientAufgabe(int16_t key, bool) override { Check("Aufgabe", key); }
  void NetClientQuit(int16_t key) override { Check("Quit", key); }
  void NetClientSayRzw(int16_t key, int16_t seat, int16_t value) override {
    Check("SayRzw", key);
    if (seat < 0 || seat > 2 || value < 0 || value > 264) Fail("SayRzw range", key);
  }
  void NetClientPlaySpielart(int16_t key, int16_t, int16_t c1, int16_t c2) override {
    Check("Spielart", key);
    // Zero is let through here, unlike in NetClientPlayCard, where cards start at 1;
    // NetServerSpielart on the client side also takes -1.
    if (c1 < 0 || c1 > 32 || c2 < 0 || c2 > 32) Fail("Spielart cards", key);
  }
  void NetClientPlayCard(int16_t key, int16_t card) override {
    Check("PlayCard", key);
    if (card < 1 || card > 32) Fail("card range", key);
  }
  void NetClientWeglegen(int16_t key) override { Check("Weglegen", key); }
  void NetClientNewCards(int16_t key) override { Check("NewCards", key); }
  void NetClientMessage(int16_t key, int16_t kind, const char* text) override {
    Check("Message", key);
    if (text && std::strlen(text) >= kMsgChatSize) Fail("chat length", key);
  }
  // The client side: only the server's connection reaches it, and only with
  // seats and cards of the table.
  void FromServer(const char* what, bool ok) {
    if (gSender != kServerConn) Fail(what, -1);
    if (!ok) Fail(what, -2);
  }
  static bool Seat(int16_t s) { return s >= 0 && s <= 2; }
  void NetServerLoginAnswer(int32_t, int32_t) override { FromServer("login answer", true); }
  void NetServerNewCards(const unsigned char cards[32], int16_t, const char* n1, const char* n2, int16_t,
                         int16_t) override {
    bool ok = std::strlen(n1) < kMsgNicknameSize && std::strlen(n2) < kMsgNicknameSize;
    for (int i = 0; i < 32; ++i) ok = ok && cards[i] <= 32;
    FromServer("deal", ok);
  }
  void NetServerAufgabe(int16_t player, bool) override { FromServer("give-up", Seat(player)); }
  void NetServerQuit(int16_t player) override { FromServer("quit", Seat(player) || player == -1); }
  void NetServerWinnerIs(const int16_t*) override { FromServer("winner", true); }
  void NetServerPaarEnd() override { FromServer("pairing end", true); }
  void NetServerNewAusspieler(int16_t leader) override { FromServer("leader", Seat(leader)); }
  void NetServerSayRzw(int16_t seat, int16_t value) override {
    FromServer("bid", Seat(seat) && value >= 0 && value <= 264);
  }
  void NetServerSpielart(int16_t, int16_t c1, int16_t c2, int16_t declarer) override {
    FromServer("game", Seat(declarer) && c1 >= -1 && c1 <= 32 && c2 >= -1 && c2 <= 32);
  }
  void NetServerPlayCard(int16_t player, int16_t card) override {
    FromServer("card", Seat(player) && card >= 1 && card <= 32);
  }
  void NetServerMessage(int16_t kind, int32_t) override { FromServer("message", kind >= 0 && kind <= 7); }
  void NetServerCanPlayCard() override { FromServer("may play", true); }
};

FuzzLink gLink;
ClientPlayer gPlayers[3];

void Setup() {
  static bool once = false;
  if (!once) {
    once = true;
    EnsureNetObj(&gLink);
  }
  if (!gClubPara) InitServerClub();
  std::snprintf(gClubPara->databasePassword, sizeof gClubPara->databasePassword, "clubpass");
  gNetTCPIPObj->InitTCPIPNetObj(&gLink);
  gNetLogHook = [](const char*) {};
  // What the server sends must be one whole, well-formed message.
  gNetSendOverride = [](uint32_t, const void* bytes, size_t len) -> int32_t {
    MessagePacket_t msg;
    if (MsgFromBytes(bytes, len, &msg) != kMsgOk) Fail("outgoing message", -1);
    MsgFields fields;
    if (ParseMsg(msg, &fields) != kMsgOk) Fail("outgoing form", -1);
    return 0;
  };
  // Assigning a fresh object clears the login flags but keeps the address the network object was
  // given.
  gLink = FuzzLink();
  gNetState._clientList = nullptr;
  // Counting down and inserting at the head leaves the list in the order 11, 12, 13.
  for (int i = 2; i >= 0; --i) {
    gPlayers[i] = ClientPlayer();
    gPlayers[i].playerID = gPlayers[i].endpoint = kUserConn + uint32_t(i);
    gPlayers[i].loggedIn = i == 0;
    gPlayers[i].database = gPlayers[i].playerID == kDbConn;
    gPlayers[i].next = gNetState._clientList;
    gNetState._clientList = &gPlayers[i];
  }
  gNetState._our4DClient = kDbConn;
  gNetState._ourClientEndpoint = kServerConn;
}

}  // namespace

void NetFuzzOne(const uint8_t* data, size_t size) {
  Setup();
  MessageStreamReader readers[4];
  size_t at = 0;
  while (at + 2 <= size) {
    uint32_t conn = kUserConn + data[at] % 4;
    size_t len = data[at + 1];
    at += 2;
    // A length beyond the input is cut: with 10 bytes, at = 8 and a length of 200, 2 bytes are
    // fed. The loop condition keeps at from passing size, so the subtraction cannot wrap.
    if (len > size - at) len = size - at;
    MessageStreamReader& reader = readers[conn - kUserConn];
    // One chunk may complete no message or several. The index checked below is the text's last
    // byte, so its zero also bounds the strlen.
    reader.Feed(data + at, len, [&](const MessagePacket_t& msg, int32_t frameLen) {
      // Never past the frame: the text ends inside the reassembled bytes.
      if (frameLen < int32_t(kMsgMinFrame) || frameLen > int32_t(kMsgMaxFrame) ||
          msg.text[frameLen - kMsgHeadSize - 1] != 0)
        Fail("frame", -1);
      gSender = conn;
      ++gDispatched;
      size_t textLen = std::strlen(msg.text);
      gNetTCPIPObj->DispatchNetMessage(conn, GetMsgTyp(msg), msg.text, uint16_t(textLen));
    });
    at += len;
  }
  gNetState._clientList = nullptr;
  gNetState._our4DClient = 0;
  gNetState._ourClientEndpoint = 0;
  gNetSendOverride = nullptr;
  gNetLogHook = nullptr;
}

uint64_t NetFuzzDispatched() { return gDispatched; }
