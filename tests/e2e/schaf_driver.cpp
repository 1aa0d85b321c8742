// End-to-end driver of the Schafkopf program: in every size class (the short
// deck and the Stock in two of them) it starts the program, deals with a click on the
// table, answers the play/pass question (passing in the first game, playing
// in the second: a Rufspiel with the first ace it may call, else a solo),
// plays the tricks with the hint's card and the Return key, checks the
// settlement against the result list and takes screenshots of the table in
// each mode.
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

// The Schafkopf program keeps its data folder under a key of its own.
bool SetSchafDataFolder() {
  HKEY key;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Varoraz\\Schaf", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  LONG e = RegSetValueExA(key, "pfad", 0, REG_SZ, reinterpret_cast<const BYTE*>(gData.c_str()),
                          static_cast<DWORD>(gData.size() + 1));
  RegCloseKey(key);
  return e == ERROR_SUCCESS;
}

// Where the Schafkopf block lies in the preference file, and its short-deck
// word.
constexpr size_t kSchafBlockAt = kPrefSize - 912;
constexpr size_t kShortDeckAt = kSchafBlockAt + 712;
constexpr size_t kWithStockAt = kSchafBlockAt + 696;

void Settle(DWORD ms) { Sleep(ms); }
int gGames = 0, gCalls = 0, gSolos = 0, gRedeals = 0, gShots = 0;
// Whether the call of an ace was seen in the running size class.
bool gCallShown = false;

bool AnswerBoxes(const Program& p, DWORD ms) {
  bool any = false;
  for (Box b = WaitForBox(p, ms); b.window != nullptr; b = WaitForBox(p, 200)) {
    Log("box: %s", b.text.c_str());
    Acknowledge(b);
    any = true;
  }
  return any;
}

void Command(HWND table, int id) {
  PostMessageA(table, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(table, id)));
}

void Shot(const char* what, int size, bool shortDeck) {
  char name[80];
  std::snprintf(name, sizeof name, "schaf-size%d%s-%s", size, shortDeck ? "-short" : "", what);
  Screenshot(name);
  ++gShots;
}

int Mode(HWND table) { return ModeOfState(QueryState(table)); }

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
  Log("%s: rows %d, last %ld/%ld/%ld/%ld, totals %ld/%ld/%ld/%ld, stock %ld", label, rows, last[0], last[1],
      last[2], last[3], sum[0], sum[1], sum[2], sum[3], stock);
  if (redeal && rows == books.rows) return;
  CHECK(rows == books.rows + 1, "%s: %d rows after %d", label, rows, books.rows);
  if (!redeal) {
    CHECK(rowSum == 4 * stock, "%s: the game's points add up to %ld (Stock %ld)", label, rowSum, stock);
    const long augen = static_cast<long>(Query(table, kQuerySchafAugen, 0));
    const long tricks = static_cast<long>(Query(table, kQuerySchafTricks, 0));
    const long cards = static_cast<long>(Query(table, kQuerySchafCards, 0));
    if (tricks == cards && cards == 8) CHECK(augen == 120, "%s: %ld Augen in all", label, augen);
    const long gameSum = static_cast<long>(Query(table, kQuerySchafGameSum, 0));
    CHECK(gameSum > 0, "%s: the scoring table sums to %ld", label, gameSum);
    long winners = 0;
    for (long v : last)
      if (v - stock > 0) winners += v - stock;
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
      Command(table, 133);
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
        Command(table, id);
        break;
      }
    Settle(200);
  }
  if (!*shotChoice) {
    Shot("2-choice", size, shortDeck);
    *shotChoice = true;
  }
  Command(table, 140);
  Settle(400);
  AnswerBoxes(p, 200);
  if (!ruf) {
    ++gSolos;
    return true;
  }
  // The call of the ace: the first suit open to it.
  int suit = -1;
  for (int id = 135; id <= 138 && suit < 0; ++id)
    if (Usable(table, id)) suit = id;
  CHECK(suit > 0, "no ace may be called although the Rufspiel was offered");
  if (suit < 0) return false;
  SendMessageA(GetDlgItem(table, suit), BM_SETCHECK, BST_CHECKED, 0);
  Command(table, suit);
  Settle(200);
  if (!*shotCall) {
    Shot("3-call", size, shortDeck);
    *shotCall = true;
  }
  gCallShown = true;
  Command(table, 140);
  Settle(400);
  ++gCalls;
  return true;
}

