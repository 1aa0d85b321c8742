// The club server on the loopback address: the account database stand-in
// and scripted clients against the transport and the message handlers.
#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "server/ClubServer.h"
#include "server/NetObj.h"
#include "server/NetTransport.h"
#include "tests/server/NetTestKit.h"

using namespace nettest;

namespace {

constexpr const char* kDbPassword = "Club2026pw";

std::vector<std::string>* gLogLines = nullptr;

class ClubNet : public ::testing::Test {
 protected:
  void SetUp() override {
    gLogLines = &log;
    gNetLogHook = [](const char* line) { gLogLines->push_back(line); };
    if (!gClubPara) InitServerClub();
    InitServerData(gClubPara);
    std::snprintf(gClubPara->databasePassword, sizeof gClubPara->databasePassword, "%s", kDbPassword);
    EnsureNetObj(&club)->InitTCPIPNetObj(&club);
    gNetTCPIPObj->limits = NetLimits();
    keptGuard = gNetState.guard;
    ASSERT_EQ(NetworkStartup(), 0);
  }
  void TearDown() override {
    if (HasFailure())
      for (const std::string& line : log) std::printf("log: %s\n", line.c_str());
    db.Close();
    for (ScriptClient* c : clients) c->Close();
    NetworkShutdown(1000);
    gNetTCPIPObj->InitTCPIPNetObj(nullptr);
    gNetState.guard = keptGuard;
    gNetLogHook = nullptr;
    gLogLines = nullptr;
  }
  NetGuardLimits keptGuard;

  void StartServer(int16_t limit = 10) {
    ASSERT_EQ(NetworkStartServer(0, limit, "Testclub", false, "127.0.0.1"), 0);
    port = gNetState.hostPort;
    ASSERT_NE(port, 0);
  }

  // Runs the pump, the database and every client until `done`.
  bool Run(const std::function<bool()>& done, int32_t timeoutMs = 10000) {
    return PumpUntil(done, [&] {
      if (db.Connected()) db.Serve();
      for (ScriptClient* c : clients) c->Poll();
    }, timeoutMs);
  }

  void StartDatabase() {
    ASSERT_TRUE(db.Connect(port));
    ASSERT_TRUE(db.LoginToServer(kDbPassword));
    ASSERT_TRUE(Run([] { return gNetState._our4DClient != 0; }));
  }

  ScriptClient* NewClient() {
    owned.push_back(std::make_unique<ScriptClient>());
    ScriptClient* c = owned.back().get();
    clients.push_back(c);
    EXPECT_TRUE(c->Connect(port));
    return c;
  }

  // Waits for the client's next message of `typ`.
  Received Await(ScriptClient* c, uint32_t typ) {
    Received r;
    EXPECT_TRUE(Run([&] { return c->Take(typ, &r); })) << "no message " << typ;
    return r;
  }

  bool LogMentions(const std::string& word) const {
    for (const std::string& line : log)
      if (line.find(word) != std::string::npos) return true;
    return false;
  }

