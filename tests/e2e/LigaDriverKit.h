// Shared steps of the league drivers of the Doppelkopf and Schafkopf
// programs: open boxes and windows, the preference file,
// the league started from the rules dialog, and the match-day and league
// windows read after the person's pairing up to the day-2 deal.
#pragma once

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

// What sets one league driver apart from the other.
struct LigaGame {
  const char* name;   // "doko-liga": screenshots, summary and log lines
  const char* exe;    // "kartolan_doko_liga_e2e": the usage line
  const char* key;    // the program's registry key under HKLM
  int question;       // the table control that asks first in a deal
  const char* asked;  // what that control asks, for the log
};

void LigaShot(const LigaGame& g, const char* step) { Screenshot((std::string(g.name) + "-" + step).c_str()); }

void Command(HWND window, int id) {
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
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

LONG_PTR Ask(HWND w, int row, int column) {
  DWORD_PTR r = 0;
  if (!SendMessageTimeoutA(w, kTableQueryMessage, static_cast<WPARAM>(row), column, SMTO_NORMAL, 3000, &r)) return -2;
  return static_cast<LONG_PTR>(r);
}

HWND OpenWindow(const Program& p, HWND main, int command, const char* what) {
  std::vector<HWND> before = TopWindows(p.pi.dwProcessId, "#32770");
  PostMessageA(main, WM_COMMAND, command, 0);
  HWND w = WaitForNewDialog(p, before, 5000);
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

// A full preference file, then a plain table without the server; false
// when the preference file is not whole.
bool WriteLeaguePreferences() {
  StartAndQuit();
  std::vector<char> prf = ReadFileBytes(PrefPath());
  CHECK(prf.size() == kPrefSize, "the preference file has %u bytes", unsigned(prf.size()));
  if (prf.size() != kPrefSize) return false;
  auto put16 = [&](size_t at, int16_t v) { std::memcpy(&prf[at], &v, 2); };
  put16(offsetof(SkatPrefRecord, cardSize), 1);
  put16(offsetof(SkatPrefRecord, playPause), 0);
  put16(offsetof(SkatPrefRecord, playMode), 1);
  put16(offsetof(SkatPrefRecord, serverMode), 0);
  put16(offsetof(SkatPrefRecord, netClientFlag), 0);
  std::memset(&prf[kWindowRectsAt], 0, 18 * 16);
  WriteFileBytes(PrefPath(), prf);
  return true;
}

// Starts the program and, from the rules dialog, a league of eight users
// with four games a pairing (the fewest); the table of the league's first
// deal, or nullptr (the program killed).
HWND StartLeague(const LigaGame& g, Program& p, HWND* mainOut) {
  HWND table = StartAtTable(p, mainOut);
  if (table == nullptr) return nullptr;
  HWND main = *mainOut;
  AnswerBoxes(p, 1500);

  std::vector<HWND> before = TopWindows(p.pi.dwProcessId, "#32770");
  PostMessageA(main, WM_COMMAND, 1103, 0);
  HWND rules = WaitForNewDialog(p, before, 5000);
  if (rules != nullptr && GetDlgItem(rules, 260) != nullptr) {
    // The four-player rules lead on to the table, league and cup settings.
    before = TopWindows(p.pi.dwProcessId, "#32770");
    PostMessageA(rules, WM_COMMAND, MAKEWPARAM(260, BN_CLICKED), 0);
    for (int i = 0; i < 100 && IsWindow(rules) && IsWindowVisible(rules); ++i) Sleep(50);
    rules = WaitForNewDialog(p, before, 5000);
  }
  CHECK(rules != nullptr, "1103 opens no rules dialog");
  if (rules == nullptr) {
    p.Kill();
    return nullptr;
  }
  SendMessageA(GetDlgItem(rules, 219), BM_CLICK, 0, 0);
  SetDlgItemTextA(rules, 228, "8");
  SetDlgItemTextA(rules, 229, "4");
  LigaShot(g, "0-rules");
  PostMessageA(rules, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  Box over = WaitForBox(p, 5000);
  CHECK(over.text == "Ein Pokal- oder Ligaspiel ist nur im Servermodus m\366glich. Es wird umgeschaltet.",
        "the rules dialog's OK shows: %s", over.text.c_str());
  if (over.window != nullptr) Press(over, IDOK);
  for (int i = 0; i < 100 && IsWindow(rules); ++i) Sleep(50);
  AnswerBoxes(p, 2000);
  for (int i = 0; i < 100 && (!IsWindow(table) || !Shown(TableOf(main), g.question)); ++i) Sleep(100);
  table = TableOf(main);
  CHECK(table != nullptr && Shown(table, g.question), "the league's first deal shows no %s", g.asked);
  if (table == nullptr) {
    p.Kill();
    return nullptr;
  }
  LigaShot(g, "1-deal");
  return table;
}

// A game played to its end panel: the panel shot after the first game, then
// its continue button and the boxes that follow.
void ContinueAfterGame(const LigaGame& g, const Program& p, HWND table, bool first) {
  Sleep(500);
  if (first) LigaShot(g, "3-end");
  Command(table, 116);
  Sleep(1500);
  AnswerBoxes(p, 1500);
}

// After the person's pairing: the match day shows it finished with its four
// totals, the league table books them, the match day changes (the computer
// pairings are simulated) and the day-2 pairing is dealt; then the program
// quits.
void CheckLeagueAfterPairing(const LigaGame& g, Program& p, HWND main, HWND table) {
  CHECK(SawBox("Diese Spielpaarung ist beendet"), "the pairing's end was not announced");
  LigaShot(g, "4-paarende");

  // The match day: the person's pairing finished, its four totals booked.
  HWND day = OpenWindow(p, main, 808, "match day");
  std::vector<DayRow> rows = ReadDay(day);
  LigaShot(g, "5-spieltag");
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
  LigaShot(g, "6-tabelle");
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
  LigaShot(g, "7-spieltag1");
  int finished = 0;
  for (const DayRow& r : rows) finished += r.status == 1 ? 1 : 0;
  CHECK(Ask(day, 0, kScoreDay) == 1 && finished == 2, "match day %ld shows %d of %u pairings finished",
        static_cast<long>(Ask(day, 0, kScoreDay)), finished, unsigned(rows.size()));
  Close(day);
  PostMessageA(main, WM_COMMAND, 709, 0);
  Box next = WaitForBox(p, 5000);
  CHECK(next.window != nullptr, "709 asks nothing");
  if (next.window != nullptr) Press(next, IDYES);
  for (int i = 0; i < 100 && !Shown(table, g.question); ++i) Sleep(100);
  CHECK(Shown(table, g.question), "the day-2 pairing is not dealt");
  LigaShot(g, "8-day2");
  PressCtrlQ(p, main);
  AnswerBoxes(p, 2000);
  CHECK(p.WaitExit(15000) != STILL_ACTIVE, "the program did not quit");
}

// The driver's main: data and results folders from the command line, the
// registry values, the run and its summary.
int LigaDriverMain(const LigaGame& g, int argc, char** argv, void (*run)()) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <data folder> <results folder>\n", g.exe);
    return 2;
  }
  if (!BeginDriver(argv, g.name, g.key)) return 1;
  DWORD t0 = GetTickCount();
  run();
  return EndDriver(g.name, std::string(g.name) + "-e2e", t0);
}

}  // namespace