// Plays one game from the question to the settlement.
bool PlayGame(const Program& p, HWND main, HWND table, int size, bool shortDeck, int game, Books& books) {
  bool shotQuestion = false, shotChoice = false, shotCall = false, shotPlay = false, answered = false;
  for (int step = 0; step < 160; ++step) {
    if (Shown(table, 116) && Mode(table) == 4) break;
    if (!answered && Usable(table, 130)) {
      if (!shotQuestion && game < 2) {
        Shot(game == 0 ? "1-question" : "1-question-b", size, shortDeck);
        shotQuestion = true;
      }
      Command(table, game % 2 == 1 ? 130 : 131);
      answered = true;
      Settle(400);
      continue;
    }
    if (Usable(table, 140) && Shown(table, 139) && IsWindowVisible(GetDlgItem(table, 139))) {
      if (!ChooseGame(p, table, size, shortDeck, &shotChoice, &shotCall)) return false;
      continue;
    }
    if (Usable(table, 140)) {  // a call left open
      Command(table, 140);
      Settle(300);
      continue;
    }
    if (Usable(table, 141)) {
      Command(table, 141);
      Settle(400);
      continue;
    }
    if (Mode(table) != 3) {
      Settle(200);
      AnswerBoxes(p, 50);
      continue;
    }
    PostMessageA(main, WM_COMMAND, 401, 0);
    Settle(120);
    PostMessageA(main, WM_CHAR, 13, 0);
    Settle(220);
    AnswerBoxes(p, 50);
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
    put16(offsetof(SkatPrefRecord, playPause), 0);
    put16(kShortDeckAt, shortDeck ? 1 : 0);
    // The short-deck runs play with the Stock: its button in the question.
    put16(kWithStockAt, shortDeck ? 1 : 0);
    WriteFileBytes(PrefPath(), prf);
  }
  Program p;
  CHECK(p.Start(), "the program does not start");
  HWND main = WaitForMain(p, 30000);
  HWND table = main != nullptr ? WaitForTable(main, 30000) : nullptr;
  CHECK(table != nullptr, "no table");
  if (table == nullptr) return p.Kill();
  SetForegroundWindow(main);
  Settle(800);
  Shot("0-hello", size, shortDeck);
  CHECK(Query(table, kQuerySchafCards, 0) == (shortDeck ? 6 : 8), "size class %d: %ld cards per hand", size,
        static_cast<long>(Query(table, kQuerySchafCards, 0)));
  PostMessageA(table, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  PostMessageA(table, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
  Settle(1500);
  AnswerBoxes(p, 300);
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
    Command(table, 116);
    Settle(1500);
    AnswerBoxes(p, 300);
  }
  CHECK(played >= games, "size class %d: %d complete games", size, played);
  if (!gCallShown) Log("size class %d: no deal let the human call an ace", size);
  Log("size class %d: %d games", size, played);
  PressCtrlQ(p, main);
  CHECK(p.WaitExit(15000) != STILL_ACTIVE, "the program did not quit");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kartolan_schaf_e2e <data folder> <results folder>\n");
    return 2;
  }
  gData = argv[1];
  gResults = argv[2];
  for (std::string* s : {&gData, &gResults})
    for (char& c : *s)
      if (c == '/') c = '\\';
  CreateDirectoryA(gResults.c_str(), nullptr);
  gLog = std::fopen((gResults + "\\summary-schaf.txt").c_str(), "w");
  if (!SetSchafDataFolder() || !SetDataFolder()) {
    Log("cannot set the registry value pfad");
    return 1;
  }
  DWORD t0 = GetTickCount();
  if (ReadFileBytes(PrefPath()).size() != kPrefSize) {
    Program p;
    CHECK(p.Start(), "the program does not start");
    HWND main = WaitForMain(p, 30000);
    if (main != nullptr && WaitForTable(main, 30000) != nullptr) PressCtrlQ(p, main);
    p.WaitExit(15000);
    p.Kill();
  }
  RunSize(1, false, 4);
  RunSize(2, false, 2);
  RunSize(0, true, 2);
  RunSize(3, true, 2);
  Log("games %d, calls %d, solos %d, redeals %d, screenshots %d", gGames, gCalls, gSolos, gRedeals, gShots);
  CHECK(gCalls + gSolos >= 1, "the human never declared a game");
  Log("schaf: %lu s", static_cast<unsigned long>((GetTickCount() - t0) / 1000));
  Log(gFailures == 0 ? "schaf-e2e: all checks passed" : "schaf-e2e: %d checks failed", gFailures);
  if (gLog != nullptr) std::fclose(gLog);
  return gFailures == 0 ? 0 : 1;
}