  uint16_t port = 0;
  ClubServerStandIn club;
  DatabaseStandIn db;
  std::vector<std::unique_ptr<ScriptClient>> owned;
  std::vector<ScriptClient*> clients;
  std::vector<std::string> log;
};

TEST_F(ClubNet, DatabaseAndThreeClientsLogInOneWithANewAccountAndLogOut) {
  StartServer();
  db.accounts["Anna Maria"] = {"rose7", 1, false};
  db.accounts["Bernd"] = {"eiche9", 2, false};
  db.accounts["Gast"] = {"gast", 3, false};
  StartDatabase();

  ScriptClient* anna = NewClient();
  ScriptClient* bernd = NewClient();
  ScriptClient* carl = NewClient();
  ASSERT_TRUE(anna->Login("Anna Maria", "rose7"));
  ASSERT_TRUE(bernd->Login("Bernd", "eiche9"));
  EXPECT_EQ(Await(anna, kMsgLoginAnswer).text, "0 3");
  EXPECT_EQ(Await(bernd, kMsgLoginAnswer).text, "1 3");
  // The blank of the nickname travels escaped, so the fields stay in place.
  EXPECT_EQ(db.loginNicknames.front(), "Anna Maria");

  // A new account is asked for by a logged-in user and then logged in with.
  ASSERT_TRUE(carl->Login("Gast", "gast"));
  EXPECT_EQ(Await(carl, kMsgLoginAnswer).text, "2 3");
  ASSERT_TRUE(carl->NewAccount("Carl tanne3"));
  EXPECT_EQ(Await(carl, kMsgNewUserAnswer).text, "1");
  ASSERT_TRUE(carl->Logoff());
  ASSERT_TRUE(carl->Login("Carl", "tanne3"));
  EXPECT_EQ(Await(carl, kMsgLoginAnswer).text, "3 3");
  EXPECT_EQ(club.LoggedIn(), 3);
  // A wrong password is answered (code 5) and logs nobody in.
  ScriptClient* mallory = NewClient();
  ASSERT_TRUE(mallory->Login("Bernd", "falsch"));
  EXPECT_EQ(Await(mallory, kMsgLoginAnswer).text, "ffffffff 5");

  for (ScriptClient* c : {anna, bernd, carl}) ASSERT_TRUE(c->Logoff());
  ASSERT_TRUE(Run([&] { return club.LoggedIn() == 0; }));
  for (ScriptClient* c : clients) c->Close();
  ASSERT_TRUE(Run([] { return gNetState._playerCount.load() == 1; }));  // the database is left
  EXPECT_EQ(club.byConn.size(), 0u);
  // No password reached the log.
  for (const char* word : {"rose7", "eiche9", "gast", "tanne3", "falsch", kDbPassword})
    EXPECT_FALSE(LogMentions(word)) << word;
}

TEST_F(ClubNet, EveryMessageActsForTheUserOfItsConnection) {
  StartServer();
  db.accounts["Anna"] = {"a1", 1, false};
  db.accounts["Bernd"] = {"b2", 2, false};
  StartDatabase();
  ScriptClient* anna = NewClient();
  ScriptClient* bernd = NewClient();
  ScriptClient* guest = NewClient();
  anna->Login("Anna", "a1");
  EXPECT_EQ(Await(anna, kMsgLoginAnswer).text, "0 3");
  bernd->Login("Bernd", "b2");
  EXPECT_EQ(Await(bernd, kMsgLoginAnswer).text, "1 3");

  // Anna names Bernd's key and a key nobody has: both act for Anna.
  anna->PlayCard(1, 7);
  anna->PlayCard(0x7fff, 8);
  anna->PlayCard(0, 33);  // no card: dropped
  anna->Chat(1, "Hallo Bernd");
  // Without a login nothing acts, and no new account is forwarded.
  guest->PlayCard(0, 9);
  guest->NewAccount("Eve eve1");
  guest->Login("Eve", "x");  // the database does not know Eve: answered after the rest
  EXPECT_EQ(Await(guest, kMsgLoginAnswer).text, "ffffffff 6");
  ASSERT_TRUE(Run([&] { return club.calls.size() >= 3; }));
  ASSERT_EQ(club.calls.size(), 3u);
  for (const auto& call : club.calls) EXPECT_EQ(call.key, 0) << call.what;
  EXPECT_EQ(club.calls[0].value, 7);
  EXPECT_EQ(club.calls[1].value, 8);
  EXPECT_EQ(club.calls[2].what, "msg:Hallo Bernd");
  EXPECT_TRUE(db.newAccountTexts.empty());
}

TEST_F(ClubNet, FreeTextsOfOneConnectionAreRateLimited) {
  StartServer();
  db.accounts["Anna"] = {"a1", 1, false};
  StartDatabase();
  ScriptClient* anna = NewClient();
  anna->Login("Anna", "a1");
  Await(anna, kMsgLoginAnswer);
  for (int i = 0; i < 15; ++i) anna->Chat(0, "spam");
  anna->Login("Anna", "a1");  // refused as a second login: marks the end of the chats
  EXPECT_EQ(Await(anna, kMsgLoginAnswer).text, "ffffffff 6");
  EXPECT_EQ(club.calls.size(), size_t(NetLimits().textsPerWindow));
}

TEST_F(ClubNet, DatabaseLoginIsRefusedAndClosedOnAWrongOrUnsetPassword) {
  struct Case {
    const char* clubPassword;
    const char* given;
  } cases[] = {{"", ""}, {"", "irgendwas"}, {kDbPassword, "falsch"}, {kDbPassword, "Club2026pwX"},
               {kDbPassword, "Club2026p"}};
  StartServer();
  for (const Case& c : cases) {
    std::snprintf(gClubPara->databasePassword, sizeof gClubPara->databasePassword, "%s", c.clubPassword);
    DatabaseStandIn impostor;
    ASSERT_TRUE(impostor.Connect(port));
    ASSERT_TRUE(impostor.LoginToServer(c.given));
    ASSERT_TRUE(Run([&] {
      impostor.Poll();
      return impostor.PeerClosed();
    })) << c.given;
    EXPECT_EQ(gNetState._our4DClient, 0u);
    if (c.given[0]) {
      EXPECT_FALSE(LogMentions(c.given));
    }
  }
  EXPECT_TRUE(LogMentions("Das Einloggen des Datenbankserver wird abgelehnt. Falsches Passwort!"));
  EXPECT_TRUE(LogMentions("no database password is set"));
  // A client is answered: nobody can check its password.
  ScriptClient* anna = NewClient();
  anna->Login("Anna", "a1");
  EXPECT_EQ(Await(anna, kMsgLoginAnswer).text, "ffffffff 8");
}

TEST_F(ClubNet, LoginAttemptsOfOneConnectionAreLimitedThenClosed) {
  StartServer();
  ScriptClient* c = NewClient();
  for (uint32_t i = 0; i < NetLimits().loginsPerWindow; ++i) {
    c->Login("Anna", "a1");
    EXPECT_EQ(Await(c, kMsgLoginAnswer).text, "ffffffff 8");
  }
  c->Login("Anna", "a1");
  EXPECT_EQ(Await(c, kMsgLoginAnswer).text, "ffffffff 1");
  ASSERT_TRUE(Run([&] { return c->PeerClosed(); }));
}

TEST_F(ClubNet, WrongPasswordsMakeTheirAccountWaitFromTheirAddressButLockNobodyOut) {
  StartServer();
  gNetTCPIPObj->limits.freeWrongPasswords = 2;
  gNetTCPIPObj->limits.firstDelayMs = 300;
  db.accounts["Bernd"] = {"eiche9", 2, false};
  StartDatabase();
  // Every guess on a connection of its own: the first two are answered at
  // once, then every further login from the address waits longer.
  auto timed = [&](const char* password) {
    ScriptClient* c = NewClient();
    auto t0 = std::chrono::steady_clock::now();
    c->Login("Bernd", password);
    std::string answer = Await(c, kMsgLoginAnswer).text;
    c->Close();
    return std::make_pair(answer, std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now() - t0).count());
  };
  for (int i = 0; i < 2; ++i) EXPECT_LT(timed("rate").second, 250);
  auto third = timed("rate");
  EXPECT_EQ(third.first, "ffffffff 5");
  EXPECT_GE(third.second, 250);
  // The owner gets in, after the longer wait (300 ms doubled once).
  auto owner = timed("eiche9");
  EXPECT_EQ(owner.first.substr(owner.first.find(' ')), " 3");
  EXPECT_GE(owner.second, 500);
  EXPECT_TRUE(LogMentions("waits"));
  // The count is the account's from that address (in any case): another
  // account, or the same from elsewhere, does not wait.
  EXPECT_GT(gNetTCPIPObj->LoginDelay(0x7F000001u, "bERND"), 0u);
  EXPECT_EQ(gNetTCPIPObj->LoginDelay(0x7F000001u, "Anna"), 0u);
  EXPECT_EQ(gNetTCPIPObj->LoginDelay(0x7F000002u, "Bernd"), 0u);
  // Wrong database passwords count for the database's logins from there.
  for (int i = 0; i < 3; ++i) {
    DatabaseStandIn impostor;
    ASSERT_TRUE(impostor.Connect(port));
    impostor.LoginToServer("falsch");
    ASSERT_TRUE(Run([&] {
      impostor.Poll();
      return impostor.PeerClosed();
    }, 5000));
  }
  EXPECT_GT(gNetTCPIPObj->LoginDelay(0x7F000001u, nullptr), 0u);
  EXPECT_EQ(gNetTCPIPObj->LoginDelay(0x7F000001u, "Anna"), 0u);
}

