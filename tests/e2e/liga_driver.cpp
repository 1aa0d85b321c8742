// The end-to-end driver of the league and cup windows: starts Kartolan.exe in
// each size class with a league of six computer users (and once with a cup of
// twelve), opens through the menu commands the match-day results, the league
// table and the cup table, asks for the next match day through its question
// (the day waits for the human's pairing, which is in play), asks for the
// next pairing and opens the league and cup styles dialog from
// the rules dialog's "Typ..." button. Every window must lie on the screen, show
// its texts and have its rows; screenshots of each go to the results folder.
//   kartolan_liga_e2e <data folder> <results folder>
#include <windows.h>
#include <psapi.h>

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "skat/base/SkatDisplayPref.h"
#include "tests/e2e/DriverKit.h"

namespace {

HWND gMain = nullptr;

void EnsureFullPreferences() {
  WriteFileBytes(PrefPath(), {});
  Program p;
  CHECK(p.Start(), "Kartolan.exe does not start");
  HWND main = WaitForMain(p, 30000);
  if (main != nullptr && WaitForTable(main, 30000) != nullptr) PressCtrlQ(p, main);
  p.WaitExit(15000);
  p.Kill();
  CHECK(ReadFileBytes(PrefPath()).size() == kPrefSize, "no preference file after the first quit");
}

// A league (mode 2) of `users` or a cup (mode 8) over `days` rounds in the
// size class `size`; no stored window places.
void PreparePreferences(int16_t size, int16_t mode, int16_t users, int16_t days) {
  std::vector<char> prf = ReadFileBytes(PrefPath());
  CHECK(prf.size() == kPrefSize, "the preference file has %u bytes", unsigned(prf.size()));
  if (prf.size() != kPrefSize) return;
  auto put16 = [&](size_t at, int16_t v) { std::memcpy(&prf[at], &v, 2); };
  auto put32 = [&](size_t at, int32_t v) { std::memcpy(&prf[at], &v, 4); };
  put16(offsetof(SkatPrefRecord, cardSize), size);
  put16(offsetof(SkatPrefRecord, playMode), mode);
  put16(offsetof(SkatPrefRecord, serverMode), 1);
  put16(offsetof(SkatPrefRecord, ligaPlayers), users);
  put16(offsetof(SkatPrefRecord, ligaGamesPerPairing), 4);
  put32(offsetof(SkatPrefRecord, ligaMatchDays), days);
  put16(offsetof(SkatPrefRecord, netClientFlag), 0);
  std::memset(&prf[kWindowRectsAt], 0, 18 * 16);
  WriteFileBytes(PrefPath(), prf);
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

// Dark pixels in a band of rows of an image: text or rules drawn there.
int DarkPixels(const Image& img, int y0, int y1) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(img.h, y1); ++y)
    for (int x = 0; x < img.w; ++x) {
      uint32_t c = img.px[size_t(y) * img.w + x];
      int lum = int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF);
      if (lum < 300) ++n;
    }
  return n;
}

// The window lies on the screen and is drawn: its header band and `rows`
// bands of 15 pixels from `firstRow` hold text.
void CheckLayout(HWND w, const char* what, int headerY, int firstRow, int rows, int rowHeight) {
  RECT r;
  GetWindowRect(w, &r);
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  Log("%s at %ld,%ld %ldx%ld", what, r.left, r.top, r.right - r.left, r.bottom - r.top);
  CHECK(r.left >= 0 && r.top >= 0 && r.right <= sw && r.bottom <= sh, "%s leaves the screen", what);
  CHECK(r.bottom - r.top >= 60, "%s is %ld pixels high", what, r.bottom - r.top);
  RECT m, overlap;
  if (gMain != nullptr && GetWindowRect(gMain, &m))
    CHECK(!IntersectRect(&overlap, &r, &m), "%s covers the table (%ld,%ld-%ld,%ld)", what, m.left, m.top, m.right,
          m.bottom);
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  Sleep(300);
  Image img = CaptureClient(w);
  CHECK(DarkPixels(img, headerY - 12, headerY + 2) > 30, "%s: no header drawn", what);
  for (int i = 0; i < rows; ++i) {
    int y = firstRow + rowHeight * i;
    if (y + 2 > img.h) break;
    CHECK(DarkPixels(img, y - 10, y + 2) > 30, "%s: row %d is empty", what, i + 1);
  }
}

void Command(HWND main, int id) { PostMessageA(main, WM_COMMAND, id, 0); }

HWND OpenWindow(const Program& p, HWND main, int command, const char* what) {
  std::vector<HWND> before = TopWindows(p.pi.dwProcessId, "#32770");
  Command(main, command);
  HWND w = WaitForWindow(p, before, 5000);
  CHECK(w != nullptr, "command %d opens no window (%s)", command, what);
  if (w != nullptr) CHECK(TextOf(w) == "Spielergebnisse", "%s is titled \"%s\"", what, TextOf(w).c_str());
  Sleep(300);
  return w;
}

