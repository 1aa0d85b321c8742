// The club server under load and abuse, from the outside: the same run
// against the server object in this process (the native test) and against
// Kartolan.exe /clubserver under Wine (the end-to-end driver). Only the
// loopback address is used; every wait is bounded.
//
//  1. 200 connections that never log in and 10 that send half a login and
//     stop are held open; meanwhile the account database stand-in and three
//     players log in, ask for a table, are seated and play a game (the tables
//     play from what the server tells them). During the bidding and during
//     the tricks a player who is not the declarer claims the rest: both
//     claims are refused (nobody hears of them, the game goes on).
//  2. One player's connection drops in the middle of the second game's
//     tricks; it logs in again on a new connection, hears that it comes back
//     (518), is told the table's finished game again (marked so: it plays
//     no card in it) and the current one's state,
//     the game plays to its end, and its score sheet is the others'.
//  3. A second login of a logged-in account is refused (code 7).
//  4. One player quits: the other two hear it, stay logged in and ask for a
//     new table, where the one who quit joins them again. At a new table one
//     player's connection drops and he does not come back: after the server's
//     time for a lost seat the other two hear that he left and play on the
//     same way.
//  5. 500 tables are opened and abandoned (three logins, seated, dealt, all
//     three connections dropped); then the next three players are seated.
//  6. The held connections have been closed by the server.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/MessagePacket.h"
#include "server/NetServerLinkSkat.h"
#include "server/SkatServer.h"
#include "tests/server/ModuleSeat.h"
#include "tests/server/NetTestKit.h"
#include "tests/server/RemoteSeat.h"

namespace nettest {

// A table's computer player that also counts the claims and quits it hears.
class LoadSeat : public ModuleSeat {
 public:
  using ModuleSeat::ModuleSeat;
  void Message(int16_t kind, int32_t data) override {
    if (kind == kMsgKindClaim) ++claimsHeard;
    ModuleSeat::Message(kind, data);
  }
  void Quit(int16_t player) override {
    if (player == -1)
      ++serverQuits;
    else
      ++partnerQuits;
  }
  int claimsHeard = 0, serverQuits = 0, partnerQuits = 0;
};

// A remote table on its own connection whose player counts claims and quits.
using LoadTable = ModuleTableOf<LoadSeat>;
inline int GamesDone(const LoadTable& t) { return t.seat.games + t.seat.passedDeals; }

class ClubLoad {
 public:
  // `serverStep` runs the server's side (in this process: its pump and idle
  // step; against another program: nothing). `log` gets progress lines.
  ClubLoad(uint16_t port, const char* dbPassword, SkatDisplayPref* pref, std::function<void()> serverStep,
           std::function<void(const std::string&)> log)
      : port_(port), dbPassword_(dbPassword), pref_(pref), serverStep_(std::move(serverStep)), log_(std::move(log)) {
    db.accounts["Anna"] = {"rose7", 1, false};
    db.accounts["Bernd"] = {"eiche9", 2, false};
    db.accounts["Carl"] = {"tanne3", 3, false};
  }

  std::vector<std::string> failures;
  // The game in which Carl's connection drops.
  int dropInGame = 2;
  DatabaseStandIn db;
  int tablesOpened = 0;
  int hostileClosed = 0;
  bool Ok() const { return failures.empty(); }

  // `lostSeatWaitMs`: how long the partners of a player who does not come
  // back may wait to hear that he left (the server's time for a lost seat
  // and a margin).
  void Run(int abandonedTables, int32_t hostileCloseWaitMs, int32_t lostSeatWaitMs) {
    Hostile();
    if (!DatabaseIn()) return;
    PlayWithClaimsAndReconnect();
    DoubleLogin();
    PartnerQuit();
    LostPlayerDoesNotComeBack(lostSeatWaitMs);
    Abandon(abandonedTables);
    NextThree();
    HostileClosed(hostileCloseWaitMs);
  }

  // The three seated players of the last stage (to see the server's quit).
  std::vector<std::unique_ptr<LoadTable>> tables;

