// The end-to-end driver of the picture dialogs and the deal editor: starts
// Kartolan.exe with a data folder of its own, answers the start hints (and
// checks that "Hinweise nicht mehr anzeigen" keeps them away at the next
// start), opens the comparison dialog, lays out a deal in the manual deal
// editor and checks that the table plays exactly that distribution, passes a
// deal nobody bids on with "Ramschspiel" cleared and then ticked in the rules
// dialog (dealt anew, then played as Ramsch), and ends a series to see the
// winner podium. Every dialog is checked for items that
// leave the window, overlap or cut their texts, and photographed.
//   kartolan_podium_e2e <data folder> <results folder>
#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shell/TableQuery.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/e2e/DriverKit.h"

namespace {

constexpr size_t kStartHintsAt = 1840;
constexpr size_t kSeriesEndRuleAt = 1608;
constexpr size_t kSeriesGamesAt = 1616;
constexpr size_t kPlayerNamesAt = 4;  // six names of 256 bytes
constexpr size_t kPlayerNameSize = 256;

// The table, with the start hints left open (they are checked here).
HWND WaitForTableLeavingHints(HWND main, DWORD ms) {
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < ms; Sleep(20)) {
    HWND t = FindWindowExA(main, nullptr, "#32770", nullptr);
    if (t != nullptr && IsWindowVisible(t) && IsWindowVisible(main)) return t;
  }
  return nullptr;
}
// A visible dialog of the process with this caption.
HWND WaitForDrawnDialog(const Program& p, const char* caption, DWORD ms) {
  for (DWORD t0 = GetTickCount();; Sleep(50)) {
    for (HWND w : TopWindows(p.pi.dwProcessId, "#32770"))
      if (IsWindowVisible(w) && TextOf(w) == caption) {
        Sleep(300);  // its pictures drawn
        return w;
      }
    if (GetTickCount() - t0 >= ms) return nullptr;
  }
}
// A message box of the process (a dialog with the box's text item).
HWND WaitForBoxWindow(const Program& p, DWORD ms) {
  for (DWORD t0 = GetTickCount();; Sleep(50)) {
    for (HWND w : TopWindows(p.pi.dwProcessId, "#32770"))
      if (IsWindowVisible(w) && GetDlgItem(w, 0xFFFF) != nullptr) return w;
    if (GetTickCount() - t0 >= ms) return nullptr;
  }
}
void Press(HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  for (int i = 0; i < 100 && IsWindow(dialog) && IsWindowVisible(dialog); ++i) Sleep(50);
  Sleep(200);
}

// --- layout of a dialog ----------------------------------------------------

struct Child {
  HWND w;
  int id;
  RECT r;  // client coordinates of the dialog
};
BOOL CALLBACK CollectChild(HWND w, LPARAM p) {
  auto* v = reinterpret_cast<std::vector<Child>*>(p);
  if (!IsWindowVisible(w) || GetParent(w) != GetAncestor(w, GA_PARENT)) return TRUE;
  RECT r;
  GetWindowRect(w, &r);
  MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
  v->push_back(Child{w, GetDlgCtrlID(w), r});
  return TRUE;
}
bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
bool IsGroupBox(HWND w) {
  char cls[64] = {};
  GetClassNameA(w, cls, sizeof cls);
  return std::strcmp(cls, "Button") == 0 && (GetWindowLongA(w, GWL_STYLE) & 0xF) == BS_GROUPBOX;
}

