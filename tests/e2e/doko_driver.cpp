// End-to-end driver of the Doppelkopf program: in every size class it starts
// the program, deals with a click on the table, answers the reservation
// question, plays complete games with the hint's card and the Return key
// (the first with an announcement of the human's party), opens the hint
// window and the side windows and checks what they show, compares the score
// sheet with the record file the program saves, and takes screenshots of the
// table in each mode.
#include <windows.h>

#include <algorithm>
#include <initializer_list>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "doppelkopf/DopRecords.h"
#include "shell/TableQuery.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/e2e/DriverKit.h"
#include "tests/e2e/ResultListKit.h"

namespace {

// The Doppelkopf program keeps its data folder under a key of its own.
constexpr char kDataKey[] = "SOFTWARE\\Varoraz\\Vierer3";

void Settle(DWORD ms) { Sleep(ms); }
int gChoices = 0;
// The screen at the human's turns: trick places, the selected card's frame.
FourTurnChecks gTurns;

struct Hunt;
Hunt* gHunt = nullptr;
bool HuntBoxes(const Program& p, Hunt& h);

// Answers the program's boxes (the Sau question, notes) with their first
// button; true when one was open. During the hunt for a claim its boxes are
// looked at first.
bool AnswerBoxes(const Program& p, DWORD ms) {
  if (gHunt != nullptr) return HuntBoxes(p, *gHunt);
  bool any = false;
  for (Box b = WaitForBox(p, ms); b.window != nullptr; b = WaitForBox(p, 200)) {
    Log("box: %s", b.text.c_str());
    // A computer's claim: the human plays on.
    if (b.text.find("Geben Sie auf?") != std::string::npos) Press(b, IDCANCEL);
    else Acknowledge(b);
    any = true;
  }
  return any;
}

// The table stands in its room: the upper part of the window (above the hand)
// shows the room picture, not a plain white area. Where tool windows have
// just closed over the table, its repaint may still be on its way on a busy
// machine: the picture is read again for up to three seconds.
void CheckRoomShown(HWND table, const char* label) {
  unsigned whitePct = 100;
  size_t distinct = 0;
  int reads = 0;
  for (DWORD t0 = GetTickCount(); reads == 0 || GetTickCount() - t0 < 3000; Sleep(200)) {
    const Image img = CaptureClient(table);
    ++reads;
    CHECK(img.w > 0 && img.h > 0, "%s: no picture of the table", label);
    if (img.w <= 0 || img.h <= 0) return;
    const int rows = img.h * 55 / 100;
    size_t white = 0, all = 0;
    std::vector<uint32_t> colours;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < img.w; ++x) {
        const uint32_t c = img.At(x, y);
        ++all;
        if (c == 0xFFFFFF) ++white;
        if (x % 7 == 0 && y % 7 == 0) colours.push_back(c);
      }
    std::sort(colours.begin(), colours.end());
    distinct = static_cast<size_t>(std::unique(colours.begin(), colours.end()) - colours.begin());
    whitePct = static_cast<unsigned>(100 * white / (all ? all : 1));
    if (whitePct < 20 && distinct >= 32) break;
  }
  Log("%s: room area %u%% white, %u colours (%d reads)", label, whitePct, static_cast<unsigned>(distinct), reads);
  CHECK(whitePct < 20, "%s: the table area is %u%% plain white", label, whitePct);
  CHECK(distinct >= 32, "%s: the table area has only %u colours", label, static_cast<unsigned>(distinct));
}

// Pixels of a window's client area that are coloured or dark: cards drawn
// there (a trick of black cards has hardly any colour).
int ColouredPixels(HWND w) {
  const Image img = CaptureClient(w);
  int n = 0;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const uint32_t c = img.At(x, y);
      const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
      if (std::max({r, g, b}) - std::min({r, g, b}) > 40 || std::max({r, g, b}) < 90) ++n;
    }
  return n;
}

// The hint window: for a computer seat, every trick played so far has the
// card it chose and a reason text.
void CheckHintWindow(const Program& p, HWND main, int size) {
  HWND w = OpenTool(p, main, 1407, "Kartenspielhinweise");
  if (w == nullptr) return;
  HWND players = GetDlgItem(w, 201), tricks = GetDlgItem(w, 203);
  CHECK(SendMessageA(players, CB_GETCOUNT, 0, 0) == 4, "the hint window lists %d seats",
        int(SendMessageA(players, CB_GETCOUNT, 0, 0)));
  // The seat across (seat 2).
  SendMessageA(players, CB_SETCURSEL, 2, 0);
  SendMessageA(w, WM_COMMAND, MAKEWPARAM(201, CBN_SELCHANGE), reinterpret_cast<LPARAM>(players));
  Sleep(300);
  const int n = static_cast<int>(SendMessageA(tricks, CB_GETCOUNT, 0, 0));
  CHECK(n >= 3, "the hint window lists %d tricks of seat 2", n);
  for (int t = 0; t < n; ++t) {
    SendMessageA(tricks, CB_SETCURSEL, t, 0);
    SendMessageA(w, WM_COMMAND, MAKEWPARAM(203, CBN_SELCHANGE), reinterpret_cast<LPARAM>(tricks));
    Sleep(150);
    const std::string reason = TextOf(GetDlgItem(w, 204));
    CHECK(!reason.empty(), "no reason for seat 2's card of trick %d", t + 1);
    if (t == 0) Log("hint, seat 2, trick 1: %s", reason.c_str());
  }
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
  Sleep(200);
  CHECK(ColouredPixels(w) > 500, "the hint window shows no card");
  char name[64];
  std::snprintf(name, sizeof name, "doko-size%d-5-hints", size);
  Screenshot(name);
  // Closed with its button (pressed again when a slow run missed it).
  for (int attempt = 0; attempt < 2 && IsWindow(w); ++attempt) {
    PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(w, IDOK)));
    for (int i = 0; i < 100 && IsWindow(w); ++i) Sleep(50);
  }
  CHECK(!IsWindow(w), "the hint window does not close");
}