  // Pumps until `done` or `ms`; true when done.
  bool Pump(const std::function<bool()>& done, int32_t ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      serverStep_();
      db.Serve();
      for (auto& t : tables) {
        t->Receive();
        t->seat.Act(*t->client);
      }
      if (extraStep_) extraStep_();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

 private:
  const char* kNicks[3] = {"Anna", "Bernd", "Carl"};
  const char* kPasswords[3] = {"rose7", "eiche9", "tanne3"};

  void Fail(const std::string& what) {
    failures.push_back(what);
    log_("FAIL " + what);
  }

  void Hostile() {
    for (int i = 0; i < 200; ++i) {
      idle_.push_back(std::make_unique<TestPeer>());
      if (!idle_.back()->Connect(port_)) idle_.pop_back();
    }
    MessagePacket_t m;
    const int32_t len = BuildLogin(&m, 0, "Mallory", "geheim12");
    for (int i = 0; i < 10; ++i) {
      idle_.push_back(std::make_unique<TestPeer>());
      if (!idle_.back()->Connect(port_)) {
        idle_.pop_back();
        continue;
      }
      idle_.back()->SendBytes(MsgBytes(m), size_t(len / 2));
    }
    log_("held " + std::to_string(idle_.size()) + " connections without a login");
  }

  bool DatabaseIn() {
    if (!db.Connect(port_) || !db.LoginToServer(dbPassword_.c_str())) {
      Fail("the account database cannot connect");
      return false;
    }
    return true;
  }

  // Logs a table in; true when accepted.
  bool LogIn(LoadTable* t, int who) {
    if (!t->conn.Connect(port_) || !t->Login(kNicks[who], kPasswords[who])) return false;
    return Pump([&] { return t->loginCode >= 0; }, 15000) && t->loginCode == 3;
  }

  void SeatThree() {
    tables.clear();
    for (int k = 0; k < 3; ++k) tables.push_back(std::make_unique<LoadTable>(pref_));
    // The database's login may still be on its way: a refused first login
    // (code 8, no database yet) is tried again.
    for (int k = 0; k < 3; ++k) {
      bool in = false;
      for (int attempt = 0; attempt < 5 && !in; ++attempt) in = LogIn(tables[k].get(), k);
      if (!in) Fail(std::string("login of ") + kNicks[k] + " was not accepted: code " + std::to_string(tables[k]->loginCode));
    }
    for (auto& t : tables) t->client->ToServerMessage(kMsgKindNextPairing, 1);
    if (!Pump([&] {
          for (auto& t : tables)
            if (t->seat.deals == 0) return false;
          return true;
        }, 15000))
      Fail("the three players were not seated and dealt");
    ++tablesOpened;
  }

  void PlayWithClaimsAndReconnect() {
    SeatThree();
    if (!Ok()) return;
    log_("three players seated while the connections are held");
    // A claim during the bidding (before any game is declared).
    tables[0]->client->ToServerMessage(kMsgKindClaim, 0);
    bool trickClaimSent = false, dropped = false;
    int cardsAfterFirst = -1;
    std::unique_ptr<LoadTable> back;
    extraStep_ = [&] {
      // A claim in the tricks by a seat that is not the declarer.
      LoadSeat& s = tables[1]->seat;
      const bool declarer = !(s.m->spielart & kSpRamsch) && s.m->GetWhoIsEsp() == 0;
      if (!trickClaimSent && s.m->gameRunning && !declarer && s.cardsPlayed >= 1) {
        tables[1]->client->ToServerMessage(kMsgKindClaim, 0);
        trickClaimSent = true;
      }
      // Carl's connection drops after two of its cards in game `dropInGame`
      // (from the second on, finished games are on the table's score sheet).
      LoadSeat& c = tables[2]->seat;
      if (cardsAfterFirst < 0 && GamesDone(*tables[2]) >= dropInGame - 1) cardsAfterFirst = c.cardsPlayed;
      if (trickClaimSent && !dropped && cardsAfterFirst >= 0 && c.cardsPlayed >= cardsAfterFirst + 2 &&
          c.m->gameRunning) {
        dropped = true;
        tables[2]->conn.Close();
      }
    };
    if (!Pump([&] { return dropped; }, 30000)) {
      Fail("game " + std::to_string(dropInGame) + " did not reach Carl's second card");
      extraStep_ = nullptr;
      return;
    }
    extraStep_ = nullptr;
    log_("claims sent, Carl's connection dropped");
    // Carl logs in again on a new connection and plays on.
    std::unique_ptr<LoadTable> carl = std::make_unique<LoadTable>(pref_);
    LoadTable* c = carl.get();
    tables[2] = std::move(carl);
    bool in = false;
    for (int attempt = 0; attempt < 5 && !in; ++attempt) {
      // The server may not have seen the drop yet: then the account is still
      // logged in (7) and the login is tried again.
      in = LogIn(c, 2);
      if (!in) Pump([] { return false; }, 300);
    }
    if (!in) Fail("Carl's new login was not accepted: code " + std::to_string(c->loginCode));
    if (!Pump([&] { return c->comebacks > 0 && c->seat.deals > 0; }, 10000))
      Fail("Carl was not told that he comes back, or got no cards");
    // The finished games come back marked as told again (no card is played
    // in them); then the game that goes on.
    if (!Pump([&] { return c->seat.deals > c->seat.dealsToldAgain; }, 10000) ||
        c->seat.dealsToldAgain != dropInGame - 1)
      Fail("Carl's table was told " + std::to_string(c->seat.dealsToldAgain) + " finished games again, not " +
           std::to_string(dropInGame - 1));
    // The game plays to its end, and Carl's score sheet, which he was told
    // again, books what the others' sheets book.
    const int32_t before = tables[0]->seat.SheetGames();
    std::string differs;
    if (!Pump([&] {
          for (auto& t : tables)
            if (t->seat.SheetGames() <= before || t->seat.SheetGames() != tables[0]->seat.SheetGames()) return false;
          return true;
        }, 60000))
      Fail("the game did not play to its end after Carl came back");
    else if (!SheetsAgree(&differs))
      Fail("Carl's score sheet is not the others': " + differs);
    for (int k = 0; k < 3; ++k) {
      if (tables[k]->seat.claimsHeard != 0) Fail(std::string(kNicks[k]) + " heard a refused claim");
      if (tables[k]->seat.faults != 0)
        Fail(std::string(kNicks[k]) + "'s table could not follow the game: " + std::to_string(tables[k]->seat.faults) +
             " faults, " + std::to_string(tables[k]->seat.cardsPlayed) + " cards played");
      if (tables[k]->malformed != 0) Fail(std::string(kNicks[k]) + " got malformed messages");
    }
    if (tables[2]->seat.games + tables[2]->seat.passedDeals == 0 || tables[2]->seat.cardsPlayed == 0)
      Fail("Carl did not play on after coming back");
    log_("the game played to its end after the reconnection");
  }

  // Whether the three tables' score sheets book the same games with the
  // same points for the same players (each sheet has its own seat first).
  bool SheetsAgree(std::string* why) {
    auto nick = [&](size_t k, int seat) -> std::string {
      return seat == 0 ? kNicks[k] : tables[k]->seat.names[seat - 1];
    };
    // Each table's sheet as text, the seats put in one order by name.
    std::vector<std::string> texts;
    for (size_t k = 0; k < tables.size(); ++k) {
      const PlayModul* m = tables[k]->seat.m;
      const SpielerResult* sh = m->Sheet();
      std::string t;
      for (const char* who : kNicks)
        for (int s = 0; s < 3; ++s)
          if (nick(k, s) == who)
            t += std::string(who) + " " + std::to_string(sh->points[s]) + " " + std::to_string(sh->won[s]) + "/" +
                 std::to_string(sh->lost[s]) + " " + std::to_string(sh->leistung[s]) + "; ";
      for (int32_t r = 0; r < sh->count; ++r) {
        const OneResult* row = m->SheetRow(r);
        auto who = [&](int16_t seat) { return seat >= 0 && seat < 3 ? nick(k, seat) : std::string("-"); };
        t += "| " + std::to_string(row->spielart) + " by " + who(row->declarer) + " dealt " + who(row->dealer) +
             " won " + std::to_string(row->won);
        for (const char* who : kNicks)
          for (int s = 0; s < 3; ++s)
            if (nick(k, s) == who) t += " " + std::to_string(row->points[s]);
      }
      texts.push_back(t);
    }
    for (size_t k = 1; k < texts.size(); ++k)
      if (texts[k] != texts[0]) {
        *why = texts[0] + " <> " + texts[k];
        return false;
      }
    return true;
  }

  void DoubleLogin() {
    LoadTable twice(pref_);
    if (!twice.conn.Connect(port_) || !twice.Login("Anna", "rose7")) {
      Fail("second connection for Anna");
      return;
    }
    if (!Pump([&] {
          twice.Receive();
          return twice.loginCode >= 0;
        }, 10000) ||
        twice.loginCode != 7)
      Fail("a second login of Anna was not refused with code 7: " + std::to_string(twice.loginCode));
  }

  void PartnerQuit() {
    tables[0]->client->ToServerQuit();
    if (!Pump([&] { return tables[1]->seat.partnerQuits > 0 && tables[2]->seat.partnerQuits > 0; }, 10000))
      Fail("Anna's partners did not hear her quit");
    OthersPlayOn(0, "the partner's quit");
    log_("after a partner's quit the others stayed logged in and played on at a new table");
  }

  // The two players other than `gone` stay logged in and ask for a new
  // table; `gone` logs in again on a connection of its own and asks too: the
  // three are dealt at a new table. Then the three leave it and log off.
  void OthersPlayOn(int gone, const char* after) {
    int before[3] = {};
    for (int k = 0; k < 3; ++k) before[k] = tables[k]->seat.deals;
    for (int k = 0; k < 3; ++k)
      if (k != gone) tables[k]->client->ToServerMessage(kMsgKindNextPairing, 1);
    tables[gone]->conn.Close();
    tables[gone] = std::make_unique<LoadTable>(pref_);
    before[gone] = 0;
    bool in = false;
    for (int attempt = 0; attempt < 5 && !in; ++attempt) in = LogIn(tables[gone].get(), gone);
    if (!in) Fail(std::string(kNicks[gone]) + " could not log in again after " + after);
    tables[gone]->client->ToServerMessage(kMsgKindNextPairing, 1);
    if (!Pump([&] {
          for (int k = 0; k < 3; ++k)
            if (tables[k]->seat.deals <= before[k]) return false;
          return true;
        }, 15000))
      Fail(std::string("after ") + after + " the players were not dealt at a new table");
    const int heard1 = tables[1]->seat.partnerQuits, heard2 = tables[2]->seat.partnerQuits;
    tables[0]->client->ToServerQuit();
    if (!Pump([&] { return tables[1]->seat.partnerQuits > heard1 && tables[2]->seat.partnerQuits > heard2; }, 10000))
      Fail(std::string("after ") + after + " the new table's quit was not told");
    for (auto& t : tables) {
      t->client->ToServerQuit();
      t->conn.Logoff();
    }
    for (auto& t : tables) t->conn.Close();
    tables.clear();
  }

  void LostPlayerDoesNotComeBack(int32_t waitMs) {
    SeatThree();
    if (!Ok()) return;
    tables[2]->conn.Close();
    if (!Pump([&] { return tables[0]->seat.partnerQuits > 0 && tables[1]->seat.partnerQuits > 0; }, waitMs)) {
      Fail("Carl did not come back and his partners were not told that he left");
      return;
    }
    OthersPlayOn(2, "Carl's seat was given up");
    log_("a player who did not come back was given up and his partners played on at a new table");
  }

  void Abandon(int count) {
    auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < count; ++n) {
      ScriptClient c[3];
      bool ok = true;
      for (int k = 0; k < 3 && ok; ++k) ok = c[k].Connect(port_) && c[k].Login(kNicks[k], kPasswords[k]);
      Received r;
      int answered = 0;
      std::string codes;
      for (int k = 0; k < 3 && ok; ++k) {
        // The account may still be logged in on the last table's connection
        // until the server has seen it drop: then the login is tried again,
        // ever later, within the server's five logins a connection.
        for (int attempt = 0; attempt < 5; ++attempt) {
          if (!Pump([&] {
                c[k].Poll();
                return c[k].Take(kMsgLoginAnswer, &r);
              }, 10000)) {
            ok = false;
            break;
          }
          if (r.text.size() > 2 && r.text.compare(r.text.size() - 2, 2, " 3") == 0) {
            ++answered;
            break;
          }
          codes += r.text + ";";
          if (attempt == 4) break;
          Pump([] { return false; }, 100 << attempt);
          c[k].Login(kNicks[k], kPasswords[k]);
        }
      }
      if (!ok || answered != 3) {
        Fail("table " + std::to_string(n) + ": logins not accepted (" + codes + ")");
        return;
      }
      MessagePacket_t m;
      for (auto& k : c) k.Send(m, ToMsg(&m, kMsgMessage, 0, uint32_t(kMsgKindNextPairing), "1", MsgEscape::kYes));
      if (!Pump([&] {
            int dealt = 0;
            for (auto& k : c) {
              k.Poll();
              for (const Received& x : k.inbox) dealt += x.typ == kMsgToClientNewCards;
            }
            return dealt >= 3;
          }, 10000)) {
        Fail("table " + std::to_string(n) + " was not opened");
        return;
      }
      ++tablesOpened;
      for (auto& k : c) {
        k.Logoff();
        k.Close();
      }
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    log_(std::to_string(count) + " tables opened and abandoned in " + std::to_string(ms) + " ms");
  }

  void NextThree() {
    SeatThree();
    if (Ok()) log_("the next three players were seated");
  }

  void HostileClosed(int32_t waitMs) {
    Pump([&] {
      hostileClosed = 0;
      for (auto& p : idle_) {
        p->Poll();
        hostileClosed += p->PeerClosed();
      }
      return hostileClosed == static_cast<int>(idle_.size());
    }, waitMs);
    log_(std::to_string(hostileClosed) + " of " + std::to_string(idle_.size()) +
         " connections without a login were closed by the server");
    if (hostileClosed != static_cast<int>(idle_.size())) Fail("connections without a login stayed open");
  }

  uint16_t port_;
  std::string dbPassword_;
  SkatDisplayPref* pref_;
  std::function<void()> serverStep_;
  std::function<void(const std::string&)> log_;
  std::function<void()> extraStep_;
  std::vector<std::unique_ptr<TestPeer>> idle_;
};

}  // namespace nettest