// Someone guesses Bernd's password from 127.0.0.1, one guess per connection,
// as fast as the server takes them, for five minutes of the test clock;
// Bernd logs in from 127.0.0.2 with his password after every guess.
TEST_F(ClubNet, AGuesserOnOneAddressNeverShutsOutTheOwnerOnAnother) {
  ScopedFakeClock clock(1000000);
  StartServer();
  db.accounts["Bernd"] = {"eiche9", 2, false};
  db.accounts["Anna"] = {"rose7", 1, false};
  StartDatabase();
  const uint64_t loginTime = uint64_t(gNetState.guard.loginTimeoutMs);
  ASSERT_EQ(loginTime, 10000u);
  // Waits for a client's login answer and returns the test clock's time
  // until it came: the clock moves on to the end of each wait the server
  // holds a login for.
  auto await = [&](ScriptClient* c, std::string* text) {
    const uint64_t t0 = clock.now;
    Received r;
    for (int k = 0; k < 10; ++k) {
      uint64_t due = 0;
      const bool done = Run([&] {
        if (c->Take(kMsgLoginAnswer, &r)) return true;
        for (ClientPlayer* p = gNetState._clientList; p; p = p->next)
          if (p->hasHeld && p->heldDueMs > clock.now) due = p->heldDueMs;
        return due != 0;
      });
      if (!done) break;
      if (due == 0) {
        *text = r.text;
        return clock.now - t0;
      }
      clock.now = due;
    }
    ADD_FAILURE() << "no login answer";
    return UINT64_MAX;
  };
  auto answer = [&](ScriptClient* c, const char* nick, const char* password, std::string* text) {
    EXPECT_TRUE(c->Login(nick, password));
    return await(c, text);
  };
  std::vector<uint64_t> guessTimes;
  uint64_t longestGuess = 0, longestOwner = 0;
  const uint64_t start = clock.now;
  for (int i = 0; clock.now - start < 5 * 60000; ++i) {
    ScriptClient* guesser = NewClient();
    std::string text;
    const uint64_t took = answer(guesser, "Bernd", ("rate" + std::to_string(i)).c_str(), &text);
    ASSERT_EQ(text, "ffffffff 5") << "guess " << i;
    longestGuess = std::max(longestGuess, took);
    guessTimes.push_back(clock.now);
    guesser->Close();
    // The owner from the other address: answered at once, and in.
    ScriptClient* owner = owned.emplace_back(std::make_unique<ScriptClient>()).get();
    clients.push_back(owner);
    ASSERT_TRUE(owner->Connect(port, "127.0.0.2"));
    const uint64_t ownerTook = answer(owner, "Bernd", "eiche9", &text);
    EXPECT_EQ(text.substr(text.find(' ')), " 3") << "after guess " << i;
    longestOwner = std::max(longestOwner, ownerTook);
    owner->Logoff();
    owner->Close();
    // A second guess from the guesser's address while one waits is refused
    // at once (the guesses are taken one at a time).
    if (i == 10) {
      ScriptClient* first = NewClient();
      ScriptClient* second = NewClient();
      first->Login("Bernd", "parallel1");
      ASSERT_TRUE(Run([&] {
        for (ClientPlayer* p = gNetState._clientList; p; p = p->next)
          if (p->hasHeld) return true;
        return false;
      }));
      // The clock stands still: the refusal comes without a wait.
      second->Login("bernd", "parallel2");
      Received refused;
      ASSERT_TRUE(Run([&] { return second->Take(kMsgLoginAnswer, &refused); }));
      EXPECT_EQ(refused.text, "ffffffff 1");
      EXPECT_GT(await(first, &text), 0u);
      EXPECT_EQ(text, "ffffffff 5");
      first->Close();
      second->Close();
    }
    // Bernd from the guesser's address only waits: answered within the
    // login time, and in.
    if (i == 20) {
      ScriptClient* home = NewClient();
      const uint64_t homeTook = answer(home, "Bernd", "eiche9", &text);
      EXPECT_EQ(text.substr(text.find(' ')), " 3");
      EXPECT_GT(homeTook, 0u);
      EXPECT_LT(homeTook, loginTime);
      home->Logoff();
      home->Close();
    }
    // So is Anna from there, without a wait.
    if (i == 30) {
      ScriptClient* anna = NewClient();
      EXPECT_EQ(answer(anna, "Anna", "rose7", &text), 0u);
      EXPECT_EQ(text.substr(text.find(' ')), " 3");
      anna->Logoff();
      anna->Close();
    }
  }
  EXPECT_EQ(longestOwner, 0u);
  // No wait reaches the login time; the guesses of the last minute are
  // one per longest wait.
  EXPECT_LT(longestGuess, loginTime);
  EXPECT_EQ(longestGuess, gNetTCPIPObj->MaxLoginWait());
  int lastMinute = 0;
  for (uint64_t t : guessTimes) lastMinute += t > clock.now - 60000;
  EXPECT_LE(lastMinute, int(60000 / gNetTCPIPObj->MaxLoginWait()) + 1);
  EXPECT_GE(lastMinute, int(60000 / gNetTCPIPObj->MaxLoginWait()) - 1);
  std::printf("guesses in the first five minutes: %zu, in the last minute: %d\n", guessTimes.size(), lastMinute);
  // Nobody's connection was closed for want of a login.
  EXPECT_FALSE(LogMentions("no login in time"));
}

