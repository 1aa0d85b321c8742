// The story mode end to end: a first start in the town (the intro, the
// anteroom), a room entered through its entry dialog, a short series at the
// table with the room's stake, back in the anteroom with the money of the
// booked games, a meal in the restaurant, the doorman of a room too dear and
// the cemetery; a second start keeps the town's capital.
//   kartolan_story_e2e <data folder> <results folder>
// The kit's picture readers are not needed here.
#pragma GCC diagnostic ignored "-Wunused-function"
#include "skat/base/SkatDisplayPref.h"
#include "tests/e2e/DriverKit.h"

#include <algorithm>
#include <cmath>

namespace {

bool Running(Program& p) { return p.WaitExit(0) == STILL_ACTIVE; }

void WaitGone(HWND w) {
  for (int i = 0; i < 200 && IsWindow(w) && IsWindowVisible(w); ++i) Sleep(50);
}

std::string ItemText(HWND w, int id) { return TextOf(GetDlgItem(w, id)); }

// The number in a text such as "Eigenes Kapital:    31.23 Taler".
double NumberIn(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i)
    if ((text[i] >= '0' && text[i] <= '9') || (text[i] == '-' && i + 1 < text.size() && text[i + 1] >= '0' &&
                                               text[i + 1] <= '9'))
      return std::atof(text.c_str() + i);
  return NAN;
}

void Command(HWND w, int id) {
  DWORD_PTR r = 0;
  SendMessageTimeoutA(w, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(w, id)),
                      SMTO_NORMAL, 4000, &r);
}
void PostCommand(HWND w, int id) {
  PostMessageA(w, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(w, id)));
}

// The intro of the story mode follows the start hints: shown, then closed.
bool CloseIntro(const Program& p, const char* shot) {
  HWND intro = WaitForDialog(p, "Intro", 8000);
  if (intro == nullptr) return false;
  Sleep(500);
  if (shot != nullptr) Screenshot(shot);
  PostCommand(intro, IDOK);
  WaitGone(intro);
  return true;
}

double Capital(HWND table) { return NumberIn(ItemText(table, 254)); }

// An item's rectangle in its window's client area.
RECT ClientRectOf(HWND window, int id) {
  RECT r{};
  HWND item = GetDlgItem(window, id);
  if (item == nullptr) return r;
  GetWindowRect(item, &r);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// How many rows of a text item carry text: the rows of the item's area on
// the screen with light (text) pixels on the dark board, and the lowest such row.
int LowestTextRow(HWND window, int id, int* textRows) {
  const Image img = CaptureClient(window);
  const RECT r = ClientRectOf(window, id);
  int lowest = -1, rows = 0;
  for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, img.h); ++y) {
    bool text = false;
    for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, img.w) && !text; ++x) {
      const uint32_t c = img.At(x, y);
      text = ((c >> 16) & 0xFF) > 180 && ((c >> 8) & 0xFF) > 180;
    }
    if (text) {
      lowest = y - r.top;
      ++rows;
    }
  }
  *textRows = rows;
  return lowest;
}

// The anteroom's board, as the town pictures draw it: its width by size
// class, and where the green panel below the brass sign begins.
int BoardWidthOfClass(int cls) {
  static const int kWidth[4] = {190, 180, 210, 240};
  return kWidth[cls];
}
int PanelTopOfClass(int cls) {
  const int w = BoardWidthOfClass(cls);
  const int sign = std::max(34, w / 5);
  return 8 + sign + 13;
}

// The board's controls stand on its green panel, below the sign: the bars'
// frame, the room buttons one below the other, the capital on one line above
// the game choice; all within the board.
void CheckAnteroomLayout(HWND table, int cls) {
  RECT client{};
  GetClientRect(table, &client);
  const int boardLeft = client.right - BoardWidthOfClass(cls), panelTop = PanelTopOfClass(cls);
  Log("class %d: table %ldx%ld, board from x %d, panel from y %d", cls, client.right, client.bottom, boardLeft,
      panelTop);
  const int column[] = {255, 257, 258, 259, 260, 261, 262, 263, 264, 266, 265, 254};
  RECT above{0, 0, 0, panelTop};
  for (int id : column) {
    RECT r = ClientRectOf(table, id);
    CHECK(r.top >= panelTop, "class %d: item %d at y %ld lies over the board's sign (panel from %d)", cls, id, r.top,
          panelTop);
    if (id != 255) {
      CHECK(r.left >= boardLeft && r.right <= client.right - 5, "class %d: item %d (x %ld-%ld) leaves the board", cls,
            id, r.left, r.right);
      CHECK(r.top >= above.bottom, "class %d: item %d (y %ld) overlaps the item above (bottom %ld)", cls, id, r.top,
            above.bottom);
      above = r;
    }
  }
  RECT bars = ClientRectOf(table, 255), first = ClientRectOf(table, 257);
  CHECK(bars.top == first.top, "class %d: bars at y %ld, buttons at y %ld", cls, bars.top, first.top);
  // The bars' picture (150 pixels high) stands on the frame's bottom: the
  // frame must be as high, or the picture reaches up over the sign.
  CHECK(bars.bottom - bars.top >= 150, "class %d: the bars' frame is %ld pixels high", cls, bars.bottom - bars.top);
  RECT capital = ClientRectOf(table, 254), skat = ClientRectOf(table, 267);
  // One line of text: nothing lit below the first line's height.
  int rows = 0;
  const int lowest = LowestTextRow(table, 254, &rows);
  CHECK(rows > 0 && lowest < 14, "class %d: the capital line wraps (text down to row %d of %ld)", cls, lowest,
        capital.bottom - capital.top);
  CHECK(capital.bottom <= skat.top, "class %d: the capital (bottom %ld) runs into the game choice (top %ld)", cls,
        capital.bottom, skat.top);
  CHECK(ClientRectOf(table, 270).bottom <= client.bottom, "class %d: Regeln below the window", cls);
}

