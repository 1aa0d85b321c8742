// The end-to-end driver of a game at the club server. The club server
// (Kartolan.exe /clubserver, started by the run script in a Wine prefix of its
// own, its log written to a file) is reached on the loopback address. The
// account database is the club's clubdb, started by the run script on a
// database in the test's folder (the test kit's stand-in when none is given);
// two computer players log in (one opens a new account from the guest's
// login first); Kartolan.exe is started with /clubconnect as the third
// player, the password in the environment. The three ask to play and are
// seated at one table. The player in Kartolan.exe is played with clicks and
// the hint; the computer players play from what the server tells them. After
// the first game the score sheets of all three tables are compared with the
// club server's booked table (its log line), and everyone logs out.
//   kartolan_club_game_e2e <data folder> <results folder> <port> <server log> <server data>
//                          [<file clubdb writes once logged in>]
#include <cstddef>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "shell/TableQuery.h"
#include "skat/base/PlayModulBasis.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/e2e/DriverKit.h"
#include "tests/server/RemoteSeat.h"

namespace {

constexpr const char* kDbPassword = "Vereinsabend7";
// The file clubdb's run writes once it has logged in; empty: the stand-in.
std::string gClubDbReady;

// The story mode off (the plain table), no stored window places.
void PreparePreferences() {
  WriteFileBytes(PrefPath(), {});
  Program p;
  CHECK(p.Start(), "Kartolan.exe does not start");
  HWND main = WaitForMain(p, 30000);
  if (main != nullptr && WaitForTable(main, 30000) != nullptr) PressCtrlQ(p, main);
  p.WaitExit(15000);
  p.Kill();
  std::vector<char> prf = ReadFileBytes(PrefPath());
  CHECK(prf.size() == kPrefSize, "no preference file after the first quit");
  if (prf.size() != kPrefSize) return;
  auto put16 = [&](size_t at, int16_t v) { std::memcpy(&prf[at], &v, 2); };
  put16(offsetof(SkatPrefRecord, playMode), 1);
  put16(offsetof(SkatPrefRecord, serverMode), 0);
  put16(offsetof(SkatPrefRecord, netClientFlag), 0);
  put16(kStoryModeAt, 1);
  put16(offsetof(SkatPrefRecord, startHintsSeen), 1);  // no start hints: the server opens no box
  std::memset(&prf[kWindowRectsAt], 0, 18 * 16);
  WriteFileBytes(PrefPath(), prf);
}

// The club server's line "table <n> game after <g> games: A 1, B 2, C 3".
struct TableLine {
  int games = -1;
  std::vector<std::pair<std::string, int>> seats;
};
bool ReadTableLine(const std::string& logPath, TableLine* out) {
  std::ifstream f(logPath);
  std::string line;
  bool found = false;
  while (std::getline(f, line)) {
    const size_t at = line.find("table 1 game after ");
    if (at == std::string::npos) continue;
    TableLine t;
    std::string rest = line.substr(at + 19);
    t.games = std::atoi(rest.c_str());
    const size_t colon = rest.find(':');
    if (colon == std::string::npos) continue;
    std::stringstream seats(rest.substr(colon + 1));
    std::string part;
    while (std::getline(seats, part, ',')) {
      std::stringstream one(part);
      std::string name;
      int points = 0;
      if (one >> name >> points) t.seats.push_back({name, points});
    }
    if (t.seats.size() == 3 && t.games >= 1) {
      *out = t;
      found = true;
      break;  // the first game's line
    }
  }
  return found;
}

void ClubGame(uint16_t port, const std::string& serverLog) {
  gClientModus = 1;  // the computer players' modules play as a server's clients
  SkatDisplayPref* pref = new SkatDisplayPref();
  pref->InitSkatPref();
  pref->keepStatistics = 0;

  // The account database: the club's own clubdb, started by the run script
  // on a database of the test's folder (Anna, Bernd and the guest "Gast"),
  // which says when it has logged in; else the test kit's stand-in.
  nettest::DatabaseStandIn db;
  if (gClubDbReady.empty()) {
    db.accounts["Anna"] = {"rose7", 1, false};
    db.accounts["Bernd"] = {"eiche9", 2, false};
    db.accounts["Gast"] = {"gast", 3, false};
    bool connected = false;
    for (DWORD t0 = GetTickCount(); !connected && GetTickCount() - t0 < 150000; Sleep(250)) connected = db.Connect(port);
    CHECK(connected, "the club server does not listen on %u", port);
    if (!connected) return;
    db.LoginToServer(kDbPassword);
  } else {
    bool ready = false;
    for (DWORD t0 = GetTickCount(); !ready && GetTickCount() - t0 < 180000; Sleep(250))
      ready = GetFileAttributesA(gClubDbReady.c_str()) != INVALID_FILE_ATTRIBUTES;
    CHECK(ready, "clubdb did not log in to the club server");
    if (!ready) return;
    Log("clubdb logged in");
  }
  Sleep(500);

  std::vector<std::unique_ptr<nettest::ModuleTable>> computers;
  auto step = [&] {
    if (gClubDbReady.empty()) db.Serve();
    for (auto& c : computers) c->Receive();
  };
  auto waitFor = [&](DWORD ms, const std::function<bool()>& done) {
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < ms; Sleep(20)) {
      step();
      if (done()) return true;
    }
    return done();
  };
  // Bernd logs in; Carl opens a new account first.
  computers.push_back(std::make_unique<nettest::ModuleTable>(pref));
  computers.push_back(std::make_unique<nettest::ModuleTable>(pref));
  nettest::ModuleTable& bernd = *computers[0];
  nettest::ModuleTable& carl = *computers[1];
  CHECK(bernd.conn.Connect(port) && carl.conn.Connect(port), "the computer players cannot connect");
  bernd.conn.Login("Bernd", "eiche9");
  CHECK(waitFor(15000, [&] { return bernd.loginCode >= 0; }), "Bernd's login was not answered");
  // A new account is opened from a guest's login.
  carl.conn.Login("Gast", "gast");
  CHECK(waitFor(15000, [&] { return carl.loginCode >= 0; }), "the guest's login was not answered");
  carl.loginCode = -1;
  carl.conn.NewAccount("Carl tanne3");
  CHECK(waitFor(15000, [&] { return !carl.newUserAnswer.empty(); }), "the new account was not answered");
  CHECK(carl.newUserAnswer == "1", "the new account was refused: %s", carl.newUserAnswer.c_str());
  carl.conn.Logoff();
  carl.conn.Login("Carl", "tanne3");
  CHECK(waitFor(15000, [&] { return carl.loginCode >= 0; }), "Carl's login was not answered");
  CHECK(bernd.loginCode == 3 && carl.loginCode == 3, "logins refused: %d %d", bernd.loginCode, carl.loginCode);
  for (auto& c : computers) c->client->ToServerMessage(kMsgKindNextPairing, 1);
  step();