// A second account database logs in with the password while the first
// answers: the second takes the logins, and when it leaves (logging off, or
// its connection dropping) the first takes them again.
TEST_F(ClubNet, ASecondDatabaseLoginDoesNotLeaveTheClubWithoutADatabase) {
  StartServer();
  db.accounts["Anna"] = {"rose7", 1, false};
  StartDatabase();
  const uint32_t first = gNetState._our4DClient;
  for (bool logsOff : {true, false}) {
    SCOPED_TRACE(logsOff ? "the second logs off" : "the second's connection drops");
    DatabaseStandIn second;
    second.accounts = db.accounts;
    auto both = [&] {
      if (db.Connected()) db.Serve();
      if (second.Connected()) second.Serve();
      for (ScriptClient* c : clients) c->Poll();
    };
    ASSERT_TRUE(second.Connect(port));
    ASSERT_TRUE(second.LoginToServer(kDbPassword));
    ASSERT_TRUE(PumpUntil([&] { return gNetState._our4DClient != first && gNetState._our4DClient != 0; }, both, 5000));
    ScriptClient* anna = NewClient();
    anna->Login("Anna", "rose7");
    Received r;
    ASSERT_TRUE(PumpUntil([&] { return anna->Take(kMsgLoginAnswer, &r); }, both, 5000));
    EXPECT_EQ(r.text.substr(r.text.find(' ')), " 3");
    EXPECT_EQ(second.loginNicknames.size(), 1u);
    anna->Logoff();
    if (logsOff) {
      MessagePacket_t m;
      second.Send(m, ToMsg(&m, kMsg4DLogoff));
    } else {
      second.Close();
    }
    ASSERT_TRUE(PumpUntil([&] { return gNetState._our4DClient == first; }, both, 5000));
    anna->Login("Anna", "rose7");
    ASSERT_TRUE(PumpUntil([&] { return anna->Take(kMsgLoginAnswer, &r); }, both, 5000));
    EXPECT_EQ(r.text.substr(r.text.find(' ')), " 3");
    anna->Logoff();
    anna->Close();
  }
  EXPECT_TRUE(LogMentions("moves back"));
  EXPECT_FALSE(LogMentions("no account database is logged in"));
  // The last one leaving leaves none.
  db.Close();
  ASSERT_TRUE(Run([] { return gNetState._our4DClient == 0; }));
  EXPECT_TRUE(LogMentions("no account database is logged in"));
}