double PlainWhiteShare(const Image& img, const Rect& r);

// A visible window of the process of this class (a menu's popup: "#32768").
HWND VisibleWindowOfClass(const Program& p, const char* cls) {
  for (HWND w : TopWindows(p.pi.dwProcessId, cls))
    if (IsWindowVisible(w)) return w;
  return nullptr;
}

// The share of pixels that differ between two pictures of the same place.
double ChangedShare(const Image& a, const Image& b) {
  if (a.w != b.w || a.h != b.h || a.w == 0) return 1;
  size_t changed = 0;
  for (size_t i = 0; i < a.px.size(); ++i) changed += (a.px[i] & 0xFFFFFF) != (b.px[i] & 0xFFFFFF);
  return double(changed) / a.px.size();
}

// The table is drawn again whole after it was invalidated: it shows what it
// showed, not a white or black window.
void RepaintsWhole(HWND table, const char* when) {
  const Image before = CaptureClient(table);
  InvalidateRect(table, nullptr, TRUE);
  Sleep(1500);
  const Image after = CaptureClient(table);
  const double changed = ChangedShare(before, after);
  const double white = PlainWhiteShare(after, Rect{0, 0, after.w, after.h});
  Log("%s: %.1f%% of the table changed by a repaint, %.0f%% white", when, 100 * changed, 100 * white);
  CHECK(changed < 0.05 && white < 0.2, "%s: the table is not drawn again (%.0f%% changed, %.0f%% white)", when,
        100 * changed, 100 * white);
}

// A click on the menu bar's first title opens its menu (shown, then closed
// with Escape).
bool MenuOpens(const Program& p, HWND main, const char* shot) {
  SetForegroundWindow(main);
  Sleep(300);
  // The first title ("Ablage") at the left of the menu bar, which lies just
  // above the client area (the program's menu cannot be read from here).
  POINT origin{0, 0};
  ClientToScreen(main, &origin);
  const POINT title{origin.x + 25, origin.y - GetSystemMetrics(SM_CYMENU) / 2};
  ClickAt(title, false);
  HWND popup = nullptr;
  for (int i = 0; i < 30 && popup == nullptr; ++i) {
    Sleep(100);
    popup = VisibleWindowOfClass(p, "#32768");
    if (popup == nullptr) {
      // The menu's window may belong to no process of its own.
      HWND any = FindWindowA("#32768", nullptr);
      if (any != nullptr && IsWindowVisible(any)) popup = any;
    }
  }
  Screenshot(shot);
  if (popup != nullptr) {
    // A second click on the title closes the menu (Escape would reach the
    // program's "Panik" once the menu is closed).
    ClickAt(title, false);
    Sleep(500);
  }
  return popup != nullptr;
}

