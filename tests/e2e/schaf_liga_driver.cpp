// End-to-end driver of a Schafkopf league played by a person: the rules
// dialog of the Schafkopf program starts a league of eight users with four
// games a pairing; the person plays its day-1 pairing at the Schafkopf table
// (the question answered "Weiter", the hint's cards with Return; a deal that
// all pass is dealt anew by the server); the pairing's end is announced; the match-day window shows the pairing finished
// with its four totals and the league table books them for the four users;
// the match day changes (the computer pairings are simulated) and the day-2
// pairing is dealt. Screenshots of the table and the league windows.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shell/TableQuery.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/e2e/DriverKit.h"

namespace {

constexpr int kGames = 4;

bool SetSchafDataFolder() {
  HKEY key;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Varoraz\\Schaf", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return false;
  LONG e = RegSetValueExA(key, "pfad", 0, REG_SZ, reinterpret_cast<const BYTE*>(gData.c_str()),
                          static_cast<DWORD>(gData.size() + 1));
  RegCloseKey(key);
  return e == ERROR_SUCCESS;
}

void Command(HWND window, int id) {
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

HWND WaitForWindow(const Program& p, const std::vector<HWND>& before, DWORD ms) {
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < ms; Sleep(50))
    for (HWND w : TopWindows(p.pi.dwProcessId, "#32770")) {
      bool old = false;
      for (HWND b : before) old = old || b == w;
      if (!old && IsWindowVisible(w)) return w;
    }
  return nullptr;
}

std::vector<std::string> gBoxes;

// Answers open boxes with their first button; true when one was open.
bool AnswerBoxes(const Program& p, DWORD ms) {
  bool any = false;
  for (Box b = WaitForBox(p, ms); b.window != nullptr; b = WaitForBox(p, 200)) {
    Log("box: %s", b.text.c_str());
    gBoxes.push_back(b.text);
    Acknowledge(b);
    any = true;
  }
  return any;
}

bool SawBox(const char* part) {
  for (const std::string& b : gBoxes)
    if (b.find(part) != std::string::npos) return true;
  return false;
}

int Mode(HWND table) { return ModeOfState(QueryState(table)); }

// Plays the dealt deal to its end panel: the question answered "Weiter"
// (the computer users declare or all pass), open choices taken with their
// defaults, then the hint's card and Return (which also collects a trick).
bool PlayGame(const Program& p, HWND main, HWND table, int game) {
  bool shot = false;
  for (int step = 0; step < 200; ++step) {
    if (Shown(table, 116) && Mode(table) == 4) return true;
    for (int id : {131, 141, 140, 142}) {
      if (Usable(table, id)) {
        Command(table, id);
        Sleep(300);
        break;
      }
    }
    if (Mode(table) != 3) {
      Sleep(200);
      AnswerBoxes(p, 50);
      continue;
    }
    PostMessageA(main, WM_COMMAND, 401, 0);
    Sleep(150);
    PostMessageA(main, WM_CHAR, 13, 0);
    Sleep(250);
    AnswerBoxes(p, 100);
    if (!shot && step > 10 && game == 0) {
      Screenshot("schaf-liga-2-play");
      shot = true;
    }
  }
  return Shown(table, 116) && Mode(table) == 4;
}

LONG_PTR Ask(HWND w, int row, int column) {
  DWORD_PTR r = 0;
  if (!SendMessageTimeoutA(w, kTableQueryMessage, static_cast<WPARAM>(row), column, SMTO_NORMAL, 3000, &r)) return -2;
  return static_cast<LONG_PTR>(r);
}

HWND OpenWindow(const Program& p, HWND main, int command, const char* what) {
  std::vector<HWND> before = TopWindows(p.pi.dwProcessId, "#32770");
  PostMessageA(main, WM_COMMAND, command, 0);
  HWND w = WaitForWindow(p, before, 5000);
  CHECK(w != nullptr, "command %d opens no window (%s)", command, what);
  Sleep(500);
  return w;
}

void Close(HWND w) {
  if (w == nullptr) return;
  PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  for (int i = 0; i < 40 && IsWindow(w); ++i) Sleep(50);
}

struct DayRow {
  int status = -1;
  long sum[4] = {};
  long place[4] = {};
};

std::vector<DayRow> ReadDay(HWND day) {
  std::vector<DayRow> rows;
  const LONG_PTR n = Ask(day, 0, kScoreRows);
  for (int r = 0; r < n && r < 20; ++r) {
    DayRow d;
    d.status = static_cast<int>(Ask(day, r, kDayStatus));
    for (int s = 0; s < 4; ++s) {
      d.sum[s] = static_cast<long>(Ask(day, r, kDaySum + s));
      d.place[s] = static_cast<long>(Ask(day, r, kDayPlace + s));
    }
    rows.push_back(d);
  }
  return rows;
}

void Run() {
  // A full preference file, then a plain Schafkopf table without the server.
  {
    Program p;
    CHECK(p.Start(), "the program does not start");
    HWND main = WaitForMain(p, 30000);
    if (main != nullptr && WaitForTable(main, 30000) != nullptr) PressCtrlQ(p, main);
    p.WaitExit(15000);
    p.Kill();
  }
  std::vector<char> prf = ReadFileBytes(PrefPath());
  CHECK(prf.size() == kPrefSize, "the preference file has %u bytes", unsigned(prf.size()));
  if (prf.size() != kPrefSize) return;
  auto put16 = [&](size_t at, int16_t v) { std::memcpy(&prf[at], &v, 2); };
  put16(offsetof(SkatPrefRecord, cardSize), 1);
  put16(offsetof(SkatPrefRecord, playPause), 0);
  put16(offsetof(SkatPrefRecord, playMode), 1);
  put16(offsetof(SkatPrefRecord, serverMode), 0);
  put16(offsetof(SkatPrefRecord, netClientFlag), 0);
  std::memset(&prf[kWindowRectsAt], 0, 18 * 16);
  WriteFileBytes(PrefPath(), prf);

  Program p;
  CHECK(p.Start(), "the program does not start");
  HWND main = WaitForMain(p, 30000);
  HWND table = main != nullptr ? WaitForTable(main, 30000) : nullptr;
  CHECK(table != nullptr, "no table");
  if (table == nullptr) return p.Kill();
  SetForegroundWindow(main);
  AnswerBoxes(p, 1500);

  // The rules dialog: "Liga", eight users, four games a pairing (the fewest).
  std::vector<HWND> before = TopWindows(p.pi.dwProcessId, "#32770");
  PostMessageA(main, WM_COMMAND, 1103, 0);
  HWND rules = WaitForWindow(p, before, 5000);
  CHECK(rules != nullptr, "1103 opens no rules dialog");
  if (rules == nullptr) return p.Kill();
  SendMessageA(GetDlgItem(rules, 219), BM_CLICK, 0, 0);
  SetDlgItemTextA(rules, 228, "8");
  SetDlgItemTextA(rules, 229, "4");
  Screenshot("schaf-liga-0-rules");
  PostMessageA(rules, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  Box over = WaitForBox(p, 5000);
  CHECK(over.text == "Ein Pokal- oder Ligaspiel ist nur im Servermodus m\366glich. Es wird umgeschaltet.",
        "the rules dialog's OK shows: %s", over.text.c_str());
  if (over.window != nullptr) Press(over, IDOK);
  for (int i = 0; i < 100 && IsWindow(rules); ++i) Sleep(50);
  AnswerBoxes(p, 2000);
  for (int i = 0; i < 100 && (!IsWindow(table) || !Shown(TableOf(main), 131)); ++i) Sleep(100);
  table = TableOf(main);
  CHECK(table != nullptr && Shown(table, 131), "the league's first deal shows no question");
  if (table == nullptr) return p.Kill();
  Screenshot("schaf-liga-1-deal");

  // The person's pairing: four games (deals that all pass are dealt anew).
  int deals = 0;
  for (; deals < 3 * kGames && !SawBox("Diese Spielpaarung ist beendet"); ++deals) {
    if (!PlayGame(p, main, table, deals)) break;
    Sleep(500);
    if (deals == 0) Screenshot("schaf-liga-3-end");
    Command(table, 116);
    Sleep(1500);
    AnswerBoxes(p, 1500);
  }
  Log("deals played: %d", deals);
  CHECK(deals >= kGames, "%d deals for %d games", deals, kGames);
  CHECK(SawBox("Diese Spielpaarung ist beendet"), "the pairing's end was not announced");
  Screenshot("schaf-liga-4-paarende");

  // The match day: the person's pairing finished, its four totals booked.
  HWND day = OpenWindow(p, main, 808, "match day");
  std::vector<DayRow> rows = ReadDay(day);
  Screenshot("schaf-liga-5-spieltag");
  CHECK(rows.size() == 2, "match day 1 has %u pairings", unsigned(rows.size()));
  const DayRow* done = nullptr;
  for (const DayRow& r : rows)
    if (r.status == 1) done = &r;
  CHECK(done != nullptr, "no finished pairing on match day 1");
  long totals[4] = {};
  if (done != nullptr) {
    long zero = 0;
    for (int s = 0; s < 4; ++s) {
      totals[s] = done->sum[s];
      zero += done->sum[s];
    }
    Log("booked pairing: %ld %ld %ld %ld, places %ld %ld %ld %ld", done->sum[0], done->sum[1], done->sum[2],
        done->sum[3], done->place[0], done->place[1], done->place[2], done->place[3]);
    CHECK(zero == 0, "the pairing's totals sum to %ld", zero);
  }
  Close(day);

  // The league table: four users with one pairing each, their sums and
  // table points those of the match day.
  HWND liga = OpenWindow(p, main, 809, "league table");
  Screenshot("schaf-liga-6-tabelle");
  const LONG_PTR n = Ask(liga, 0, kScoreRows);
  CHECK(n == 8, "the league table has %ld rows", static_cast<long>(n));
  int withGame = 0;
  long sums[4] = {}, points = 0;
  for (int r = 0; r < n && r < 8; ++r) {
    const LONG_PTR games = Ask(liga, r, kLigaGames);
    if (games != 1) continue;
    if (withGame < 4) sums[withGame] = static_cast<long>(Ask(liga, r, kLigaSum));
    points += static_cast<long>(Ask(liga, r, kLigaTabPoints));
    ++withGame;
  }
  CHECK(withGame == 4, "%d users have a pairing in the league table", withGame);
  CHECK(points == 6, "the table points of the pairing add up to %ld", points);
  for (long want : totals) {
    bool found = false;
    for (long got : sums) found = found || got == want;
    CHECK(found, "the total %ld is not in the league table", want);
  }
  Close(liga);

  // The next match day: the computer pairings are simulated, the day-2
  // pairing is dealt.
  PostMessageA(main, WM_COMMAND, 710, 0);
  Box ask = WaitForBox(p, 5000);
  CHECK(ask.text == "Soll der Spieltag wirklich gewechselt werden?", "710 asks: %s", ask.text.c_str());
  if (ask.window != nullptr) Press(ask, IDOK);
  AnswerBoxes(p, 3000);
  CHECK(SawBox("Aktuelle Spieltag : 2 von 35"), "no note of match day 2");
  day = OpenWindow(p, main, 808, "match day after the change");
  PostMessageA(GetDlgItem(day, 200), CB_SETCURSEL, 0, 0);
  PostMessageA(day, WM_COMMAND, MAKEWPARAM(200, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(day, 200)));
  Sleep(500);
  rows = ReadDay(day);
  Screenshot("schaf-liga-7-spieltag1");
  int finished = 0;
  for (const DayRow& r : rows) finished += r.status == 1 ? 1 : 0;
  CHECK(Ask(day, 0, kScoreDay) == 1 && finished == 2, "match day %ld shows %d of %u pairings finished",
        static_cast<long>(Ask(day, 0, kScoreDay)), finished, unsigned(rows.size()));
  Close(day);
  PostMessageA(main, WM_COMMAND, 709, 0);
  Box next = WaitForBox(p, 5000);
  CHECK(next.window != nullptr, "709 asks nothing");
  if (next.window != nullptr) Press(next, IDYES);
  for (int i = 0; i < 100 && !Shown(table, 131); ++i) Sleep(100);
  CHECK(Shown(table, 131), "the day-2 pairing is not dealt");
  Screenshot("schaf-liga-8-day2");
  PressCtrlQ(p, main);
  AnswerBoxes(p, 2000);
  CHECK(p.WaitExit(15000) != STILL_ACTIVE, "the program did not quit");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kartolan_schaf_liga_e2e <data folder> <results folder>\n");
    return 2;
  }
  gData = argv[1];
  gResults = argv[2];
  for (std::string* s : {&gData, &gResults})
    for (char& c : *s)
      if (c == '/') c = '\\';
  CreateDirectoryA(gResults.c_str(), nullptr);
  gLog = std::fopen((gResults + "\\summary-schaf-liga.txt").c_str(), "w");
  if (!SetSchafDataFolder() || !SetDataFolder()) {
    Log("cannot set the registry value pfad");
    return 1;
  }
  DWORD t0 = GetTickCount();
  Run();
  Log("schaf-liga: %lu s", static_cast<unsigned long>((GetTickCount() - t0) / 1000));
  Log(gFailures == 0 ? "schaf-liga-e2e: all checks passed" : "schaf-liga-e2e: %d checks failed", gFailures);
  if (gLog != nullptr) std::fclose(gLog);
  return gFailures == 0 ? 0 : 1;
}