TEST_F(ClubNet, DeadConnectionsAreLoggedOutAndDropped) {
  StartServer();
  db.accounts["Anna"] = {"a1", 1, false};
  db.accounts["Carl"] = {"c3", 3, false};
  StartDatabase();
  ScriptClient* anna = NewClient();
  ScriptClient* carl = NewClient();
  anna->Login("Anna", "a1");
  Await(anna, kMsgLoginAnswer);
  carl->Login("Carl", "c3");
  Await(carl, kMsgLoginAnswer);
  ASSERT_EQ(club.LoggedIn(), 2);
  anna->Close();  // no logoff
  ASSERT_TRUE(Run([] { return gNetState._playerCount.load() == 2; }));
  ASSERT_TRUE(Run([] { return NetOpenConnectionCount() == 2; }));
  EXPECT_EQ(club.LoggedIn(), 1);
  EXPECT_EQ(club.logoffs, 1);
  // The database's connection dies: logins and new accounts are answered at
  // once again.
  db.Close();
  ASSERT_TRUE(Run([] { return gNetState._our4DClient == 0 && gNetState._playerCount.load() == 1; }));
  ScriptClient* bernd = NewClient();
  bernd->Login("Bernd", "b2");
  EXPECT_EQ(Await(bernd, kMsgLoginAnswer).text, "ffffffff 8");
  carl->NewAccount("Dora d4");
  EXPECT_EQ(Await(carl, kMsgNewUserAnswer).text, "3e8");
}

TEST_F(ClubNet, LoginsBeyondThePlayerLimitAreRefusedAndTheDatabaseHasItsOwnPlace) {
  StartServer(2);
  db.accounts["Anna"] = {"a1", 1, false};
  db.accounts["Bernd"] = {"b2", 2, false};
  db.accounts["Carl"] = {"c3", 3, false};
  StartDatabase();  // does not take a player's place
  ScriptClient* a = NewClient();
  ScriptClient* b = NewClient();
  ScriptClient* c = NewClient();
  a->Login("Anna", "a1");
  EXPECT_EQ(Await(a, kMsgLoginAnswer).text, "0 3");
  b->Login("Bernd", "b2");
  EXPECT_EQ(Await(b, kMsgLoginAnswer).text, "1 3");
  c->Login("Carl", "c3");
  EXPECT_EQ(Await(c, kMsgLoginAnswer).text, "ffffffff 2");
  EXPECT_TRUE(LogMentions("players are logged in"));
  a->Close();
  ASSERT_TRUE(Run([] { return gNetState._playerCount.load() == 3; }));
  c->Login("Carl", "c3");
  EXPECT_EQ(Await(c, kMsgLoginAnswer).text, "2 3");
  EXPECT_FALSE(b->PeerClosed());
  EXPECT_FALSE(db.PeerClosed());
}

TEST_F(ClubNet, ConnectionsWithoutALoginGiveWayAndTimeOutAndIdlePlayersAreClosed) {
  gNetState.guard.pendingPerAddress = 3;
  gNetState.guard.loginTimeoutMs = 600;
  gNetState.guard.messageTimeoutMs = 600;
  gNetState.guard.idleTimeoutMs = 900;
  StartServer();
  db.accounts["Anna"] = {"a1", 1, false};
  db.accounts["Bernd"] = {"b2", 2, false};
  StartDatabase();
  const uint64_t evicted = gNetStats.evicted.load(), timedOut = gNetStats.timedOut.load();
  // Five connections without a login from one address: the two oldest give
  // way to the newer ones at once.
  std::vector<ScriptClient*> idle;
  for (int i = 0; i < 5; ++i) idle.push_back(NewClient());
  ASSERT_TRUE(Run([&] { return idle[0]->PeerClosed() && idle[1]->PeerClosed(); }, 3000));
  EXPECT_EQ(gNetStats.evicted.load(), evicted + 2);
  // A player logs in while they are held; the rest go at their login time.
  ScriptClient* anna = NewClient();
  anna->Login("Anna", "a1");
  EXPECT_EQ(Await(anna, kMsgLoginAnswer).text, "0 3");
  // Bernd logs in and begins a message that never ends.
  ScriptClient* bernd = NewClient();
  bernd->Login("Bernd", "b2");
  EXPECT_EQ(Await(bernd, kMsgLoginAnswer).text, "1 3");
  MessagePacket_t m;
  int32_t len = ToMsg(&m, kMsgPlayCard, 0, 7);
  bernd->SendBytes(MsgBytes(m), size_t(len - 2));
  ASSERT_TRUE(Run([&] { return idle[2]->PeerClosed() && idle[3]->PeerClosed() && idle[4]->PeerClosed(); }, 3000));
  ASSERT_TRUE(Run([&] { return bernd->PeerClosed(); }, 3000));
  EXPECT_TRUE(LogMentions("did not complete"));
  // Anna says nothing and waits for nothing: closed after the idle time.
  ASSERT_TRUE(Run([&] { return anna->PeerClosed(); }, 3000));
  EXPECT_TRUE(LogMentions("idle"));
  // Anna's connection pushed out one more; the rest and Bernd's timed out.
  EXPECT_EQ(gNetStats.evicted.load(), evicted + 3);
  EXPECT_EQ(gNetStats.timedOut.load(), timedOut + 3);
  // The account database, silent as long, stays.
  EXPECT_FALSE(db.PeerClosed());
  EXPECT_NE(gNetState._our4DClient, 0u);
}

