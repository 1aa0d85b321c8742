// A league played through the club server on the loopback address: the
// server object behind the network object, the account database stand-in,
// and three remote tables. Each remote table is the client side of a server
// object: its requests go out on its own connection, the server's game
// messages come in and reach the same handlers the local table uses, and a
// scripted player sits at it (it passes, collects, plays its first legal
// card and asks for the next deal); the computer plays the other seats.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/MessageSink.h"
#include "server/ClubServer.h"
#include "server/LigaSchedule.h"
#include "server/NetServerLinkSkat.h"
#include "server/NetTransport.h"
#include "server/SkatServer.h"
#include "platform/ProgramState.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/server/NetTestKit.h"
#include "tests/server/ModuleSeat.h"
#include "tests/server/RemoteSeat.h"
#include "tests/server/StandInPlayer.h"

namespace {

using namespace nettest;

// The scripted player, adding up the results its table was told for its
// own games.
class TrackingPlayer : public StandIn {
 public:
  void Winner(const int16_t values[8]) override {
    StandIn::Winner(values);
    if (values[0] == 0) ownTotal += values[1];
  }
  int32_t ownTotal = 0;
};


struct RemoteTable {
  explicit RemoteTable(SkatDisplayPref* pref)
      : net(new SocketNetObj(&conn)), client(NewClientObject(pref)), link(client) {
    client->netObj = net;
    client->SetClientPort(&player);
  }
  ~RemoteTable() {
    client->SetClientPort(nullptr);
    client->Free();
    net->Free();
  }
  // Hands every game message that arrived to the client side; a login
  // answer to the same handler a remote server's answer reaches.
  void Receive() {
    conn.Poll();
    for (const Received& r : conn.inbox) {
      MessagePacket_t m{};
      SetMsgTyp(&m, r.typ);
      std::snprintf(m.text, sizeof m.text, "%s", r.text.c_str());
      if (r.typ == kMsgLoginAnswer) {
        uint32_t key = 0, code = 0;
        ASSERT_EQ(FromMsg(m, &key, &code), kMsgOk);
        link.NetServerLoginAnswer(int32_t(key), int32_t(code));
        loginCode = int32_t(code);
      } else if (r.typ == kMsgNewUserAnswer) {
        newUserAnswers.push_back(r.text);
      } else if (r.typ == kMsgUserGoAuswahl) {
        lobby.push_back(r.text);  // the lobby's announcements
      } else {
        CheckHidden(r.typ, m);
        EXPECT_TRUE(DispatchServerGameMessage(&link, m)) << r.typ << " " << r.text;
        ++gameMessages;
      }
    }
    conn.inbox.clear();
  }
  // The player's answers; its card is one the server's referee allows at its
  // seat (the scripted player sees the table as its view would).
  void Act(SkatServerCl& server) {
    player.Act(*client);
    const int16_t key = client->localUserKey;
    const int16_t i = server.SeekPaarung(key);
    if (key < 0 || i < 0) return;
    const OneActivePaarung* p = server.ActPaarung(i);
    const int16_t seat = server.UserKeyToPlayMgmtInd(key);
    PlayModul* m = p->modul;
    if (p->paarState != kPaarTricks || !p->seatCollected[seat] || m->trick[seat] != 0) return;
    int16_t next = -1;
    for (int k = 0; k < 3 && next < 0; ++k) {
      const int16_t t = int16_t((m->work->leader + k) % 3);
      if (m->trick[t] == 0) next = t;
    }
    if (next != seat || sentFor == m->work->leader * 100 + m->gameCounter * 1000 + CardsLeft(m, seat)) return;
    for (int16_t c = 1; c <= 32; ++c)
      if (m->IsLegalCard(seat, SkatKarten(c))) {
        sentFor = m->work->leader * 100 + m->gameCounter * 1000 + CardsLeft(m, seat);
        ++player.cardsPlayed;
        client->ToServerPlayCard(c);
        return;
      }
  }
  // What the table is told of other seats' cards before the game's end:
  // a deal holds its own ten cards only, a declaration none of the skat, and
  // the skat goes to the declaring seat alone.
  void CheckHidden(uint32_t typ, const MessagePacket_t& m) {
    if (typ == kMsgToClientNewCards) {
      DealFields f;
      ASSERT_EQ(ReadDeal(m, &f), kMsgOk);
      for (int i = 0; i < 32; ++i)
        if ((i < 10) != (f.cards[i] != 0)) ++shownCards;
      ++deals;
    } else if (typ == kMsgToClientSpielartFromSimu) {
      uint32_t a = 0, b = 0, c = 0, d = 0;
      ASSERT_EQ(FromMsg(m, &a, &b, &c, &d), kMsgOk);
      if ((b != 0 && b != 0xFFFFFFFFu) || (c != 0 && c != 0xFFFFFFFFu)) ++shownCards;
    } else if (typ == kMsgToClientMsg) {
      uint32_t kind = 0, data = 0;
      ASSERT_EQ(FromMsg(m, &kind, &data), kMsgOk);
      if (kind == kMsgKindSkat && server != nullptr) {
        const int16_t i = server->SeekPaarung(client->localUserKey);
        ASSERT_GE(i, 0);
        if (server->ActPaarung(i)->modul->GetWhoIsEsp() != server->UserKeyToPlayMgmtInd(client->localUserKey))
          ++shownCards;
        ++skatsTold;
      }
    }
  }
  SkatServerCl* server = nullptr;  // the club's server, for the checks
  int shownCards = 0;
  int deals = 0;
  int skatsTold = 0;
  static int CardsLeft(const PlayModul* m, int16_t seat) {
    int n = 0;
    for (int16_t c = 1; c <= 32; ++c) n += m->HoldsCard(seat, SkatKarten(c)) ? 1 : 0;
    return n;
  }