// The side windows during play: last trick, all played cards, the open
// cards of seat 1 and the score sheet.
void CheckSideWindows(const Program& p, HWND main, int size) {
  HWND last = OpenTool(p, main, 1403, "Letzter Stich");
  HWND grid = OpenTool(p, main, 1404, "Alle gespielten Karten");
  HWND open1 = OpenTool(p, main, 1412, nullptr);
  HWND sheet = OpenTool(p, main, 1405, "Spielergebnisse");
  if (last != nullptr) CHECK(ColouredPixels(last) > 300, "the last-trick window shows no cards");
  if (open1 != nullptr) {
    CHECK(ColouredPixels(open1) > 300, "the open-cards window shows no cards");
    CHECK(!TextOf(open1).empty(), "the open-cards window has no seat name");
  }
  if (grid != nullptr) {
    const Image img = CaptureClient(grid);
    int dark = 0;
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x) dark += (img.At(x, y) & 0xFFFFFF) < 0x404040;
    CHECK(dark > 300, "the played-cards grid is empty (%d dark pixels)", dark);
  }
  // Every window lies on the screen and none covers the table's hand.
  RECT table;
  GetWindowRect(main, &table);
  for (HWND w : {last, grid, open1, sheet}) {
    if (w == nullptr) continue;
    RECT r;
    GetWindowRect(w, &r);
    CHECK(r.left >= 0 && r.top >= 0 && r.right <= GetSystemMetrics(SM_CXSCREEN) + 8,
          "window \"%s\" lies off the screen", TextOf(w).c_str());
  }
  char name[64];
  std::snprintf(name, sizeof name, "doko-size%d-6-windows", size);
  Screenshot(name);
  for (HWND w : {last, grid, open1, sheet}) CloseTool(w);
}

// Saves the record file ("Sichern") and compares the score sheet's rows with
// the rows read back; returns the rows.
std::vector<One4erResult> CheckSheetAgainstRecord(const Program& p, HWND main, bool first, int games) {
  std::vector<One4erResult> rows;
  DeleteFileA(RecordPath().c_str());
  PostMessageA(main, WM_COMMAND, 1004, 0);
  if (first) CHECK(AnswerSaveDialog(p), "no save dialog");
  std::vector<char> bytes;
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 10000;) {
    Sleep(300);
    bytes = ReadFileBytes(RecordPath());
    if (bytes.size() > 4 + 138 + kPrefSize && bytes == ReadFileBytes(RecordPath())) break;
  }
  CHECK(ReadResultList(bytes, 1, "2Doppel", &rows), "the record file (%u bytes) holds no Doppelkopf result list",
        unsigned(bytes.size()));
  CHECK(static_cast<int>(rows.size()) == games, "the record holds %u games, %d were played", unsigned(rows.size()),
        games);
  HWND sheet = OpenTool(p, main, 1405, "Spielergebnisse");
  if (sheet == nullptr) return rows;
  const LONG_PTR n = Query(sheet, 0, kScoreRows);
  CHECK(n == static_cast<LONG_PTR>(rows.size()), "the score sheet shows %ld rows, the record %u", long(n),
        unsigned(rows.size()));
  for (size_t k = 0; k < rows.size() && static_cast<LONG_PTR>(k) < n; ++k) {
    int sum = 0, augen = 0;
    for (int s = 0; s < 4; ++s) {
      const LONG_PTR shown = Query(sheet, static_cast<int>(k), kSheetPoints + s);
      const LONG_PTR shownAugen = Query(sheet, static_cast<int>(k), kSheetAugen + s);
      CHECK(shown == rows[k].points[s], "game %u seat %d: the sheet shows %ld points, the record %d",
            unsigned(k + 1), s, long(shown), rows[k].points[s]);
      CHECK(shownAugen == rows[k].augen[s], "game %u seat %d: the sheet shows %ld Augen, the record %d",
            unsigned(k + 1), s, long(shownAugen), rows[k].augen[s]);
      sum += rows[k].points[s];
      augen += rows[k].augen[s];
    }
    Log("game %u: word %lu, points %d %d %d %d, Augen %d", unsigned(k + 1), static_cast<unsigned long>(rows[k].game.spielart),
        rows[k].points[0], rows[k].points[1], rows[k].points[2], rows[k].points[3], augen);
    CHECK(sum == 0, "game %u: the points add up to %d", unsigned(k + 1), sum);
    const bool thrown = (rows[k].game.spielart & 0x18000) != 0;
    if (!thrown) CHECK(augen == 240, "game %u: %d Augen in the record", unsigned(k + 1), augen);
  }
  CloseTool(sheet);
  return rows;
}