// The doorman of a room too dear and the cemetery, as a player meets them:
// real clicks on "Death", three times on "Eintritt" and on the cemetery's OK.
// The fight's picture lies over the door, not over the options beside it.
// After the cemetery the program answers: the window is enabled, its menu
// opens, it repaints (also after the quit's question was cancelled), and
// "Neu" starts the story again with the body and capital of a first visit.
HWND DoormanAndCemetery(const Program& p, HWND main, HWND table) {
  Log("== doorman and cemetery");
  SetForegroundWindow(main);
  Sleep(300);
  ClickItem(table, 264);  // the dearest room: its door stays shut
  HWND entry = WaitForDialog(p, "Eintritt", 8000);
  CHECK(entry != nullptr, "no entry dialog of room 8");
  if (entry == nullptr) return table;
  SendMessageA(GetDlgItem(entry, 132), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("12"));
  SendMessageA(GetDlgItem(entry, 134), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("4"));
  Sleep(300);
  // The options' column: their check boxes and surcharges.
  RECT options = ClientRectOf(entry, 138);
  for (int id : {139, 140, 141, 142, 143, 144, 146, 148, 149, 150, 151, 152, 153}) {
    RECT r = ClientRectOf(entry, id);
    UnionRect(&options, &options, &r);
  }
  auto optionsPicture = [&] {
    const Image all = CaptureClient(entry);
    Image part;
    part.w = options.right - options.left;
    part.h = options.bottom - options.top;
    for (int y = options.top; y < options.bottom; ++y)
      for (int x = options.left; x < options.right; ++x) part.px.push_back(x < all.w && y < all.h ? all.At(x, y) : 0);
    return part;
  };
  Screenshot("entry-room-8");
  // The stakes and the possible win are named in the capital's unit.
  {
    const std::string capital = ItemText(entry, 121);
    const std::string unit = capital.substr(capital.find_last_of(' ') + 1);
    for (int id : {125, 155}) {
      const std::string t = ItemText(entry, id);
      CHECK(!unit.empty() && t.size() > unit.size() && t.compare(t.size() - unit.size(), unit.size(), unit) == 0,
            "item %d \"%s\" does not name the capital's unit \"%s\"", id, t.c_str(), unit.c_str());
    }
  }
  const Image optionsBefore = optionsPicture();
  HWND cemetery = nullptr;
  for (int attempt = 1; attempt <= 3 && cemetery == nullptr; ++attempt) {
    ClickItem(entry, IDOK);
    Sleep(1500);
    if (attempt < 3) {
      CHECK(IsWindowVisible(entry), "the door closed after attempt %d", attempt);
      if (attempt == 2) Screenshot("doorman");
    } else if (IsWindow(entry) && IsWindowVisible(entry)) {
      // The fight: "Hinaus!" over the door.
      Sleep(1500);
      Screenshot("doorman-fight");
      const double changed = ChangedShare(optionsBefore, optionsPicture());
      Log("the fight's picture changed %.0f%% of the options' column", 100 * changed);
      CHECK(changed < 0.02, "the fight's picture covers the options' labels (%.0f%% changed)", 100 * changed);
    }
  }
  cemetery = WaitForDialog(p, "Friedhof", 30000);
  CHECK(cemetery != nullptr, "no cemetery after the third attempt");
  if (cemetery != nullptr) {
    Sleep(800);
    Screenshot("cemetery");
    // The cemetery's picture (460 x 300) fills its item: no empty strip.
    RECT pic = ClientRectOf(cemetery, 200);
    CHECK(pic.right - pic.left <= 460 && pic.right - pic.left >= 456 && pic.bottom - pic.top <= 300,
          "the cemetery's picture item is %ldx%ld", pic.right - pic.left, pic.bottom - pic.top);
    ClickItem(cemetery, IDOK);
    WaitGone(cemetery);
  }
  // The anteroom takes a moment to be drawn again where the cemetery stood.
  Sleep(2500);
  CHECK(WaitForDialog(p, "Friedhof", 0) == nullptr, "the cemetery stays open");
  CHECK(ModeOfState(QueryState(table)) == 9, "after the cemetery the table is in mode %d",
        ModeOfState(QueryState(table)));
  Screenshot("story-end");
  CHECK(IsWindowEnabled(main), "after the cemetery the main window is disabled");
  CHECK(Ping(main, 3000), "after the cemetery the program does not answer");

  // The menu opens at a click on its first title.
  CHECK(MenuOpens(p, main, "story-end-menu"), "after the cemetery the menu does not open");
  RepaintsWhole(table, "after the cemetery");

  // The window's close button asks whether to save; Abbrechen stays, and the
  // table is drawn again.
  PostMessageA(main, WM_CLOSE, 0, 0);
  Box box = WaitForBox(p, 5000);
  if (box.window != nullptr) {
    Log("box at the close button: %s", box.text.c_str());
    Press(box, GetDlgItem(box.window, IDCANCEL) != nullptr ? IDCANCEL : IDNO);
    Sleep(800);
  }
  CHECK(Ping(main, 3000) && IsWindow(main), "after the close button's Abbrechen the program is gone or stuck");
  RepaintsWhole(table, "after the close button's Abbrechen");

  // Starting again: "Neu" gives the town a new player.
  PostMessageA(main, WM_COMMAND, 1001, 0);
  for (Box b = WaitForBox(p, 3000); b.window != nullptr; b = WaitForBox(p, 1500)) {
    Log("box at Neu: %s", b.text.c_str());
    Press(b, GetDlgItem(b.window, IDNO) != nullptr ? IDNO : IDOK);
  }
  CloseDialogTitled(p.pi.dwProcessId, "Intro", 3000, IDOK);
  HWND again = nullptr;
  int mode = -1;
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 15000; Sleep(250)) {
    again = TableOf(main);
    mode = again != nullptr ? ModeOfState(QueryState(again)) : -1;
    if (mode == 7) break;
  }
  CHECK(mode == 7, "after Neu the table is in mode %d, not in the anteroom", mode);
  if (again != nullptr && mode == 7) {
    Sleep(1000);
    const double capital = Capital(again);
    Log("capital after the new start: %.2f", capital);
    CHECK(capital >= 30.0 && capital <= 50.0, "the new player's capital is %.2f", capital);
    CHECK(Usable(again, 258), "after the new start \"Freizeit\" cannot be used");
    Screenshot("story-new-start");
  }
  return again != nullptr ? again : table;
}

// The food and liquid stocks as the restaurant (game menu) shows them.
void ReadBody(const Program& p, HWND main, double* body) {
  PostMessageA(main, WM_COMMAND, 713, 0);
  HWND rest = WaitForDialog(p, "Restaurant", 8000);
  CHECK(rest != nullptr, "no restaurant from the game menu");
  if (rest == nullptr) return;
  body[0] = NumberIn(ItemText(rest, 210));
  body[1] = NumberIn(ItemText(rest, 211));
  PostCommand(rest, IDCANCEL);
  WaitGone(rest);
  Sleep(300);
}

// The rows of the score sheet, through a saved record.
std::vector<SheetRow> SavedRows(const Program& p, HWND main, bool first) {
  std::vector<SheetRow> rows;
  DeleteFileA(RecordPath().c_str());
  PostMessageA(main, WM_COMMAND, 1004, 0);
  if (first) CHECK(AnswerSaveDialog(p), "no save dialog");
  std::vector<char> bytes;
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 10000;) {
    Sleep(200);
    bytes = ReadFileBytes(RecordPath());
    if (bytes.size() > kSheetSizeAt + 4 && bytes == ReadFileBytes(RecordPath())) break;
  }
  CHECK(bytes.size() > kSheetSizeAt + 4, "no record file (%u bytes)", unsigned(bytes.size()));
  if (bytes.size() <= kSheetSizeAt + 4) return rows;
  int32_t size = 0;
  std::memcpy(&size, &bytes[kSheetSizeAt], 4);
  const size_t at = kSheetSizeAt + 4;
  if (size < int32_t(sizeof(SheetHeader)) || at + size > bytes.size()) return rows;
  SheetHeader h;
  std::memcpy(&h, &bytes[at], sizeof h);
  for (int32_t i = 0; i < h.count && sizeof h + size_t(i + 1) * sizeof(SheetRow) <= size_t(size); ++i) {
    SheetRow r;
    std::memcpy(&r, &bytes[at + sizeof h + size_t(i) * sizeof r], sizeof r);
    rows.push_back(r);
  }
  return rows;
}

// What a row of an open-ended table pays the human, in hundredths, at a stake
// of `stake` hundredths a point: the declarer's points against the next
// seat's, twice for the declarer, once against the others.
int32_t MoneyOfRow(const SheetRow& r, int32_t stake) {
  if (r.declarer < 0 || r.declarer > 2) return 0;
  int32_t diff = (r.points[r.declarer] - r.points[(r.declarer + 1) % 3]) * stake;
  return r.declarer == 0 ? 2 * diff : -diff;
}

