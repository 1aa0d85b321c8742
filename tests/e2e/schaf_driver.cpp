// End-to-end driver of the Schafkopf program: in every size class (the short
// deck and the Stock in two of them) it starts the program, deals with a click on the
// table, answers the play/pass question (passing in the first game, playing
// in the second: a Rufspiel with the first ace it may call, else a solo),
// plays the tricks with the hint's card and the Return key, checks the
// settlement against the result list and takes screenshots of the table in
// each mode. In the first size class it opens every side window once during
// play (last trick, played cards, open cards, score sheet, statistics, hints)
// and the deal editor at the question, checks what they show, and compares
// the score sheet with the record file the program saves.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "doppelkopf/DopRecords.h"
#include "shell/TableQuery.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/e2e/DriverKit.h"
#include "tests/e2e/ResultListKit.h"

namespace {

// The Schafkopf program keeps its data folder under a key of its own.
constexpr char kDataKey[] = "SOFTWARE\\Varoraz\\Schaf";

// Where the Schafkopf block lies in the preference file, and its short-deck
// word.
constexpr size_t kSchafBlockAt = kPrefSize - 912;
constexpr size_t kShortDeckAt = kSchafBlockAt + 712;
constexpr size_t kWithStockAt = kSchafBlockAt + 696;

void Settle(DWORD ms) { Sleep(ms); }
int gGames = 0, gCalls = 0, gSolos = 0, gRedeals = 0, gShots = 0;
// Whether the call of an ace was seen in the running size class.
bool gCallShown = false;
// The screen at the human's turns: trick places, the selected card's frame.
FourTurnChecks gTurns;

void Shot(const char* what, int size, bool shortDeck) {
  char name[80];
  std::snprintf(name, sizeof name, "schaf-size%d%s-%s", size, shortDeck ? "-short" : "", what);
  Screenshot(name);
  ++gShots;
}

int Mode(HWND table) { return ModeOfState(QueryState(table)); }

// Whether the side windows and the deal editor were checked already.
bool gWindowsChecked = false, gEditorChecked = false;

// Pixels of a window's client area that are neither white nor grey: cards
// drawn there.
int ColouredPixels(HWND w) {
  const Image img = CaptureClient(w);
  int n = 0;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const uint32_t c = img.At(x, y);
      const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
      if (std::max({r, g, b}) - std::min({r, g, b}) > 40) ++n;
    }
  return n;
}

// Pixels of a window's client area that are nearly black: text and outlines.
int DarkPixels(HWND w) {
  const Image img = CaptureClient(w);
  int n = 0;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) n += (img.At(x, y) & 0xFFFFFF) < 0x404040;
  return n;
}