  ScriptClient conn;
  SocketNetObj* net;
  ClientServerObject* client;
  ServerNetLink<ClientServerObject> link;
  TrackingPlayer player;
  int32_t loginCode = -1;
  int gameMessages = 0;
  int sentFor = -1;
  std::vector<std::string> newUserAnswers;
  std::vector<std::string> lobby;
};

class ClubGame : public ::testing::Test {
 protected:
  void SetUp() override {
    gNetLogHook = [](const char*) {};
    SetRandomSeed(20261217);  // the same deals on every run
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->keepStatistics = 0;
    pref->netClientFlag = 0;
    pref->withRamsch = 0;
    pref->playMode = kServerLiga;
    pref->ligaPlayers = 9;
    pref->ligaGamesPerPairing = 3;
    server = new Game4ServerCl;
    server->Init4Server(nullptr, pref, nullptr, nullptr, nullptr);
    server->NewStruct();
    link = std::make_unique<ServerNetLink<Game4ServerCl>>(server);
    if (!gClubPara) InitServerClub();
    InitServerData(gClubPara);
    std::snprintf(gClubPara->databasePassword, sizeof gClubPara->databasePassword, "Club2026pw");
    EnsureNetObj(link.get())->InitTCPIPNetObj(link.get());
    ASSERT_EQ(NetworkStartServer(0, 10, "Testclub", false, "127.0.0.1"), 0);
    server->netObj = gNetTCPIPObj;
  }
  void TearDown() override {
    tables.clear();
    seats.clear();
    db.Close();
    NetworkShutdown(1000);
    gNetTCPIPObj->InitTCPIPNetObj(nullptr);
    gNetLogHook = nullptr;
    server->netObj = nullptr;
    server->Free();
    pref->Free();
  }
  void Step() {
    db.Serve();
    for (auto& t : tables) t->Receive();
  }
  // The account database and Anna, Bernd and Carl at computer tables of
  // their own, logged in, each asking for a table.
  void LogInComputerTables() {
    db.accounts["Anna"] = {"rose7", 1, false};
    db.accounts["Bernd"] = {"eiche9", 2, false};
    db.accounts["Carl"] = {"tanne3", 3, false};
    ASSERT_TRUE(db.Connect(gNetState.hostPort));
    db.LoginToServer("Club2026pw");
    ASSERT_TRUE(PumpUntil([] { return gNetState._our4DClient != 0; }, [&] { Step(); }, 10000));
    const char* nicks[3][2] = {{"Anna", "rose7"}, {"Bernd", "eiche9"}, {"Carl", "tanne3"}};
    for (auto& n : nicks) {
      seats.push_back(std::make_unique<ModuleTable>(pref));
      ModuleTable* t = seats.back().get();
      ASSERT_TRUE(t->conn.Connect(gNetState.hostPort));
      t->conn.Login(n[0], n[1]);
      ASSERT_TRUE(PumpUntil([&] { return t->loginCode >= 0; }, [&] { SeatStep(); }, 10000)) << n[0];
      t->client->ToServerMessage(kMsgKindNextPairing, 1);
    }
  }
  void SeatStep() {
    db.Serve();
    for (auto& t : seats) t->Receive();
  }
  // A club table of one game without Ramsch, the three computer tables
  // seated and dealt.
  void SeatOneGameTable() {
    pref->playMode = kServerClub;
    pref->withRamsch = 0;
    pref->seriesEndRule = kSpielEndeSpiele;
    pref->seriesGames = 1;
    server->NewStruct();
    gClientModus = 1;
    LogInComputerTables();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PumpUntil([&] {
      for (auto& t : seats)
        if (t->seat.deals == 0) return false;
      return true;
    }, [&] { SeatStep(); }, 10000));
  }
  // The others pass and Bernd (the second table) gets the game at 18: the
  // table reaches the skat; his seat at the table.
  int16_t GiveBerndTheGameAt18() {
    OneActivePaarung* p = server->ActPaarung(0);
    int16_t bernd = -1;
    for (int16_t s = 0; s < 3; ++s)
      if (p->seatKey[s] == seats[1]->client->localUserKey) bernd = s;
    EXPECT_GE(bernd, 0);
    if (bernd < 0) return bernd;
    for (int16_t s = 0; s < 3; ++s) p->seatPassed[s] = s != bernd;
    p->modul->bidValue = 18;
    p->modul->maxBid[bernd] = 18;
    EXPECT_TRUE(PumpUntil([&] { return p->paarState == kPaarSkat; }, [&] {
      SeatStep();
      server->DoIdleAction();
    }, 10000));
    return bernd;
  }
  // The computer tables play (and the server steps) until every one has
  // heard its series end.
  bool PlayToSeriesEnd(int32_t ms) {
    return PumpUntil([&] {
      for (auto& t : seats)
        if (t->seat.ends == 0) return false;
      return true;
    }, [&] {
      SeatStep();
      server->DoIdleAction();
      for (auto& t : seats) t->seat.Act(*t->client);
    }, ms);
  }