// The statistics window (1402) shows the Doppelkopf block's counters: the
// games it counts lie between those the block held at the start and those
// booked since; returns the games shown (-1 when the window does not open).
long CheckStatistics(const Program& p, HWND main, long before, int booked, int size) {
  HWND stats = OpenTool(p, main, 1402, "Spielerstatistik");
  if (stats == nullptr) return -1;
  const std::string games = TextOf(GetDlgItem(stats, 200)), won = TextOf(GetDlgItem(stats, 201));
  const std::string rating = TextOf(GetDlgItem(stats, 211));
  Log("size class %d: statistics %s games (%ld before), %s won, rating %s", size, games.c_str(), before, won.c_str(),
      rating.c_str());
  const bool numbers = !games.empty() && games.find_first_not_of("0123456789") == std::string::npos &&
                       !won.empty() && won.find_first_not_of("0123456789") == std::string::npos;
  CHECK(numbers, "the statistics show \"%s\" games, \"%s\" won", games.c_str(), won.c_str());
  const long shown = numbers ? std::atol(games.c_str()) : -1;
  CHECK(shown >= before && shown <= before + booked && (!numbers || std::atol(won.c_str()) <= shown),
        "the statistics show %s games and %s won, with %ld before and %d booked since", games.c_str(), won.c_str(),
        before, booked);
  CHECK(!rating.empty(), "the statistics show no rating");
  char name[64];
  std::snprintf(name, sizeof name, "doko-size%d-7-statistics", size);
  SaveWindowShot(stats, name);
  PostMessageA(stats, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(stats, IDOK)));
  for (int i = 0; i < 100 && IsWindow(stats); ++i) Sleep(50);
  CHECK(!IsWindow(stats), "the statistics window does not close");
  return shown;
}

// Waits until the table is neither inside a wait nor showing a box (the
// boxes are answered meanwhile); returns the table's state, ~0 when it does
// not answer.
unsigned WaitCalm(const Program& p, HWND table) {
  return WaitTableCalm(table, 15000, [&] { AnswerBoxes(p, 50); });
}

void Command(HWND table, int id) {
  PostMessageA(table, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(table, id)));
}

