// The end-to-end driver of the league and cup windows: starts Kartolan.exe in
// each size class with a league of six computer users (and once with a cup of
// twelve), opens through the menu commands the match-day results, the league
// table and the cup table, asks for the next match day through its question
// (the server refuses: the human's pairing is in play), asks for the next
// pairing and opens the league and cup styles dialog from the rules dialog's
// "Typ..." button. Every window must lie on the screen, show its texts and
// have its rows; screenshots of each go to the results folder.
// With "play", in one size class, a league of six is started from the rules dialog
// and the human's pairing of day 1 is played at the table with clicks (bids,
// "Weiter", the hint's card played by a double click); the saved record
// file's server rows are compared with what the match-day and league windows
// show (asked through the table's query message), before and after the
// change to day 2, whose pairing is then dealt.
//   kartolan_liga_e2e <data folder> <results folder> [play]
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

#include "server/LigaSchedule.h"
#include "server/SkatServer.h"
#include "shell/TableQuery.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/e2e/DriverKit.h"

namespace {

HWND gMain = nullptr;
const char* const kNotFinished = "Ein Spieltagwechsel ist nicht m\366glich. Alle Spiele sind noch nicht beendet!";
const char* const kPairingOver = "Diese Spielpaarung ist beendet.";

// A league (mode 2) of `users` or a cup (mode 8) over `days` rounds in the
// size class `size`, outside the story mode; no stored window places.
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
  put16(kStoryModeAt, 1);  // the plain table, not the town
  std::memset(&prf[kWindowRectsAt], 0, 18 * 16);
  WriteFileBytes(PrefPath(), prf);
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
  HWND w = WaitForNewDialog(p, before, 5000);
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
  // The human's pairing of day 1 is still in play: the server says so and
  // the day stays.
  Box refused = WaitForBox(p, 10000);
  CHECK(refused.text == kNotFinished, "the server answers: %s", refused.text.c_str());
  if (refused.window != nullptr) Press(refused, IDOK);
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
  HWND rules = WaitForNewDialog(p, before, 5000);
  CHECK(rules != nullptr, "1103 opens no rules dialog");
  if (rules != nullptr) {
    HWND typ = GetDlgItem(rules, 227);
    CHECK(typ != nullptr && IsWindowEnabled(typ), "Typ... is not enabled in a league");
    before = TopWindows(p.pi.dwProcessId, "#32770");
    PostMessageA(rules, WM_COMMAND, MAKEWPARAM(227, BN_CLICKED), reinterpret_cast<LPARAM>(typ));
    HWND styles = WaitForNewDialog(p, before, 5000);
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
  QuitAndWait(p, main);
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
  // The human's table is in play: the server refuses the change, and in the
  // cup no note of the match day follows.
  Box refused = WaitForBox(p, 10000);
  CHECK(refused.text == kNotFinished, "the server answers: %s", refused.text.c_str());
  if (refused.window != nullptr) Press(refused, IDOK);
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
  QuitAndWait(p, main);
  p.Kill();
}


// ---------------------------------------------------------------------------
// A league played at the table: started from the rules dialog, the human's
// pairing of day 1 played to its end with clicks and keys, the windows
// compared with the saved record file, then the next match day.

// The table's buttons the user can press now, by their numbers.
std::string UsableItems(HWND table) {
  std::string items;
  for (int id = 201; id <= 215; ++id)
    if (Usable(table, id)) items += (items.empty() ? "" : " ") + std::to_string(id);
  return items.empty() ? "none" : items;
}

// The league server's part of a saved record file.
struct ServerRecord {
  std::vector<OnePaarungResult> rows;
  std::vector<std::vector<char>> results;  // each row's result record
  std::vector<OneUserRec> users;
  std::vector<LigaTabelleZeile> liga;
};

bool ReadServerRecord(const std::vector<char>& f, ServerRecord* out) {
  size_t at = 4 + 138;
  auto skip = [&](size_t n) {
    if (f.size() - at < n) return false;
    at += n;
    return true;
  };
  auto block = [&](std::vector<char>* bytes) {
    int32_t n = 0;
    if (f.size() - at < 4) return false;
    std::memcpy(&n, &f[at], 4);
    at += 4;
    if (n < 0 || f.size() - at < size_t(n)) return false;
    if (bytes != nullptr) bytes->assign(f.begin() + long(at), f.begin() + long(at + n));
    at += size_t(n);
    return true;
  };
  if (f.size() < at) return false;
  // The Skat part: tag, score sheet, work area, module, computer player, its tables, second area.
  if (!skip(8) || !block(nullptr) || !skip(250) || !skip(160) || !skip(2556)) return false;
  for (int i = 0; i < 4; ++i)
    if (!block(nullptr)) return false;
  if (!skip(240) || !skip(132)) return false;
  std::vector<char> schedule, users, liga;
  if (!block(&schedule) || schedule.size() < 2) return false;
  int16_t count = 0;
  std::memcpy(&count, schedule.data(), 2);
  if (count < 0 || schedule.size() < 2 + size_t(count) * sizeof(OnePaarungResult)) return false;
  for (int16_t r = 0; r < count; ++r) {
    OnePaarungResult row;
    std::memcpy(&row, &schedule[2 + size_t(r) * sizeof row], sizeof row);
    out->rows.push_back(row);
    out->results.emplace_back();
    if (!block(&out->results.back())) return false;
  }
  if (!block(&users) || !block(&liga) || users.size() < 4 || liga.size() < 2) return false;
  int16_t total = 0, rows = 0;
  std::memcpy(&total, &users[2], 2);
  std::memcpy(&rows, liga.data(), 2);
  for (int16_t i = 0; i < total && 4 + size_t(i + 1) * sizeof(OneUserRec) <= users.size(); ++i) {
    OneUserRec u;
    std::memcpy(&u, &users[4 + size_t(i) * sizeof u], sizeof u);
    out->users.push_back(u);
  }
  for (int16_t i = 0; i < rows && 2 + size_t(i + 1) * sizeof(LigaTabelleZeile) <= liga.size(); ++i) {
    LigaTabelleZeile z;
    std::memcpy(&z, &liga[2 + size_t(i) * sizeof z], sizeof z);
    out->liga.push_back(z);
  }
  return true;
}

// "Sichern" (1004); the first save asks for the file's name.
std::vector<char> SaveRecord(const Program& p, HWND main, bool first) {
  DeleteFileA(RecordPath().c_str());
  PostMessageA(main, WM_COMMAND, 1004, 0);
  if (first) CHECK(AnswerSaveDialog(p), "no save dialog");
  std::vector<char> bytes;
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 10000; ) {
    Sleep(300);
    bytes = ReadFileBytes(RecordPath());
    if (bytes.size() > 4 + 138 + kPrefSize && bytes == ReadFileBytes(RecordPath())) break;
  }
  return bytes;
}