// A box during play: a computer's claim is refused (the game is played
// out), any other box acknowledged.
void AnswerPlayBox(const Box& box) {
  if (box.text.find("Geben Sie auf?") != std::string::npos)
    Press(box, GetDlgItem(box.window, IDNO) != nullptr ? IDNO : IDOK);
  else
    Acknowledge(box);
}

// Plays `games` games in the room as a defender: passes in the bidding and
// plays the hint's card. Takes a screenshot of the table in trick play.
int PlaySeries(Program& p, HWND main, HWND table, int games, DWORD limitMs) {
  int finished = 0;
  bool inGame = false, shot = false, hinted = false;
  Command(table, 201);
  DWORD t0 = GetTickCount();
  while (Running(p) && GetTickCount() - t0 < limitMs) {
    Sleep(80);
    Box box = WaitForBox(p, 0);
    if (box.window != nullptr) {
      Log("box: %s", box.text.c_str());
      AnswerPlayBox(box);
      continue;
    }
    if (!Ping(main, 500)) continue;
    unsigned state = QueryState(table);
    if (state == unsigned(-1) || (state & kStateBusy)) continue;
    int mode = ModeOfState(state);
    switch (mode) {
      case 0:
      case 4:
      case 10:
        if (inGame) {
          inGame = false;
          ++finished;
          Log("game %d finished", finished);
          if (finished >= games) return finished;
        }
        if (Usable(table, 201)) Command(table, 201);
        break;
      case 1:
        inGame = true;
        if (Usable(table, 203)) Command(table, 203);
        break;
      case 3:
        inGame = true;
        if (!shot) {
          Sleep(800);
          Screenshot("table-in-room");
          shot = true;
        }
        if (state & kStateWeiter) {
          Command(table, 205);
        } else if (state & kStateHumanTurn) {
          int sel = SelectedPlace(state);
          if (!hinted || sel < 1 || sel > 10) {
            Command(main, 701);
            hinted = true;
            break;
          }
          hinted = false;
          PostMessageA(main, WM_CHAR, 13, 0);
          Sleep(400);
        }
        break;
      default:
        break;
    }
  }
  return finished;
}

// The small table (size class 1) in a room of the town, as a player sees it:
// during the bidding the area right of the hand shows the table, not a white
// block, and in trick play a place whose card was played shows the table,
// not a white strip; the items right of the hand stay clear of the fitness
// bar at the bottom right. Screenshots of both.
void SmallTableInRoom(const Program& p, HWND main, HWND table) {
  Log("== size class 1 at a table of the town");
  PostCommand(table, 258);
  HWND entry = WaitForDialog(p, "Eintritt", 8000);
  CHECK(entry != nullptr, "class 1: no entry dialog");
  if (entry == nullptr) return;
  Sleep(400);
  PostCommand(entry, IDOK);
  WaitGone(entry);
  Sleep(800);
  Command(table, 201);
  bool bidShot = false, playShot = false;
  int tricks = 0;
  std::vector<uint32_t> barEdge;
  bool hinted = false;
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 90000 && !playShot;) {
    Sleep(100);
    Box box = WaitForBox(p, 0);
    if (box.window != nullptr) {
      AnswerPlayBox(box);
      continue;
    }
    if (!Ping(main, 500)) continue;
    const unsigned state = QueryState(table);
    if (state == unsigned(-1) || (state & kStateBusy)) continue;
    const int mode = ModeOfState(state);
    if (mode == 1) {
      if (!bidShot) {
        Sleep(600);
        const Image img = CaptureClient(table);
        const Rect five = QueryRect(table, kQueryHand + 4), ten = QueryRect(table, kQueryHand + 9);
        const Rect right{five.right + 2, five.top, std::min(five.right + 120, img.w), ten.bottom};
        const double white = WhiteShare(img, right);
        Log("class 1 bidding: %.0f%% white right of the hand", 100 * white);
        CHECK(white < 0.3, "class 1 bidding: the area right of the hand is %.0f%% white", 100 * white);
        // The fitness bar (24 wide, 4 from the right edge) covers none of the
        // buttons and lists at the right edge.
        for (int id : {202, 203, 204, 205, 212, 213, 214}) {
          if (!Shown(table, id)) continue;
          const RECT item = ClientRectOf(table, id);
          CHECK(item.right <= img.w - 30, "class 1: item %d ends at x %ld, under the fitness bar from x %d", id,
                item.right, img.w - 29);
        }
        Screenshot("story-class-1-bidding");
        bidShot = true;
      }
      if (Usable(table, 203)) Command(table, 203);
      else if (Usable(table, 213)) Command(table, 213);
    } else if (mode == 2) {
      if (Usable(table, 215)) Command(table, 215);
      else PostMessageA(main, WM_COMMAND, 707, 0);
    } else if (mode == 3) {
      if (state & kStateWeiter) {
        ++tricks;
        // The fitness bar stays on the table between the tricks: its frame's
        // left edge reads as it did at the first complete trick.
        {
          const Image img = CaptureClient(table);
          const Rect edge{img.w - 28, img.h - 175, img.w - 26, img.h - 35};
          std::vector<uint32_t> now;
          for (int y = edge.top; y < edge.bottom; ++y)
            for (int x = edge.left; x < edge.right; ++x) now.push_back(img.At(x, y));
          if (barEdge.empty()) {
            barEdge = now;
          } else {
            size_t same = 0;
            for (size_t i = 0; i < now.size() && i < barEdge.size(); ++i) same += now[i] == barEdge[i];
            CHECK(same * 10 >= barEdge.size() * 9, "class 1: the fitness bar is gone after trick %d (%u of %u "
                  "pixels of its frame)", tricks, unsigned(same), unsigned(barEdge.size()));
          }
          if (Shown(table, 205)) {
            const RECT w = ClientRectOf(table, 205);
            CHECK(w.right <= img.w - 30, "class 1: Weiter ends at x %ld, under the fitness bar", w.right);
          }
        }
        Command(table, 205);
      } else if (state & kStateHumanTurn) {
        if (tricks >= 3) {
          Sleep(600);
          const Image img = CaptureClient(table);
          int empty = 0;
          for (int k = 0; k < 10; ++k) {
            if (Query(table, kQueryHand + k, kQueryCard) != 0) continue;
            ++empty;
            const double white = WhiteShare(img, QueryRect(table, kQueryHand + k));
            CHECK(white < 0.3, "class 1: the empty hand place %d is %.0f%% white", k + 1, 100 * white);
          }
          Log("class 1 trick play: %d empty hand places read", empty);
          Screenshot("story-class-1-play");
          playShot = true;
          break;
        }
        if (!hinted || SelectedPlace(state) < 1) {
          Command(main, 701);
          hinted = true;
        } else {
          hinted = false;
          PostMessageA(main, WM_CHAR, 13, 0);
          Sleep(300);
        }
      }
    } else if (mode == 4 || mode == 0) {
      if (Usable(table, 201)) Command(table, 201);
    }
  }
  CHECK(bidShot && playShot, "class 1: the table was not read in bidding and trick play");
}