// Pixels in a part of a window's client area that are not white: cards of
// any suit (their outlines, pips and letters).
int InkPixels(HWND w, const RECT& part) {
  const Image img = CaptureClient(w);
  int n = 0;
  for (int y = std::max<int>(0, part.top); y < std::min<int>(img.h, part.bottom); ++y)
    for (int x = std::max<int>(0, part.left); x < std::min<int>(img.w, part.right); ++x) {
      const uint32_t c = img.At(x, y);
      n += std::min({(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF}) < 160;
    }
  return n;
}

// The upper two thirds of a window's client area (the last trick's cards
// stand above the seat names).
RECT UpperPart(HWND w) {
  RECT r;
  GetClientRect(w, &r);
  r.bottom = r.top + (r.bottom - r.top) * 2 / 3;
  return r;
}

void ShotOf(const char* what) {
  char name[80];
  std::snprintf(name, sizeof name, "schaf-window-%s", what);
  Screenshot(name);
  ++gShots;
}

// The score sheet: as many rows as the table's result list, the last one
// with the table's last booked points.
void CheckSheet(HWND table, HWND sheet) {
  const long rows = static_cast<long>(Query(table, kQuerySchafRows, 0));
  const long shown = static_cast<long>(Query(sheet, 0, kScoreRows));
  CHECK(shown == rows, "the score sheet shows %ld rows, the result list holds %ld", shown, rows);
  if (rows <= 0 || shown != rows) return;
  for (int s = 0; s < 4; ++s) {
    const long sheetPoints = static_cast<long>(Query(sheet, static_cast<int>(rows - 1), kSheetPoints + s));
    const long last = static_cast<long>(Query(table, kQuerySchafLast + s, 0));
    CHECK(sheetPoints == last, "the score sheet's last row gives seat %d %ld points, the table %ld", s, sheetPoints,
          last);
  }
}

// The side windows during play: last trick, all played cards, the open
// cards of seat 1, the score sheet, the statistics and the hints; each is
// shown once and photographed.
void CheckSideWindows(const Program& p, HWND main, HWND table) {
  Log("side windows after trick %ld", static_cast<long>(Query(table, kQuerySchafTricks, 0)));
  HWND last = OpenTool(p, main, 503, "Letzter Stich");
  if (last != nullptr) {
    CHECK(InkPixels(last, UpperPart(last)) > 300, "the last-trick window shows no cards");
    ShotOf("1-last-trick");
  }
  HWND grid = OpenTool(p, main, 504, "Alle gespielten Karten");
  if (grid != nullptr) {
    CHECK(DarkPixels(grid) > 300, "the played-cards grid is empty");
    ShotOf("2-played-cards");
  }
  HWND open1 = OpenTool(p, main, 1412, nullptr);
  if (open1 != nullptr) {
    RECT all;
    GetClientRect(open1, &all);
    CHECK(InkPixels(open1, all) > 300, "the open-cards window shows no cards");
    CHECK(!TextOf(open1).empty(), "the open-cards window has no seat name");
    ShotOf("3-open-cards");
  }
  HWND sheet = OpenTool(p, main, 505, "Spielergebnisse");
  if (sheet != nullptr) {
    CheckSheet(table, sheet);
    ShotOf("4-score-sheet");
  }
  // Every window lies on the screen.
  for (HWND w : {last, grid, open1, sheet}) {
    if (w == nullptr) continue;
    RECT r;
    GetWindowRect(w, &r);
    CHECK(r.left >= 0 && r.top >= 0 && r.right <= GetSystemMetrics(SM_CXSCREEN) + 8,
          "window \"%s\" lies off the screen", TextOf(w).c_str());
  }
  for (HWND w : {last, grid, open1, sheet}) CloseTool(w);
  // The statistics (modal): the counters are numbers.
  HWND stats = OpenTool(p, main, 502, "Spielerstatistik");
  if (stats != nullptr) {
    const std::string games = TextOf(GetDlgItem(stats, 200));
    const std::string rating = TextOf(GetDlgItem(stats, 211));
    Log("statistics: %s games, rating %s", games.c_str(), rating.c_str());
    CHECK(!games.empty() && games.find_first_not_of("-0123456789") == std::string::npos,
          "the statistics show \"%s\" games", games.c_str());
    CHECK(!rating.empty(), "the statistics show no rating");
    ShotOf("5-statistics");
    CloseTool(stats, IDOK);
  }
  // The hints (modal): the seat across played a card in every finished trick.
  HWND hints = OpenTool(p, main, 1407, "Kartenspielhinweise");
  if (hints != nullptr) {
    HWND players = GetDlgItem(hints, 201), tricks = GetDlgItem(hints, 203);
    CHECK(SendMessageA(players, CB_GETCOUNT, 0, 0) == 4, "the hint window lists %d seats",
          int(SendMessageA(players, CB_GETCOUNT, 0, 0)));
    SendMessageA(players, CB_SETCURSEL, 2, 0);
    SendMessageA(hints, WM_COMMAND, MAKEWPARAM(201, CBN_SELCHANGE), reinterpret_cast<LPARAM>(players));
    Sleep(300);
    const int n = static_cast<int>(SendMessageA(tricks, CB_GETCOUNT, 0, 0));
    CHECK(n >= 2, "the hint window lists %d tricks of seat 2", n);
    InvalidateRect(hints, nullptr, TRUE);
    UpdateWindow(hints);
    Sleep(200);
    // The card stands in the place of item 205.
    RECT place{};
    GetWindowRect(GetDlgItem(hints, 205), &place);
    MapWindowPoints(nullptr, hints, reinterpret_cast<POINT*>(&place), 2);
    CHECK(InkPixels(hints, place) > 200, "the hint window shows no card");
    ShotOf("6-hints");
    CloseTool(hints, IDOK);
  }
}

// The deal editor at the question: the cards of the deck in use stand in
// the selection; cancelled, the deal stays.
void CheckDealEditor(const Program& p, HWND main) {
  HWND editor = OpenTool(p, main, 1406, "Manuelle Kartenverteilung");
  if (editor == nullptr) return;
  CHECK(ColouredPixels(editor) > 1000, "the deal editor shows no cards");
  ShotOf("7-deal-editor");
  CloseTool(editor, IDCANCEL);
}

// Saves the record file ("Sichern") and compares the score sheet's rows with
// the rows read back.
void CheckSheetAgainstRecord(const Program& p, HWND main, HWND table) {
  DeleteFileA(RecordPath().c_str());
  PostMessageA(main, WM_COMMAND, 1004, 0);
  CHECK(AnswerSaveDialog(p), "no save dialog");
  std::vector<char> bytes;
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 10000;) {
    Sleep(300);
    bytes = ReadFileBytes(RecordPath());
    if (bytes.size() > 4 + 138 + kPrefSize && bytes == ReadFileBytes(RecordPath())) break;
  }
  std::vector<One4erResult> rows;
  CHECK(ReadResultList(bytes, 2, "3Schaf ", &rows), "the record file (%u bytes) holds no Schafkopf result list",
        unsigned(bytes.size()));
  const long booked = static_cast<long>(Query(table, kQuerySchafRows, 0));
  CHECK(static_cast<long>(rows.size()) == booked, "the record holds %u rows, the table %ld", unsigned(rows.size()),
        booked);
  HWND sheet = OpenTool(p, main, 505, "Spielergebnisse");
  if (sheet == nullptr) return;
  const LONG_PTR n = Query(sheet, 0, kScoreRows);
  CHECK(n == static_cast<LONG_PTR>(rows.size()), "the score sheet shows %ld rows, the record %u", long(n),
        unsigned(rows.size()));
  for (size_t k = 0; k < rows.size() && static_cast<LONG_PTR>(k) < n; ++k) {
    for (int s = 0; s < 4; ++s) {
      const LONG_PTR shown = Query(sheet, static_cast<int>(k), kSheetPoints + s);
      CHECK(shown == rows[k].points[s], "row %u seat %d: the sheet shows %ld points, the record %d", unsigned(k + 1),
            s, long(shown), rows[k].points[s]);
    }
    CHECK(Query(sheet, static_cast<int>(k), kSheetGame) == static_cast<LONG_PTR>(rows[k].game.spielart),
          "row %u: the sheet's game differs from the record's", unsigned(k + 1));
  }
  Log("record file: %u bytes, %u rows as on the score sheet", unsigned(bytes.size()), unsigned(rows.size()));
  ShotOf("8-score-sheet-end");
  CloseTool(sheet);
}