  ScopedRecordingSink sink;
  SkatDisplayPref* pref = nullptr;
  Game4ServerCl* server = nullptr;
  std::unique_ptr<ServerNetLink<Game4ServerCl>> link;
  DatabaseStandIn db;
  std::vector<std::unique_ptr<RemoteTable>> tables;
  std::vector<std::unique_ptr<ModuleTable>> seats;
};

TEST_F(ClubGame, ThreeRemoteTablesPlayTheirPairingsThroughTheServerAndTheSheetsAgree) {
  // While the club's transport runs the server reports it, so logins take
  // the account database's path; without a transport they do not.
  EXPECT_EQ(server->NetTyp(), 2);
  server->netObj = nullptr;
  EXPECT_EQ(server->NetTyp(), 0);
  server->netObj = gNetTCPIPObj;

  db.accounts["Anna"] = {"rose7", 1, false};
  db.accounts["Bernd"] = {"eiche9", 2, false};
  db.accounts["Gast"] = {"gast", 3, false};
  ASSERT_TRUE(db.Connect(gNetState.hostPort));
  db.LoginToServer("Club2026pw");
  ASSERT_TRUE(PumpUntil([] { return gNetState._our4DClient != 0; }, [&] { Step(); }, 10000));
  for (int i = 0; i < 3; ++i) {
    tables.push_back(std::make_unique<RemoteTable>(pref));
    ASSERT_TRUE(tables.back()->conn.Connect(gNetState.hostPort));
  }
  // The club's lobby takes the logins; one of them opens a new account.
  server->serverMode = kServerClub;
  auto login = [&](RemoteTable* t, const char* nick, const char* pw) {
    t->loginCode = -1;
    t->conn.Login(nick, pw);
    EXPECT_TRUE(PumpUntil([&] { return t->loginCode >= 0; }, [&] { Step(); }, 10000)) << nick;
    EXPECT_TRUE(server->loginViaClub);
  };
  login(tables[0].get(), "Anna", "rose7");
  login(tables[1].get(), "Bernd", "eiche9");
  login(tables[2].get(), "Gast", "gast");
  tables[2]->conn.NewAccount("Carl tanne3");
  ASSERT_TRUE(PumpUntil([&] { return !tables[2]->newUserAnswers.empty(); }, [&] { Step(); }, 10000));
  EXPECT_EQ(tables[2]->newUserAnswers[0], "1");
  tables[2]->conn.Logoff();
  login(tables[2].get(), "Carl", "tanne3");
  for (auto& t : tables) {
    EXPECT_EQ(t->loginCode, 3);
    EXPECT_GE(t->client->localUserKey, 0);
  }
  EXPECT_EQ(server->ActUserCount(), 3);
  ASSERT_TRUE(sink.boxes.empty());

  // The league begins: every remote table is dealt its pairing's first game.
  server->serverMode = kServerLiga;
  server->SetPlayBegin(true);
  ASSERT_TRUE(PumpUntil([&] {
    for (auto& t : tables)
      if (t->player.deals == 0) return false;
    return true;
  }, [&] { Step(); }, 10000));
  std::vector<int16_t> rows;
  for (auto& t : tables) {
    const int16_t i = server->SeekPaarung(t->client->localUserKey);
    ASSERT_GE(i, 0);
    rows.push_back(server->ActPaarung(i)->scheduleRow);
    EXPECT_TRUE(t->player.firstDeal);
    EXPECT_FALSE(t->player.names[0].empty());
  }

  // Play until every remote table's pairing has ended.
  auto allEnded = [&] {
    for (auto& t : tables)
      if (t->player.ends == 0) return false;
    return true;
  };
  ASSERT_TRUE(PumpUntil(allEnded, [&] {
    Step();
    server->DoIdleAction();
    for (auto& t : tables) t->Act(*server);
  }, 60000)) << "the pairings did not end";

  for (size_t k = 0; k < tables.size(); ++k) {
    RemoteTable& t = *tables[k];
    SCOPED_TRACE(k);
    EXPECT_GE(t.player.deals, 3);
    // Every played game's result is told; a deal all seats pass is booked
    // without one.
    EXPECT_GE(t.player.winners, 1);
    EXPECT_LE(t.player.winners, 3);
    EXPECT_GE(t.player.cardsPlayed, 10);
    EXPECT_GT(t.gameMessages, 10);
    const OnePaarungResult* r = PaarungRow(server->schedule, rows[k]);
    EXPECT_TRUE(r->flags & kPaarFinished);
    const SpielerResult* rec =
        reinterpret_cast<const SpielerResult*>(server->RowResult(SkatServerCl::kScheduleRows, rows[k]));
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->count, 3);
    // The table's own sum of the results it was told (declarer 0: its own
    // games) is the server's total for its seat.
    int16_t seat = -1;
    for (int s = 0; s < 3; ++s)
      if (r->userKey[s] == t.client->localUserKey) seat = int16_t(s);
    ASSERT_GE(seat, 0);
    EXPECT_EQ(t.player.ownTotal, rec->points[seat]);
  }
  EXPECT_GT(tables[0]->player.cardsPlayed, 0);

  // They leave the server and log out; nobody stays logged in.
  for (auto& t : tables) {
    t->client->ToServerQuit();
    t->conn.Logoff();
  }
  ASSERT_TRUE(PumpUntil([&] { return server->ActUserCount() == 0; }, [&] { Step(); }, 10000));
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(ClubGame, TheLobbySeatsThreeUsersWhoAskToPlayAndTellsEachOnlyItsOwnCards) {
  // The club's lobby, without a series of its own; a table plays one game
  // (a deal all pass is played as Ramsch).
  pref->playMode = kServerClub;
  pref->withRamsch = 1;
  pref->seriesEndRule = kSpielEndeSpiele;
  pref->seriesGames = 1;
  server->NewStruct();
  ASSERT_EQ(server->serverMode, kServerClub);
  db.accounts["Anna"] = {"rose7", 1, false};
  db.accounts["Bernd"] = {"eiche9", 2, false};
  db.accounts["Carl"] = {"tanne3", 3, false};
  db.accounts["Dora"] = {"linde4", 4, false};
  ASSERT_TRUE(db.Connect(gNetState.hostPort));
  db.LoginToServer("Club2026pw");
  ASSERT_TRUE(PumpUntil([] { return gNetState._our4DClient != 0; }, [&] { Step(); }, 10000));
  const char* nicks[4][2] = {{"Anna", "rose7"}, {"Bernd", "eiche9"}, {"Carl", "tanne3"}, {"Dora", "linde4"}};
  for (auto& n : nicks) {
    tables.push_back(std::make_unique<RemoteTable>(pref));
    RemoteTable* t = tables.back().get();
    t->server = server;
    ASSERT_TRUE(t->conn.Connect(gNetState.hostPort));
    t->conn.Login(n[0], n[1]);
    ASSERT_TRUE(PumpUntil([&] { return t->loginCode >= 0; }, [&] { Step(); }, 10000)) << n[0];
    ASSERT_EQ(t->loginCode, 3);
  }
  // The lobby: every newcomer is announced to those already there (515:
  // account id, account value, nickname) and hears of each of them.
  ASSERT_TRUE(PumpUntil([&] { return tables[0]->lobby.size() == 3 && tables[3]->lobby.size() == 3; },
                        [&] { Step(); }, 5000));
  auto names = [](const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l.substr(l.rfind(' ') + 1) + ",";
    return all;
  };
  EXPECT_EQ(names(tables[0]->lobby), "Bernd,Carl,Dora,");
  EXPECT_EQ(names(tables[3]->lobby), "Anna,Bernd,Carl,");
  EXPECT_EQ(tables[1]->lobby.size(), 3u);  // Anna, then Carl and Dora
  // Dora, Anna and Carl ask to play (Bernd does not): no table until the
  // third asks; then the three in the lobby's order are seated.
  auto ask = [&](int k) {
    tables[k]->client->ToServerMessage(kMsgKindNextPairing, 1);
    Step();
  };
  ask(3);
  ask(0);
  ASSERT_TRUE(PumpUntil([&] { return server->ActUserCount() == 4; }, [&] { Step(); }, 2000));
  for (int k = 0; k < 20; ++k) Step();
  EXPECT_EQ(server->ActPaarungCount(), 0);
  ask(2);
  ASSERT_TRUE(PumpUntil([&] { return server->ActPaarungCount() == 1; }, [&] { Step(); }, 10000));
  const OneActivePaarung* p = server->ActPaarung(0);
  EXPECT_EQ(p->seatKey[0], tables[0]->client->localUserKey);
  EXPECT_EQ(p->seatKey[1], tables[2]->client->localUserKey);
  EXPECT_EQ(p->seatKey[2], tables[3]->client->localUserKey);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(p->seatComputer[s], 0);
  EXPECT_LT(server->SeekPaarung(tables[1]->client->localUserKey), 0);
  const int16_t row = p->scheduleRow;

  // The three play their game at the table to its end.
  const int seated[3] = {0, 2, 3};
  ASSERT_TRUE(PumpUntil([&] {
    for (int k : seated)
      if (tables[k]->player.ends == 0) return false;
    return true;
  }, [&] {
    Step();
    server->DoIdleAction();
    for (int k : seated) tables[k]->Act(*server);
  }, 60000)) << "the table did not end";
  int cards = 0, skats = 0;
  for (int k : seated) {
    SCOPED_TRACE(k);
    EXPECT_EQ(tables[k]->shownCards, 0);
    EXPECT_GE(tables[k]->deals, 1);
    EXPECT_EQ(tables[k]->player.winners + tables[k]->player.passedDeals, 1);
    cards += tables[k]->player.cardsPlayed;
    skats += tables[k]->skatsTold;
  }
  EXPECT_GT(cards, 0);
  EXPECT_LE(skats, 1);
  EXPECT_EQ(tables[1]->gameMessages, 0);
  const OnePaarungResult* r = PaarungRow(server->schedule, row);
  EXPECT_TRUE(r->flags & kPaarFinished);
  const SpielerResult* rec =
      reinterpret_cast<const SpielerResult*>(server->RowResult(SkatServerCl::kScheduleRows, row));
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->count, 1);

  // They leave; nobody stays logged in.
  for (auto& t : tables) t->conn.Logoff();
  ASSERT_TRUE(PumpUntil([&] { return server->ActUserCount() == 0; }, [&] { Step(); server->DoIdleAction(); }, 10000));
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(ClubGame, ComputerTablesPlayFromWhatTheyAreToldAndKeepTheServersScores) {
  pref->playMode = kServerClub;
  pref->withRamsch = 1;
  pref->seriesEndRule = kSpielEndeSpiele;
  pref->seriesGames = 3;
  server->NewStruct();
  gClientModus = 1;  // the tables' modules play as a server's clients
  auto step = [&] { SeatStep(); };
  LogInComputerTables();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(PumpUntil([&] { return server->ActPaarungCount() == 1; }, step, 10000));
  const int16_t row = server->ActPaarung(0)->scheduleRow;
  // In a Ramsch every seat plays its ten cards from its own module; the
  // other games are played by whoever the deal makes declarer.
  ASSERT_TRUE(PlayToSeriesEnd(20000)) << [&] {
    std::string d;
    if (server->ActPaarungCount() > 0) {
      const OneActivePaarung* p = server->ActPaarung(0);
      d += "state " + std::to_string(p->paarState) + " wait " + std::to_string(p->waitForHuman) + " passed " +
           std::to_string(p->seatPassed[0]) + std::to_string(p->seatPassed[1]) + std::to_string(p->seatPassed[2]) +
           " bid " + std::to_string(p->modul->bidValue) + " dealer " + std::to_string(p->modul->dealer) +
           " esp " + std::to_string(p->modul->GetWhoIsEsp()) + "; ";
    }
    for (auto& t : seats)
      d += "deals " + std::to_string(t->seat.deals) + " games " + std::to_string(t->seat.games) + " faults " +
           std::to_string(t->seat.faults) + " running " + std::to_string(t->seat.m->gameRunning) + " trick " +
           std::to_string(t->seat.m->trick[0]) + "," + std::to_string(t->seat.m->trick[1]) + "," +
           std::to_string(t->seat.m->trick[2]) + " passed " + std::to_string(t->seat.passed) + " canPlay " +
           std::to_string(t->seat.canPlay) + "; ";
    return d;
  }();
  gClientModus = 0;
  const SpielerResult* rec =
      reinterpret_cast<const SpielerResult*>(server->RowResult(SkatServerCl::kScheduleRows, row));
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->count, 3);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const ModuleSeat& s = seats[k]->seat;
    EXPECT_FALSE(s.unknownShown);
    EXPECT_EQ(s.faults, 0);
    EXPECT_EQ(s.m->rejectedInputs, 0);
    EXPECT_EQ(s.games + s.passedDeals, 3);
    EXPECT_GT(s.cardsPlayed, 0);
    // The table's own score sheet: its points and the other two seats' in
    // playing order are the server's.
    EXPECT_EQ(s.SheetGames(), 3);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(s.Points(j), rec->points[(k + j) % 3]) << j;
  }
  for (auto& t : seats) t->conn.Logoff();
  ASSERT_TRUE(PumpUntil([&] { return server->ActUserCount() == 0; }, [&] { step(); server->DoIdleAction(); }, 10000));
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(ClubGame, AComputerTableTheBiddingFallsToDeclaresAndTheGamePlaysToItsEnd) {
  auto step = [&] { SeatStep(); };
  SeatOneGameTable();
  if (HasFatalFailure()) return;
  // Before any table has said a word, the bidding is Bernd's at 18 (as when
  // the others passed to his 18): the server asks him to declare.
  OneActivePaarung* p = server->ActPaarung(0);
  GiveBerndTheGameAt18();
  ASSERT_EQ(p->paarState, kPaarSkat);
  ASSERT_TRUE(PlayToSeriesEnd(20000)) << "the game did not play to its end, server state " << p->paarState;
  gClientModus = 0;
  EXPECT_EQ(seats[1]->seat.declared, 1);
  for (auto& t : seats) {
    EXPECT_EQ(t->seat.faults, 0);
    EXPECT_EQ(t->seat.m->rejectedInputs, 0);
    EXPECT_EQ(t->seat.games, 1);
    EXPECT_EQ(t->seat.cardsPlayed, 10);
  }
  // Bernd's sheet books his own hand game, the others' book it for him.
  EXPECT_NE(seats[1]->seat.Points(0), 0);
  for (int k : {0, 2}) {
    const int32_t his = seats[k]->seat.Points(k == 0 ? 1 : 2);
    EXPECT_EQ(his, seats[1]->seat.Points(0)) << k;
  }
  for (auto& t : seats) t->conn.Logoff();
  ASSERT_TRUE(PumpUntil([&] { return server->ActUserCount() == 0; }, [&] { step(); server->DoIdleAction(); }, 10000));
}