void Close(HWND w) {
  if (w == nullptr) return;
  PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  for (int i = 0; i < 40 && IsWindow(w); ++i) Sleep(50);
}

const char* SizeName(int16_t size) { return size == kCardSizeSmall ? "small" : size == kCardSizeLarge ? "large" : "medium"; }

void RunLeague(int16_t size) {
  std::string tag = SizeName(size);
  PreparePreferences(size, kPlayModeLiga, 6, 0);
  Program p;
  CHECK(p.Start(), "Kartolan.exe does not start");
  HWND main = WaitForMain(p, 30000);
  gMain = main;
  HWND table = main != nullptr ? WaitForTable(main, 30000) : nullptr;
  CHECK(table != nullptr, "no table (%s)", tag.c_str());
  if (table == nullptr) return;
  for (Box b = WaitForBox(p, 1500); b.window != nullptr; b = WaitForBox(p, 1000)) {
    Log("box at start: %s", b.text.c_str());
    Acknowledge(b);
  }

  // The next match day: the question, then the note of the new day.
  Command(main, 710);
  Box ask = WaitForBox(p, 5000);
  CHECK(ask.text == "Soll der Spieltag wirklich gewechselt werden?", "710 asks: %s", ask.text.c_str());
  if (ask.window != nullptr) {
    Screenshot(("league-" + tag + "-next-day-question").c_str());
    Press(ask, IDOK);
  }
  // The human's pairing of day 1 is still in play: the day stays.
  Box note = WaitForBox(p, 10000);
  CHECK(note.text == "Aktuelle Spieltag : 1 von 10", "after the change: %s", note.text.c_str());
  if (note.window != nullptr) Press(note, IDOK);

  // The match-day results: day 1, two pairings, the human's in play.
  HWND day = OpenWindow(p, main, 808, "match day");
  if (day != nullptr) {
    HWND combo = GetDlgItem(day, 200);
    LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    CHECK(count == 10, "the match-day list holds %ld days", long(count));
    LRESULT sel = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    CHECK(sel == 0, "the match-day list shows entry %ld", long(sel));
    // Day 2 chosen as a user does, then day 1 again.
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    PostMessageA(day, WM_COMMAND, MAKEWPARAM(200, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    Sleep(500);
    CheckLayout(day, "match day 2", 34, 49, 2, 15);
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    PostMessageA(day, WM_COMMAND, MAKEWPARAM(200, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    Sleep(500);
    CheckLayout(day, "match day", 34, 49, 2, 15);
    Screenshot(("league-" + tag + "-match-day").c_str());
  }
  HWND liga = OpenWindow(p, main, 809, "league table");
  if (liga != nullptr) {
    CheckLayout(liga, "league table", 15, 30, 6, 15);
    Screenshot(("league-" + tag + "-table").c_str());
  }

  // The next pairing: the question, answered with Cancel (nothing changes).
  Command(main, 709);
  Box next = WaitForBox(p, 5000);
  CHECK(next.text == "Wollen Sie sofort eine neue Paarung (ja) oder wollen Sie noch warten (Nein)?",
        "709 asks: %s", next.text.c_str());
  if (next.window != nullptr) {
    CHECK(GetDlgItem(next.window, IDYES) && GetDlgItem(next.window, IDNO) && GetDlgItem(next.window, IDCANCEL),
          "the next-pairing question lacks Ja, Nein or Abbrechen");
    Screenshot(("league-" + tag + "-next-pairing-question").c_str());
    Press(next, IDCANCEL);
  }
  RECT dayRect{}, ligaRect{};
  if (day != nullptr) GetWindowRect(day, &dayRect);
  if (liga != nullptr) GetWindowRect(liga, &ligaRect);
  Close(day);
  Close(liga);

  // The styles dialog from the rules dialog's "Typ..." button.
  std::vector<HWND> before = TopWindows(p.pi.dwProcessId, "#32770");
  Command(main, 1103);
  HWND rules = WaitForWindow(p, before, 5000);
  CHECK(rules != nullptr, "1103 opens no rules dialog");
  if (rules != nullptr) {
    HWND typ = GetDlgItem(rules, 227);
    CHECK(typ != nullptr && IsWindowEnabled(typ), "Typ... is not enabled in a league");
    before = TopWindows(p.pi.dwProcessId, "#32770");
    PostMessageA(rules, WM_COMMAND, MAKEWPARAM(227, BN_CLICKED), reinterpret_cast<LPARAM>(typ));
    HWND styles = WaitForWindow(p, before, 5000);
    CHECK(styles != nullptr && TextOf(styles) == "Welche Spielarten verwendet?", "Typ... opens: %s",
          styles != nullptr ? TextOf(styles).c_str() : "nothing");
    if (styles != nullptr) {
      int checked = 0;
      for (int id = 200; id < 220; ++id) {
        HWND box = GetDlgItem(styles, id);
        CHECK(box != nullptr && IsWindowVisible(box), "styles box %d missing", id);
        if (box != nullptr && SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED) ++checked;
      }
      CHECK(checked == 8, "%d styles checked by default", checked);
      Sleep(300);
      Screenshot(("league-" + tag + "-styles-dialog").c_str());
      PostMessageA(styles, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      for (int i = 0; i < 40 && IsWindow(styles); ++i) Sleep(50);
    }
    PostMessageA(rules, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    for (int i = 0; i < 40 && IsWindow(rules); ++i) Sleep(50);
  }
  PressCtrlQ(p, main);
  p.WaitExit(15000);
  p.Kill();
  // The places of the closed windows are stored in the preference file.
  std::vector<char> prf = ReadFileBytes(PrefPath());
  if (prf.size() == kPrefSize) {
    int32_t stored[2][4];
    std::memcpy(stored[0], &prf[kWindowRectsAt + 6 * 16], 16);
    std::memcpy(stored[1], &prf[kWindowRectsAt + 7 * 16], 16);
    CHECK(stored[0][0] == dayRect.left && stored[0][1] == dayRect.top && stored[0][3] == dayRect.bottom,
          "window 6 stored at %d,%d-%d", stored[0][0], stored[0][1], stored[0][3]);
    CHECK(stored[1][0] == ligaRect.left && stored[1][1] == ligaRect.top && stored[1][3] == ligaRect.bottom,
          "window 7 stored at %d,%d-%d", stored[1][0], stored[1][1], stored[1][3]);
  }
}

void RunCup(int16_t size) {
  std::string tag = SizeName(size);
  PreparePreferences(size, kPlayModePokal, 12, 3);
  Program p;
  CHECK(p.Start(), "Kartolan.exe does not start");
  HWND main = WaitForMain(p, 30000);
  gMain = main;
  HWND table = main != nullptr ? WaitForTable(main, 30000) : nullptr;
  CHECK(table != nullptr, "no table (cup %s)", tag.c_str());
  if (table == nullptr) return;
  for (Box b = WaitForBox(p, 1500); b.window != nullptr; b = WaitForBox(p, 1000)) {
    Log("box at start: %s", b.text.c_str());
    Acknowledge(b);
  }
  HWND cup = OpenWindow(p, main, 810, "cup table");
  if (cup != nullptr) {
    // Round 1 of twelve: the title, a gap, the results heading at line 5, four tables from line 7.
    CheckLayout(cup, "cup table", 15, 32 + 13 * 6, 4, 13);
    // Opened with its first line in view: "Qualifiziert haben sich:".
    CheckLayout(cup, "cup table's first line", 15, 32, 1, 13);
    Screenshot(("cup-" + tag + "-round-1").c_str());
  }
  Command(main, 710);
  Box ask = WaitForBox(p, 5000);
  CHECK(ask.text == "Soll der Spieltag wirklich gewechselt werden?", "710 asks: %s", ask.text.c_str());
  if (ask.window != nullptr) Press(ask, IDOK);
  // In the cup no note of the match day follows.
  for (Box b = WaitForBox(p, 3000); b.window != nullptr; b = WaitForBox(p, 1500)) {
    Log("box after the change: %s", b.text.c_str());
    CHECK(b.text.find("Aktuelle Spieltag") == std::string::npos, "the cup shows the match-day note");
    Acknowledge(b);
  }
  if (cup != nullptr) {
    // The human's table is in play: the round stays.
    CheckLayout(cup, "cup table", 15, 32 + 13 * 6, 4, 13);
    Screenshot(("cup-" + tag + "-after-change").c_str());
  }
  Close(cup);
  PressCtrlQ(p, main);
  p.WaitExit(15000);
  p.Kill();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kartolan_liga_e2e <data folder> <results folder>\n");
    return 2;
  }
  gData = argv[1];
  gResults = argv[2];
  for (std::string* s : {&gData, &gResults})
    for (char& c : *s)
      if (c == '/') c = '\\';
  CreateDirectoryA(gResults.c_str(), nullptr);
  gLog = std::fopen((gResults + "\\summary-liga.txt").c_str(), "w");
  if (!SetDataFolder()) {
    Log("cannot set the registry value pfad");
    return 1;
  }
  DWORD t0 = GetTickCount();
  EnsureFullPreferences();
  for (int16_t size : {kCardSizeSmall, kCardSizeMedium, kCardSizeLarge}) {
    Log("== league, %s", SizeName(size));
    RunLeague(size);
  }
  for (int16_t size : {kCardSizeSmall, kCardSizeMedium, kCardSizeLarge}) {
    Log("== cup, %s", SizeName(size));
    RunCup(size);
  }
  Log("liga: %lu s", static_cast<unsigned long>((GetTickCount() - t0) / 1000));
  Log(gFailures == 0 ? "liga-e2e: all checks passed" : "liga-e2e: %d checks failed", gFailures);
  if (gLog != nullptr) std::fclose(gLog);
  return gFailures == 0 ? 0 : 1;
}
