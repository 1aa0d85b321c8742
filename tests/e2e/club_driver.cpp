// The end-to-end driver of the club server: starts Kartolan.exe with the
// switch "/clubserver" on a port of its own and the database password in the
// environment, lets an account database with a wrong password be turned away
// and the stand-in database log in, has a client log in and be answered, and
// quits the program with Ctrl+Q: every connection is closed before the
// program ends. All peers talk to the program on the loopback address.
//   kartolan_club_e2e <data folder> <results folder>
#include "tests/e2e/DriverKit.h"
#include "tests/server/NetTestKit.h"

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

void ClubServer() {
  uint16_t port = static_cast<uint16_t>(20000 + GetCurrentProcessId() % 20000);
  SetEnvironmentVariableA("KARTOLAN_CLUB_PASSWORD", kPassword);
  Program p;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  std::string exe = gData + "\\Kartolan.exe";
  std::string cmd = "\"" + exe + "\" /clubserver /clubbind:127.0.0.1 /clubport:" + std::to_string(port);
  p.started = GetTickCount();
  CHECK(CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, gData.c_str(), &si, &p.pi) != 0,
        "cannot start %s", cmd.c_str());
  HWND main = WaitForMain(p, 20000);
  CHECK(main != nullptr, "no main window");
  if (main == nullptr) return;
  WaitForTable(main, 20000);
  Log("club server started on port %u", port);

  // An account database with a wrong password is turned away.
  nettest::DatabaseStandIn impostor;
  CHECK(WaitFor(10000, [&] { return impostor.Connect(port); }), "the club server does not listen on %u", port);
  impostor.LoginToServer("Falsch123");
  CHECK(WaitFor(10000, [&] {
          impostor.Poll();
          return impostor.PeerClosed();
        }),
        "a database login with a wrong password was kept");

  nettest::DatabaseStandIn db;
  db.accounts["Anna"] = {"rose7", 1, false};
  CHECK(db.Connect(port), "the database cannot connect");
  db.LoginToServer(kPassword);
  // The database's login is taken before the client's (another connection).
  Sleep(500);
  nettest::ScriptClient anna;
  CHECK(anna.Connect(port), "the client cannot connect");
  anna.Login("Anna", "rose7");
  nettest::Received answer;
  CHECK(WaitFor(10000, [&] {
          db.Serve();
          anna.Poll();
          return anna.Take(kMsgLoginAnswer, &answer);
        }),
        "the client's login was not answered");
  Log("login answer: %s", answer.text.c_str());
  // The club server's object takes the login through the account database:
  // the first user key, accepted (code 3).
  CHECK(answer.text == "0 3", "the club login was not accepted: %s", answer.text.c_str());
  CHECK(!db.PeerClosed(), "the database with the right password was turned away");
  Screenshot("club-server");

  // The quit closes every connection before the program ends.
  PressCtrlQ(p, main);
  CHECK(WaitFor(15000, [&] {
          db.Serve();
          anna.Poll();
          return db.PeerClosed() && anna.PeerClosed();
        }),
        "connections still open after the quit");
  CHECK(p.WaitExit(15000) != STILL_ACTIVE, "the program did not end");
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