std::vector<std::string>* gTableLog = nullptr;

// A give-up over the wire during the bidding (by anyone), or by a defender
// during the tricks, is refused: the deal goes on for the whole table. The
// declarer gives up his declared game.
TEST_F(ClubGame, OnlyTheDeclarerGivesUpAndOnlyADeclaredGame) {
  std::vector<std::string> lines;
  gTableLog = &lines;
  server->clubTableLog = [](const char* line) { gTableLog->push_back(line); };
  SeatOneGameTable();
  if (HasFatalFailure()) return;
  OneActivePaarung* p = server->ActPaarung(0);
  auto refusals = [&] {
    int n = 0;
    for (const std::string& l : lines) n += l.find("give-up of user") != std::string::npos;
    return n;
  };
  auto idle = [&] {
    SeatStep();
    server->DoIdleAction();
  };
  ASSERT_EQ(p->paarState, kPaarBidding);
  for (auto& t : seats)
    for (bool flag : {false, true}) t->client->ToServerAufgabe(flag);
  // (The server's idle step does not run, so the bidding stays where it is.)
  ASSERT_TRUE(PumpUntil([&] { return refusals() == 6; }, [&] { SeatStep(); }, 10000));
  EXPECT_EQ(p->paarState, kPaarBidding);
  // Bernd gets the game at 18 and declares (only his table acts).
  const int16_t bernd = GiveBerndTheGameAt18();
  ASSERT_EQ(p->paarState, kPaarSkat);
  // With the skat in his hand only he may give up; the defenders may not.
  seats[0]->client->ToServerAufgabe(false);
  seats[2]->client->ToServerAufgabe(false);
  ASSERT_TRUE(PumpUntil([&] { return refusals() == 8; }, [&] { SeatStep(); }, 10000));
  EXPECT_EQ(p->paarState, kPaarSkat);
  ASSERT_TRUE(PumpUntil([&] { return p->paarState == kPaarTricks; }, [&] {
    idle();
    seats[1]->seat.Act(*seats[1]->client);
  }, 10000)) << "server state " << int(p->paarState);
  // While he has not, the declarer cannot give up either: checked above for
  // every seat. Now the defenders try.
  seats[0]->client->ToServerAufgabe(false);
  seats[2]->client->ToServerAufgabe(false);
  ASSERT_TRUE(PumpUntil([&] { return refusals() == 10; }, idle, 10000));
  EXPECT_EQ(p->paarState, kPaarTricks);
  EXPECT_TRUE(p->modul->gameRunning);
  // The declarer gives up: the game ends, lost by him.
  seats[1]->client->ToServerAufgabe(false);
  ASSERT_TRUE(PumpUntil([&] { return p->giveUpSeat == bernd + 200; }, idle, 10000));
  EXPECT_EQ(refusals(), 10);
  gClientModus = 0;
  server->clubTableLog = nullptr;
  gTableLog = nullptr;
  for (auto& t : seats) t->conn.Logoff();
  ASSERT_TRUE(PumpUntil([&] { return server->ActUserCount() == 0; }, idle, 10000));
}