// Every visible item inside the client area, no two overlapping (items
// `over` may lie on the picture items 200..202), every text within its item.
// heightSlack: pixels a one-line text may need beyond its item's height (the
// standard 10-unit check boxes and labels of the preference dialogs are one
// pixel lower than the substituted dialog font's line).
void CheckLayout(HWND dialog, const char* name, const std::vector<int>& over = {}, int heightSlack = 0) {
  std::vector<Child> items;
  EnumChildWindows(dialog, CollectChild, reinterpret_cast<LPARAM>(&items));
  RECT client;
  GetClientRect(dialog, &client);
  auto isOver = [&](int id) {
    for (int o : over)
      if (o == id) return true;
    return false;
  };
  for (size_t i = 0; i < items.size(); ++i) {
    const Child& c = items[i];
    if (GetParent(c.w) != dialog) continue;
    CHECK(c.r.left >= 0 && c.r.top >= 0 && c.r.right <= client.right && c.r.bottom <= client.bottom,
          "%s: item %d (%ld,%ld,%ld,%ld) leaves the client (%ld x %ld)", name, c.id, c.r.left, c.r.top, c.r.right,
          c.r.bottom, client.right, client.bottom);
    for (size_t k = i + 1; k < items.size(); ++k) {
      const Child& d = items[k];
      if (GetParent(d.w) != dialog) continue;
      bool picture = (c.id >= 200 && c.id <= 202 && isOver(d.id)) || (d.id >= 200 && d.id <= 202 && isOver(c.id));
      // A group frame holds the items inside it.
      bool frame = IsGroupBox(c.w) || IsGroupBox(d.w);
      CHECK(picture || frame || !Overlap(c.r, d.r), "%s: items %d and %d overlap", name, c.id, d.id);
    }
    std::string text = TextOf(c.w);
    char cls[64] = {};
    GetClassNameA(c.w, cls, sizeof cls);
    if (text.empty() || std::strcmp(cls, "ComboBox") == 0) continue;
    HDC dc = GetDC(c.w);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(c.w, WM_GETFONT, 0, 0)));
    RECT box{0, 0, c.r.right - c.r.left, c.r.bottom - c.r.top};
    LONG style = GetWindowLongA(c.w, GWL_STYLE);
    bool multiline = std::strcmp(cls, "Static") == 0 && (style & SS_TYPEMASK) <= SS_RIGHT && !(style & SS_ENDELLIPSIS);
    RECT need = box;
    DrawTextA(dc, text.c_str(), -1, &need, DT_CALCRECT | (multiline ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(c.w, dc);
    int extra = std::strcmp(cls, "Button") == 0 ? ((style & 0xF) == BS_AUTOCHECKBOX ? 18 : 6) : 0;
    // A text that ends in "..." where it is cut needs only its height.
    if (std::strcmp(cls, "Static") == 0 && (style & SS_ENDELLIPSIS)) need.right = 0;
    CHECK(need.right + extra <= box.right && need.bottom <= box.bottom + heightSlack,
          "%s: the text \"%s\" of item %d needs %ld x %ld, has %ld x %ld", name, text.c_str(), c.id,
          need.right + extra, need.bottom, box.right, box.bottom);
  }
}

// Starts the program; its main window (in `mainOut`) and its card table,
// the start hints left open; nullptr without a table.
HWND StartToTable(Program& p, HWND* mainOut) {
  CHECK(p.Start(), "Kartolan.exe does not start");
  HWND main = WaitForMain(p, 30000);
  *mainOut = main;
  HWND table = main != nullptr ? WaitForTableLeavingHints(main, 30000) : nullptr;
  CHECK(table != nullptr, "no card table");
  return table;
}

// --- the manual deal ---------------------------------------------------------

// Cards 1..32 in deck order: suit = (card - 1) / 8 (Karo, Herz, Pik, Kreuz),
// ranks 7, 8, 9, 10, Bube, Dame, König, Ass.
enum : int { Ka7 = 1, Ka8, Ka9, Ka10, KaB, KaD, KaK, KaA, He7, He8, He9, He10, HeB, HeD, HeK, HeA,
             Pi7, Pi8, Pi9, Pi10, PiB, PiD, PiK, PiA, Kr7, Kr8, Kr9, Kr10, KrB, KrD, KrK, KrA };
// The human holds the four Buben and six Kreuz: a deal nobody could mistake.
const int kDeal[32] = {KrB, PiB, HeB, KaB, KrA, Kr10, KrK, KrD, Kr9, Kr8,
                       HeA, He10, HeK, HeD, He9, He8, He7, Ka7, Ka8, Ka9,
                       PiA, Pi10, PiK, PiD, Pi9, Pi8, Pi7, KaA, Ka10, KaK,
                       Kr7, KaD};

// The selection place of a card with all four suits shown (icon cards 32 x 48,
// rows of eight from (5, 25), one pixel between cards, three between rows).
POINT SelectionPlace(int card) {
  int i = card - 1;
  return POINT{5 + (i % 8) * 33 + 16, 25 + (i / 8) * 51 + 24};
}