// The match-day window (day 1) and the league table against the record; the
// league table counts `pairings` pairings of users.
void CompareWindows(const Program& p, HWND main, const ServerRecord& rec, const std::string& tag, int pairings) {
  auto name = [&](int16_t key) {
    for (const OneUserRec& u : rec.users)
      if (u.userKey == key) return std::string(u.nickname, strnlen(u.nickname, sizeof u.nickname));
    return std::string();
  };
  HWND day = OpenWindow(p, main, 808, "match day");
  if (day != nullptr) {
    if (Query(day, 0, kScoreDay) != 1) {
      // Day 1 chosen in the list, as a user does.
      HWND combo = GetDlgItem(day, 200);
      SendMessageA(combo, CB_SETCURSEL, 0, 0);
      PostMessageA(day, WM_COMMAND, MAKEWPARAM(200, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
      Sleep(500);
    }
    CheckLayout(day, "match day after play", 34, 49, 2, 15);
    Screenshot(("play-" + tag + "-match-day-" + std::to_string(pairings)).c_str());
    CHECK(Query(day, 0, kScoreDay) == 1, "the match-day window shows day %ld", long(Query(day, 0, kScoreDay)));
    int row = 0;
    for (size_t r = 0; r < rec.rows.size(); ++r) {
      const OnePaarungResult& pr = rec.rows[r];
      if (pr.spieltag != 1) continue;
      int32_t sums[3] = {};
      if (rec.results[r].size() >= 16) std::memcpy(sums, &rec.results[r][4], 12);
      // The human's pairing (user 0) is over; the computers' pairing is
      // played when the match day changes.
      const bool human = pr.userKey[0] == 0 || pr.userKey[1] == 0 || pr.userKey[2] == 0;
      const bool finished = (pr.flags & kPaarFinished) != 0;
      CHECK(finished == (human || pairings == 6), "pairing %d of day 1: finished %d in the record", row + 1,
            int(finished));
      CHECK(Query(day, row, kDayStatus) == (finished ? 1 : 0), "pairing %d: status %ld", row + 1,
            long(Query(day, row, kDayStatus)));
      for (int s = 0; s < 3; ++s) {
        LONG_PTR sum = Query(day, row, kDaySum + s), place = Query(day, row, kDayPlace + s);
        LONG_PTR key = Query(day, row, kDayName + s);
        CHECK(sum == sums[s], "pairing %d seat %d: the window shows %ld, the record %d", row + 1, s, long(sum),
              sums[s]);
        CHECK(place == pr.placePoints[s], "pairing %d seat %d: place %ld, the record %d", row + 1, s, long(place),
              pr.placePoints[s]);
        CHECK(key == NameKey(name(pr.userKey[s]).c_str()), "pairing %d seat %d: not the name %s", row + 1, s,
              name(pr.userKey[s]).c_str());
      }
      Log("day 1 pairing %d: %s %d, %s %d, %s %d", row + 1, name(pr.userKey[0]).c_str(), sums[0],
          name(pr.userKey[1]).c_str(), sums[1], name(pr.userKey[2]).c_str(), sums[2]);
      ++row;
    }
    CHECK(row == 2 && Query(day, 0, kScoreRows) == row, "day 1: %d pairings in the record, %ld in the window", row,
          long(Query(day, 0, kScoreRows)));
  }
  HWND liga = OpenWindow(p, main, 809, "league table");
  if (liga != nullptr) {
    CheckLayout(liga, "league table after play", 15, 30, 6, 15);
    Screenshot(("play-" + tag + "-league-table-" + std::to_string(pairings)).c_str());
    CHECK(Query(liga, 0, kScoreRows) == LONG_PTR(rec.liga.size()) && rec.liga.size() == 6,
          "league table: %ld rows, the record %u", long(Query(liga, 0, kScoreRows)), unsigned(rec.liga.size()));
    int games = 0;
    for (size_t i = 0; i < rec.liga.size(); ++i) {
      const LigaTabelleZeile& z = rec.liga[i];
      games += z.games;
      CHECK(Query(liga, i, kLigaRank) == z.rank && Query(liga, i, kLigaUser) == z.userKey &&
                Query(liga, i, kLigaGames) == z.games && Query(liga, i, kLigaSum) == z.sumPoints &&
                Query(liga, i, kLigaTabPoints) == z.tabPoints,
            "league row %u differs from the record", unsigned(i + 1));
      Log("league %d. %s: %d pairings, %d points, %d table points", z.rank, name(z.userKey).c_str(), z.games,
          z.sumPoints, z.tabPoints);
    }
    CHECK(games == pairings, "the league table counts %d pairings of users, not %d", games, pairings);
  }
  Close(day);
  Close(liga);
}

void PlayLeague(int16_t size) {
  std::string tag = SizeName(size);
  // A single table without the server, as after a first start.
  PreparePreferences(size, kPlayModeTable, 6, 0);
  {
    std::vector<char> prf = ReadFileBytes(PrefPath());
    int16_t pause = 2, off = 0;
    if (prf.size() == kPrefSize) {
      std::memcpy(&prf[offsetof(SkatPrefRecord, playPause)], &pause, 2);
      std::memcpy(&prf[offsetof(SkatPrefRecord, serverMode)], &off, 2);
    }
    WriteFileBytes(PrefPath(), prf);
  }
  Program p;
  CHECK(p.Start(), "Kartolan.exe does not start");
  HWND main = WaitForMain(p, 30000);
  gMain = main;
  HWND table = main != nullptr ? WaitForTable(main, 30000) : nullptr;
  CHECK(table != nullptr, "no table (play %s)", tag.c_str());
  if (table == nullptr) return p.Kill();
  for (Box b = WaitForBox(p, 1500); b.window != nullptr; b = WaitForBox(p, 1000)) Acknowledge(b);
  // The rules dialog: "Liga", six players, four games a pairing.
  std::vector<HWND> before = TopWindows(p.pi.dwProcessId, "#32770");
  Command(main, 1103);
  HWND rules = WaitForNewDialog(p, before, 5000);
  CHECK(rules != nullptr, "1103 opens no rules dialog");
  if (rules == nullptr) return p.Kill();
  SendMessageA(GetDlgItem(rules, 219), BM_CLICK, 0, 0);
  SetDlgItemTextA(rules, 228, "6");
  SetDlgItemTextA(rules, 229, "4");
  Screenshot(("play-" + tag + "-rules").c_str());
  PostMessageA(rules, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  // A league needs the server: the program says it switches over.
  Box over = WaitForBox(p, 5000);
  CHECK(over.text == "Ein Pokal- oder Ligaspiel ist nur im Servermodus m\366glich. Es wird umgeschaltet.",
        "the rules dialog's OK shows: %s", over.text.c_str());
  if (over.window != nullptr) Press(over, IDOK);
  for (int i = 0; i < 100 && IsWindow(rules); ++i) Sleep(50);
  CHECK(!IsWindow(rules), "the rules dialog stays open");
  // The running game is closed (not saved) and the table opens again for the league.
  for (Box b = WaitForBox(p, 3000); b.window != nullptr; b = WaitForBox(p, 1500)) {
    Log("box at the switch: %s", b.text.c_str());
    Press(b, b.text == "Soll das aktuelle Spiel gespeichert werden?" ? IDNO : IDOK);
  }
  for (int i = 0; i < 100 && (!IsWindow(table) || TableOf(main) == nullptr); ++i) Sleep(100);
  table = TableOf(main);
  CHECK(table != nullptr, "no table for the league");
  if (table == nullptr) return p.Kill();
  Log("the league's table is open");
  SetForegroundWindow(main);
  auto command = [&](int id) {
    DWORD_PTR r = 0;
    SendMessageTimeoutA(table, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(table, id)),
                        SMTO_NORMAL, 4000, &r);
  };
  // The human's pairing: four games. The human passes unless it must take
  // the skat; it plays the hint's cards with Ctrl+H and Return. The games
  // are counted by the rows of the table's score sheet (a deal all passed is
  // booked there as a game of the pairing too); the pairing is over when the
  // table says so.
  int booked = 0, same = 0, endShots = 0;
  bool hinted = false, ended = false;
  unsigned last = 0;
  DWORD t0 = GetTickCount(), lastNote = t0;
  while (GetTickCount() - t0 < 240000 && !ended) {
    Sleep(40);
    Box box = WaitForBox(p, 0);
    if (box.window != nullptr) {
      Log("box: %s", box.text.c_str());
      if (box.text.find("Geben Sie auf?") != std::string::npos)
        Press(box, GetDlgItem(box.window, IDNO) != nullptr ? IDNO : IDOK);
      else
        Acknowledge(box);
      if (box.text == "Ich kann kein Spiel finden, bei dem ich spielen w\374rde." ||
          box.text == "Sie haben vergessen anzugeben, was Sie spielen wollen!")
        PostMessageA(main, WM_COMMAND, 707, 0);
      if (box.text.rfind(kPairingOver, 0) == 0) ended = true;
      Sleep(300);
      continue;
    }
    const bool alive = Ping(main, 500);
    if (!IsWindow(table)) table = TableOf(main);
    unsigned state = alive ? QueryState(table) : unsigned(-1);
    const LONG_PTR rows = alive ? Query(table, kQuerySheetRows, 0) : -1;
    if (rows > booked) {
      booked = static_cast<int>(rows);
      hinted = false;
      Log("game %d of the pairing booked (state %#x)", booked, state);
    }
    if (GetTickCount() - lastNote > 20000) {
      lastNote = GetTickCount();
      Log("play: state %#x, bid %ld, %d games booked%s; usable: %s", state, long(Query(table, kQueryBid, 0)), booked,
          alive ? "" : ", the main window does not answer", UsableItems(table).c_str());
    }
    if (!alive) continue;
    if (state == unsigned(-1) || (state & kStateBusy)) continue;
    Sleep(60);
    if (QueryState(table) != state) continue;
    same = state == last ? same + 1 : 0;
    last = state;
    const bool fallback = same >= 12;
    auto press = [&](int id) {
      if (fallback) command(id);
      else ClickItem(table, id);
    };
    switch (ModeOfState(state)) {
      case 0:
      case 4:
      case 10:
        hinted = false;
        // The settlement panel of the first two games the server booked.
        if (ModeOfState(state) == 4 && same == 0 && endShots < 2 && booked > endShots && Usable(table, 201)) {
          Screenshot(("play-" + tag + "-game-end-" + std::to_string(++endShots)).c_str());
        }
        if (same == 0 || fallback) press(201);
        break;
      case 1:
        if (Usable(table, 212)) press(212);
        else if (Usable(table, 203)) press(203);
        break;
      case 2:
        if (!hinted && Usable(table, 206)) {
          PostMessageA(main, WM_COMMAND, 701, 0);
          hinted = true;
        } else if (Usable(table, 206)) {
          HWND list = GetDlgItem(table, 211);
          int sel = static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0));
          if (sel < 1 || sel > 5) {
            SendMessageA(list, CB_SETCURSEL, 4, 0);
            PostMessageA(table, WM_COMMAND, MAKEWPARAM(211, CBN_SELENDOK), reinterpret_cast<LPARAM>(list));
            Sleep(200);
          }
          press(206);
        } else if (Usable(table, 215)) {
          press(215);
          hinted = false;
        }
        break;
      case 3:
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
  }
  Log("play: %d games in %lu s", booked, static_cast<unsigned long>((GetTickCount() - t0) / 1000));
  CHECK(ended, "the table never said the pairing was over (state %#x, %d games booked, usable: %s)",
        QueryState(table), booked, UsableItems(table).c_str());
  CHECK(booked == 4, "%d games of the pairing booked", booked);
  Screenshot(("play-" + tag + "-pairing-end").c_str());
  for (Box b = WaitForBox(p, 1500); b.window != nullptr; b = WaitForBox(p, 1000)) {
    Log("box after the pairing: %s", b.text.c_str());
    Acknowledge(b);
  }
  // The score sheet of the table has the pairing's games.
  std::vector<char> bytes = SaveRecord(p, main, true);
  ServerRecord rec;
  CHECK(ReadServerRecord(bytes, &rec), "the record file (%u bytes) does not hold the server's rows",
        unsigned(bytes.size()));
  {
    SheetHeader h{};
    int32_t n = 0;
    if (bytes.size() > kSheetSizeAt + 4 + sizeof h) {
      std::memcpy(&n, &bytes[kSheetSizeAt], 4);
      std::memcpy(&h, &bytes[kSheetSizeAt + 4], sizeof h);
    }
    CHECK(h.count == 4, "the table's score sheet holds %d games", h.count);
  }
  CompareWindows(p, main, rec, tag, 3);
  // The next match day: the human's pairing is over, so the day changes and
  // the computers' pairing of day 1 is played.
  Command(main, 710);
  Box ask = WaitForBox(p, 5000);
  CHECK(ask.text == "Soll der Spieltag wirklich gewechselt werden?", "710 asks: %s", ask.text.c_str());
  if (ask.window != nullptr) Press(ask, IDOK);
  Box note = WaitForBox(p, 10000);
  CHECK(note.text == "Aktuelle Spieltag : 2 von 10", "after the change: %s", note.text.c_str());
  if (note.window != nullptr) Press(note, IDOK);
  ServerRecord after;
  CHECK(ReadServerRecord(SaveRecord(p, main, false), &after), "the second record does not hold the server's rows");
  CompareWindows(p, main, after, tag, 6);
  // The next pairing, at once: the table deals the human's pairing of day 2.
  Command(main, 709);
  Box next = WaitForBox(p, 5000);
  CHECK(next.text == "Wollen Sie sofort eine neue Paarung (ja) oder wollen Sie noch warten (Nein)?", "709 asks: %s",
        next.text.c_str());
  if (next.window != nullptr) Press(next, IDYES);
  bool dealt = false;
  for (DWORD t1 = GetTickCount(); !dealt && GetTickCount() - t1 < 15000; Sleep(200)) {
    Box b = WaitForBox(p, 0);
    if (b.window != nullptr) {
      Log("box after the next pairing: %s", b.text.c_str());
      Acknowledge(b);
    }
    unsigned st = QueryState(table);
    dealt = st != unsigned(-1) && ModeOfState(st) == 1;
  }
  CHECK(dealt, "no deal of the day-2 pairing");
  HWND day = OpenWindow(p, main, 808, "match day 2");
  if (day != nullptr) {
    CHECK(Query(day, 0, kScoreDay) == 2, "the match-day window shows day %ld", long(Query(day, 0, kScoreDay)));
    bool inPlay = false;
    for (int r = 0; r < 2; ++r) inPlay = inPlay || Query(day, r, kDayStatus) == 2;
    CHECK(inPlay, "no pairing of day 2 in play");
    Screenshot(("play-" + tag + "-day-2").c_str());
  }
  Close(day);
  QuitAndWait(p, main);
  p.Kill();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kartolan_liga_e2e <data folder> <results folder>\n");
    return 2;
  }
  if (!BeginDriver(argv, "liga")) return 1;
  DWORD t0 = GetTickCount();
  EnsureFullPreferences();
  const bool onlyPlay = argc > 3 && std::strcmp(argv[3], "play") == 0;
  for (int16_t size : {kCardSizeSmall, kCardSizeMedium, kCardSizeLarge}) {
    if (onlyPlay) break;
    Log("== league, %s", SizeName(size));
    RunLeague(size);
  }
  for (int16_t size : {kCardSizeSmall, kCardSizeMedium, kCardSizeLarge}) {
    if (onlyPlay) break;
    Log("== cup, %s", SizeName(size));
    RunCup(size);
  }
  // The long play path, in one size class, runs as a test of its own.
  if (onlyPlay) {
    Log("== league played, %s", SizeName(kCardSizeMedium));
    PlayLeague(kCardSizeMedium);
  }
  return EndDriver("liga", "liga-e2e", t0);
}