// The main window ends where the table ends: no strip of its own (white)
// background below or beside the table; the table's last rows show the
// room, not white (in the classes where the room reaches the bottom).
void NoStripBelowTable(HWND main, HWND table, int cls, bool roomAtBottom) {
  RECT tw{}, mc{};
  GetWindowRect(table, &tw);
  GetClientRect(main, &mc);
  CHECK(mc.right == tw.right - tw.left && mc.bottom == tw.bottom - tw.top,
        "class %d: the main window's client area is %ldx%ld around a table of %ldx%ld", cls, mc.right, mc.bottom,
        tw.right - tw.left, tw.bottom - tw.top);
  if (!roomAtBottom) return;
  const Image img = CaptureClient(main);
  const double white = WhiteShare(img, Rect{0, img.h - 6, img.w, img.h + 2});
  Log("class %d: %.0f%% white in the window's last rows", cls, 100 * white);
  CHECK(white < 0.05, "class %d: the window's last rows are %.0f%% white", cls, 100 * white);
}

// The share of a rectangle's pixels that are plain white (a window nothing
// was drawn in); the grey border of the largest size does not count.
double PlainWhiteShare(const Image& img, const Rect& r) {
  int all = 0, white = 0;
  for (int y = std::max(0, r.top); y < std::min(img.h, r.bottom); ++y)
    for (int x = std::max(0, r.left); x < std::min(img.w, r.right); ++x) {
      const uint32_t c = img.At(x, y);
      ++all;
      white += ((c >> 16) & 0xFF) >= 250 && ((c >> 8) & 0xFF) >= 250 && (c & 0xFF) >= 250;
    }
  return all ? double(white) / all : 0;
}

// "spiele am Tisch" chosen in the screen dialog while the anteroom is shown:
// the anteroom gives way to the table, drawn (no white window) and playable:
// a deal shows the human's ten cards where a player looks for them.
void AtTheTableWithoutStory(const Program& p, HWND main, HWND table, int cls) {
  Log("== \"spiele am Tisch\" chosen in the anteroom (class %d)", cls);
  PostMessageA(main, WM_COMMAND, 1101, 0);
  HWND screen = WaitForDialog(p, "Bildschirmdarstellung", 8000);
  CHECK(screen != nullptr, "no screen dialog");
  if (screen == nullptr) return;
  SendMessageA(GetDlgItem(screen, 261), BM_CLICK, 0, 0);
  PostCommand(screen, IDOK);
  WaitGone(screen);
  int mode = -1;
  double white = 1;
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 8000; Sleep(250)) {
    mode = ModeOfState(QueryState(table));
    const Image img = CaptureClient(table);
    white = PlainWhiteShare(img, Rect{0, 0, img.w, img.h});
    if (mode == 0 && white < 0.2) break;
  }
  Log("after \"spiele am Tisch\": mode %d, %.0f%% of the table white", mode, 100 * white);
  CHECK(mode == 0, "after \"spiele am Tisch\" the table is in mode %d", mode);
  CHECK(white < 0.2, "after \"spiele am Tisch\" %.0f%% of the table is white", 100 * white);
  for (int id : {254, 257, 258, 267, 270}) CHECK(!Shown(table, id), "anteroom item %d stays at the table", id);
  Sleep(500);
  Screenshot(("story-off-table-" + std::to_string(cls)).c_str());
  NoStripBelowTable(main, table, cls, cls == 1);

  std::vector<char> prf = ReadFileBytes(PrefPath());
  int16_t set = 1;
  if (prf.size() == kPrefSize) std::memcpy(&set, &prf[offsetof(SkatPrefRecord, cardSet)], 2);
  if (set < 1 || set > 3) set = 1;
  const CardSet& cards = LoadCardSet(set);
  Command(table, 201);
  bool read = false;
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 20000 && !read; Sleep(150)) {
    Box box = WaitForBox(p, 0);
    if (box.window != nullptr) {
      AnswerPlayBox(box);
      continue;
    }
    const unsigned state = QueryState(table);
    if (state == unsigned(-1) || (state & kStateBusy) || ModeOfState(state) != 1) continue;
    Sleep(600);
    const Image img = CaptureClient(table);
    int shown = 0;
    for (int k = 0; k < 10; ++k) {
      const int card = static_cast<int>(Query(table, kQueryHand + k, kQueryCard) & 0xFF);
      const int visible = static_cast<int16_t>(Query(table, kQueryHand + k, kQueryVisibleRight) & 0xFFFF);
      const Match m = MatchCards(img, QueryRect(table, kQueryHand + k), visible, cards, card);
      if (card > 0 && m.best == card && m.bestScore >= 0.8) ++shown;
      else Log("hand place %d: card %d, best match %d (%.2f)", k + 1, card, m.best, m.bestScore);
    }
    Log("at the table: %d of the ten cards seen in their places", shown);
    CHECK(shown == 10, "at the table after the deal %d of the ten cards are seen", shown);
    Screenshot(("story-off-deal-" + std::to_string(cls)).c_str());
    read = true;
    // The table takes input: a pass moves the bidding on.
    if (Usable(table, 203)) Command(table, 203);
  }
  CHECK(read, "no bidding after the deal at the table");
}