// The running totals the result list must hold.
struct Books {
  int rows = 0;
  long sum[4] = {};
};

// Checks the result list after a settlement: one more row (none for a deal
// passed by all without Stock), the row's points add up to nothing (the
// Stock aside) and the totals grow by the row.
void CheckBooks(HWND table, Books& books, bool redeal, const char* label) {
  const int rows = static_cast<int>(Query(table, kQuerySchafRows, 0));
  long last[4], sum[4], rowSum = 0;
  for (int s = 0; s < 4; ++s) {
    last[s] = static_cast<long>(Query(table, kQuerySchafLast + s, 0));
    sum[s] = static_cast<long>(Query(table, kQuerySchafSum + s, 0));
    rowSum += last[s];
  }
  const long stock = static_cast<long>(Query(table, kQuerySchafStock, 0));
  // The Stock is booked to every seat (a deal all passed pays in) or to the
  // declarer alone (a Rufspiel takes the pot, or pays as much in when lost).
  const long stockSeat = stock != 0 ? static_cast<long>(Query(table, kQuerySchafStockSeat, 0)) : -1;
  long stockPart[4];
  long stockSum = 0;
  for (int s = 0; s < 4; ++s) {
    stockPart[s] = stockSeat == -1 || stockSeat == s ? stock : 0;
    stockSum += stockPart[s];
  }
  Log("%s: rows %d, last %ld/%ld/%ld/%ld, totals %ld/%ld/%ld/%ld, stock %ld", label, rows, last[0], last[1],
      last[2], last[3], sum[0], sum[1], sum[2], sum[3], stock);
  if (redeal && rows == books.rows) return;
  CHECK(rows == books.rows + 1, "%s: %d rows after %d", label, rows, books.rows);
  if (!redeal) {
    CHECK(rowSum == stockSum, "%s: the game's points add up to %ld (Stock %ld, seat %ld)", label, rowSum, stock,
          stockSeat);
    const long augen = static_cast<long>(Query(table, kQuerySchafAugen, 0));
    const long tricks = static_cast<long>(Query(table, kQuerySchafTricks, 0));
    const long cards = static_cast<long>(Query(table, kQuerySchafCards, 0));
    if (tricks == cards && cards == 8) CHECK(augen == 120, "%s: %ld Augen in all", label, augen);
    const long gameSum = static_cast<long>(Query(table, kQuerySchafGameSum, 0));
    CHECK(gameSum > 0, "%s: the scoring table sums to %ld", label, gameSum);
    long winners = 0;
    for (int s = 0; s < 4; ++s)
      if (last[s] - stockPart[s] > 0) winners += last[s] - stockPart[s];
    CHECK(winners == gameSum || winners == 3 * gameSum || winners == 2 * gameSum,
          "%s: the winners get %ld of a scoring sum %ld", label, winners, gameSum);
  }
  for (int s = 0; s < 4; ++s) {
    CHECK(sum[s] == books.sum[s] + last[s], "%s: seat %d total %ld, expected %ld", label, s, sum[s],
          books.sum[s] + last[s]);
    books.sum[s] = sum[s];
  }
  books.rows = rows;
}