// The bidding's winner may give up with the skat in his hand, before he
// declares: the deal ends, lost by him.
TEST_F(ClubGame, TheDeclarerGivesUpWithTheSkatInHand) {
  SeatOneGameTable();
  if (HasFatalFailure()) return;
  OneActivePaarung* p = server->ActPaarung(0);
  auto idle = [&] {
    SeatStep();
    server->DoIdleAction();
  };
  const int16_t bernd = GiveBerndTheGameAt18();
  ASSERT_EQ(p->paarState, kPaarSkat);
  seats[1]->client->ToServerAufgabe(false);
  ASSERT_TRUE(PumpUntil([&] { return p->paarState == kPaarGameEnd; }, [&] { SeatStep(); }, 10000));
  EXPECT_TRUE(p->giveUpSeat == bernd || p->giveUpSeat == bernd + 200) << p->giveUpSeat;
  EXPECT_EQ(p->modul->GetWhoIsEsp(), bernd);
  gClientModus = 0;
  for (auto& t : seats) t->conn.Logoff();
  ASSERT_TRUE(PumpUntil([&] { return server->ActUserCount() == 0; }, idle, 10000));
}

// A player who quits a running table gets a line in the server's log, and so
// does the table's end, with its totals.
TEST_F(ClubGame, AQuitAndTheTableItEndsAreLogged) {
  std::vector<std::string> lines;
  gTableLog = &lines;
  server->clubTableLog = [](const char* line) { gTableLog->push_back(line); };
  SeatOneGameTable();
  if (HasFatalFailure()) return;
  seats[0]->client->ToServerQuit();
  auto has = [&](const std::string& text) {
    for (const std::string& l : lines)
      if (l == text) return true;
    return false;
  };
  ASSERT_TRUE(PumpUntil([&] { return has("table 1 ends after 0 games: Anna 0, Bernd 0, Carl 0"); },
                        [&] { SeatStep(); }, 10000));
  EXPECT_TRUE(has("Anna quits at table 1"));
  gClientModus = 0;
  server->clubTableLog = nullptr;
  gTableLog = nullptr;
}