void CemeteryOnly() {
  WriteFileBytes(PrefPath(), {});
  Program p;
  CHECK(p.Start(), "Kartolan.exe does not start");
  HWND main = WaitForMain(p, 30000);
  HWND table = main != nullptr ? WaitForTable(main, 30000) : nullptr;
  CHECK(table != nullptr, "no card table");
  if (table == nullptr) return p.Kill();
  CloseIntro(p, nullptr);
  Sleep(1000);
  CHECK(MenuOpens(p, main, "anteroom-menu"), "in the anteroom the menu does not open");
  table = DoormanAndCemetery(p, main, table);
  SetForegroundWindow(main);
  Sleep(300);
  KeyTap('Q', true);
  for (Box b = WaitForBox(p, 5000); b.window != nullptr; b = WaitForBox(p, 1500)) Press(b, IDNO);
  CHECK(p.WaitExit(15000) == 0, "Ctrl+Q did not end the program");
  p.Kill();
}

void StoryRun() {
  Log("== first start in the town");
  WriteFileBytes(PrefPath(), {});
  Program p;
  CHECK(p.Start(), "Kartolan.exe does not start");
  HWND main = WaitForMain(p, 30000);
  HWND table = nullptr;
  for (DWORD t0 = GetTickCount(); main != nullptr && table == nullptr && GetTickCount() - t0 < 30000; Sleep(20)) {
    HWND t = TableOf(main);
    if (t != nullptr && IsWindowVisible(t) && IsWindowVisible(main)) table = t;
  }
  CHECK(table != nullptr, "no card table");
  if (table == nullptr) return p.Kill();
  CHECK(CloseDialogTitled(p.pi.dwProcessId, "Hinweise zur Bedienung", 5000, IDCANCEL), "no start hints");
  CHECK(CloseIntro(p, "intro"), "no intro at the start in story mode");
  SetForegroundWindow(main);
  Sleep(1500);
  CHECK(ModeOfState(QueryState(table)) == 7, "the table is in mode %d, not the anteroom",
        ModeOfState(QueryState(table)));
  for (int id : {254, 257, 258, 259, 264, 265, 266, 267, 270}) CHECK(Shown(table, id), "anteroom item %d hidden", id);
  CHECK(!Shown(table, 201), "Neuausteilen shows in the anteroom");
  Screenshot("anteroom");
  CheckAnteroomLayout(table, 2);
  const double start = Capital(table);
  Log("capital at the start: %.2f (%s)", start, ItemText(table, 254).c_str());
  CHECK(start >= 30.01 && start <= 49.91, "a newcomer's capital of %.2f", start);

  // A cup room's door: the possible win from the cup's own fields, a sum a
  // cup can pay out, as the player reads it before entering.
  Log("== cup room's entry dialog");
  PostCommand(table, 263);
  HWND cup = WaitForDialog(p, "Eintritt", 8000);
  CHECK(cup != nullptr, "no entry dialog of room 7");
  if (cup == nullptr) return p.Kill();
  Sleep(600);
  Screenshot("entry-dialog-cup");
  {
    const std::string win = ItemText(cup, 155);
    std::string digits;
    for (char c : win)
      if (c >= '0' && c <= '9') digits += c;
    const double amount = digits.empty() ? NAN : std::atof(digits.c_str());
    Log("room 7: possible win '%s'", win.c_str());
    CHECK(!digits.empty() && amount < 1000000.0, "room 7's possible win reads '%s'", win.c_str());
  }
  PostCommand(cup, IDCANCEL);
  WaitGone(cup);
  Sleep(800);

  // The anteroom's "Regeln" opens the rules dialog of the game chosen (Skat).
  Log("== the anteroom's rules button");
  PostCommand(table, 270);
  HWND rules = WaitForDialog(p, "Regeleinstellungen", 8000);
  CHECK(rules != nullptr, "no rules dialog from the anteroom");
  if (rules == nullptr) return p.Kill();
  PostCommand(rules, IDCANCEL);
  WaitGone(rules);
  Sleep(500);

  // The room size changed through the menu while the anteroom is shown: the
  // board, its buttons, the capital and the bars follow the window's new size.
  for (int cls : {1, 0, 2}) {
    Log("== room size %d chosen in the running program", cls);
    PostMessageA(main, WM_COMMAND, 1101, 0);
    HWND screen = WaitForDialog(p, "Bildschirmdarstellung", 8000);
    CHECK(screen != nullptr, "no screen dialog");
    if (screen == nullptr) return p.Kill();
    const int radio = cls == 1 ? 250 : cls == 0 ? 251 : 252;
    SendMessageA(GetDlgItem(screen, radio), BM_CLICK, 0, 0);
    PostCommand(screen, IDOK);
    WaitGone(screen);
    // The board is drawn in the window's new size: its green panel shows
    // half way down, 20 pixels inside the window's right edge.
    // Where the screen dialog stood, the counter below the hall (wood, not
    // a white or grey window) shows again.
    bool board = false, counter = false;
    for (DWORD t0 = GetTickCount(); !(board && counter) && GetTickCount() - t0 < 5000; Sleep(200)) {
      const Image img = CaptureClient(table);
      const uint32_t c = img.w > 20 ? img.At(img.w - 20, img.h / 2) : 0xFFFFFF;
      board = ((c >> 8) & 0xFF) > ((c >> 16) & 0xFF) + 30 && ((c >> 8) & 0xFF) > (c & 0xFF) + 30;
      const uint32_t w = img.w > 0 ? img.At(img.w * 2 / 5, img.h - 30) : 0xFFFFFF;
      counter = !(((w >> 16) & 0xFF) > 200 && ((w >> 8) & 0xFF) > 200 && (w & 0xFF) > 200);
    }
    CHECK(board, "class %d: the anteroom's board is not drawn after the size change", cls);
    CHECK(counter, "class %d: the anteroom's counter is not drawn again where the dialog stood", cls);
    CHECK(ModeOfState(QueryState(table)) == 7, "after the size change the table is in mode %d",
          ModeOfState(QueryState(table)));
    Sleep(1000);
    Screenshot(("anteroom-resized-" + std::to_string(cls)).c_str());
    CheckAnteroomLayout(table, cls);
    NoStripBelowTable(main, table, cls, true);
  }

  // "Freizeit": the entry dialog of the cheapest room, a stake per point.
  Log("== entry dialog");
  PostCommand(table, 258);
  HWND entry = WaitForDialog(p, "Eintritt", 8000);
  CHECK(entry != nullptr, "no entry dialog");
  if (entry == nullptr) return p.Kill();
  Sleep(600);
  Screenshot("entry-dialog");
  {
    // The door picture (280 x 200) shows whole at the dialog's top right.
    RECT door = ClientRectOf(entry, 102), client{};
    GetClientRect(entry, &client);
    CHECK(door.right - door.left >= 280 && door.bottom - door.top >= 200, "the door's item is %ldx%ld",
          door.right - door.left, door.bottom - door.top);
    CHECK(door.right <= client.right && door.top >= 0, "the door's item (right %ld) leaves the dialog (%ld wide)",
          door.right, client.right);
    for (int id : {123, 125, 160, 130, 139, 155})
      CHECK(ClientRectOf(entry, id).right <= door.left || ClientRectOf(entry, id).top >= door.bottom,
            "entry item %d runs under the door", id);
  }
  CHECK(NumberIn(ItemText(entry, 123)) == 0.01 && NumberIn(ItemText(entry, 125)) == 0.2,
        "room 2 per point: %s - %s", ItemText(entry, 123).c_str(), ItemText(entry, 125).c_str());
  CHECK(std::fabs(NumberIn(ItemText(entry, 121)) - start) < 0.005, "entry capital %s", ItemText(entry, 121).c_str());
  SendMessageA(GetDlgItem(entry, 136), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("0,02"));
  PostCommand(entry, IDOK);
  WaitGone(entry);
  Sleep(800);
  CHECK(ModeOfState(QueryState(table)) == 0, "after the entry the table is in mode %d", ModeOfState(QueryState(table)));

  Log("== a short series in the room");
  int games = PlaySeries(p, main, table, 2, 150000);
  CHECK(games == 2, "%d games played", games);
  std::vector<SheetRow> rows = SavedRows(p, main, true);
  CHECK(rows.size() == 2, "%u rows booked", unsigned(rows.size()));
  int32_t booked = 0;
  for (const SheetRow& r : rows) booked += MoneyOfRow(r, 2);
  Screenshot("table-after-series");
  // Back to the anteroom between games costs nothing at an open-ended table.
  // A tool window beside the table: the last trick.
  PostMessageA(main, WM_COMMAND, 803, 0);
  bool toolShown = false;
  for (int i = 0; i < 40 && !toolShown; ++i, Sleep(100))
    for (HWND w : TopWindows(p.pi.dwProcessId, "#32770")) toolShown = toolShown || IsWindowVisible(w);
  CHECK(toolShown, "no last-trick window from the window menu");
  PostMessageA(main, WM_COMMAND, 712, 0);
  for (int i = 0; i < 50 && ModeOfState(QueryState(table)) != 7; ++i) Sleep(100);
  CHECK(ModeOfState(QueryState(table)) == 7, "back: the table is in mode %d", ModeOfState(QueryState(table)));
  Sleep(500);
  const double back = Capital(table);
  const double expected = start - 0.02 + booked / 100.0;
  Log("capital after the series: %.2f (start %.2f, entry 0.02, games %+.2f)", back, start, booked / 100.0);
  CHECK(std::fabs(back - expected) < 0.005, "capital %.2f, expected %.2f", back, expected);
  Screenshot("anteroom-after-series");
  // The table's tool windows (such as a seat's open cards after a refused
  // claim) do not stay beside the anteroom.
  for (HWND w : TopWindows(p.pi.dwProcessId, "#32770"))
    CHECK(!IsWindowVisible(w), "the tool window '%s' stays open in the anteroom", TextOf(w).c_str());

  Log("== restaurant");
  PostCommand(table, 266);
  HWND rest = WaitForDialog(p, "Restaurant", 8000);
  CHECK(rest != nullptr, "no restaurant");
  if (rest == nullptr) return p.Kill();
  const double food0 = NumberIn(ItemText(rest, 210)), liquid0 = NumberIn(ItemText(rest, 211));
  CHECK(std::fabs(NumberIn(ItemText(rest, 209)) - back) < 0.005, "restaurant capital %s", ItemText(rest, 209).c_str());
  HWND drinks = GetDlgItem(rest, 212), dishes = GetDlgItem(rest, 213);
  SendMessageA(drinks, CB_SETCURSEL, 1, 0);  // Milch, 2.00: 335 kcal, 500 ml
  PostMessageA(rest, WM_COMMAND, MAKEWPARAM(212, CBN_SELCHANGE), reinterpret_cast<LPARAM>(drinks));
  SendMessageA(dishes, CB_SETCURSEL, 8, 0);  // 2 Käsebrötchen, 2.00: 350 kcal, 40 ml
  PostMessageA(rest, WM_COMMAND, MAKEWPARAM(213, CBN_SELCHANGE), reinterpret_cast<LPARAM>(dishes));
  Sleep(700);
  Screenshot("restaurant");
  CHECK(ItemText(rest, 202).rfind("2.00", 0) == 0, "price of the milk: %s", ItemText(rest, 202).c_str());
  PostCommand(rest, IDOK);
  WaitGone(rest);
  for (int i = 0; i < 40 && std::fabs(Capital(table) - back) < 0.005; ++i) Sleep(100);
  const double fed = Capital(table);
  CHECK(std::fabs(fed - (back - 4.0)) < 0.005, "capital after the meal %.2f, expected %.2f", fed, back - 4.0);
  PostCommand(table, 266);
  rest = WaitForDialog(p, "Restaurant", 8000);
  if (rest != nullptr) {
    const double food1 = NumberIn(ItemText(rest, 210)), liquid1 = NumberIn(ItemText(rest, 211));
    Log("food %.0f -> %.0f kcal, liquid %.0f -> %.0f ml", food0, food1, liquid0, liquid1);
    // A consumption step may fall between the two readings: a few units less.
    CHECK(food1 <= food0 + 685 && food1 >= food0 + 675, "food %.0f -> %.0f", food0, food1);
    CHECK(liquid1 <= std::min(3000.0, liquid0 + 540) && liquid1 >= std::min(3000.0, liquid0 + 540) - 10,
          "liquid %.0f -> %.0f", liquid0, liquid1);
    PostCommand(rest, IDCANCEL);
    WaitGone(rest);
    Sleep(1000);
  }
  CHECK(std::fabs(Capital(table) - fed) < 0.005, "Abbrechen changed the capital");

  table = DoormanAndCemetery(p, main, table);
  const double atQuit = Capital(table);
  double bodyAtQuit[2] = {NAN, NAN};
  ReadBody(p, main, bodyAtQuit);
  // Ctrl+Q as keys pressed at the program's window.
  SetForegroundWindow(main);
  Sleep(300);
  KeyTap('Q', true);
  for (Box b = WaitForBox(p, 5000); b.window != nullptr; b = WaitForBox(p, 1500)) {
    Log("box at Ctrl+Q: %s", b.text.c_str());
    Press(b, GetDlgItem(b.window, IDNO) != nullptr ? IDNO : IDOK);
  }
  const DWORD code = p.WaitExit(15000);
  if (code == STILL_ACTIVE) LogOpenWindows(p.pi.dwProcessId);
  CHECK(code == 0, "Ctrl+Q did not end the program (exit code %lu)", static_cast<unsigned long>(code));
  p.Kill();

  Log("== second start: the town remembers");
  Program q;
  CHECK(q.Start(), "Kartolan.exe does not start again");
  main = WaitForMain(q, 30000);
  table = main != nullptr ? WaitForTable(main, 30000) : nullptr;  // closes the hints and the intro
  CHECK(table != nullptr, "no card table at the second start");
  if (table == nullptr) return q.Kill();
  Sleep(1000);
  CHECK(ModeOfState(QueryState(table)) == 7, "the second start is in mode %d", ModeOfState(QueryState(table)));
  double body[2] = {NAN, NAN};
  ReadBody(q, main, body);
  Log("food %.0f / %.0f, liquid %.0f / %.0f before and after the restart", bodyAtQuit[0], body[0], bodyAtQuit[1],
      body[1]);
  CHECK(std::fabs(body[0] - bodyAtQuit[0]) < 10 && std::fabs(body[1] - bodyAtQuit[1]) < 10,
        "the body changed over the restart");
  CHECK(std::fabs(Capital(table) - atQuit) < 0.005, "capital %.2f after the restart, %.2f before", Capital(table),
        atQuit);
  PressCtrlQ(q, main);
  q.WaitExit(15000);
  q.Kill();

  // The anteroom in the other size classes.
  for (int cls : {1, 0, 3}) {
    Log("== the anteroom in size class %d", cls);
    std::vector<char> prf = ReadFileBytes(PrefPath());
    CHECK(prf.size() == kPrefSize, "the preference file has %u bytes", unsigned(prf.size()));
    if (prf.size() != kPrefSize) return;
    const int16_t size = static_cast<int16_t>(cls);
    std::memcpy(&prf[offsetof(SkatPrefRecord, cardSize)], &size, 2);
    WriteFileBytes(PrefPath(), prf);
    Program r;
    CHECK(r.Start(), "Kartolan.exe does not start in class %d", cls);
    main = WaitForMain(r, 30000);
    table = main != nullptr ? WaitForTable(main, 30000) : nullptr;
    CHECK(table != nullptr, "no card table in class %d", cls);
    if (table == nullptr) return r.Kill();
    SetForegroundWindow(main);
    Sleep(1500);
    CHECK(ModeOfState(QueryState(table)) == 7 || ModeOfState(QueryState(table)) == 9,
          "class %d starts in mode %d", cls, ModeOfState(QueryState(table)));
    Screenshot(("anteroom-class-" + std::to_string(cls)).c_str());
    CheckAnteroomLayout(table, cls);
    NoStripBelowTable(main, table, cls, true);
    if (cls == 1) SmallTableInRoom(r, main, table);
    if (cls == 3) AtTheTableWithoutStory(r, main, table, cls);
    PressCtrlQ(r, main);
    r.WaitExit(15000);
    r.Kill();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kartolan_story_e2e <data folder> <results folder>\n");
    return 2;
  }
  if (!BeginDriver(argv, "story")) return 1;
  DWORD t0 = GetTickCount();
  // "cemetery": only a first start, the doorman and the cemetery.
  if (argc > 3 && std::strcmp(argv[3], "cemetery") == 0) {
    CemeteryOnly();
    return EndDriver("story", "story-e2e", t0);
  }
  StoryRun();
  return EndDriver("story", "story-e2e", t0);
}