// The human plays: a Rufspiel with the first ace it may call, else the
// first solo with its first suit.
bool ChooseGame(const Program& p, HWND table, int size, bool shortDeck, bool* shotChoice, bool* shotCall) {
  HWND combo = GetDlgItem(table, 139);
  LRESULT at = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>("Rufspiel (mit Partner)"));
  const bool ruf = at != CB_ERR;
  if (!ruf) {
    const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    if (count < 2) {
      // Nothing above the game named before: withdraw.
      ClickButton(table, 133);
      Settle(300);
      return true;
    }
    // A plain Farbsolo when it is offered, else the lowest game of the list
    // (Sie and the Tout forms stand at its top).
    at = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Farbsolo"));
    if (at == CB_ERR) at = count - 1;
  }
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  PostMessageA(table, WM_COMMAND, MAKEWPARAM(139, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
  Settle(300);
  if (!ruf) {
    for (int id = 135; id <= 138; ++id)
      if (Usable(table, id)) {
        SendMessageA(GetDlgItem(table, id), BM_SETCHECK, BST_CHECKED, 0);
        ClickButton(table, id);
        break;
      }
    Settle(200);
  }
  if (!*shotChoice) {
    Shot("2-choice", size, shortDeck);
    *shotChoice = true;
  }
  ClickButton(table, 140);
  Settle(400);
  AcknowledgeBoxes(p, 200);
  if (!ruf) {
    ++gSolos;
    return true;
  }
  // The seats after the human bid; a higher game takes the bid from it.
  WaitTableCalm(table, 8000, [&] { AcknowledgeBoxes(p, 50); });
  if (Query(table, kQuerySchafAsk, 0) != 4) {
    Log("size class %d: the human's Rufspiel was outbid", size);
    return true;
  }
  // The call of the ace: the first suit open to it.
  int suit = -1;
  for (int id = 135; id <= 138 && suit < 0; ++id)
    if (Usable(table, id)) suit = id;
  CHECK(suit > 0, "no ace may be called although the Rufspiel was offered");
  if (suit < 0) return false;
  SendMessageA(GetDlgItem(table, suit), BM_SETCHECK, BST_CHECKED, 0);
  ClickButton(table, suit);
  Settle(200);
  if (!*shotCall) {
    Shot("3-call", size, shortDeck);
    *shotCall = true;
  }
  gCallShown = true;
  ClickButton(table, 140);
  Settle(400);
  ++gCalls;
  return true;
}

// Plays one game from the question to the settlement.
bool PlayGame(const Program& p, HWND main, HWND table, int size, bool shortDeck, int game, Books& books) {
  bool shotQuestion = false, shotChoice = false, shotCall = false, shotPlay = false, answered = false;
  int playSteps = 0;
  for (int step = 0; step < 160; ++step) {
    if (Shown(table, 116) && Mode(table) == 4) break;
    if (!answered && Usable(table, 130) && !gEditorChecked && size == 1 && !shortDeck) {
      gEditorChecked = true;
      CheckDealEditor(p, main);
    }
    if (!answered && Usable(table, 130)) {
      if (!shotQuestion && game < 2) {
        Shot(game == 0 ? "1-question" : "1-question-b", size, shortDeck);
        shotQuestion = true;
      }
      ClickButton(table, game % 2 == 1 ? 130 : 131);
      answered = true;
      Settle(400);
      continue;
    }
    if (Usable(table, 140) && Shown(table, 139) && IsWindowVisible(GetDlgItem(table, 139))) {
      if (!ChooseGame(p, table, size, shortDeck, &shotChoice, &shotCall)) return false;
      continue;
    }
    if (Usable(table, 140)) {  // a call left open
      ClickButton(table, 140);
      Settle(300);
      continue;
    }
    if (Usable(table, 141)) {
      ClickButton(table, 141);
      Settle(400);
      continue;
    }
    if (Mode(table) != 3) {
      Settle(200);
      AcknowledgeBoxes(p, 50);
      continue;
    }
    if (++playSteps == 6 && !gWindowsChecked && size == 1 && !shortDeck) {
      gWindowsChecked = true;
      CheckSideWindows(p, main, table);
    }
    CheckFourPlayerTurn(p, main, table, 401, AcknowledgeBoxes, gTurns,
                        "size class " + std::to_string(size) + (shortDeck ? " short" : "") + " game " +
                            std::to_string(game));
    PostMessageA(main, WM_COMMAND, 401, 0);
    Settle(120);
    PostMessageA(main, WM_CHAR, 13, 0);
    Settle(220);
    AcknowledgeBoxes(p, 50);
    if (!shotPlay && step > 10 && game < 2) {
      Shot(game == 0 ? "4-play" : "4-play-b", size, shortDeck);
      shotPlay = true;
    }
  }
  if (!(Shown(table, 116) && Mode(table) == 4)) {
    CHECK(false, "size class %d game %d: no settlement", size, game);
    return false;
  }
  Settle(500);
  const bool redeal = Query(table, kQuerySchafTricks, 0) == 0;
  if (redeal) ++gRedeals;
  char label[64];
  std::snprintf(label, sizeof label, "size %d%s game %d", size, shortDeck ? " short" : "", game);
  CheckBooks(table, books, redeal, label);
  if (game < 2 || redeal) Shot(redeal ? "5-redeal" : game == 0 ? "5-end" : "5-end-b", size, shortDeck);
  if (!redeal && game == 0) {
    // The next-game button covers nothing of the settlement panel, and a
    // change of the settings ("Bildschirmdarstellung", OK) leaves it there.
    const int covered = DarkUnderItem(table, 116);
    Log("%s: %d dark pixels under \"N\xe4" "chstes Spiel\"", label, covered);
    CHECK(covered < 12, "%s: \"N\xe4" "chstes Spiel\" covers %d dark pixels of the panel", label, covered);
    const RECT before = ItemRectInTable(table, 116);
    HWND screen = OpenMenuDialog(p, main, 1101, "Bildschirmdarstellung");
    CHECK(screen != nullptr, "%s: no screen settings", label);
    if (screen != nullptr) {
      PostMessageA(screen, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(screen, IDOK)));
      for (int i = 0; i < 100 && IsWindow(screen) && IsWindowVisible(screen); ++i) Sleep(50);
      for (int i = 0; i < 100 && !IsWindowEnabled(main); ++i) Sleep(50);
      Settle(800);
      AcknowledgeBoxes(p, 200);
      const RECT after = ItemRectInTable(table, 116);
      CHECK(after.left == before.left && after.top == before.top,
            "%s: \"N\xe4" "chstes Spiel\" moved from (%ld, %ld) to (%ld, %ld) after a settings change", label,
            before.left, before.top, after.left, after.top);
      Shot("5-end-after-settings", size, shortDeck);
    }
  }
  ++gGames;
  return true;
}