void DealInEditor(HWND editor, const int (&deal)[32] = kDeal) {
  for (int card : deal) {
    POINT p = SelectionPlace(card);
    SendMessageA(editor, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  }
  // Row commands: forward and back leave the rows; a fourth row does not exist.
  for (int command : {2001, 2002, 2005, 2007, 2008})
    SendMessageA(editor, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  // The human in forehand.
  SendMessageA(GetDlgItem(editor, 207), CB_SETCURSEL, 0, 0);
}

// --- the game record -----------------------------------------------------------

// Saves the running game (menu "Sichern", 1004) under RecordPath(): the bytes
// of the record, empty when none came.
std::vector<char> SaveRecord(const Program& p, HWND main) {
  DeleteFileA(RecordPath().c_str());
  PostMessageA(main, WM_COMMAND, 1004, 0);
  CHECK(AnswerSaveDialog(p), "no save dialog");
  std::vector<char> bytes;
  for (DWORD t0 = GetTickCount(); bytes.empty() && GetTickCount() - t0 < 15000; Sleep(200)) {
    Sleep(300);
    bytes = ReadFileBytes(RecordPath());
  }
  return bytes;
}

// --- sessions ----------------------------------------------------------------

void QuitWithoutSaving(Program& p, HWND main) {
  PostMessageA(main, WM_COMMAND, MAKEWPARAM(1008, 0), 0);
  for (int i = 0; i < 3 && p.WaitExit(0) == STILL_ACTIVE; ++i) {
    HWND box = WaitForBoxWindow(p, 3000);
    if (box == nullptr) break;
    Log("box at quit: %s", TextOf(GetDlgItem(box, 0xFFFF)).c_str());
    Press(box, GetDlgItem(box, IDNO) != nullptr ? IDNO : IDOK);
  }
  CHECK(p.WaitExit(15000) != STILL_ACTIVE, "the program did not end");
}

void HintsComparisonAndEditor() {
  Log("== start hints, comparison, deal editor");
  WriteFileBytes(PrefPath(), {});
  Program p;
  CHECK(p.Start(), "Kartolan.exe does not start");
  HWND main = WaitForMain(p, 30000);
  HWND table = main != nullptr ? WaitForTableLeavingHints(main, 30000) : nullptr;
  CHECK(table != nullptr, "no card table (main window %p, exit code %lu)", static_cast<void*>(main),
        static_cast<unsigned long>(p.WaitExit(0)));
  if (table == nullptr) {
    Screenshot("start-no-table");
    return p.Kill();
  }

  HWND hints = WaitForDrawnDialog(p, "Hinweise zur Bedienung", 10000);
  CHECK(hints != nullptr, "no start hints at the first start");
  if (hints != nullptr) {
    CHECK(GetWindow(hints, GW_OWNER) == main, "the start hints are not owned by the main window");
    CheckLayout(hints, "start hints");
    Screenshot("start-hints");
    SendMessageA(GetDlgItem(hints, 201), BM_CLICK, 0, 0);
    Press(hints, IDOK);
    CHECK(!IsWindowVisible(hints), "OK did not close the start hints");
  }
  // The defaults start in the town: the intro, then the practice table from
  // the anteroom's "Lernen".
  HWND intro = WaitForDrawnDialog(p, "Intro", 5000);
  CHECK(intro != nullptr, "no intro at a first start in the town");
  if (intro != nullptr) Press(intro, IDOK);
  PostMessageA(table, WM_COMMAND, MAKEWPARAM(257, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(table, 257)));
  Sleep(1500);

  PostMessageA(main, WM_COMMAND, MAKEWPARAM(1512, 0), 0);
  HWND compare = WaitForDrawnDialog(p, "Spielst\344rkenvergleich zwischen den einzelnen Spielversionen", 10000);
  CHECK(compare != nullptr, "command 1512 shows no comparison dialog");
  if (compare != nullptr) {
    CheckLayout(compare, "comparison");
    Screenshot("comparison");
    // Three charts, one per game: the pictures on the screen differ from
    // each other, and each carries its figures (dark text on the light chart).
    const Image shot = CaptureClient(compare);
    RECT chart[3];
    for (int k = 0; k < 3; ++k) {
      GetWindowRect(GetDlgItem(compare, 200 + k), &chart[k]);
      MapWindowPoints(nullptr, compare, reinterpret_cast<POINT*>(&chart[k]), 2);
    }
    const int w = std::min<LONG>(chart[0].right - chart[0].left, shot.w - chart[2].left);
    const int h = std::min<LONG>(chart[0].bottom - chart[0].top, shot.h - chart[0].top);
    int differ[2] = {0, 0}, dark[3] = {0, 0, 0};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t c[3];
        for (int k = 0; k < 3; ++k) {
          c[k] = shot.At(chart[k].left + x, chart[k].top + y);
          if (((c[k] >> 16) & 0xFF) < 60 && ((c[k] >> 8) & 0xFF) < 60 && (c[k] & 0xFF) < 60) ++dark[k];
        }
        differ[0] += c[0] != c[1];
        differ[1] += c[1] != c[2];
      }
    Log("comparison: %d and %d pixels differ between the charts; dark pixels %d %d %d", differ[0], differ[1], dark[0],
        dark[1], dark[2]);
    CHECK(differ[0] > w * h / 20 && differ[1] > w * h / 20, "the comparison's charts look alike");
    for (int k = 0; k < 3; ++k) CHECK(dark[k] > 200, "chart %d carries no figures", k + 1);
    Press(compare, IDCANCEL);
    CHECK(!IsWindowVisible(compare), "Abbrechen did not close the comparison");
  }

  PostMessageA(main, WM_COMMAND, MAKEWPARAM(807, 0), 0);
  HWND editor = WaitForDrawnDialog(p, "Manuelle Kartenverteilung", 10000);
  CHECK(editor != nullptr, "command 807 shows no deal editor");
  if (editor != nullptr) {
    CheckLayout(editor, "deal editor");
    Screenshot("editor-empty");
    // OK with cards left: the note, and the editor stays.
    PostMessageA(editor, WM_COMMAND, MAKEWPARAM(205, BN_CLICKED), 0);
    HWND note = WaitForBoxWindow(p, 5000);
    CHECK(note != nullptr && TextOf(GetDlgItem(note, 0xFFFF)).find("erst alle Karten verteilen") != std::string::npos,
          "no note on a missing card");
    if (note != nullptr) Press(note, IDOK);
    CHECK(IsWindowVisible(editor), "the editor closed with cards left");
    DealInEditor(editor);
    UpdateWindow(editor);
    Sleep(300);
    Screenshot("editor-dealt");
    Press(editor, 205);
    CHECK(!IsWindowVisible(editor), "OK did not close the editor with every card placed");
    Sleep(4000);  // the deal drawn and the bidding begun
    Screenshot("table-after-editor");
    // The record's game record (after the 4-byte version) starts with the
    // deal; the Skat module's image after it holds the deal again, the cards
    // in play and the dealer: exactly the laid-out deal, the dealer the seat
    // before the human in forehand.
    std::vector<char> record = SaveRecord(p, main);
    CHECK(!record.empty(), "no game record written");
    std::string bytes(record.begin(), record.end()), deal(32, '\0');
    for (int i = 0; i < 32; ++i) deal[i] = static_cast<char>(kDeal[i]);
    CHECK(bytes.size() > 36 && bytes.compare(4, 32, deal) == 0, "the game record does not hold the laid-out deal");
    size_t at = bytes.find(deal, 4 + 138);
    CHECK(at != std::string::npos && at + 66 <= bytes.size(), "the module image does not hold the laid-out deal");
    if (at != std::string::npos && at + 66 <= bytes.size()) {
      int16_t dealer = 0;
      std::memcpy(&dealer, &record[at + 64], 2);
      CHECK(dealer == 2, "dealer %d, not the seat before the human in forehand", dealer);
      Log("the record holds the laid-out deal; the module's at byte %u, dealer %d", unsigned(at), dealer);
    }
  }
  QuitWithoutSaving(p, main);
  p.Kill();
  std::vector<char> prf = ReadFileBytes(PrefPath());
  CHECK(prf.size() == kPrefSize && prf[kStartHintsAt] == 1, "skat.prf does not keep \"Hinweise nicht mehr anzeigen\"");
  // The further parts play at the plain table.
  if (prf.size() == kPrefSize) {
    prf[kStoryModeAt] = 1;
    prf[kStoryModeAt + 1] = 0;
    WriteFileBytes(PrefPath(), prf);
  }
}

// --- an all-pass with and without Ramsch ----------------------------------------

// A deal no computer seat bids on at any style (the module test
// NoComputerStyleBidsOnTheAllPassDeal): the human holds the Buben and the
// Asse, the other seats mixed hands without Buben, Asse or a long suit.
const int kPassDeal[32] = {KrB, PiB, HeB, KaB, KrA, Kr10, PiA, Pi10, HeA, KaA,
                           Kr8, KrK, Pi9, PiD, He7, He9, HeK, Ka8, Ka10, KaD,
                           Kr9, KrD, Pi8, PiK, He8, He10, HeD, Ka7, Ka9, KaK,
                           Kr7, Pi7};
// In the Skat module's image of the record: the highest bids of the seats and
// the game word (the score sheet block lies at kSheetSizeAt).
constexpr size_t kModulMaxBidAt = 66, kModulSpielartAt = 92;
constexpr int kRowAllPassed = 0x2000, kRowRamsch = 0x4000;

// Lays out the all-pass deal with "Ramschspiel" set as `ramsch` in the rules
// dialog and passes: without Ramsch the table says so and deals anew (the
// sheet books the all-pass), with Ramsch the same deal is played as Ramsch.
void AllPassFollowsTheRules(bool ramsch) {
  Log("== an all-pass with Ramsch %s", ramsch ? "on" : "off");
  Program p;
  HWND main = nullptr;
  HWND table = StartToTable(p, &main);
  if (table == nullptr) return p.Kill();
  PostMessageA(main, WM_COMMAND, MAKEWPARAM(1103, 0), 0);
  HWND rules = WaitForDrawnDialog(p, "Regeleinstellungen", 10000);
  CHECK(rules != nullptr, "command 1103 shows no rules dialog");
  if (rules != nullptr) {
    // The first run starts with the default (on), the second with the first's choice (off).
    bool on = IsDlgButtonChecked(rules, 203) == BST_CHECKED;
    CHECK(on != ramsch, "the rules dialog shows Ramsch %s before the change", on ? "on" : "off");
    if (on != ramsch) SendMessageA(GetDlgItem(rules, 203), BM_CLICK, 0, 0);
    Screenshot(ramsch ? "rules-ramsch-on" : "rules-ramsch-off");
    Press(rules, IDOK);
  }
  PostMessageA(main, WM_COMMAND, MAKEWPARAM(807, 0), 0);
  HWND editor = WaitForDrawnDialog(p, "Manuelle Kartenverteilung", 10000);
  CHECK(editor != nullptr, "command 807 shows no deal editor");
  if (editor == nullptr) return QuitWithoutSaving(p, main), p.Kill();
  DealInEditor(editor, kPassDeal);
  Press(editor, 205);
  // The human passes as soon as "Passe" is offered; then the table either
  // deals anew after its note or begins the Ramsch.
  bool passed = false, noted = false, done = false;
  for (DWORD t0 = GetTickCount(); !done && GetTickCount() - t0 < 30000; Sleep(100)) {
    if (HWND box = WaitForBoxWindow(p, 0)) {
      std::string text = TextOf(GetDlgItem(box, 0xFFFF));
      Log("box: %s", text.c_str());
      if (text == "Alle Spieler haben gepa\337t. Es wird neu ausgeteilt!") {
        noted = true;
        Screenshot("all-passed-note");
      }
      Press(box, IDOK);
      continue;
    }
    unsigned state = QueryState(table);
    if (state == ~0u || (state & kStateBusy)) continue;
    int mode = static_cast<int>(state & kStateModeMask);
    HWND pass = GetDlgItem(table, 203);
    if (!passed) {
      if (mode == 1 && IsWindowVisible(pass) && IsWindowEnabled(pass)) {
        PostMessageA(table, WM_COMMAND, MAKEWPARAM(203, BN_CLICKED), reinterpret_cast<LPARAM>(pass));
        passed = true;
        Sleep(300);
      }
      continue;
    }
    done = ramsch ? mode == 3 : (noted && mode == 1);
  }
  CHECK(passed && done, "Ramsch %s: passed %d, note %d, the table ends in state %#x", ramsch ? "on" : "off", passed,
        noted, QueryState(table));
  CHECK(noted != ramsch, "Ramsch %s, but the all-pass note %s", ramsch ? "on" : "off", noted ? "came" : "did not come");
  Sleep(1000);
  Screenshot(ramsch ? "table-ramsch" : "table-dealt-anew");
  std::vector<char> record = SaveRecord(p, main);
  std::string bytes(record.begin(), record.end()), deal(32, '\0');
  for (int i = 0; i < 32; ++i) deal[i] = static_cast<char>(kPassDeal[i]);
  int32_t sheet = 0, rows = 0;
  if (bytes.size() >= kSheetSizeAt + 8) {
    std::memcpy(&sheet, &bytes[kSheetSizeAt], 4);
    std::memcpy(&rows, &bytes[kSheetSizeAt + 4], 4);
  }
  constexpr size_t kHeader = 40, kRow = 22;
  bool sheetOk = sheet >= int32_t(kHeader) && rows >= 0 && kHeader + size_t(rows) * kRow <= size_t(sheet) &&
                 kSheetSizeAt + 4 + size_t(sheet) <= bytes.size();
  CHECK(sheetOk, "no score sheet in the record (%d bytes, %d rows)", sheet, rows);
  if (!sheetOk) return QuitWithoutSaving(p, main), p.Kill();
  std::vector<int16_t> words;
  for (int32_t i = 0; i < rows; ++i) {
    int16_t w = 0;
    std::memcpy(&w, &bytes[kSheetSizeAt + 4 + kHeader + size_t(i) * kRow], 2);
    words.push_back(w);
    CHECK((w & kRowRamsch) == 0, "row %d books Ramsch (%#x)", i, unsigned(uint16_t(w)));
  }
  if (!ramsch) {
    // The all-pass booked, and a new deal on the table.
    CHECK(rows == 1 && words[0] == kRowAllPassed, "%d rows, the first %#x", rows,
          rows > 0 ? unsigned(uint16_t(words[0])) : 0u);
    CHECK(bytes.compare(4, 32, deal) != 0, "the table did not deal anew");
    Log("without Ramsch: the all-pass booked (%d row), a new deal", rows);
  } else {
    // The laid-out deal is in play as Ramsch; both computer seats stayed at 17.
    CHECK(rows == 0, "%d rows during the Ramsch", rows);
    size_t at = bytes.find(deal, 4 + 138);
    CHECK(bytes.compare(4, 32, deal) == 0 && at != std::string::npos && at + kModulSpielartAt + 2 <= bytes.size(),
          "the record does not hold the laid-out deal");
    if (at != std::string::npos && at + kModulSpielartAt + 2 <= bytes.size()) {
      int16_t bid[3], word = 0;
      std::memcpy(bid, &bytes[at + kModulMaxBidAt], sizeof bid);
      std::memcpy(&word, &bytes[at + kModulSpielartAt], 2);
      CHECK(bid[1] == 17 && bid[2] == 17, "the computer seats bid up to %d and %d", bid[1], bid[2]);
      CHECK((word & kRowRamsch) != 0, "the game in play is %#x, not Ramsch", unsigned(uint16_t(word)));
      Log("with Ramsch: bids %d / %d, the game %#x", bid[1], bid[2], unsigned(uint16_t(word)));
    }
  }
  QuitWithoutSaving(p, main);
  p.Kill();
}

// The preference dialogs opened from the menu as a user opens them: each one
// shows all its items inside the window without overlaps, and Cancel (OK for
// the about box) closes it again.
void PreferenceDialogs() {
  Log("== preference dialogs from the menu");
  Program p;
  HWND main = nullptr;
  HWND table = StartToTable(p, &main);
  if (table == nullptr) return p.Kill();
  HWND hints = WaitForDrawnDialog(p, "Hinweise zur Bedienung", 3000);
  if (hints != nullptr) Press(hints, IDCANCEL);
  struct Entry {
    int command;
    const char* caption;
    const char* shot;
    int close;
  } entries[] = {
      {1101, "Bildschirmdarstellung", "pref-screen", IDCANCEL},
      {1102, "Tastaturbelegung", "pref-keys", IDCANCEL},
      {1103, "Regeleinstellungen", "pref-rules", IDCANCEL},
      {1104, "Toneinstellung", "pref-sound", IDCANCEL},
      {1502, "\334ber Skat", "pref-about", IDOK},
  };
  for (const Entry& e : entries) {
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(e.command, 0), 0);
    HWND dialog = WaitForDrawnDialog(p, e.caption, 10000);
    CHECK(dialog != nullptr, "command %d opens no dialog \"%s\"", e.command, e.caption);
    if (dialog == nullptr) continue;
    CheckLayout(dialog, e.caption, {}, 1);
    Screenshot(e.shot);
    if (e.command == 1103) {
      // "Mehr..." opens the further rules over the rules dialog.
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(234, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 234)));
      HWND more = WaitForDrawnDialog(p, "zus\344tzliche Einstellungen", 10000);
      CHECK(more != nullptr, "\"Mehr...\" opens no further rules");
      if (more != nullptr) {
        CheckLayout(more, "further rules", {}, 1);
        Screenshot("pref-more-rules");
        Press(more, IDCANCEL);
      }
    }
    Press(dialog, e.close);
    CHECK(!IsWindow(dialog) || !IsWindowVisible(dialog), "\"%s\" did not close", e.caption);
  }
  QuitWithoutSaving(p, main);
}