TEST_F(ClubNet, ALoginTheDatabaseDoesNotAnswerIsAnsweredByTheServer) {
  gNetState.guard.loginTimeoutMs = 300;
  StartServer();
  db.answerLogins = false;
  StartDatabase();
  ScriptClient* anna = NewClient();
  anna->Login("Anna", "a1");
  // Kept while the database answers (longer than the login time), then
  // answered as not checkable; the connection may try again.
  EXPECT_EQ(Await(anna, kMsgLoginAnswer).text, "ffffffff 8");
  EXPECT_EQ(club.byConn.size(), 0u);
  EXPECT_TRUE(LogMentions("not answered by the account database"));
}

TEST_F(ClubNet, ConnectionIdsAreNeverReused) {
  StartServer();
  ScriptClient* a = NewClient();
  ASSERT_TRUE(Run([] { return gNetState._clientList != nullptr; }));
  uint32_t first = gNetState._clientList->playerID;
  a->Close();
  ASSERT_TRUE(Run([] { return gNetState._clientList == nullptr; }));
  NetworkShutdown(500);
  StartServer();
  NewClient();
  ASSERT_TRUE(Run([] { return gNetState._clientList != nullptr; }));
  EXPECT_GT(gNetState._clientList->playerID, first);
  // At the end of the range the last id is given once, then no more.
  uint32_t saved = gNetState._nextPlayerID.load();
  gNetState._nextPlayerID = 0xFFFFFFFFu;
  NewClient();
  ASSERT_TRUE(Run([] { return FindClientPlayer(0xFFFFFFFFu) != nullptr; }));
  ScriptClient* late = NewClient();
  ASSERT_TRUE(Run([&] { return late->PeerClosed(); }));
  EXPECT_EQ(gNetState._nextPlayerID.load(), 0u);
  gNetState._nextPlayerID = saved;
}

TEST_F(ClubNet, MessagesAreRebuiltFromAnyCutOfTheStream) {
  StartServer();
  uint64_t badBefore = gNetStats.badStreams.load();
  ScriptClient* c = NewClient();
  MessagePacket_t m1, m2;
  int32_t l1 = BuildLogin(&m1, 0, "Anna", "a1");
  int32_t l2 = BuildLogin(&m2, 0, "Bernd", "b2");
  std::string bytes(reinterpret_cast<const char*>(MsgBytes(m1)), size_t(l1));
  bytes.append(reinterpret_cast<const char*>(MsgBytes(m2)), size_t(l2));
  // Byte by byte, then both at once.
  for (char ch : bytes) {
    ASSERT_TRUE(c->SendBytes(&ch, 1));
    NetworkHandleMessage();
  }
  ASSERT_TRUE(c->SendBytes(bytes.data(), bytes.size()));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Await(c, kMsgLoginAnswer).text, "ffffffff 8");
  EXPECT_EQ(gNetStats.badStreams.load(), badBefore);

  // A frame longer than 850 bytes ends the connection.
  ScriptClient* bad = NewClient();
  std::string junk(900, 'x');
  junk[0] = junk[1] = junk[2] = 0;
  junk[3] = 10;
  uint64_t before = gNetStats.badStreams.load();
  ASSERT_TRUE(bad->SendBytes(junk.data(), junk.size()));
  ASSERT_TRUE(Run([&] { return bad->PeerClosed(); }));
  EXPECT_EQ(gNetStats.badStreams.load(), before + 1);
}

TEST_F(ClubNet, HundredClientsLogInAndLeaveWithNothingLost) {
  constexpr int kClients = 100;
  // Here one address stands for a hundred players, all connected before
  // the first logs in.
  gNetState.guard.pendingPerAddress = kClients + 1;
  gNetState.guard.pendingTotal = kClients + 1;
  StartServer(kClients + 1);
  for (int i = 0; i < kClients; ++i) db.accounts["Spieler" + std::to_string(i)] = {"pw" + std::to_string(i), i + 10, false};
  StartDatabase();
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kClients; ++i) NewClient();
  for (int i = 0; i < kClients; ++i)
    ASSERT_TRUE(clients[size_t(i)]->Login(("Spieler" + std::to_string(i)).c_str(), ("pw" + std::to_string(i)).c_str()));
  std::vector<Received> answers(kClients);
  std::vector<bool> got(kClients, false);
  ASSERT_TRUE(Run([&] {
    bool all = true;
    for (int i = 0; i < kClients; ++i) {
      if (!got[size_t(i)]) got[size_t(i)] = clients[size_t(i)]->Take(kMsgLoginAnswer, &answers[size_t(i)]);
      all = all && got[size_t(i)];
    }
    return all;
  }, 30000));
  for (const Received& r : answers) EXPECT_EQ(r.text.substr(r.text.find(' ')), " 3");
  EXPECT_EQ(club.LoggedIn(), kClients);
  EXPECT_EQ(db.loginNicknames.size(), size_t(kClients));
  // Half log off first, the other half just go away.
  for (int i = 0; i < kClients; ++i) {
    if (i % 2 == 0) {
      clients[size_t(i)]->Logoff();
    } else {
      clients[size_t(i)]->Close();
    }
  }
  ASSERT_TRUE(Run([&] { return club.LoggedIn() == 0; }, 30000));
  for (ScriptClient* c : clients) c->Close();
  // Only the database's connection and player are left.
  auto listed = [] {
    int n = 0;
    for (ClientPlayer* p = gNetState._clientList; p; p = p->next) ++n;
    return n;
  };
  ASSERT_TRUE(Run([&] { return gNetState._playerCount.load() == 1 && NetOpenConnectionCount() == 1 && listed() == 1; },
                  30000));
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  std::printf("[ load ] %d clients logged in and left in %lld ms\n", kClients, static_cast<long long>(ms));
  EXPECT_EQ(club.byConn.size(), 0u);
  EXPECT_EQ(db.malformed, 0);
}