TEST_F(ClubGame, TheBiddingTakesWordsOnlyInTurnAndItsWinnerDeclares) {
  SeatOneGameTable();
  if (HasFatalFailure()) return;
  // The tables do not act: the test speaks for them, in the server's seats.
  OneActivePaarung* p = server->ActPaarung(0);
  PlayModul* m = p->modul;
  const int16_t v = static_cast<int16_t>((m->dealer + 1) % 3), mh = static_cast<int16_t>((m->dealer + 2) % 3),
                h = m->dealer;
  auto say = [&](int16_t from, int16_t to, int16_t value) {
    server->ClientSayRzw(p->seatKey[from], SkatServerCl::ServerIndToInd(from, to), value);
  };
  auto idle = [&] {
    for (int k = 0; k < 5; ++k) {
      SeatStep();
      server->DoIdleAction();
    }
  };
  // Whatever the server's own estimate of a player's hand, only what the
  // player says is its bid.
  for (int16_t s = 0; s < 3; ++s) EXPECT_EQ(m->maxBid[s], 0) << s;
  // Mittelhand says 18 and passes before Vorhand answered: the pass is out
  // of turn, as is Hinterhand's word while the answer is due.
  say(mh, v, 18);
  say(mh, v, 17);
  say(h, mh, 17);
  EXPECT_FALSE(p->seatPassed[mh]);
  EXPECT_FALSE(p->seatPassed[h]);
  say(v, mh, 16);
  idle();
  // Hinterhand has not spoken yet: the bidding is not over.
  EXPECT_EQ(p->paarState, kPaarBidding);
  say(h, mh, 17);
  idle();
  EXPECT_EQ(p->paarState, kPaarSkat);
  EXPECT_EQ(m->GetWhoIsEsp(), mh);
  EXPECT_EQ(m->bidValue, 18);
  gClientModus = 0;
}