// --- a Schwarz game's settlement on the screen ------------------------------------

// The human in forehand with the four Buben and Kreuz Ass to 8, the skat
// Kreuz 7 and Karo Dame: picked up, the Dame and the 7 put down, a Grand
// takes every trick. The settlement panel of the Schwarz game is read where
// a player looks (inside the table) and photographed in size class `cls`.
void SchwarzOnTheScreen(int cls) {
  Log("== a Grand won Schwarz, size class %d", cls);
  std::vector<char> prf = ReadFileBytes(PrefPath());
  CHECK(prf.size() == kPrefSize, "no preference file");
  if (prf.size() != kPrefSize) return;
  const int16_t size = static_cast<int16_t>(cls), pause = 1;
  std::memcpy(&prf[offsetof(SkatPrefRecord, cardSize)], &size, 2);
  std::memcpy(&prf[offsetof(SkatPrefRecord, playPause)], &pause, 2);
  WriteFileBytes(PrefPath(), prf);
  Program p;
  HWND main = nullptr;
  HWND table = StartToTable(p, &main);
  if (table == nullptr) return p.Kill();
  SetForegroundWindow(main);
  PostMessageA(main, WM_COMMAND, MAKEWPARAM(807, 0), 0);
  HWND editor = WaitForDrawnDialog(p, "Manuelle Kartenverteilung", 10000);
  CHECK(editor != nullptr, "command 807 shows no deal editor");
  if (editor == nullptr) return QuitWithoutSaving(p, main), p.Kill();
  DealInEditor(editor);
  Press(editor, 205);
  auto command = [&](HWND w, int id) {
    PostMessageA(w, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), w == table ? reinterpret_cast<LPARAM>(GetDlgItem(w, id)) : 0);
  };
  auto cardAt = [&](int place) { return static_cast<int>(Query(table, place, kQueryCard)); };
  auto centre = [&](int place) {
    Rect r = QueryRect(table, place);
    POINT c{(r.left + r.right) / 2, r.top + 12};
    ClientToScreen(table, &c);
    return c;
  };
  bool declared = false, ended = false, hinted = false;
  int tricks = 0;
  for (DWORD t0 = GetTickCount(); !ended && GetTickCount() - t0 < 120000; Sleep(120)) {
    if (HWND box = WaitForBoxWindow(p, 0)) {
      std::string text = TextOf(GetDlgItem(box, 0xFFFF));
      Log("box: %s", text.c_str());
      Press(box, GetDlgItem(box, IDNO) != nullptr ? IDNO : IDOK);
      Sleep(300);
      continue;
    }
    const unsigned state = QueryState(table);
    if (state == ~0u || (state & kStateBusy)) continue;
    switch (ModeOfState(state)) {
      case 1:  // bidding: hold; once the others passed, pick up the skat
        if (Usable(table, 212)) command(table, 212);
        else if (Usable(table, 214)) command(table, 214);
        else if (Usable(table, 202)) command(table, 202);
        break;
      case 2: {  // the skat: the Dame and the 7 go down, a Grand is declared
        if (Usable(table, 215)) {
          command(table, 215);
          break;
        }
        int chosen = 0;
        for (int place = 1; place <= 12; ++place) {
          const int c = cardAt(place);
          if ((c & 0xFF) != KaD && (c & 0xFF) != Kr7) continue;
          if (c & kCardChosen) {
            ++chosen;
            continue;
          }
          ClickAt(centre(place), true);
          Sleep(400);
          break;
        }
        if (chosen < 2) break;
        HWND list = GetDlgItem(table, 211);
        if (SendMessageA(list, CB_GETCURSEL, 0, 0) != 5) {
          SendMessageA(list, CB_SETCURSEL, 5, 0);
          PostMessageA(table, WM_COMMAND, MAKEWPARAM(211, CBN_SELENDOK), reinterpret_cast<LPARAM>(list));
          Sleep(300);
        }
        if (Usable(table, 206)) {
          command(table, 206);
          declared = true;
        }
        break;
      }
      case 3:
        if (state & kStateWeiter) {
          ++tricks;
          command(table, 205);
        } else if (state & kStateHumanTurn) {
          if (!hinted || SelectedPlace(state) < 1) {
            command(main, 701);
            hinted = true;
          } else {
            hinted = false;
            PostMessageA(main, WM_CHAR, 13, 0);
            Sleep(300);
          }
        }
        break;
      case 4:
        ended = true;
        break;
      default:
        break;
    }
  }
  CHECK(declared && ended, "class %d: Grand declared %d, game ended %d after %d tricks", cls, declared, ended, tricks);
  if (ended) {
    Sleep(1500);
    RECT client{};
    GetClientRect(table, &client);
    const Rect panel = QueryRect(table, kQueryEndPanel);
    Log("class %d: settlement panel %d,%d-%d,%d in a table of %ldx%ld", cls, panel.left, panel.top, panel.right,
        panel.bottom, client.right, client.bottom);
    CHECK(!panel.Empty() && panel.left >= 0 && panel.top >= 0 && panel.right <= client.right &&
              panel.bottom <= client.bottom,
          "class %d: the settlement panel leaves the table", cls);
    SaveWindowShot(main, "schwarz-panel-class-" + std::to_string(cls));
  }
  QuitWithoutSaving(p, main);
  p.Kill();
}

