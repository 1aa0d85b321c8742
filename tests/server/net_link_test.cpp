// The server object's side of the club's messages over a stand-in of the
// server object with its login and client operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Clock.h"
#include "server/NetServerLinkSkat.h"

namespace {

// Drives ServerNetLink against a fake whose users vector is its whole login state. A login appends
// a record without a key, the database answer finds that record by endpoint and gives it a key,
// and the end of a connection either erases the record or marks it lost. Calls about seats and the
// game change no user; they append a line of text to calls, which the tests compare in order. A
// test puts a key into seated itself before it ends that user's connection.
struct FakeServer {
  std::vector<ActiveOneUser> users;
  std::vector<int16_t> seated;  // keys in running pairings
  std::vector<std::string> calls;
  int16_t ClientLogin(int16_t tableArg, const char* nickname, int16_t* key, int16_t local, int32_t endpoint,
                      bool force) {
    ActiveOneUser u{};
    u.loginState = tableArg == 0 ? 1 : 12;
    // Stays -1 until Client4DLoginAnswer accepts the user, so a waiting login can be told from a
    // finished one.
    u.userKey = -1;
    u.endpoint = endpoint;
    users.push_back(u);
    *key = -1;
    return 0;
  }
  // Only code 3 for a known endpoint gives a key; otherwise the record stays as it was and -1
  // comes back. The key is 10 plus the position, so the second login gets 11. Erasing a record
  // shifts positions and could make a later key repeat, so the tests accept everyone before anyone
  // leaves.
  int16_t Client4DLoginAnswer(int16_t* code, int32_t endpoint, int32_t dbUserId, bool, int32_t) {
    int16_t pos = SeekActPEndpoint(endpoint);
    if (pos < 0 || *code != 3) return -1;
    users[size_t(pos)].userKey = int16_t(10 + pos);
    users[size_t(pos)].dbUserId = dbUserId;
    return users[size_t(pos)].userKey;
  }
  int16_t SeekActPEndpoint(int32_t endpoint) const {
    for (size_t i = 0; i < users.size(); ++i)
      if (users[i].endpoint == endpoint) return int16_t(i);
    return -1;
  }
  // The pointer refers into the vector and holds only until the next login or erase. The position
  // must be a found one: -1 would turn into a huge index.
  ActiveOneUser* MutableActUser(int16_t pos) { return &users[size_t(pos)]; }
  const ActiveOneUser* ActUser(int16_t pos) const { return &users[size_t(pos)]; }
  // Later records move down one position but keep their keys.
  void DeleteActUserInd(int16_t pos) { users.erase(users.begin() + pos); }
  // Every seated key is reported in pairing 0; -1 means the user sits at no table.
  int16_t SeekPaarung(int16_t key) const {
    for (int16_t k : seated)
      if (k == key) return 0;
    return -1;
  }
  // The fake's pairings are in play, never ended.
  OneActivePaarung playing{};
  // The state is set again on each call, so a change made through the returned pointer does not
  // outlast the next call.
  OneActivePaarung* ActPaarung(int16_t) {
    playing.paarState = kPaarTricks;
    return &playing;
  }
  void UserLogOffFromPaarung(int16_t, int16_t) {}
  int16_t ClubFreeAbandonedTables() { return 0; }
  void ClubResumeSeat(int16_t key) { calls.push_back("resume " + std::to_string(key)); }
  // A key of -1 would match the first user still waiting for the database.
  int16_t SeekActUser(int16_t key) const {
    for (size_t i = 0; i < users.size(); ++i)
      if (users[i].userKey == key) return int16_t(i);
    return -1;
  }
  void ClubEndLostSeat(int16_t key) { calls.push_back("end " + std::to_string(key)); }
  void Record(const std::string& what, int16_t key, int32_t v) { calls.push_back(what + " " + std::to_string(key) + " " + std::to_string(v)); }
  void ClientAufgabe(int16_t key, bool flag) { Record("aufgabe", key, flag); }
  void ClientQuit(int16_t key) { Record("quit", key, 0); }
  void ClientSayRzw(int16_t key, int16_t seat, int16_t value) { Record("rzw", key, value); }
  void ClientPlaySpielart(int16_t key, int16_t spielart, int16_t, int16_t) { Record("spielart", key, spielart); }
  void ClientPlayCard(int16_t key, int16_t card) { Record("card", key, card); }
  void ClientWeglegen(int16_t key) { Record("weglegen", key, 0); }
  void ClientNewCards(int16_t key) { Record("newcards", key, 0); }
  // The kind becomes part of the name: kind 3 with data 31 from key 3 is recorded as "msg3 3 31".
  void ClientMessage(int16_t key, int16_t kind, int32_t data, bool fromNet) {
    Record("msg" + std::to_string(kind), key, data);
  }
  // The client side.
  void ServerLoginAnswer(int16_t key, int16_t code, bool) { Record("login", key, code); }
  void ServerNewCards(const unsigned char cards[32], int16_t word, const char* n1, const char* n2, int16_t day,
                      int16_t games) {
    Record(std::string("deal ") + n1 + "/" + n2, cards[0], word);
  }
  void ServerAufgabe(int16_t player, bool flag) { Record("s-aufgabe", player, flag); }
  void ServerQuit(int16_t player) { Record("s-quit", player, 0); }
  void ServerWinnerIs(const int16_t v[8]) { Record("s-winner", v[0], v[7]); }
  void ServerPaarungsende() { Record("s-end", 0, 0); }
  void ServerNewAusspieler(int16_t leader) { Record("s-leader", leader, 0); }
  void ServerSayRzw(int16_t seat, int16_t value) { Record("s-rzw", seat, value); }
  void ServerSpielart(int16_t spielart, int16_t c1, int16_t c2, int16_t declarer) { Record("s-spielart", declarer, spielart); }
  void ServerPlayCard(int16_t player, int16_t card) { Record("s-card", player, card); }
  void ServerMessage(int16_t kind, int32_t data) { Record("s-msg" + std::to_string(kind), 0, data); }
  void ServerCanPlayCard() { Record("s-canplay", 0, 0); }
};

TEST(ServerNetLink, AUserCountsOnlyOnceTheDatabaseAcceptedIt) {
  FakeServer server;
  ServerNetLink<FakeServer> link(&server);
  ASSERT_EQ(link.NetClientLogin(0, "Anna", 7), 0);
  EXPECT_EQ(link.NetUserOfConnection(7), -1);  // waiting for the database
  int16_t code = 3;
  // The fake accepts code 3, and the first record has position 0, hence key 10.
  EXPECT_EQ(link.NetClient4DLoginAnswer(&code, 7, 42, false, 0), 10);
  EXPECT_EQ(link.NetUserOfConnection(7), 10);
  EXPECT_EQ(link.NetUserOfConnection(8), -1);
}

TEST(ServerNetLink, AnEndedConnectionLogsOutOrMarksTheSeatedUserLost) {
  FakeServer server;
  ServerNetLink<FakeServer> link(&server);
  int16_t code = 3;
  link.NetClientLogin(0, "Anna", 7);
  link.NetClient4DLoginAnswer(&code, 7, 42, false, 0);  // key 10, in the lobby
  link.NetClientLogin(0, "Bernd", 8);
  link.NetClient4DLoginAnswer(&code, 8, 43, false, 0);  // key 11, at a table
  server.seated.push_back(11);
  link.NetClientLogoff(7);
  link.NetClientLogoff(8);
  // Anna's record is erased and Bernd's moves to position 0, which the reads below rely on.
  ASSERT_EQ(server.users.size(), 1u);
  // The packed record is read by value.
  int16_t key = server.users[0].userKey;
  int32_t state = server.users[0].loginState;
  int32_t endpoint = server.users[0].endpoint;
  EXPECT_EQ(key, 11);
  EXPECT_GE(state, kLoginStateLost);
  EXPECT_EQ(endpoint, 0);  // the endpoint is dropped
  EXPECT_EQ(link.NetUserOfConnection(8), -1);
}

// Keys 10 and 11 are lost at 1000 and key 12 at 3000, so with 5000 ms allowed they fall due at
// 6000 and 8000. The sweeps run at 5999, 6000 and twice at 8000.
TEST(ServerNetLink, ALostSeatIsLeftOnlyWhenItsPlayerHasNotComeBackInTime) {
  ScopedFakeClock clock(1000);
  // The limits are global, so they are put back at the end for the tests that follow.
  const NetGuardLimits keep = gNetState.guard;
  gNetState.guard.lostSeatMs = 5000;
  FakeServer server;
  ServerNetLink<FakeServer> link(&server);
  int16_t code = 3;
  for (int k = 0; k < 3; ++k) {
    link.NetClientLogin(0, "X", 7 + k);
    link.NetClient4DLoginAnswer(&code, 7 + k, 42 + k, false, 0);  // keys 10, 11, 12
    server.seated.push_back(int16_t(10 + k));
  }
  link.NetClientLogoff(7);
  link.NetClientLogoff(8);
  clock.Advance(2000);
  link.NetClientLogoff(9);
  // Key 11 comes back before its time is up.
  server.users[1].loginState = 0;
  clock.Advance(2999);
  link.NetSweep(clock.NowMs());
  EXPECT_TRUE(server.calls.empty());
  clock.Advance(1);
  link.NetSweep(clock.NowMs());
  // Key 11 was due at the same moment, but its login state was reset, so its seat is kept.
  EXPECT_EQ(server.calls, (std::vector<std::string>{"end 10"}));
  clock.Advance(2000);
  link.NetSweep(clock.NowMs());
  // A second sweep at the same time must not end a seat again; the fake keeps the record, so a
  // repeat would show up in calls.
  link.NetSweep(clock.NowMs());
  EXPECT_EQ(server.calls, (std::vector<std::string>{"end 10", "end 12"}));
  gNetState.guard = keep;
}

TEST(ServerNetLink, ClientMessagesCarryTheirNumberAndChatIsNotRelayed) {
  FakeServer server;
  ServerNetLink<FakeServer> link(&server);
  link.NetClientMessage(3, kMsgKindClaim, "1");
  // The text is read as hexadecimal: "1f" arrives as 31.
  link.NetClientMessage(3, kMsgKindNextPairing, "1f");
  link.NetClientMessage(3, kMsgKindKontraRe, "zz");       // no number: dropped
  link.NetClientMessage(3, kMsgKindKontraRe, "123456789");  // too long: dropped
  // A missing text counts as 0 and is still passed on, unlike one that is no number.
  link.NetClientMessage(3, kMsgKindMatchDay, nullptr);
  link.NetClientMessage(3, kMsgKindChat, "Hallo");    // chat: not relayed
  link.NetClientPlayCard(3, 17);
  EXPECT_EQ(server.calls, (std::vector<std::string>{"msg1 3 1", "msg3 3 31", "msg4 3 0", "card 3 17"}));
}

}  // namespace
