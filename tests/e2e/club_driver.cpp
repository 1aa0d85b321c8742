// The end-to-end driver of the club server: starts Kartolan.exe with the
// switch "/clubserver" on a port of its own, the database password in the
// environment and a fresh data folder (it must listen with nobody clicking),
// lets an account database with a wrong password be turned away, runs the
// load and abuse run of ClubLoadKit.h against it (held connections, a game
// with refused claims and a reconnection, a double login, a partner's quit,
// 500 abandoned tables), and quits the program with Ctrl+Q: the seated
// players hear that the server ends and every connection is closed before
// the program ends. All peers talk to the program on the loopback address.
//   kartolan_club_e2e <data folder> <results folder>
#include "platform/MessageSink.h"
#include "platform/NetSocket.h"
#include "platform/ProgramState.h"
#include "skat/base/PlayModulBasis.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/e2e/DriverKit.h"
#include "tests/server/ClubLoadKit.h"

namespace {

constexpr const char* kPassword = "Vereinsabend7";

// Polls the peers until `done` or `ms`.
template <typename Done>
bool WaitFor(DWORD ms, Done done) {
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < ms; Sleep(20)) {
    if (done()) return true;
  }
  return done();
}

// A loopback port nobody listens on, as the system chooses it (a number made
// from the process id is the same in every Wine prefix, so two runs side by
// side took one port).
uint16_t FreePort() {
  NetSocketStartup();
  NetSocket s = NetListen("127.0.0.1", 0, 1);
  const uint16_t port = s != kNoSocket ? NetLocalPort(s) : 0;
  if (s != kNoSocket) NetClose(s);
  return port != 0 ? port : static_cast<uint16_t>(20000 + GetCurrentProcessId() % 20000);
}

void ClubServer() {
  const uint16_t port = FreePort();
  SetEnvironmentVariableA("KARTOLAN_CLUB_PASSWORD", kPassword);
  Program p;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  std::string exe = gData + "\\Kartolan.exe";
  std::string cmd = "\"" + exe + "\" /clubserver /clubbind:127.0.0.1 /clubport:" + std::to_string(port);
  p.started = GetTickCount();
  CHECK(CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, gData.c_str(), &si, &p.pi) != 0,
        "cannot start %s", cmd.c_str());
  // A fresh data folder (no preference file): nothing waits for a click
  // before the server listens.
  nettest::DatabaseStandIn impostor;
  DWORD t0 = GetTickCount();
  CHECK(WaitFor(60000, [&] { return impostor.Connect(port); }), "the club server does not listen on %u", port);
  Log("club server listens on port %u after %lu ms, nobody clicked", port, GetTickCount() - t0);
  // An account database with a wrong password is turned away.
  impostor.LoginToServer("Falsch123");
  CHECK(WaitFor(5000, [&] {
          impostor.Poll();
          return impostor.PeerClosed();
        }),
        "a database login with a wrong password was kept");
  HWND main = WaitForMain(p, 20000);
  CHECK(main != nullptr, "no main window");
  if (main == nullptr) return;

  // The load and abuse run against the program (the same as the native test).
  // The players' tables run in this process: what they would show in a box
  // is recorded instead.
  ScopedRecordingSink boxes;
  SkatDisplayPref* pref = new SkatDisplayPref();
  pref->InitSkatPref();
  pref->serverMode = 0;
  gClientModus = 1;
  gOpenGame = 1;
  nettest::ClubLoad load(port, kPassword, pref, [] {}, [](const std::string& line) { Log("%s", line.c_str()); });
  // Carl drops in the second game: coming back, his table is told the first
  // one again. The program gives a lost seat the club's answer time-out (15 s).
  load.dropInGame = 2;
  load.Run(500, 20000, 40000);
  for (const std::string& f : load.failures) CHECK(false, "%s", f.c_str());
  Log("%d tables opened", load.tablesOpened);
  // The one box is the second login's table showing its refusal (text 825;
  // this driver carries no string table, so the native test reads the text).
  CHECK(boxes.boxes.size() == 1, "the players' tables showed %d boxes", static_cast<int>(boxes.boxes.size()));
  Screenshot("club-server");

  // The quit tells the three seated players that the server ends and closes
  // every connection before the program ends.
  PressCtrlQ(p, main);
  CHECK(load.Pump([&] {
          for (auto& t : load.tables)
            if (t->seat.serverQuits == 0 || !t->conn.PeerClosed()) return false;
          return load.db.PeerClosed();
        }, 20000),
        "the players did not hear the server's quit, or connections stayed open after it");
  CHECK(p.WaitExit(15000) != STILL_ACTIVE, "the program did not end");
  gClientModus = 0;
  load.tables.clear();
  pref->Free();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kartolan_club_e2e <data folder> <results folder>\n");
    return 2;
  }
  TakeFolders(argv);
  CHECK(SetDataFolder(), "cannot set the data folder");
  NetSocketStartup();
  ClubServer();
  NetSocketCleanup();
  Log("%d passed, %d failed", gFailures == 0 ? 1 : 0, gFailures == 0 ? 0 : 1);
  return gFailures == 0 ? 0 : 1;
}