void NoHintsThenPodium() {
  Log("== no start hints, then the podium at the end of a series");
  std::vector<char> prf = ReadFileBytes(PrefPath());
  CHECK(prf.size() == kPrefSize, "no preference file from the first start");
  if (prf.size() != kPrefSize) return;
  // A series of at most 0 games: the first "Neuausteilen" ends it.
  int32_t rule = 8, games = 0;
  std::memcpy(&prf[kSeriesEndRuleAt], &rule, 4);
  std::memcpy(&prf[kSeriesGamesAt], &games, 4);
  // The second seat with a name of 200 characters: the podium keeps 63.
  std::string longName(200, 'n');
  longName.replace(0, 18, "Nathanael Sebastia");
  std::memcpy(&prf[kPlayerNamesAt + kPlayerNameSize], longName.c_str(), longName.size() + 1);
  WriteFileBytes(PrefPath(), prf);
  Program p;
  HWND main = nullptr;
  HWND table = StartToTable(p, &main);
  if (table == nullptr) return p.Kill();
  CHECK(WaitForDrawnDialog(p, "Hinweise zur Bedienung", 3000) == nullptr, "the start hints came again");

  PostMessageA(table, WM_COMMAND, MAKEWPARAM(201, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(table, 201)));
  HWND podium = WaitForDrawnDialog(p, "Das Ende ...", 10000);
  CHECK(podium != nullptr, "no podium at the end of the series");
  if (podium != nullptr) {
    // Owned by the card table, a child of the main window: Windows makes the
    // main window the owner.
    HWND owner = GetWindow(podium, GW_OWNER);
    CHECK(owner == table || owner == main, "the podium is not owned by the card table");
    for (int id : {201, 202, 203})
      CHECK(!TextOf(GetDlgItem(podium, id)).empty(), "podium place %d has no name", id);
    // Equal points: the seats in their order; the long name cut to 63 characters.
    CHECK(TextOf(GetDlgItem(podium, 202)) == longName.substr(0, 63), "the second name is \"%s\"",
          TextOf(GetDlgItem(podium, 202)).c_str());
    Log("podium: \"%s\", \"%s\", \"%s\"", TextOf(GetDlgItem(podium, 201)).c_str(),
        TextOf(GetDlgItem(podium, 202)).c_str(), TextOf(GetDlgItem(podium, 203)).c_str());
    CheckLayout(podium, "podium", {201, 202, 203});
    Screenshot("podium");
    Press(podium, IDOK);
  }
  // Outside the story mode the program ends after the podium.
  for (int i = 0; i < 3 && p.WaitExit(0) == STILL_ACTIVE; ++i) {
    HWND box = WaitForBoxWindow(p, 3000);
    if (box == nullptr) break;
    Log("box after the podium: %s", TextOf(GetDlgItem(box, 0xFFFF)).c_str());
    Press(box, GetDlgItem(box, IDNO) != nullptr ? IDNO : IDOK);
  }
  CHECK(p.WaitExit(15000) != STILL_ACTIVE, "the program did not end after the podium");
  p.Kill();
}