// Selects the Damensolo in the game choice; false when it is not offered.
bool SelectDamensolo(HWND table) {
  HWND combo = GetDlgItem(table, 117);
  const LRESULT at =
      SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Damensolo"));
  if (at == CB_ERR) return false;
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  PostMessageA(table, WM_COMMAND, MAKEWPARAM(117, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
  Settle(300);
  return true;
}

// Presses the first usable item of `items`; true when there was one.
bool PressFirstUsable(HWND table, std::initializer_list<int> items) {
  for (int id : items)
    if (Usable(table, id)) {
      Command(table, id);
      Settle(400);
      return true;
    }
  return false;
}

// Plays the game out: the hint selects the card, Return plays it or collects
// the complete trick. Ends when the next-game button shows.
bool PlayGame(const Program& p, HWND main, HWND table, int size, int game) {
  bool shotPlay = false, announced = false, windows = false;
  int playSteps = 0;
  for (int step = 0; step < 160; ++step) {
    const unsigned state = WaitCalm(p, table);
    const int mode = state == ~0u ? -1 : static_cast<int>(state & kStateModeMask);
    if (mode == 4 || Shown(table, 116)) return true;
    if (Usable(table, 101)) {
      // The second game of a session is played with a reservation.
      Command(table, game == 1 ? 102 : 101);
      Settle(300);
      continue;
    }
    if (Usable(table, 100)) {
      Command(table, 100);
      Settle(300);
      continue;
    }
    if (Usable(table, 112) || Usable(table, 111)) {  // a solo question: yes in the second game
      Command(table, game == 1 && Usable(table, 112) ? 112 : 111);
      Settle(300);
      continue;
    }
    if (Usable(table, 110)) {  // the seats after the human's no have answered
      Command(table, 110);
      Settle(300);
      continue;
    }
    if (Usable(table, 109)) {  // the game choice after a reservation: a Damensolo
      const bool offered = SelectDamensolo(table);
      CHECK(offered, "no Damensolo in the game choice");
      if (!offered) return false;
      char name[64];
      std::snprintf(name, sizeof name, "doko-size%d-2-choice", size);
      Screenshot(name);
      ++gChoices;
      Command(table, 109);
      Settle(300);
      AnswerBoxes(p, 200);
      continue;
    }
    if (mode != 3) {
      Settle(200);
      continue;
    }
    ++playSteps;
    if (game == 0 && (playSteps == 2 || playSteps == 6 || playSteps == 10)) {
      // The next announcement of the human's party (Re or Kontra; keine 90
      // after it). Tried again later: a wedding allows none before its
      // partner is found.
      PostMessageA(table, WM_COMMAND, 3, 0);
      Settle(400);
      AnswerBoxes(p, 200);
      if (!announced) Screenshot((std::string("doko-size") + std::to_string(size) + "-3-announced").c_str());
      announced = true;
    }
    if (game == 0 && !windows && playSteps == 9) {
      CheckHintWindow(p, main, size);
      CheckSideWindows(p, main, size);
      windows = true;
    }
    CheckFourPlayerTurn(p, main, table, 1201, AnswerBoxes, gTurns,
                        "size class " + std::to_string(size) + " game " + std::to_string(game));
    PostMessageA(main, WM_COMMAND, 1201, 0);
    Settle(150);
    // The hint's notes (an announcement it would make) are answered first.
    WaitCalm(p, table);
    PostMessageA(main, WM_CHAR, 13, 0);
    Settle(250);
    AnswerBoxes(p, 100);
    if (!shotPlay && step > 8 && game == 0) {
      char name[64];
      std::snprintf(name, sizeof name, "doko-size%d-3-play", size);
      Screenshot(name);
      CheckRoomShown(table, name);
      shotPlay = true;
    }
  }
  return Shown(table, 116);
}

// The text lines a player sees in a column of the game-end panel (560 x 230,
// centred, 6 pixels above the table's bottom), between x0 and x1 of the
// panel, from y0 below its top down to the next-game button.
int PanelLinesShown(const Image& img, HWND table, int x0, int x1, int y0) {
  RECT b{};
  HWND next = GetDlgItem(table, 116);
  if (next == nullptr || img.w < 600) return -1;
  GetWindowRect(next, &b);
  MapWindowPoints(nullptr, table, reinterpret_cast<POINT*>(&b), 2);
  const int left = (img.w - 560) / 2, top = img.h - 6 - 230, y1 = std::min<int>(b.top, img.h);
  int lines = 0;
  bool inked = false;
  for (int y = top + y0; y < y1; ++y) {
    bool any = false;
    for (int x = left + x0; x < left + x1 && !any; ++x) {
      const uint32_t c = img.At(x, y);
      any = ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 250;
    }
    if (any && !inked) ++lines;
    inked = any;
  }
  return lines;
}

// The scoring column: from below the panel's first line.
int ScoringLinesShown(const Image& img, HWND table) { return PanelLinesShown(img, table, 262, 540, 31); }

// The size class and the play pause in the preference file, and learning
// mode (the played cards and the open cards may be looked at); the file.
std::vector<char> WriteTablePreferences(int size, int16_t pause) {
  std::vector<char> prf = ReadFileBytes(PrefPath());
  CHECK(prf.size() == kPrefSize, "the preference file has %u bytes", unsigned(prf.size()));
  if (prf.size() == kPrefSize) {
    auto put16 = [&](size_t at, int16_t v) { std::memcpy(&prf[at], &v, 2); };
    put16(offsetof(SkatPrefRecord, cardSize), static_cast<int16_t>(size));
    // A pause between the computer cards: the table waits (and repaints)
    // while it shows a trick, as a player sees it.
    put16(offsetof(SkatPrefRecord, playPause), pause);
    put16(offsetof(SkatPrefRecord, playMode), 4);
    WriteFileBytes(PrefPath(), prf);
  }
  return prf;
}

void RunSize(int size) {
  Log("== size class %d", size);
  const std::vector<char> prf = WriteTablePreferences(size, 5);
  // The games the Doppelkopf block (after the Skat record) has counted so far.
  constexpr size_t kDopGamesAt = kSkatPrefImageSize + 104;
  const long gamesBefore = prf.size() == kPrefSize ? static_cast<long>(Int32At(prf, kDopGamesAt)) : 0;
  long gamesShown = -1;
  Program p;
  HWND main = nullptr;
  HWND table = StartAtTable(p, &main);
  if (table == nullptr) return;
  Settle(800);
  const int framedBefore = gTurns.framed, turnsBefore = gTurns.turns;
  gTurns.shot = "doko-size" + std::to_string(size) + "-3-frame";
  char name[64];
  std::snprintf(name, sizeof name, "doko-size%d-0-hello", size);
  Screenshot(name);
  CheckRoomShown(table, name);
  if (size == 2) {
    // "Spielweise" opens the Doppelkopf rules (not the Skat ones); Cancel
    // closes them.
    HWND rules = OpenMenuDialog(p, main, 1103, "Doppelkopf-Spielweise");
    CHECK(rules != nullptr, "\"Spielweise\" opens no Doppelkopf rules dialog");
    if (rules != nullptr) {
      CHECK(GetDlgItem(rules, 244) != nullptr && GetDlgItem(rules, 231) != nullptr,
            "the rules dialog lacks the series end and the allowed solos");
      Screenshot("doko-rules");
      PostMessageA(rules, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      for (int i = 0; i < 100 && IsWindow(rules) && IsWindowVisible(rules); ++i) Sleep(50);
      // The modal loop is over once the main window takes input again.
      for (int i = 0; i < 100 && !IsWindowEnabled(main); ++i) Sleep(50);
    }
  }
  ClickToDeal(table);
  AnswerBoxes(p, 300);
  // The computer seats before the human answer first, with a pause each.
  for (int i = 0; i < 100 && !(Shown(table, 101) && Shown(table, 102)); ++i) {
    AnswerBoxes(p, 50);
    Sleep(100);
  }
  std::snprintf(name, sizeof name, "doko-size%d-1-reservation", size);
  Screenshot(name);
  CheckRoomShown(table, name);
  CHECK(Shown(table, 101) && Shown(table, 102), "no reservation question in size class %d", size);
  if (size == 0 || size == 2) {
    // The deal editor opens during the reservation question; cancelled, the
    // deal stays.
    WaitCalm(p, table);
    HWND editor = OpenTool(p, main, 1406, "Manuelle Kartenverteilung");
    if (editor != nullptr) {
      CHECK(ColouredPixels(editor) > 2000, "the deal editor shows no cards");
      std::snprintf(name, sizeof name, "doko-size%d-1-editor", size);
      Screenshot(name);
      PostMessageA(editor, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      for (int i = 0; i < 120 && IsWindow(editor); ++i) Sleep(50);
      CHECK(!IsWindow(editor), "the deal editor does not close");
      WaitCalm(p, table);
    }
  }
  int played = 0;
  for (int game = 0; game < 2; ++game) {
    if (!PlayGame(p, main, table, size, game)) break;
    ++played;
    Settle(500);
    if (game == 0) {
      std::snprintf(name, sizeof name, "doko-size%d-4-end", size);
      Screenshot(name);
      // The next-game button covers nothing of the panel.
      const int covered = DarkUnderItem(table, 116);
      Log("size class %d: %d dark pixels under \"N\xe4" "chstes Spiel\"", size, covered);
      CHECK(covered < 12, "size class %d: \"N\xe4" "chstes Spiel\" covers %d dark pixels of the panel", size, covered);
      const Image panel = CaptureClient(table);
      const int shown = ScoringLinesShown(panel, table);
      // The first game's row: the human's party announced.
      std::vector<One4erResult> rows = CheckSheetAgainstRecord(p, main, true, 1);
      // Every scoring row of the game, its header and its sum are on the
      // screen inside the panel, above the next-game button.
      int positive = 0;
      if (!rows.empty())
        for (int s = 0; s < 4; ++s) positive += rows[0].points[s] > 0;
      if (!rows.empty() && rows[0].rowCount > 0 && positive > 0 && (rows[0].game.spielart & 0x18000) == 0) {
        Log("size class %d: %d scoring rows, %d lines seen", size, rows[0].rowCount, shown);
        CHECK(shown >= rows[0].rowCount + 2, "size class %d: %d scoring rows, %d lines shown in the panel", size,
              rows[0].rowCount, shown);
      }
      bool announcement = false;
      for (const One4erResult& r : rows)
        for (int i = 0; i < r.rowCount && i < kDopMaxRows; ++i)
          announcement |= r.rows[i].type >= kRowReAngesagt && r.rows[i].type <= 11;
      // A deal thrown in, or a wedding whose partner came late, may leave the human's
      // party no announcement it could still make.
      CHECK(announcement || (!rows.empty() && (rows[0].game.spielart & (0x18000 | 8192)) != 0),
            "size class %d: the first game's scoring has no announcement", size);
    } else {
      CheckSheetAgainstRecord(p, main, false, 2);
      gamesShown = CheckStatistics(p, main, gamesBefore, 2, size);
    }
    // The next game; a press that came while a box was open is pressed again.
    for (int tries = 0; tries < 3; ++tries) {
      Command(table, 116);
      Settle(1500);
      const unsigned st = WaitCalm(p, table);
      if (st != ~0u && (st & kStateModeMask) != 4) break;
    }
  }
  CHECK(played == 2, "size class %d: %d complete games", size, played);
  Log("size class %d: %d games, %d turns read from the screen, %d framed hints", size, played,
      gTurns.turns - turnsBefore, gTurns.framed - framedBefore);
  CHECK(gTurns.framed > framedBefore, "size class %d: no framed hint seen", size);
  // The next game was dealt after the last save: the quit asks to save it.
  QuitAskingToSave(p, main);
  CHECK(p.WaitExit(15000) != STILL_ACTIVE, "the program did not quit");
  // The places of the windows opened are kept in the preference file, as
  // the Skat program keeps its windows' places.
  const std::vector<char> after = ReadFileBytes(PrefPath());
  if (after.size() == kPrefSize && gamesShown >= 0)
    CHECK(Int32At(after, kDopGamesAt) == gamesShown, "the statistics showed %ld games, the preference file holds %ld",
          gamesShown, static_cast<long>(Int32At(after, kDopGamesAt)));
  if (after.size() == kPrefSize) {
    for (int number : {1, 2, 3, 4, 15}) {
      tagRECT r;
      std::memcpy(&r, &after[offsetof(SkatPrefRecord, windowRect) + sizeof(tagRECT) * number], sizeof r);
      CHECK(r.top != 0 && r.right > r.left, "size class %d: no place of window %d in the preferences", size, number);
    }
  }
}

// ---------------------------------------------------------------------------
// The special points on the screen: a laid-out deal in which the human holds
// the twelve highest trumps (one Kreuz Dame: a normal game, its partner the
// seat with the other) and each opponent its Fuchs among few trumps. The
// human's trumps take the opponents' trumps, the Füchse with them: the panel
// at the game's end shows the special-points table ("Sonderpunkte" / "Wer
// hat sie erhalten?") with its lines inside the panel, in size class `size`.

// Doppelkopf cards as the deal editor lists them: suit * 8 + rank, suits
// Karo, Herz, Pik, Kreuz, ranks 9 = 3, Bube, Dame, König, 10, Ass = 8.
enum : int { kD9 = 3, kDB, kDD, kDK, kD10, kDA };
constexpr int DC(int suit, int rank) { return suit * 8 + rank; }
enum : int { kKa = 0, kHe = 1, kPi = 2, kKr = 3 };
const int kSpecialDeal[48] = {
    // the human: the Dullen, a Kreuz Dame, the Pik, Herz and Karo Damen, the Kreuz Buben, a Pik Bube
    DC(kHe, kD10), DC(kHe, kD10), DC(kKr, kDD), DC(kPi, kDD), DC(kPi, kDD), DC(kHe, kDD), DC(kHe, kDD),
    DC(kKa, kDD), DC(kKa, kDD), DC(kKr, kDB), DC(kKr, kDB), DC(kPi, kDB),
    // seat 1: a Fuchs among five trumps, two Asse, no long suit (no solo)
    DC(kKa, kDA), DC(kHe, kDB), DC(kKa, kDB), DC(kKa, kD10), DC(kPi, kDB), DC(kKr, kDA), DC(kPi, kDA),
    DC(kKr, kD9), DC(kPi, kD9), DC(kHe, kDK), DC(kKr, kDK), DC(kHe, kD9),
    // seat 2, the partner: the other Kreuz Dame, three small trumps, two Asse
    DC(kKr, kDD), DC(kKa, kD9), DC(kKa, kD9), DC(kKa, kDK), DC(kKr, kDA), DC(kHe, kDA), DC(kKr, kD9),
    DC(kPi, kD9), DC(kHe, kD9), DC(kPi, kDK), DC(kKr, kD10), DC(kPi, kD10),
    // seat 3: the other Fuchs among five trumps, two Asse
    DC(kKa, kDA), DC(kHe, kDB), DC(kKa, kDB), DC(kKa, kD10), DC(kKa, kDK), DC(kPi, kDA), DC(kHe, kDA),
    DC(kKr, kD10), DC(kPi, kD10), DC(kKr, kDK), DC(kPi, kDK), DC(kHe, kDK)};

// The panel's left column below the players' table, where the
// special-points table stands.
int SpecialLinesShown(const Image& img, HWND table) { return PanelLinesShown(img, table, 18, 255, 82 + 13 * 3 + 4); }

// Starts the program, lays out kSpecialDeal with the deal editor and waits
// for the laid-out game's first question; the table, nullptr on failure (the
// program is then stopped).
HWND StartWithSpecialDeal(Program& p, HWND* mainOut, int size, const char* shot) {
  HWND& main = *mainOut;
  HWND table = StartAndDeal(p, &main);
  if (table == nullptr) return nullptr;
  for (int i = 0; i < 100 && !(Shown(table, 101) && Shown(table, 102)); ++i) {
    AnswerBoxes(p, 50);
    Sleep(100);
  }
  WaitCalm(p, table);
  HWND editor = OpenTool(p, main, 1406, "Manuelle Kartenverteilung");
  if (editor == nullptr) {
    p.Kill();
    return nullptr;
  }
  // The selection: a suit a row, its cards twice each from the 9 up, icon
  // cards of 32 x 48 one pixel apart, rows three apart, from (5, 25).
  int taken[33] = {};
  for (int card : kSpecialDeal) {
    // Card codes 1..32: suit (card - 1) / 8, rank (card - 1) % 8 + 1.
    const int i = ((card - 1) / 8) * 12 + ((card - 1) % 8 + 1 - 3) * 2 + taken[card]++;
    const int x = 5 + (i % 12) * 33 + 16, y = 25 + (i / 12) * 51 + 24;
    SendMessageA(editor, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
  }
  SendMessageA(GetDlgItem(editor, 207), CB_SETCURSEL, 0, 0);
  PostMessageA(editor, WM_COMMAND, MAKEWPARAM(205, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(editor, 205)));
  for (int i = 0; i < 100 && IsWindow(editor); ++i) {
    AnswerBoxes(p, 50);
    Sleep(50);
  }
  CHECK(!IsWindow(editor), "size class %d: the deal editor did not take the deal", size);
  if (IsWindow(editor)) {
    Screenshot((std::string(shot) + std::to_string(size)).c_str());
    p.Kill();
    return nullptr;
  }
  Settle(1000);
  return table;
}

void SpecialPointsOnTheScreen(int size) {
  Log("== special points, size class %d", size);
  WriteTablePreferences(size, 1);
  Program p;
  HWND main = nullptr;
  HWND table = StartWithSpecialDeal(p, &main, size, "doko-special-editor-size");
  if (table == nullptr) return;
  const bool ended = PlayGame(p, main, table, size, 2);
  CHECK(ended, "size class %d: the laid-out game did not end", size);
  if (ended) {
    Settle(1200);
    // Read and photographed before the score sheet's window opens beside it.
    const int lines = SpecialLinesShown(CaptureClient(table), table);
    Screenshot(("doko-special-size" + std::to_string(size)).c_str());
    const std::vector<One4erResult> rows = CheckSheetAgainstRecord(p, main, true, 1);
    int kinds = 0;
    if (!rows.empty()) kinds = rows[0].sonder.count;
    Log("size class %d: %d special points booked, %d lines of the special-points table seen", size, kinds, lines);
    CHECK(kinds >= 1, "size class %d: the laid-out game booked no special point", size);
    CHECK(kinds < 1 || lines >= 2, "size class %d: %d special points, %d lines of their table seen", size, kinds,
          lines);
  }
  // The game was saved: the quit asks nothing.
  CHECK(QuitAndWait(p, main) != STILL_ACTIVE, "the program did not quit");
  p.Kill();
}

// ---------------------------------------------------------------------------
// A sure claim with the last high trump: in the laid-out deal the human
// plays every card but its Kreuz Dame (its partner, seat 2, holds the other
// and must give it to a trump lead). With both Dullen and the other Kreuz
// Dame out, the human claims the last trick ("Restkarten sicher", 706): the
// claim is asked once more and accepted, and the game ends at its panel.

// The human's card at hand place `place` (1..12) is played: a click selects
// it (or plays it at once), Return plays a selected card.
bool PlayPlace(const Program& p, HWND main, HWND table, int place) {
  const int card = static_cast<int>(Query(table, kQueryHand + place - 1, kQueryCard) & 0xFF);
  const Rect r = QueryRect(table, kQueryHand + place - 1);
  POINT at{(r.left + r.right) / 2, r.top + 10};
  ClientToScreen(table, &at);
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt == 0) ClickAt(at, false);
    else PostMessageA(main, WM_CHAR, 13, 0);
    for (int i = 0; i < 20; ++i) {
      Sleep(50);
      AnswerBoxes(p, 0);
      if ((Query(table, kQueryHand + place - 1, kQueryCard) & 0xFF) != card) return true;
    }
  }
  return false;
}

void ClaimWithTheLastKreuzDame(int size) {
  Log("== a claim with the last Kreuz Dame, size class %d", size);
  WriteTablePreferences(size, 1);
  Program p;
  HWND main = nullptr;
  HWND table = StartWithSpecialDeal(p, &main, size, "doko-claim-editor-size");
  if (table == nullptr) return;
  constexpr int kKrD = DC(kKr, kDD);
  std::vector<std::string> said;
  bool claimed = false;
  for (int step = 0; step < 300 && !claimed; ++step) {
    const unsigned st = WaitCalm(p, table);
    const int mode = st == ~0u ? -1 : ModeOfState(st);
    if (mode == 4 || Shown(table, 116)) break;
    if (Usable(table, 101)) {  // healthy
      Command(table, 101);
      Settle(300);
      continue;
    }
    if (PressFirstUsable(table, {100, 111, 110})) continue;
    if (mode != 3) {
      Settle(200);
      continue;
    }
    int held = 0, place = 0;
    for (int k = 1; k <= 12; ++k) {
      const LONG_PTR c = Query(table, kQueryHand + k - 1, kQueryCard);
      if (c <= 0) continue;
      ++held;
      if (place == 0 && (c & 0xFF) != kKrD) place = k;
    }
    if (held == 1 && (st & kStateHumanTurn) != 0) {
      Screenshot(("doko-claim-size" + std::to_string(size) + "-1-last-trick").c_str());
      PostMessageA(main, WM_COMMAND, 706, 0);
      claimed = true;
      for (Box b = WaitForBox(p, 5000); b.window != nullptr; b = WaitForBox(p, 4000)) {
        Log("claim box: %s", b.text.c_str());
        said.push_back(b.text);
        Press(b, GetDlgItem(b.window, IDOK) != nullptr ? IDOK : IDYES);
      }
      break;
    }
    if ((st & kStateHumanTurn) == 0 || place == 0) {
      // A complete trick is collected with Return; the computer seats play.
      PostMessageA(main, WM_CHAR, 13, 0);
      Settle(300);
      continue;
    }
    CHECK(PlayPlace(p, main, table, place), "size class %d: the card at place %d was not played", size, place);
  }
  CHECK(claimed, "size class %d: the human never held the last Kreuz Dame at its turn", size);
  bool asked = false, accepted = false, refused = false;
  for (const std::string& t : said) {
    asked |= t.find("wirklich sicher") != std::string::npos;
    accepted |= t.find("bekommen die restlichen Karten") != std::string::npos;
    refused |= t.find("nicht sicher") != std::string::npos;
  }
  CHECK(asked && accepted && !refused, "size class %d: the claim with the last Kreuz Dame was %s", size,
        refused ? "refused" : accepted ? "not asked" : "not answered");
  const unsigned st = WaitCalm(p, table);
  CHECK(st != ~0u && ModeOfState(st) == 4 && Shown(table, 116), "size class %d: the claim did not end the game",
        size);
  Screenshot(("doko-claim-size" + std::to_string(size) + "-2-end").c_str());
  QuitAskingToSave(p, main);
  p.Kill();
}

// ---------------------------------------------------------------------------
// The answer walks and a computer's claim, looked at on the screen: deals are
// played until the human, answering with a reservation, is asked a solo
// question after the computer seats' answers, and until a computer seat
// claims the remaining tricks against the human.

struct Hunt {
  bool question = false, claim = false;
  // The first claim was refused: the table after it is still to be shown.
  bool refused = false;
};

// The open window titled `title` (the open cards of a seat carry its name).
HWND WindowTitled(const Program& p, const std::string& title) {
  for (HWND w : TopWindows(p.pi.dwProcessId, "#32770"))
    if (IsWindowVisible(w) && TextOf(w) == title) return w;
  return nullptr;
}

// Boxes during the hunt: a claim question is looked at (the claimer's cards
// open beside it) and refused; its note and other boxes are acknowledged.
bool HuntBoxes(const Program& p, Hunt& h) {
  bool any = false;
  for (Box b = WaitForBox(p, 100); b.window != nullptr; b = WaitForBox(p, 200)) {
    Log("box: %s", b.text.c_str());
    any = true;
    const size_t at = b.text.find(": Ich bekomme alle restlichen Karten! Geben Sie auf?");
    if (at == std::string::npos) {
      if (h.claim && b.text.find("nicht sicher") != std::string::npos) Screenshot("doko-walk-4-refused-note");
      Acknowledge(b);
      continue;
    }
    const std::string claimer = b.text.substr(0, at);
    Sleep(600);
    HWND open = WindowTitled(p, claimer);
    CHECK(open != nullptr, "no open cards of %s beside the claim question", claimer.c_str());
    if (open != nullptr) CHECK(ColouredPixels(open) > 300, "the open cards of %s show no cards", claimer.c_str());
    if (!h.claim) {
      Screenshot("doko-walk-3-claim");
      h.refused = true;
    }
    h.claim = true;
    Press(b, IDCANCEL);
  }
  return any;
}

// Plays one deal to its end panel in the hunt.
bool HuntGame(const Program& p, HWND main, HWND table, Hunt& h) {
  for (int step = 0; step < 200; ++step) {
    HuntBoxes(p, h);
    const unsigned state = WaitCalm(p, table);
    if (h.refused) {
      // Play went on after the refused claim; the claimer's cards stay open.
      h.refused = false;
      Settle(500);
      Screenshot("doko-walk-4-refused");
    }
    const int mode = state == ~0u ? -1 : static_cast<int>(state & kStateModeMask);
    if (mode == 4 || Shown(table, 116)) return true;
    if (PressFirstUsable(table, {h.question ? 101 : 102, 100})) continue;
    if (Usable(table, 111) && !h.question) {
      // The computer seats before the human have answered on the table.
      Screenshot("doko-walk-1-solo-question");
      Command(table, 111);
      Settle(800);
      HuntBoxes(p, h);
      WaitCalm(p, table);
      Screenshot("doko-walk-2-after-no");
      h.question = true;
      continue;
    }
    if (PressFirstUsable(table, {111, 110})) continue;
    if (Usable(table, 109)) {  // the game choice: a Damensolo
      SelectDamensolo(table);
      PressFirstUsable(table, {109});
      continue;
    }
    if (mode != 3) {
      Settle(200);
      continue;
    }
    PostMessageA(main, WM_COMMAND, 1201, 0);
    Settle(120);
    HuntBoxes(p, h);
    WaitCalm(p, table);
    PostMessageA(main, WM_CHAR, 13, 0);
    Settle(200);
  }
  return Shown(table, 116);
}

void RunHunt(int deals) {
  WriteTablePreferences(0, 3);
  Program p;
  HWND main = nullptr;
  HWND table = StartAndDeal(p, &main);
  if (table == nullptr) return;
  Hunt h;
  gHunt = &h;
  int played = 0;
  for (; played < deals && !(h.question && h.claim); ++played) {
    if (!HuntGame(p, main, table, h)) break;
    for (int tries = 0; tries < 3; ++tries) {
      Command(table, 116);
      Settle(1200);
      HuntBoxes(p, h);
      const unsigned st = WaitCalm(p, table);
      if (st != ~0u && (st & kStateModeMask) != 4) break;
    }
  }
  Log("hunt: %d deals, solo question %s, claim %s", played, h.question ? "seen" : "not seen", h.claim ? "seen" : "not seen");
  CHECK(h.question, "no solo question in %d deals", played);
  gHunt = nullptr;
  PressCtrlQ(p, main);
  AnswerBoxes(p, 1000);
  CHECK(p.WaitExit(15000) != STILL_ACTIVE, "the program did not quit");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kartolan_doko_e2e <data folder> <results folder>\n");
    return 2;
  }
  if (!BeginDriver(argv, "doko", kDataKey)) return 1;
  DWORD t0 = GetTickCount();
  // A full preference file: the one the program writes at its first quit.
  if (ReadFileBytes(PrefPath()).size() != kPrefSize) StartAndQuit();
  // With a third argument "walks": only the hunt for the answer walks and a
  // claim, for their screenshots.
  if (argc > 3 && std::strcmp(argv[3], "walks") == 0) {
    RunHunt(argc > 4 ? std::atoi(argv[4]) : 30);
    return EndDriver("doko", "doko-walks", t0);
  }
  // With a third argument "special": only the special points, in every size class.
  if (argc > 3 && std::strcmp(argv[3], "claim") == 0) {
    ClaimWithTheLastKreuzDame(argc > 4 ? std::atoi(argv[4]) : 2);
    return EndDriver("doko", "doko-claim", t0);
  }
  if (argc > 3 && std::strcmp(argv[3], "special") == 0) {
    for (int size = 0; size < 4; ++size) SpecialPointsOnTheScreen(size);
    return EndDriver("doko", "doko-special", t0);
  }
  // With "sizes <first> <last>": whole games and the special points in those
  // size classes only (the suite plays the four classes in two parts side by
  // side); without: in all four.
  int first = 0, last = 3;
  if (argc > 5 && std::strcmp(argv[3], "sizes") == 0) {
    first = std::atoi(argv[4]);
    last = std::atoi(argv[5]);
    CHECK(first >= 0 && first <= last && last <= 3, "size classes %d to %d", first, last);
  }
  for (int size = first; size <= last; ++size) RunSize(size);
  for (int size = first; size <= last; ++size) SpecialPointsOnTheScreen(size);
  ClaimWithTheLastKreuzDame(first);
  Log("game choices: %d", gChoices);
  Log("human turns read %d: %d hints framed, %d frames moved by the arrow, %d with computer cards shown, %d empty "
      "trick places", gTurns.turns, gTurns.framed, gTurns.moved, gTurns.leadsSeen, gTurns.emptySeen);
  CHECK(gTurns.moved >= 1 && gTurns.leadsSeen >= 1 && gTurns.emptySeen >= 1, "too few turns read from the screen");
  return EndDriver("doko", "doko-e2e", t0);
}
