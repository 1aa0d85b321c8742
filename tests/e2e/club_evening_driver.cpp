// The end-to-end driver of a club evening: three people at one table of the
// club server, each in a Kartolan.exe of their own (its own Wine prefix, data
// folder and virtual display), the club's clubdb as the account database. The
// run script starts this driver three times, once per player (role 0 Anna,
// 1 Bernd, 2 Jürgen); the three drivers meet through files in a folder they
// share and wait for each other's files, never for a fixed time.
//
// Each driver plays its own table by sight (bids, the hint's game and cards)
// and reads every result panel off its table: the declarer, the declarer's
// card points, the skat (its cards, and the pixels of the two skat pictures)
// and the points booked. Anna's driver compares the three tables' panels of
// every deal. After the second deal Anna presses F2 while the others still
// read their panels: the table must not split. After five deals Bernd quits
// in the middle of the next deal; Anna and Jürgen are told, keep their table
// window and ask for a new table with "Neu" (no restart); Bernd starts his
// program again, the three are seated anew and play a deal; then everyone
// quits, Anna first, and every program ends with exit code 0.
//   kartolan_club_evening_e2e <data folder> <results folder> <port> <server log> <role> <shared folder>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "shell/TableQuery.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/e2e/DriverKit.h"

namespace {

const char* const kNames[3] = {"Anna", "Bernd", "J\374rgen"};  // Windows-1252, as the program holds them
const char* const kPasswords[3] = {"rose7", "eiche9", "linde4"};
constexpr int kDeals = 5;   // deals in a row at the first table
constexpr int kF2Deal = 2;  // the deal whose panel Anna leaves with F2

int gRole = 0;
std::string gShared;  // the folder the three drivers share
std::string gServerLog;

std::string SharedFile(const std::string& name) { return gShared + "\\" + name; }
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
void Mark(const std::string& name, const std::string& text = "1") {
  // Written under another name first: a reader never sees half a file.
  const std::string path = SharedFile(name);
  WriteFileBytes(path + ".part", std::vector<char>(text.begin(), text.end()));
  MoveFileExA((path + ".part").c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}
std::string ReadText(const std::string& path) {
  std::vector<char> b = ReadFileBytes(path);
  return std::string(b.begin(), b.end());
}

// The story mode off (the plain table), no stored window places, no start hints.
void PreparePreferences() {
  WriteFileBytes(PrefPath(), {});
  Program p;
  CHECK(p.Start(), "Kartolan.exe does not start");
  HWND main = WaitForMain(p, 60000);
  if (main != nullptr && WaitForTable(main, 60000) != nullptr) PressCtrlQ(p, main);
  p.WaitExit(30000);
  p.Kill();
  std::vector<char> prf = ReadFileBytes(PrefPath());
  CHECK(prf.size() == kPrefSize, "no preference file after the first quit");
  if (prf.size() != kPrefSize) return;
  auto put16 = [&](size_t at, int16_t v) { std::memcpy(&prf[at], &v, 2); };
  put16(offsetof(SkatPrefRecord, playMode), 1);
  put16(offsetof(SkatPrefRecord, serverMode), 0);
  put16(offsetof(SkatPrefRecord, netClientFlag), 0);
  put16(kStoryModeAt, 1);
  put16(offsetof(SkatPrefRecord, startHintsSeen), 1);
  std::memset(&prf[kWindowRectsAt], 0, 18 * 16);
  WriteFileBytes(PrefPath(), prf);
}

// The seats of the last table the server's log opened, as roles in the
// table's order (a name the log cannot show is the one left over).
std::vector<int> LastTableOrder() {
  std::ifstream f(gServerLog);
  std::string line, last;
  while (std::getline(f, line))
    if (line.find(" opens: ") != std::string::npos) last = line;
  std::vector<int> order;
  const size_t at = last.find(" opens: ");
  if (at == std::string::npos) return order;
  std::stringstream seats(last.substr(at + 8));
  std::string part;
  while (std::getline(seats, part, ',')) {
    while (!part.empty() && (part[0] == ' ')) part.erase(0, 1);
    while (!part.empty() && (part.back() == '\r' || part.back() == ' ')) part.pop_back();
    int role = -1;
    if (part == "Anna") role = 0;
    if (part == "Bernd") role = 1;
    order.push_back(role);
  }
  if (order.size() != 3) return {};
  bool seen[3] = {false, false, false};
  for (int r : order)
    if (r >= 0) seen[r] = true;
  const int missing = !seen[0] ? 0 : !seen[1] ? 1 : 2;
  for (int& r : order)
    if (r < 0) r = missing;
  return order;
}

// What a table's settlement panel shows.
struct Panel {
  int declarer = -9;  // the declarer's role, -1 all passed
  int augen = -1;     // the declarer's card points shown, -1 none
  int skat = 0;       // the two skat cards, the first in the low byte
  int points = 0;
  uint32_t pixels = 0;  // a hash of the two skat pictures' pixels
  std::string Line() const {
    char b[128];
    std::snprintf(b, sizeof b, "%d %d %d %d %08x", declarer, augen, skat, points, static_cast<unsigned>(pixels));
    return b;
  }
  static Panel From(const std::string& s) {
    Panel p;
    unsigned px = 0;
    if (std::sscanf(s.c_str(), "%d %d %d %d %x", &p.declarer, &p.augen, &p.skat, &p.points, &px) == 5) p.pixels = px;
    return p;
  }
};

Panel ReadPanel(HWND table, const std::vector<int>& order) {
  Panel p;
  const int rel = static_cast<int>(Query(table, kQueryEndDeclarer, 0));
  int own = 0;
  for (int s = 0; s < static_cast<int>(order.size()); ++s)
    if (order[s] == gRole) own = s;
  p.declarer = rel < 0 || order.size() != 3 ? rel : order[(own + rel) % 3];
  p.augen = static_cast<int>(Query(table, kQueryEndAugen, 0));
  p.skat = static_cast<int>(Query(table, kQueryEndSkat, kQueryCard));
  p.points = static_cast<int>(Query(table, kQueryEndPoints, 0));
  const Rect r = QueryRect(table, kQueryEndSkat);
  const Image img = CaptureClient(table);
  uint32_t h = 2166136261u;
  for (int y = r.top; y < r.bottom && y < img.h; ++y)
    for (int x = r.left; x < r.right && x < img.w; ++x)
      if (x >= 0 && y >= 0) h = (h ^ img.At(x, y)) * 16777619u;
  p.pixels = h;
  return p;
}

struct Client {
  Program p;
  HWND main = nullptr, table = nullptr;
  bool Start() {
    SetEnvironmentVariableA("KARTOLAN_CLUB_USER_PASSWORD", kPasswords[gRole]);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    const std::string exe = gData + "\\Kartolan.exe";
    std::string cmd = "\"" + exe + "\" /clubconnect:127.0.0.1:" + ReadText(SharedFile("port")) + " /clubuser:" +
                      kNames[gRole];
    p.started = GetTickCount();
    const bool ok =
        CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, gData.c_str(), &si, &p.pi) != 0;
    SetEnvironmentVariableA("KARTOLAN_CLUB_USER_PASSWORD", nullptr);
    CHECK(ok, "cannot start %s", cmd.c_str());
    if (!ok) return false;
    main = WaitForMain(p, 60000);
    CHECK(main != nullptr, "no main window");
    if (main == nullptr) return false;
    SetForegroundWindow(main);
    return true;
  }
  bool Ping(DWORD ms) {
    DWORD_PTR r = 0;
    return SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, ms, &r) != 0;
  }
};