void RunSize(int size, bool shortDeck, int games) {
  Log("== size class %d%s", size, shortDeck ? ", short deck" : "");
  std::vector<char> prf = ReadFileBytes(PrefPath());
  CHECK(prf.size() == kPrefSize, "the preference file has %u bytes", unsigned(prf.size()));
  if (prf.size() == kPrefSize) {
    auto put16 = [&](size_t at, int16_t v) { std::memcpy(&prf[at], &v, 2); };
    put16(offsetof(SkatPrefRecord, cardSize), static_cast<int16_t>(size));
    // A pause between the computer cards: the table waits (and repaints)
    // while it shows a trick, as a player sees it.
    put16(offsetof(SkatPrefRecord, playPause), 5);
    put16(kShortDeckAt, shortDeck ? 1 : 0);
    // The short-deck runs play with the Stock: its button in the question.
    put16(kWithStockAt, shortDeck ? 1 : 0);
    WriteFileBytes(PrefPath(), prf);
  }
  Program p;
  HWND main = nullptr;
  HWND table = StartAtTable(p, &main);
  if (table == nullptr) return;
  Settle(800);
  const int framedBefore = gTurns.framed;
  gTurns.shot = "schaf-size" + std::to_string(size) + (shortDeck ? "-short" : "") + "-4-frame";
  Shot("0-hello", size, shortDeck);
  if (size == 2 && !shortDeck) {
    // "Spielweise" opens the Schafkopf rules (not the Skat ones).
    HWND rules = OpenMenuDialog(p, main, 1103, "Schafkopf-Spielweise");
    CHECK(rules != nullptr && GetDlgItem(rules, 231) != nullptr && GetDlgItem(rules, 251) != nullptr,
          "\"Spielweise\" opens no Schafkopf rules dialog");
    if (rules != nullptr) {
      Screenshot("schaf-rules");
      PostMessageA(rules, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      for (int i = 0; i < 100 && IsWindow(rules) && IsWindowVisible(rules); ++i) Sleep(50);
      // The modal loop is over once the main window takes input again.
      for (int i = 0; i < 100 && !IsWindowEnabled(main); ++i) Sleep(50);
    }
  }
  CHECK(Query(table, kQuerySchafCards, 0) == (shortDeck ? 6 : 8), "size class %d: %ld cards per hand", size,
        static_cast<long>(Query(table, kQuerySchafCards, 0)));
  ClickToDeal(table);
  AcknowledgeBoxes(p, 300);
  Books books;
  books.rows = static_cast<int>(Query(table, kQuerySchafRows, 0));
  for (int s = 0; s < 4; ++s) books.sum[s] = static_cast<long>(Query(table, kQuerySchafSum + s, 0));
  int played = 0;
  gCallShown = false;
  // The planned games, then up to three more in which the human plays until
  // it could call an ace.
  for (int game = 0; game < games + 6; ++game) {
    if (game >= games && (gCallShown || game % 2 == 0)) continue;
    if (!PlayGame(p, main, table, size, shortDeck, game, books)) break;
    ++played;
    ClickButton(table, 116);
    Settle(1500);
    AcknowledgeBoxes(p, 300);
  }
  CHECK(played >= games, "size class %d: %d complete games", size, played);
  if (size == 1 && !shortDeck) CheckSheetAgainstRecord(p, main, table);
  if (!gCallShown) Log("size class %d: no deal let the human call an ace", size);
  Log("size class %d: %d games, %d framed hints", size, played, gTurns.framed - framedBefore);
  CHECK(gTurns.framed > framedBefore, "size class %d: no framed hint seen", size);
  // Unless the record was saved since, the next game was dealt after the last
  // settlement: the quit asks to save it.
  if (size == 1 && !shortDeck) PressCtrlQ(p, main);
  else QuitAskingToSave(p, main);
  CHECK(p.WaitExit(15000) != STILL_ACTIVE, "the program did not quit");
}

// Pixels of a table rectangle that are nearly black: the text written there.
int DarkPixelsIn(HWND w, const Rect& r) {
  const Image img = CaptureClient(w);
  int n = 0;
  for (int y = std::max(0, r.top); y < std::min(img.h, r.bottom); ++y)
    for (int x = std::max(0, r.left); x < std::min(img.w, r.right); ++x) n += (img.At(x, y) & 0xFFFFFF) < 0x404040;
  return n;
}

// The hint window during play: for every computer seat and every finished
// trick the row under the card gives the reason the seat played it (never
// the human's line, never empty); one screenshot per computer seat.
void CheckHintReasons(const Program& p, HWND main, HWND table, int size) {
  const long tricks = static_cast<long>(Query(table, kQuerySchafTricks, 0));
  HWND hints = OpenTool(p, main, 1407, "Kartenspielhinweise");
  if (hints == nullptr) return;
  HWND players = GetDlgItem(hints, 201), trickList = GetDlgItem(hints, 203), reason = GetDlgItem(hints, 204);
  CHECK(reason != nullptr, "the hint window has no reason row");
  int checked = 0;
  for (int seat = 1; seat <= 3 && reason != nullptr; ++seat) {
    SendMessageA(players, CB_SETCURSEL, seat, 0);
    SendMessageA(hints, WM_COMMAND, MAKEWPARAM(201, CBN_SELCHANGE), reinterpret_cast<LPARAM>(players));
    Sleep(200);
    const int n = static_cast<int>(SendMessageA(trickList, CB_GETCOUNT, 0, 0));
    CHECK(n >= tricks, "size class %d: the hint window lists %d tricks of seat %d, %ld were played", size, n, seat,
          tricks);
    for (int t = 0; t < n; ++t) {
      SendMessageA(trickList, CB_SETCURSEL, t, 0);
      SendMessageA(hints, WM_COMMAND, MAKEWPARAM(203, CBN_SELCHANGE), reinterpret_cast<LPARAM>(trickList));
      Sleep(120);
      InvalidateRect(hints, nullptr, TRUE);
      UpdateWindow(hints);
      Sleep(80);
      const std::string text = TextOf(reason);
      CHECK(!text.empty() && text.find("Mensch") == std::string::npos,
            "size class %d: seat %d, trick %d: the hint window gives the reason \"%s\"", size, seat, t + 1,
            text.c_str());
      // The reason stands where the player reads it: ink in the row.
      RECT row{};
      GetWindowRect(reason, &row);
      MapWindowPoints(nullptr, hints, reinterpret_cast<POINT*>(&row), 2);
      CHECK(InkPixels(hints, row) > 20, "size class %d: seat %d, trick %d: the reason row is blank on the screen", size,
            seat, t + 1);
      if (t == n - 1) {
        Log("hint window, seat %d, trick %d: %s", seat, t + 1, text.c_str());
        char what[40];
        std::snprintf(what, sizeof what, "12-hint-seat%d", seat);
        Shot(what, size, false);
      }
      ++checked;
    }
  }
  // The window keeps its size each time it is opened: its close button
  // lies whole inside it.
  RECT client{}, close{};
  GetClientRect(hints, &client);
  GetWindowRect(GetDlgItem(hints, IDOK), &close);
  MapWindowPoints(nullptr, hints, reinterpret_cast<POINT*>(&close), 2);
  CHECK(close.bottom <= client.bottom && close.right <= client.right,
        "size class %d: the hint window cuts its close button (%ld,%ld inside %ld,%ld)", size, close.right,
        close.bottom, client.right, client.bottom);
  Log("size class %d: %d computer cards with their reasons", size, checked);
  CHECK(checked >= 3, "size class %d: only %d computer cards in the hint window", size, checked);
  CloseTool(hints, IDOK);
}

// The human names its game after saying it plays. With a bid held by a seat
// before it only higher games are offered (never the Rufspiel) and "Gut" is
// there; the bidder's answer is written on the table. Alone it is offered
// every game, without "Gut". Answers which case it was: 1 a bid held before,
// 2 first of several, 3 alone.
int CheckBidding(HWND table, int size) {
  const long held = static_cast<long>(Query(table, kQuerySchafHeldBid, 0));
  const int bidder = static_cast<int>(Query(table, kQuerySchafBidder, 0));
  HWND combo = GetDlgItem(table, 139);
  const LRESULT ruf = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>("Rufspiel (mit Partner)"));
  const int entries = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  if (held != 0) {
    Log("size class %d: seat %d holds the bid (game word %ld), %d games offered above it", size, bidder, held,
        entries - 1);
    CHECK(ruf == CB_ERR, "size class %d: the Rufspiel is offered above a bid held", size);
    CHECK(Shown(table, 133), "size class %d: no \"Gut\" in the bidding", size);
    CHECK(bidder >= 1 && bidder <= 3, "size class %d: the bid is held by seat %d", size, bidder);
    if (bidder >= 1 && bidder <= 3) {
      const Rect at = QueryRect(table, kQuerySchafAnswer + bidder);
      CHECK(at.right > at.left && DarkPixelsIn(table, at) > 15,
            "size class %d: seat %d's bid is not written on the table", size, bidder);
    }
    return 1;
  }
  if (Shown(table, 133)) return 2;
  CHECK(entries >= 2, "size class %d: the human alone is offered %d games", size, entries);
  return 3;
}