TEST_F(ClubNet, TheProgramAsClientLogsInThroughItsClientEndpoint) {
  // The host with a local client: the client endpoint connects to it.
  ASSERT_EQ(NetworkStartServer(0, 10, "Testclub", true, "127.0.0.1"), 0);
  port = gNetState.hostPort;
  ASSERT_NE(gNetState._ourClientEndpoint, 0u);
  db.accounts["Anna"] = {"rose7", 1, false};
  StartDatabase();
  int32_t out = -1, id = 0;
  ASSERT_EQ(gNetTCPIPObj->SendClientLogin(&out, &id, "Anna", "rose7"), 0);
  EXPECT_EQ(out, 0);
  ASSERT_TRUE(Run([&] { return club.lastLoginCode != -2; }));
  EXPECT_EQ(club.lastLoginKey, 0);
  EXPECT_EQ(club.lastLoginCode, 3);
  // The client's card acts for the user of its connection.
  ASSERT_EQ(gNetTCPIPObj->SendClientPlayCard(7, 21), 0);
  ASSERT_TRUE(Run([&] { return !club.calls.empty(); }));
  EXPECT_EQ(club.calls[0].key, 0);
  EXPECT_EQ(club.calls[0].value, 21);
  // The host's game messages to that connection reach the client side.
  club.calls.clear();
  uint32_t hostConn = 0;
  for (const auto& kv : club.byConn) hostConn = kv.first;
  unsigned char cards[32] = {};
  for (int i = 0; i < 32; ++i) cards[i] = static_cast<unsigned char>(32 - i);
  const int16_t values[8] = {0, -46, 1, 0, 0, 2, 0, 0};
  ASSERT_EQ(gNetTCPIPObj->SendServerNewCards(hostConn, cards, 0x21, "Bernd", "Karl Otto", 1, 0), 0);
  ASSERT_EQ(gNetTCPIPObj->SendServerPlayCard(hostConn, 2, 17), 0);
  EXPECT_EQ(gNetTCPIPObj->SendServerPlayCard(hostConn, 3, 17), 1);  // no such seat: not sent
  ASSERT_EQ(gNetTCPIPObj->SendServerWinnerIs(hostConn, values), 0);
  ASSERT_EQ(gNetTCPIPObj->SendServerCanPlayCard(hostConn), 0);
  EXPECT_EQ(gNetTCPIPObj->SendServerCanPlayCard(hostConn + 1000), -1);  // no such connection
  ASSERT_TRUE(Run([&] { return club.calls.size() >= 4; }));
  ASSERT_EQ(club.calls.size(), 4u);
  EXPECT_EQ(club.calls[0].what, "deal Bernd/Karl Otto");
  EXPECT_EQ(club.calls[0].key, 32);
  EXPECT_EQ(club.calls[0].value, 0x21);
  EXPECT_EQ(club.calls[1].what, "s-card");
  EXPECT_EQ(club.calls[1].key, 2);
  EXPECT_EQ(club.calls[1].value, 17);
  EXPECT_EQ(club.calls[2].what, "s-winner");
  EXPECT_EQ(club.calls[2].value, -46);
  EXPECT_EQ(club.calls[3].what, "s-canplay");
  // Stopping the client ends its connection and its login at the host.
  EXPECT_EQ(NetworkStopClient(), 0);
  EXPECT_EQ(gNetState._ourClientEndpoint, 0u);
  EXPECT_EQ(gNetTCPIPObj->SendClientQuit(0), -1);
  ASSERT_TRUE(Run([&] { return club.LoggedIn() == 0; }));
}

TEST_F(ClubNet, ShutdownEndsWithinItsDeadlineWhenPeersDoNotClose) {
  StartServer();
  ScriptClient* silent = NewClient();  // never reads, never closes
  ASSERT_TRUE(Run([] { return gNetState._clientList != nullptr; }));
  uint64_t forced = gNetStats.forcedCloses.load();
  EXPECT_EQ(NetworkShutdown(100), 0);
  EXPECT_EQ(gNetState._clientList, nullptr);
  EXPECT_EQ(gNetState._ourHostEndpoint, 0u);
  EXPECT_EQ(NetOpenConnectionCount(), 0);
  EXPECT_GT(gNetStats.forcedCloses.load(), forced);
  (void)silent;
}