// Plays the table's deals by sight until `done` says so (checked once the
// table is calm); boxes are answered, the player's quit note is handed to
// `onBox` first (true: handled). False when the time ran out.
struct Player {
  Client& c;
  bool bid = false, hinted = false;
  int same = 0;
  unsigned last = 0;
  long lastSheet = -1;
  explicit Player(Client& client) : c(client) {}

  // One step; the mode after it (-1 busy or a box).
  int Step(const std::function<bool(const Box&)>& onBox) {
    Box box = WaitForBox(c.p, 0);
    if (box.window != nullptr) {
      Log("box: %s", box.text.c_str());
      if (!onBox || !onBox(box)) AnswerSkatPlayBox(box, c.main);
      return -1;
    }
    if (!c.Ping(1000)) return -1;
    if (c.table == nullptr || !IsWindow(c.table)) c.table = TableOf(c.main);
    if (c.table == nullptr) return -1;
    HWND table = c.table;
    unsigned state = QueryState(table);
    if (state == unsigned(-1) || (state & kStateBusy)) return -1;
    same = state == last ? same + 1 : 0;
    last = state;
    const bool fallback = same >= 12;
    auto press = [&](int id) {
      if (fallback) {
        DWORD_PTR r = 0;
        SendMessageTimeoutA(table, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                            reinterpret_cast<LPARAM>(GetDlgItem(table, id)), SMTO_NORMAL, 4000, &r);
      } else {
        ClickItem(table, id);
      }
    };
    const long sheet = static_cast<long>(Query(table, kQuerySheet, 3));
    const int mode = ModeOfState(state);
    if (mode == 1 && (sheet != lastSheet)) {
      // A new deal: the player may bid once again.
      lastSheet = sheet;
      bid = false;
      hinted = false;
    }
    switch (mode) {
      case 1:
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
        if (!hinted && Usable(table, 206)) {
          PostMessageA(c.main, WM_COMMAND, 701, 0);
          hinted = true;
        } else if (Usable(table, 206)) {
          press(206);
        } else if (Usable(table, 215)) {
          press(215);
          hinted = false;
        }
        break;
      case 3:
        if (state & kStateWeiter)
          press(205);
        else if (state & kStateHumanTurn)
          PlayHintedCard(c.main, table, state, hinted, fallback);
        break;
      default:
        break;
    }
    return mode;
  }
};