// On a low screen the editor shows one suit at a time with its suit buttons.
void EditorOnALowScreen() {
  Log("== the deal editor on a low screen");
  Program p;
  HWND main = nullptr;
  HWND table = StartToTable(p, &main);
  if (table == nullptr) return p.Kill();
  PostMessageA(main, WM_COMMAND, MAKEWPARAM(807, 0), 0);
  HWND editor = WaitForDrawnDialog(p, "Manuelle Kartenverteilung", 10000);
  CHECK(editor != nullptr, "command 807 shows no deal editor");
  if (editor != nullptr) {
    for (int id : {200, 201, 202, 203})
      CHECK(IsWindowVisible(GetDlgItem(editor, id)), "suit button %d hidden on a low screen", id);
    PostMessageA(editor, WM_COMMAND, MAKEWPARAM(202, BN_CLICKED), 0);  // Pik
    Sleep(300);
    // The first Pik card to the first hand by double click, the second
    // dragged onto the first place of the second hand (rows of 48-pixel cards
    // 20 pixels apart below the selection row at 50).
    SendMessageA(editor, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5 + 16, 50 + 24));
    SendMessageA(editor, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5 + 33 + 16, 50 + 24));
    SendMessageA(editor, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 150));
    SendMessageA(editor, WM_LBUTTONUP, 0, MAKELPARAM(5 + 8, 118 + 68 + 24));
    UpdateWindow(editor);
    Sleep(300);
    CheckLayout(editor, "deal editor, one suit");
    Screenshot("editor-one-suit");
    Press(editor, 206);
    CHECK(!IsWindowVisible(editor), "Abbrechen did not close the editor");
  }
  QuitWithoutSaving(p, main);
  p.Kill();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kartolan_podium_e2e <data folder> <results folder>\n");
    return 2;
  }
  const bool lowScreen = argc > 3 && std::strcmp(argv[3], "low-screen") == 0;
  if (!BeginDriver(argv, lowScreen ? "podium-low-screen" : "podium")) return 1;
  DWORD t0 = GetTickCount();
  if (lowScreen) {
    EditorOnALowScreen();
  } else {
    HintsComparisonAndEditor();
    PreferenceDialogs();
    AllPassFollowsTheRules(false);
    AllPassFollowsTheRules(true);
    for (int cls : {2, 1, 0, 3}) SchwarzOnTheScreen(cls);
    NoHintsThenPodium();
  }
  return EndDriver(lowScreen ? "podium, low screen" : "podium", "podium-e2e", t0);
}