// The declaration round's panels and the info box in one size class, with
// obligatory solos on. In a series of 40 games the human always plays, so
// that several seats play: the solo question ("Spielen Sie ein
// Pflichtsolo?") and the confirmation with the seats' bids ("Kann es
// weitergehen?") come up; during play the info box of the seat on the left
// is opened. The human who says it plays names its game afterwards: above
// the bid of a seat before it (withdrawing once when it may), first of
// several, or alone; after a few tricks the hint window gives the reason of
// every computer card. Then a series of 4 games, each a forced solo: the
// note and the human's choice of its solo.
int gConfirmClasses = 0;

void RunDeclarations(int size) {
  Log("== declarations, size class %d", size);
  bool shotPflicht = false, shotConfirm = false, shotInfo = false, shotForced = false, shotEnd = false;
  bool shotQuestion = false, shotHints = false, withdrew = false;
  // The human's game after the question: above a bid held, first of
  // several, alone.
  bool bidSeen[4] = {};
  // The bidding is hunted for in size class 1 only (it takes up to 24 games);
  // the other classes show the question, the solo question, the confirmation,
  // the panel, the info box and the hint window.
  if (size != 1) bidSeen[1] = bidSeen[3] = true;
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<char> prf = ReadFileBytes(PrefPath());
    if (prf.size() != kPrefSize) return;
    auto put16 = [&](size_t at, int16_t v) { std::memcpy(&prf[at], &v, 2); };
    auto put32 = [&](size_t at, int32_t v) { std::memcpy(&prf[at], &v, 4); };
    put16(offsetof(SkatPrefRecord, cardSize), static_cast<int16_t>(size));
    put16(offsetof(SkatPrefRecord, playPause), 0);
    put16(kShortDeckAt, 0);
    put16(kWithStockAt, 0);
    put16(kSchafBlockAt + 34, 1);  // obligatory solos
    put16(kSchafBlockAt + 38, 1);  // one per player
    put32(kSchafBlockAt + 72, 8);  // the series ends after a number of games
    put32(kSchafBlockAt + 76, pass == 0 ? 40 : 4);
    WriteFileBytes(PrefPath(), prf);
    Program p;
    HWND main = nullptr;
    HWND table = StartAndDeal(p, &main);
    if (table == nullptr) return;
    const int games = pass == 0 ? 36 : 4;  // the hunt ends as soon as every case was seen
    for (int game = 0; game < games; ++game) {
      if (pass == 0 && shotPflicht && shotConfirm && shotInfo && shotEnd && shotHints && bidSeen[1] && bidSeen[3])
        break;
      // The human plays, except in every third game, and once it bid in
      // both ways, until it saw the confirmation of the others' bids.
      const bool humanPlays =
          pass == 1 || shotConfirm || (game % 3 != 2 && !(bidSeen[1] && bidSeen[3]));
      bool bidding = false;
      if (pass == 1 && shotForced) break;
      bool dummyChoice = true, dummyCall = true;
      int playSteps = 0;
      for (int step = 0; step < 200; ++step) {
        for (Box b = WaitForBox(p, 100); b.window != nullptr; b = WaitForBox(p, 200)) {
          Log("box: %s", b.text.c_str());
          if (!shotForced && b.text.find("Zwangssolo") != std::string::npos) {
            Shot("9-forced-note", size, false);
          }
          Acknowledge(b);
        }
        if (Shown(table, 116) && Mode(table) == 4) break;
        if (Usable(table, 143) || Usable(table, 142)) {
          if (!shotPflicht) Shot("6-solo-question", size, false);
          shotPflicht = true;
          ClickButton(table, Usable(table, 144) ? 144 : 142);
          Settle(400);
          continue;
        }
        if (Usable(table, 130)) {
          if (!shotQuestion) Shot("1-question", size, false);
          shotQuestion = true;
          ClickButton(table, humanPlays ? 130 : 131);
          Settle(400);
          continue;
        }
        if (Usable(table, 140) && Shown(table, 139)) {
          if (pass == 1 && !shotForced) {
            Shot("9-forced-choice", size, false);
            shotForced = true;
          }
          if (pass == 0 && !bidding && Query(table, kQuerySchafAsk, 0) == 8) {
            bidding = true;
            const int kind = CheckBidding(table, size);
            const bool seenBefore = bidSeen[kind];
            if (!seenBefore) {
              Shot(kind == 1 ? "10-bid-above" : kind == 2 ? "10-bid-first" : "11-game-alone", size, false);
              bidSeen[kind] = true;
            }
            if (kind == 1 && seenBefore && !withdrew && Usable(table, 133)) {
              // Withdraw once: the bid stays with the seat that held it.
              const int bidder = static_cast<int>(Query(table, kQuerySchafBidder, 0));
              ClickButton(table, 133);
              Settle(600);
              withdrew = true;
              for (int i = 0; i < 30 && Mode(table) != 3; ++i) Settle(100);
              CHECK(Mode(table) == 3, "size class %d: after \"Gut\" the game does not start", size);
              CHECK(Query(table, kQuerySchafBidder, 0) != 0, "size class %d: the human withdrew and plays", size);
              Log("size class %d: the human withdrew, seat %d (held %d) plays", size,
                  static_cast<int>(Query(table, kQuerySchafBidder, 0)), bidder);
              continue;
            }
          }
          if (!ChooseGame(p, table, size, false, &dummyChoice, &dummyCall)) return;
          continue;
        }
        if (Usable(table, 140)) {
          ClickButton(table, 140);
          Settle(300);
          continue;
        }
        if (Usable(table, 141)) {
          if (!Shown(table, 130) && !Shown(table, 131) && Mode(table) == 2 && !shotConfirm) {
            Shot("7-confirmation", size, false);
            shotConfirm = true;
          }
          ClickButton(table, 141);
          Settle(400);
          continue;
        }
        if (Mode(table) != 3) {
          Settle(200);
          continue;
        }
        if (++playSteps == 3 && !shotInfo) {
          ClickButton(table, 125);
          Settle(600);
          Shot("8-info-box", size, false);
          shotInfo = true;
        }
        if (pass == 0 && !shotHints && playSteps > 8 && Query(table, kQuerySchafTricks, 0) >= 3 &&
            (QueryState(table) & kStateHumanTurn)) {
          CheckHintReasons(p, main, table, size);
          shotHints = true;
        }
        PostMessageA(main, WM_COMMAND, 401, 0);
        Settle(120);
        PostMessageA(main, WM_CHAR, 13, 0);
        Settle(220);
      }
      if (Shown(table, 116) && Mode(table) == 4 && pass == 0 && !shotEnd && Query(table, kQuerySchafTricks, 0) > 0) {
        Settle(400);
        Shot("5-settlement", size, false);
        shotEnd = true;
      }
      // The series of the forced solos ends with its fourth game: the next
      // one is not dealt.
      if (pass == 1 && shotForced) break;
      ClickButton(table, 116);
      Settle(1500);
      AcknowledgeBoxes(p, 300);
    }
    QuitAndWait(p, main);
  }
  CHECK(shotPflicht, "size class %d: no solo question came up", size);
  // The confirmation needs a deal that a computer seat plays while the human
  // passes; a size class may not get one in its games, so it must come up in
  // one class at least (checked after the last).
  if (shotConfirm) ++gConfirmClasses;
  else Log("size class %d: no confirmation came up", size);
  CHECK(shotInfo, "size class %d: the info box was not shown", size);
  CHECK(shotForced, "size class %d: the human never had to choose a forced solo", size);
  CHECK(shotHints, "size class %d: the hint window was not checked", size);
  CHECK(bidSeen[1] && bidSeen[3], "size class %d: the human never bid above a seat (%d) or alone (%d)", size,
        bidSeen[1], bidSeen[3]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kartolan_schaf_e2e <data folder> <results folder>\n");
    return 2;
  }
  if (!BeginDriver(argv, "schaf", kDataKey)) return 1;
  DWORD t0 = GetTickCount();
  if (ReadFileBytes(PrefPath()).size() != kPrefSize) StartAndQuit();
  if (argc > 3 && std::strcmp(argv[3], "declarations") == 0) {
    for (int size = 0; size <= 3; ++size) RunDeclarations(size);
    CHECK(gConfirmClasses >= 1, "no confirmation came up in any size class");
    Log("screenshots %d", gShots);
    return EndDriver("schaf-decl", "schaf-decl-e2e", t0);
  }
  RunSize(1, false, 4);
  RunSize(2, false, 2);
  RunSize(0, true, 2);
  RunSize(3, true, 2);
  CHECK(gWindowsChecked && gEditorChecked, "the side windows were not opened");
  Log("games %d, calls %d, solos %d, redeals %d, screenshots %d", gGames, gCalls, gSolos, gRedeals, gShots);
  Log("human turns read %d: %d hints framed, %d frames moved by the arrow, %d with computer cards shown, %d empty "
      "trick places", gTurns.turns, gTurns.framed, gTurns.moved, gTurns.leadsSeen, gTurns.emptySeen);
  CHECK(gTurns.moved >= 1 && gTurns.leadsSeen >= 1 && gTurns.emptySeen >= 1, "too few turns read from the screen");
  CHECK(gCalls + gSolos >= 1, "the human never declared a game");
  return EndDriver("schaf", "schaf-e2e", t0);
}