// Waits for a file of the shared folder (another driver's step).
bool WaitForFile(const std::string& name, DWORD ms, Client* c = nullptr) {
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < ms; Sleep(50)) {
    if (Exists(SharedFile(name))) return true;
    // Boxes of the program are answered while it waits.
    if (c != nullptr) {
      Box b = WaitForBox(c->p, 0);
      if (b.window != nullptr) {
        Log("box while waiting: %s", b.text.c_str());
        Acknowledge(b);
      }
    }
  }
  CHECK(false, "no %s within %lu s", name.c_str(), static_cast<unsigned long>(ms / 1000));
  return false;
}

// Plays deals at the table until `count` panels of this table are read; the
// panels go to the shared folder as "<tag><n>-<role>". At the panel of deal
// `f2At` Anna presses F2 and the others wait for it before they go on.
int PlayDeals(Client& c, int count, const std::string& tag, int f2At) {
  Player pl(c);
  int panels = 0;
  long recorded = -1;
  std::vector<int> order;
  for (DWORD t0 = GetTickCount(); panels < count && GetTickCount() - t0 < 240000u * static_cast<DWORD>(count);) {
    const int mode = pl.Step(nullptr);
    Sleep(15);
    if (mode != 4) continue;
    HWND table = c.table;
    const long sheet = static_cast<long>(Query(table, kQuerySheet, 3));
    if (sheet == recorded || !Usable(table, 201) || Query(table, kQueryEndDeclarer, 0) == -2) continue;
    recorded = sheet;
    order = LastTableOrder();
    CHECK(order.size() == 3, "the server's log names no table of three");
    const Panel panel = ReadPanel(table, order);
    ++panels;
    const std::string name = tag + std::to_string(panels) + "-" + std::to_string(gRole);
    Log("%s: declarer %d, Augen %d, skat %#x, points %d, pixels %08x", name.c_str(), panel.declarer, panel.augen,
        panel.skat, panel.points, static_cast<unsigned>(panel.pixels));
    SaveWindowShot(c.main, "panel-" + name);
    Mark(name, panel.Line());
    if (panels == f2At) {
      if (gRole == 0) {
        // F2 while the others still read their panels: the table asks the
        // server and keeps its panel and its score sheet.
        SetForegroundWindow(c.main);
        KeyTap(VK_F2);
        bool asked = false;
        for (DWORD t1 = GetTickCount(); !asked && GetTickCount() - t1 < 5000; Sleep(50))
          asked = c.Ping(1000) && !Usable(table, 201);
        if (!asked) {
          Log("the F2 key did not reach the table: its command is posted");
          PostMessageA(c.main, WM_COMMAND, 703, 0);
        }
        c.Ping(5000);
        const unsigned s = QueryState(table);
        CHECK(ModeOfState(s) == 4, "F2 left the panel before the others: mode %d", ModeOfState(s));
        CHECK(Query(table, kQuerySheet, 3) == sheet, "F2 changed the score sheet");
        CHECK(!Usable(table, 201), "\"Neuausteilen\" is still offered after F2");
        SaveWindowShot(c.main, "after-f2-" + std::to_string(gRole));
        Mark("f2-pressed");
      } else {
        // The panel stays until Anna's F2 has gone out.
        WaitForFile("f2-pressed", 120000, &c);
        CHECK(ModeOfState(QueryState(table)) == 4, "the panel went before \"Neuausteilen\"");
        ClickItem(table, 201);
      }
    } else if (panels < count) {
      ClickItem(table, 201);
    }
  }
  CHECK(panels >= count, "%d of %d deals played", panels, count);
  return panels;
}