  // Anna plays in Kartolan.exe, connected to the club server as a client.
  SetEnvironmentVariableA("KARTOLAN_CLUB_USER_PASSWORD", "rose7");
  Program p;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  std::string exe = gData + "\\Kartolan.exe";
  std::string cmd = "\"" + exe + "\" /clubconnect:127.0.0.1:" + std::to_string(port) + " /clubuser:Anna";
  p.started = GetTickCount();
  CHECK(CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, gData.c_str(), &si, &p.pi) != 0,
        "cannot start %s", cmd.c_str());
  SetEnvironmentVariableA("KARTOLAN_CLUB_USER_PASSWORD", nullptr);
  HWND main = WaitForMain(p, 30000);
  CHECK(main != nullptr, "no main window");
  if (main == nullptr) return;
  HWND table = WaitForTable(main, 30000);
  CHECK(table != nullptr, "no table");

  // The table is dealt once the three are seated.
  CHECK(waitFor(30000, [&] { return bernd.seat.deals > 0 && carl.seat.deals > 0; }),
        "the computer players were not dealt");
  Log("seated: Bernd with %s and %s", bernd.seat.names[0].c_str(), bernd.seat.names[1].c_str());

  auto ping = [&](DWORD ms) {
    DWORD_PTR r = 0;
    return SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, ms, &r) != 0;
  };
  auto command = [&](int id) {
    DWORD_PTR r = 0;
    SendMessageTimeoutA(table, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(table, id)),
                        SMTO_NORMAL, 4000, &r);
  };
  // The player bids 18 once, takes the skat when the others passed, declares
  // the hint's game and plays the hint's cards with double clicks.
  bool bid = false, hinted = false, inGame = false, gameOver = false;
  int same = 0;
  unsigned last = 0;
  std::vector<std::string> boxes;
  DWORD t0 = GetTickCount(), lastNote = t0;
  while (GetTickCount() - t0 < 150000 && !gameOver) {
    for (int k = 0; k < 3; ++k) {
      step();
      for (auto& c : computers) c->seat.Act(*c->client);
      Sleep(10);
    }
    Box box = WaitForBox(p, 0);
    if (box.window != nullptr) {
      Log("box: %s", box.text.c_str());
      boxes.push_back(box.text);
      if (box.text.find("Geben Sie auf?") != std::string::npos)
        Press(box, GetDlgItem(box.window, IDNO) != nullptr ? IDNO : IDOK);
      else
        Acknowledge(box);
      if (box.text == "Ich kann kein Spiel finden, bei dem ich spielen w\374rde." ||
          box.text == "Sie haben vergessen anzugeben, was Sie spielen wollen!")
        PostMessageA(main, WM_COMMAND, 707, 0);
      continue;
    }
    if (!ping(500)) continue;
    unsigned state = QueryState(table);
    if (GetTickCount() - lastNote > 15000) {
      lastNote = GetTickCount();
      Log("play: state %#x, bid %ld, Bernd %d games, Carl %d games", state, static_cast<long>(Query(table, kQueryBid, 0)),
          bernd.seat.games + bernd.seat.passedDeals, carl.seat.games + carl.seat.passedDeals);
    }
    if (state == unsigned(-1) || (state & kStateBusy)) continue;
    same = state == last ? same + 1 : 0;
    last = state;
    const bool fallback = same >= 12;
    auto press = [&](int id) {
      if (fallback) command(id);
      else ClickItem(table, id);
    };
    const int mode = ModeOfState(state);
    switch (mode) {
      case 1:
        inGame = true;
        if (Usable(table, 212)) {
          press(212);
        } else if (!bid && Usable(table, 202) && Query(table, kQueryBid, 0) < 18) {
          press(202);
          bid = true;
        } else if (Usable(table, 203) && (bid || Query(table, kQueryBid, 0) >= 18)) {
          press(203);
        }
        break;
      case 2:
        inGame = true;
        if (!hinted && Usable(table, 206)) {
          PostMessageA(main, WM_COMMAND, 701, 0);
          hinted = true;
        } else if (Usable(table, 206)) {
          press(206);
        } else if (Usable(table, 215)) {
          press(215);
          hinted = false;
        }
        break;
      case 3:
        inGame = true;
        if (state & kStateWeiter) {
          press(205);
        } else if (state & kStateHumanTurn) {
          // The hint (menu "Tipp") selects a card; a double click plays it.
          PlayHintedCard(main, table, state, hinted, fallback);
        }
        break;
      default:
        break;
    }
    // The first game is over when the table's sheet and both computer
    // players have booked it.
    const long games = static_cast<long>(Query(table, kQuerySheet, 3));
    if (games >= 1 && bernd.seat.games + bernd.seat.passedDeals >= 1 && carl.seat.games + carl.seat.passedDeals >= 1)
      gameOver = true;
  }
  (void)inGame;
  Log("play: %lu s", static_cast<unsigned long>((GetTickCount() - t0) / 1000));
  CHECK(gameOver, "the first game was not booked at all three tables");
  Screenshot("club-game-end");
  for (Box b = WaitForBox(p, 1000); b.window != nullptr; b = WaitForBox(p, 1000)) {
    Log("box after the game: %s", b.text.c_str());
    Acknowledge(b);
  }

  // The tables' score sheets and the club server's booked table.
  TableLine server;
  CHECK(waitFor(10000, [&] { return ReadTableLine(serverLog, &server); }), "no table line in the server's log %s",
        serverLog.c_str());
  std::map<std::string, int> points;
  std::vector<std::string> order;
  for (auto& s : server.seats) {
    points[s.first] = s.second;
    order.push_back(s.first);
  }
  Log("server: game %d: %s %d, %s %d, %s %d", server.games, order.size() > 0 ? order[0].c_str() : "?",
      points[order.size() > 0 ? order[0] : ""], order.size() > 1 ? order[1].c_str() : "?",
      points[order.size() > 1 ? order[1] : ""], order.size() > 2 ? order[2].c_str() : "?",
      points[order.size() > 2 ? order[2] : ""]);
  CHECK(order.size() == 3 && points.count("Anna") && points.count("Bernd") && points.count("Carl"),
        "the server's table does not seat Anna, Bernd and Carl");
  CHECK(server.games == 1, "the server's table booked %d games", server.games);
  if (order.size() == 3) {
    auto seatOf = [&](const std::string& n) {
      for (int s = 0; s < 3; ++s)
        if (order[s] == n) return s;
      return 0;
    };
    // Each table's seat j is the server's seat (own + j).
    const int anna = seatOf("Anna");
    for (int j = 0; j < 3; ++j) {
      const long own = static_cast<long>(Query(table, kQuerySheet, j));
      CHECK(own == points[order[(anna + j) % 3]], "Anna's sheet, seat %d: %ld, server %d", j, own,
            points[order[(anna + j) % 3]]);
    }
    for (auto* c : {&bernd, &carl}) {
      const int me = seatOf(c == &bernd ? "Bernd" : "Carl");
      for (int j = 0; j < 3; ++j)
        CHECK(c->seat.Points(j) == points[order[(me + j) % 3]], "%s's sheet, seat %d: %d, server %d",
              c == &bernd ? "Bernd" : "Carl", j, c->seat.Points(j), points[order[(me + j) % 3]]);
      CHECK(c->seat.faults == 0 && c->malformed == 0, "a computer player met %d faults, %d unreadable messages",
            c->seat.faults, c->malformed);
      CHECK(!c->seat.unknownShown, "a computer player was told another seat's cards");
    }
  }

  // Everyone leaves: Kartolan.exe quits, and its quit reaches the club
  // server, which tells the others at the table; they log off.
  PressCtrlQ(p, main, true);
  const DWORD exitCode = p.WaitExit(20000);
  CHECK(exitCode == 0, "Kartolan.exe ended with %lu", static_cast<unsigned long>(exitCode));
  CHECK(waitFor(10000, [&] { return bernd.quitsHeard > 0 && carl.quitsHeard > 0; }),
        "Anna's quit was not told at the table: %d %d", bernd.quitsHeard, carl.quitsHeard);
  for (auto& c : computers) c->conn.Logoff();
  waitFor(2000, [] { return false; });
  db.Close();
  for (auto& c : computers) c->conn.Close();
  computers.clear();
  pref->Free();
  gClientModus = 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr,
                 "usage: kartolan_club_game_e2e <data folder> <results folder> <port> <server log> <server data>\n");
    return 2;
  }
  gData = argv[1];
  gResults = argv[2];
  std::string serverLog = argv[4];
  std::string serverData = argv[5];
  if (argc > 6) gClubDbReady = argv[6];
  for (std::string* s : {&gData, &gResults, &serverLog, &serverData, &gClubDbReady})
    for (char& c : *s)
      if (c == '/') c = '\\';
  CreateDirectoryA(gResults.c_str(), nullptr);
  gLog = std::fopen((gResults + "\\summary-club-game.txt").c_str(), "w");
  CHECK(SetDataFolder(), "cannot set the data folder");
  NetSocketStartup();
  DWORD t0 = GetTickCount();
  PreparePreferences();
  // The club server starts with the same preferences (the run script waits
  // for them).
  WriteFileBytes(serverData + "\\skat.prf", ReadFileBytes(PrefPath()));
  WriteFileBytes(gResults + "\\prefs-ready", {'1'});
  ClubGame(static_cast<uint16_t>(std::atoi(argv[3])), serverLog);
  NetSocketCleanup();
  Log("club game: %lu s", static_cast<unsigned long>((GetTickCount() - t0) / 1000));
  Log(gFailures == 0 ? "club-game-e2e: all checks passed" : "club-game-e2e: %d checks failed", gFailures);
  if (gLog != nullptr) std::fclose(gLog);
  return gFailures == 0 ? 0 : 1;
}