TEST_F(ClubGame, ComputerTablesDefendFromWhatTheyAreToldAgainstTheServersDeclarers) {
  // A league: each remote table sits with two of the server's computer
  // users, who bid and declare; the tables follow from their own modules.
  db.accounts["Anna"] = {"rose7", 1, false};
  db.accounts["Bernd"] = {"eiche9", 2, false};
  db.accounts["Carl"] = {"tanne3", 3, false};
  ASSERT_TRUE(db.Connect(gNetState.hostPort));
  db.LoginToServer("Club2026pw");
  ASSERT_TRUE(PumpUntil([] { return gNetState._our4DClient != 0; }, [&] { Step(); }, 10000));
  server->serverMode = kServerClub;
  gClientModus = 1;
  std::vector<std::unique_ptr<ModuleTable>> seats;
  auto step = [&] {
    db.Serve();
    for (auto& t : seats) t->Receive();
  };
  const char* nicks[3][2] = {{"Anna", "rose7"}, {"Bernd", "eiche9"}, {"Carl", "tanne3"}};
  for (auto& n : nicks) {
    seats.push_back(std::make_unique<ModuleTable>(pref));
    ModuleTable* t = seats.back().get();
    ASSERT_TRUE(t->conn.Connect(gNetState.hostPort));
    t->conn.Login(n[0], n[1]);
    ASSERT_TRUE(PumpUntil([&] { return t->loginCode >= 0; }, step, 10000)) << n[0];
  }
  server->serverMode = kServerLiga;
  server->SetPlayBegin(true);
  ASSERT_TRUE(PumpUntil([&] {
    for (auto& t : seats)
      if (t->seat.ends == 0) return false;
    return true;
  }, [&] {
    step();
    server->DoIdleAction();
    for (auto& t : seats) t->seat.Act(*t->client);
  }, 60000)) << "the pairings did not end";
  gClientModus = 0;
  int games = 0;
  for (auto& t : seats) {
    EXPECT_EQ(t->seat.faults, 0);
    EXPECT_EQ(t->seat.m->rejectedInputs, 0);
    EXPECT_FALSE(t->seat.unknownShown);
    games += t->seat.games;
    const int16_t key = t->client->localUserKey;
    int16_t row = -1;
    for (int16_t r = 0; r < PaarungCount(server->schedule) && row < 0; ++r)
      for (int s = 0; s < 3; ++s)
        if (PaarungRow(server->schedule, r)->userKey[s] == key && (PaarungRow(server->schedule, r)->flags & kPaarFinished))
          row = r;
    ASSERT_GE(row, 0);
    const SpielerResult* rec =
        reinterpret_cast<const SpielerResult*>(server->RowResult(SkatServerCl::kScheduleRows, row));
    ASSERT_NE(rec, nullptr);
    int seat = 0;
    for (int s = 0; s < 3; ++s)
      if (PaarungRow(server->schedule, row)->userKey[s] == key) seat = s;
    for (int j = 0; j < 3; ++j) EXPECT_EQ(t->seat.Points(j), rec->points[(seat + j) % 3]) << j;
  }
  EXPECT_GT(games, 0);
}

}  // namespace