// Anna compares the three tables' panels of a deal.
void ComparePanels(const std::string& tag, int n) {
  Panel p[3];
  for (int r = 0; r < 3; ++r) {
    const std::string name = tag + std::to_string(n) + "-" + std::to_string(r);
    if (!WaitForFile(name, 240000)) return;
    p[r] = Panel::From(ReadText(SharedFile(name)));
  }
  for (int r = 1; r < 3; ++r) {
    CHECK(p[r].declarer == p[0].declarer, "%s%d: declarer %d at %s's table, %d at Anna's", tag.c_str(), n,
          p[r].declarer, kNames[r], p[0].declarer);
    CHECK(p[r].augen == p[0].augen, "%s%d: Augen %d at %s's table, %d at Anna's", tag.c_str(), n, p[r].augen,
          kNames[r], p[0].augen);
    CHECK(p[r].skat == p[0].skat, "%s%d: skat %#x at %s's table, %#x at Anna's", tag.c_str(), n, p[r].skat, kNames[r],
          p[0].skat);
    CHECK(p[r].pixels == p[0].pixels, "%s%d: the skat's pictures differ at %s's table", tag.c_str(), n, kNames[r]);
  }
  Log("%s%d: the three panels agree (declarer %s, Augen %d, skat %#x)", tag.c_str(), n,
      p[0].declarer >= 0 && p[0].declarer < 3 ? kNames[p[0].declarer] : "none", p[0].augen, p[0].skat);
}

// The other two seats carry the players' names as written (the score sheet
// shows them).
void CheckNames(HWND table, const std::vector<int>& order) {
  int own = 0;
  for (int s = 0; s < 3; ++s)
    if (order[s] == gRole) own = s;
  for (int j = 1; j < 3; ++j) {
    const int role = order[(own + j) % 3];
    CHECK(Query(table, kQuerySeatName, j) == NameKey(kNames[role]), "%s's table does not show %s's name as written",
          kNames[gRole], kNames[role]);
  }
}