TEST(ClubParameters, DefaultsAndCommandLine) {
  ClubServerParameter p;
  InitServerData(&p);
  EXPECT_EQ(p.version, 100);
  EXPECT_EQ(p.gamePort, 7821);
  EXPECT_EQ(p.secondPort, 7820);
  EXPECT_EQ(p.databasePassword[0], 0);  // unset: database logins are refused
  EXPECT_EQ(p.tables[0].playerLimit, 10);
  EXPECT_EQ(p.tables[1].playerLimit, 2);
  EXPECT_EQ(p.tables[1].seatsPerTable, 3);
  EXPECT_FALSE(ParseClubSwitches("/foo bar"));
  EXPECT_TRUE(ParseClubSwitches("/clubport:7900 /clubserver"));
  ASSERT_NE(gClubPara, nullptr);
  EXPECT_EQ(gClubPara->gamePort, 7900);
  EXPECT_TRUE(ParseClubSwitches("-clubserver /clubport:99999 /clubbind:127.0.0.1 /clubtimeout:120"));
  EXPECT_EQ(gClubPara->gamePort, 7900);  // out of range: unchanged
  EXPECT_EQ(gClubPara->answerTimeout, 120);
  ParseClubSwitches("/clubtimeout:0 /clubtimeout:3601 /clubtimeout:9x");
  EXPECT_EQ(gClubPara->answerTimeout, 120);
  EXPECT_STREQ(gClubBindAddress, "127.0.0.1");
  ParseClubSwitches("/clubbind:evil.example");  // not a dotted address: unchanged
  EXPECT_STREQ(gClubBindAddress, "127.0.0.1");
  gClubBindAddress[0] = 0;
  InitServerData(gClubPara);
}

void SetEnv(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value != nullptr ? value : "");
#else
  if (value != nullptr)
    setenv(name, value, 1);
  else
    unsetenv(name);
#endif
}

TEST(ClubConnect, TakesHostPortAndNicknameFromTheLineAndThePasswordFromTheEnvironment) {
  ClubConnectRequest r;
  SetEnv("KARTOLAN_CLUB_USER_PASSWORD", "rose7");
  ASSERT_TRUE(ParseClubConnect("/clubconnect:127.0.0.1:7821 /clubuser:Anna", &r));
  EXPECT_STREQ(r.host, "127.0.0.1");
  EXPECT_STREQ(r.port, "7821");
  EXPECT_STREQ(r.nickname, "Anna");
  EXPECT_STREQ(r.password, "rose7");
  EXPECT_TRUE(ParseClubConnect("-clubconnect:club.example:80 -clubuser:B", &r));
  EXPECT_STREQ(r.host, "club.example");
  // Refused: no nickname, no port, a port out of range, a host that is not
  // a name or an address.
  const char* refused[] = {"/clubconnect:127.0.0.1:7821", "/clubconnect:127.0.0.1 /clubuser:A",
                           "/clubconnect:127.0.0.1:70000 /clubuser:A", "/clubconnect:a/b:7821 /clubuser:A",
                           "/clubconnect::7821 /clubuser:A"};
  for (const char* line : refused) EXPECT_FALSE(ParseClubConnect(line, &r)) << line;
  // Without a password in the environment there is no login.
  SetEnv("KARTOLAN_CLUB_USER_PASSWORD", nullptr);
  EXPECT_FALSE(ParseClubConnect("/clubconnect:127.0.0.1:7821 /clubuser:Anna", &r));
}

// The log is UTF-8: the program's Windows-1252 texts and names are turned
// into it whole characters at a time, and a control character cannot start
// a line of its own.
TEST(NetLogText, WindowsLettersBecomeUtf8) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"J\xFCrgen quits", "J\xC3\xBCrgen quits"},
               {"\x80 \x9F \xFF", "\xE2\x82\xAC \xC5\xB8 \xC3\xBF"},
               {"hole \x81 line\nbreak", "hole ? line?break"}};
  for (const Case& c : cases) {
    char out[64];
    NetLogToUtf8(c.in, out, sizeof out);
    EXPECT_STREQ(out, c.out) << c.in;
  }
  char small[6];
  NetLogToUtf8("ab\xFC\xFC", small, sizeof small);  // the second letter does not fit whole
  EXPECT_STREQ(small, "ab\xC3\xBC");
  std::vector<std::string> lines;
  gLogLines = &lines;
  gNetLogHook = [](const char* line) { gLogLines->push_back(line); };
  NetLog("%s quits at table %d", "J\xFCrgen", 3);
  gNetLogHook = nullptr;
  gLogLines = nullptr;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "J\xC3\xBCrgen quits at table 3");
}

TEST(NetPassword, ComparesWholeWordsAndNeverMatchesAnEmptyOne) {
  EXPECT_TRUE(NetPasswordMatches("abc", "abc"));
  EXPECT_FALSE(NetPasswordMatches("abc", "ab"));
  EXPECT_FALSE(NetPasswordMatches("abc", "abcd"));
  EXPECT_FALSE(NetPasswordMatches("abc", "abd"));
  EXPECT_FALSE(NetPasswordMatches("", ""));
}

}  // namespace