void Evening() {
  Client c;
  if (!c.Start()) return;
  c.table = WaitForTable(c.main, 60000);
  CHECK(c.table != nullptr, "no table");
  if (c.table == nullptr) return;

  // Five deals in a row, F2 at Anna's table during the second panel.
  PlayDeals(c, kDeals, "deal", kF2Deal);
  const std::vector<int> order = LastTableOrder();
  if (order.size() == 3) CheckNames(c.table, order);
  if (gRole == 0) {
    PostMessageA(c.main, WM_COMMAND, 805, 0);
    HWND sheet = WaitForDialog(c.p, "Spielergebnisse", 10000);
    if (sheet == nullptr) sheet = FindWindowA(nullptr, "Spielergebnisse");
    if (sheet != nullptr) {
      Sleep(300);
      SaveWindowShot(sheet, "score-sheet-anna");
      CloseTool(sheet);
    }
    for (int n = 1; n <= kDeals; ++n) ComparePanels("deal", n);
  }
  Mark("five-done-" + std::to_string(gRole));
  for (int r = 0; r < 3; ++r) WaitForFile("five-done-" + std::to_string(r), 240000, &c);
  ClickItem(c.table, 201);

  // The sixth deal: Bernd leaves it during the bidding.
  Player pl(c);
  if (gRole == 1) {
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 60000; Sleep(20)) {
      const int mode = pl.Step(nullptr);
      if (mode == 1) break;
    }
    PressCtrlQ(c.p, c.main, true);
    const DWORD code = c.p.WaitExit(30000);
    if (code == STILL_ACTIVE) LogOpenWindows(c.p.pi.dwProcessId);
    CHECK(code == 0, "Bernd's program ended with %lu", static_cast<unsigned long>(code));
    c.p.Kill();
    Mark("bernd-left");
  } else {
    // Anna and Jürgen play on until they are told; the table stays.
    bool told = false;
    auto onBox = [&](const Box& b) {
      if (b.text.find("hat die Verbindung zum Server beendet") == std::string::npos) return false;
      Screenshot(("told-" + std::to_string(gRole)).c_str());
      Acknowledge(b);
      told = true;
      return true;
    };
    for (DWORD t0 = GetTickCount(); !told && GetTickCount() - t0 < 120000; Sleep(15)) pl.Step(onBox);
    CHECK(told, "%s was not told that Bernd left", kNames[gRole]);
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 10000; Sleep(50))
      if (c.Ping(1000) && ModeOfState(QueryState(c.table)) == 0) break;
    HWND table = TableOf(c.main);
    CHECK(table != nullptr && IsWindowVisible(table), "%s's table window is gone", kNames[gRole]);
    CHECK(table == nullptr || ModeOfState(QueryState(table)) == 0, "%s's table still plays: mode %d", kNames[gRole],
          table != nullptr ? ModeOfState(QueryState(table)) : -1);
    CHECK(WaitForBox(c.p, 500).window == nullptr, "a box is left open after the note");
    SaveWindowShot(c.main, "after-quit-" + std::to_string(gRole));
    // "Neu" asks the club for a new table.
    PostMessageA(c.main, WM_COMMAND, 1001, 0);
    c.Ping(5000);
    Mark("asked-" + std::to_string(gRole));
  }

  // The new table: Bernd comes back with a new start of his program once
  // the two have asked; a deal is played to its end.
  if (gRole == 1) {
    WaitForFile("asked-0", 180000);
    WaitForFile("asked-2", 180000);
    Client again;
    if (!again.Start()) return;
    again.table = WaitForTable(again.main, 60000);
    CHECK(again.table != nullptr, "no table after Bernd's new start");
    PlayDeals(again, 1, "newtable", 0);
    Mark("new-done-1");
    // Anna leaves first; Bernd is told, then quits.
    WaitForFile("anna-quit", 240000);
    for (Box b = WaitForBox(again.p, 20000); b.window != nullptr; b = WaitForBox(again.p, 1000)) {
      Log("box after Anna's quit: %s", b.text.c_str());
      Acknowledge(b);
    }
    PressCtrlQ(again.p, again.main, true);
    const DWORD code = again.p.WaitExit(30000);
    if (code == STILL_ACTIVE) LogOpenWindows(again.p.pi.dwProcessId);
    CHECK(code == 0, "Bernd's second program ended with %lu", static_cast<unsigned long>(code));
    return;
  }
  PlayDeals(c, 1, "newtable", 0);
  Mark("new-done-" + std::to_string(gRole));
  if (gRole == 0) {
    ComparePanels("newtable", 1);
    WaitForFile("new-done-1", 240000, &c);
    WaitForFile("new-done-2", 240000, &c);
    PressCtrlQ(c.p, c.main, true);
    const DWORD code = c.p.WaitExit(30000);
    if (code == STILL_ACTIVE) LogOpenWindows(c.p.pi.dwProcessId);
    CHECK(code == 0, "Anna's program ended with %lu", static_cast<unsigned long>(code));
    Mark("anna-quit");
    return;
  }
  WaitForFile("anna-quit", 240000);
  for (Box b = WaitForBox(c.p, 20000); b.window != nullptr; b = WaitForBox(c.p, 1000)) {
    Log("box after Anna's quit: %s", b.text.c_str());
    Acknowledge(b);
  }
  PressCtrlQ(c.p, c.main, true);
  const DWORD code = c.p.WaitExit(30000);
  if (code == STILL_ACTIVE) LogOpenWindows(c.p.pi.dwProcessId);
  CHECK(code == 0, "J\374rgen's program ended with %lu", static_cast<unsigned long>(code));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) {
    std::fprintf(stderr,
                 "usage: kartolan_club_evening_e2e <data folder> <results folder> <port> <server log> <role> "
                 "<shared folder>\n");
    return 2;
  }
  gData = argv[1];
  gResults = argv[2];
  gServerLog = argv[4];
  gRole = std::atoi(argv[5]);
  gShared = argv[6];
  for (std::string* s : {&gData, &gResults, &gServerLog, &gShared})
    for (char& ch : *s)
      if (ch == '/') ch = '\\';
  if (gRole < 0 || gRole > 2) return 2;
  CreateDirectoryA(gResults.c_str(), nullptr);
  gLog = std::fopen((gResults + "\\summary-club-evening-" + std::to_string(gRole) + ".txt").c_str(), "w");
  CHECK(SetDataFolder(), "cannot set the data folder");
  Mark("port", argv[3]);
  const DWORD t0 = GetTickCount();
  PreparePreferences();
  Mark("prefs-" + std::to_string(gRole));
  // The run script starts the club server and clubdb once the three have
  // their preferences, and says when clubdb has logged in.
  if (WaitForFile("club-ready", 300000)) Evening();
  Log("club evening, %s: %lu s", kNames[gRole], static_cast<unsigned long>((GetTickCount() - t0) / 1000));
  Log(gFailures == 0 ? "club-evening-e2e: all checks passed" : "club-evening-e2e: %d checks failed", gFailures);
  if (gLog != nullptr) std::fclose(gLog);
  return gFailures == 0 ? 0 : 1;
}
