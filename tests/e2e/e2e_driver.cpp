// The end-to-end driver: starts Kartolan.exe with a data folder of its own
// (registry value "pfad"), acts as a user would, with real key strokes and
// mouse clicks, and reads back windows, menus, the preference file, the game
// record and the screen. It plays whole games with the computer players on
// their default styles, the user declaring and defending, in every size class
// of the table and with several card sets. After every step it asks the table
// where it places its cards and which card lies at each place (the table's
// query message), checks the layout and compares the pixels at each place
// with the card's picture from the card-set library. Screenshots and a
// summary go to the results folder.
//   kartolan_e2e <data folder> <results folder> start|read-only|mouse|sizes
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/TableQuery.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/e2e/DriverKit.h"
#include "tests/e2e/SoundCaptureKit.h"

namespace {


// ---------------------------------------------------------------------------

struct MenuItemText {
  UINT id;
  const char* text;
};

// The main window carries a menu; its titles and items are those of the menu
// "Dokomenu" in the program's resources (Wine keeps a menu inside the process
// that owns it, so the driver reads the texts from the program file).
bool WaitExit0(Program& p) { return p.WaitExit(0) == STILL_ACTIVE; }

void CheckMenus(HWND main) {
  CHECK(GetMenu(main) != nullptr, "the main window has no menu");
  HMODULE program = LoadLibraryExA((gData + "\\Kartolan.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  HMENU bar = program != nullptr ? LoadMenuA(program, "Dokomenu") : nullptr;
  CHECK(bar != nullptr, "the program has no menu Dokomenu");
  if (bar == nullptr) return;
  const char* titles[] = {"&Ablage", "&Einstellungen", "&Spiel", "&Fenster", "&Hilfe/Internet"};
  CHECK(GetMenuItemCount(bar) == 5, "menu titles: %d", GetMenuItemCount(bar));
  for (int i = 0; i < 5; ++i) {
    char text[256] = {};
    GetMenuStringA(bar, i, text, sizeof text, MF_BYPOSITION);
    CHECK(std::strcmp(text, titles[i]) == 0, "title %d is \"%s\"", i, text);
  }
  static const MenuItemText items[] = {
      {1001, "&Neu...\tCtrl+N"}, {1003, "S&chlie\337en..."}, {1004, "&Sichern...\tCtrl+S"},
      {1005, "Sichern &als..."}, {1008, "&Beenden\tCtrl+Q"}, {1101, "&Darstellung..."},
      {1102, "&Tastatur..."}, {1103, "&Spielweise..."}, {1104, "&Ton..."},
      {1110, "&Animationen installieren..."}, {1111, "&Progamm-Verkn\374pfung anlegen..."},
      {701, "&Vorschlag\tCtrl+H"}, {1202, "&Super Kleine Karten"}, {702, "Grandsortierung"},
      {703, "Karten &neu austeilen\tF2"}, {704, "Kontra/Re sagen\tF5"}, {705, "A&ltes Spiel noch einmal..."},
      {706, "Restkarten sicher"}, {707, "&Aufgabe"}, {709, "N\344chste Paarung..."},
      {710, "N\344chster Spieltag..."}, {712, "Zum &Empfang"}, {713, "Zum &Restaurant...\tCtrl+B"},
      {802, "&eigene Statistik...\tCtrl+1"}, {803, "&letzter Stich...\tCtrl+2"},
      {804, "&ausgespielte Karten...\tCtrl+3"}, {805, "&Spielstand...\tCtrl+4"},
      {807, "manuelle &Kartenverteilung..."}, {808, "Spieltagsergebnisse \tCtrl+7"},
      {809, "Ligatabelle \tCtrl+8"}, {810, "Pokaltabelle \tCtrl+9"}, {811, "Server  \tCtrl+0"},
      {814, "&1. Spieler... \tCtrl+5"}, {815, "&2. Spieler... \tCtrl+6"}, {1501, "&Regeln nachlesen..."},
      {1506, "Update \374berpr\374fen..."}, {1507, "Homepage anschauen..."}, {1508, "Clubpage anschauen..."},
      {1512, "Spielst\344rkevergleich..."}, {1511, "Quicktime runterladen..."}, {1502, "&\334ber Skat..."},
      {1505, "&Panik\tESC"},
  };
  for (const MenuItemText& item : items) {
    char text[256] = {};
    int n = GetMenuStringA(bar, item.id, text, sizeof text, MF_BYCOMMAND);
    CHECK(n > 0 && std::strcmp(text, item.text) == 0, "item %u is \"%s\"", item.id, text);
  }
  DestroyMenu(bar);
  FreeLibrary(program);
}

void CheckTable(HWND table) {
  for (int id = 201; id <= 215; ++id) CHECK(GetDlgItem(table, id) != nullptr, "the table has no item %d", id);
  char text[64] = {};
  GetDlgItemTextA(table, 202, text, sizeof text);
  CHECK(std::strcmp(text, "H\366her") == 0, "item 202 is \"%s\"", text);
}

// Starts with an empty preference file: defaults; checks the windows and the
// menus, a second copy, the start time and memory; quits with Ctrl+Q.
void FirstStartAndQuit() {
  Log("== empty preference file, then Ctrl+Q");
  WriteFileBytes(PrefPath(), {});
  Program p;
  CHECK(p.Start(), "Kartolan.exe does not start");
  HWND main = WaitForMain(p, 30000);
  CHECK(main != nullptr, "no window of class ReroClass (exit code %lu)", static_cast<unsigned long>(p.WaitExit(0)));
  if (main == nullptr) {
    // What the program shows instead.
    Box box = WaitForBox(p, 0);
    if (box.window != nullptr) Log("box: \"%s\": \"%s\"", box.caption.c_str(), box.text.c_str());
    Screenshot("start-no-window");
    return p.Kill();
  }
  HWND table = WaitForTable(main, 30000);
  DWORD toTable = GetTickCount() - p.started;
  CHECK(table != nullptr, "no card-table dialog");
  Log("table shown %lu ms after start", static_cast<unsigned long>(toTable));
  // The defaults start in the town: the practice table from its anteroom.
  if (table != nullptr) CHECK(AnteroomToPracticeTable(table), "no practice table from the anteroom");

  // This build has no movie engine: the start asks nothing about installing one.
  Box quicktime = WaitForBox(p, 3000);
  CHECK(quicktime.window == nullptr, "a box at the start: \"%s\"", quicktime.text.c_str());
  Screenshot("start");
  if (quicktime.window != nullptr) Press(quicktime, IDCANCEL);

  CheckMenus(main);
  if (table != nullptr) CheckTable(table);

  Program second;
  CHECK(second.Start(), "the second copy does not start");
  DWORD secondCode = second.WaitExit(10000);
  CHECK(secondCode == 1, "the second copy ends with %lu", static_cast<unsigned long>(secondCode));
  second.Kill();
  CHECK(TopWindows(0, "ReroClass").size() == 1, "more than one main window");

  Sleep(1000);
  PROCESS_MEMORY_COUNTERS mem{};
  if (GetProcessMemoryInfo(p.pi.hProcess, &mem, sizeof mem))
    Log("resident %lu KB, peak %lu KB", static_cast<unsigned long>(mem.WorkingSetSize / 1024),
        static_cast<unsigned long>(mem.PeakWorkingSetSize / 1024));
  Screenshot("table-empty");

  // "Neuausteilen": the table deals and the bidding begins.
  if (table != nullptr) {
    PostMessageA(table, WM_COMMAND, MAKEWPARAM(201, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(table, 201)));
    Sleep(4000);
    CHECK(WaitExit0(p), "the program ended after the deal");
    Screenshot("table-deal");
  }

  // Ctrl+Q during the game asks whether to save it; Cancel keeps the program
  // running, yet the preference file has been written.
  if (table != nullptr) {
    WriteFileBytes(PrefPath(), {});
    PostMessageA(main, WM_CHAR, 17, 0);
    Box save = WaitForBox(p, 5000);
    CHECK(save.text == "Soll das aktuelle Spiel gespeichert werden?", "box at quit \"%s\"", save.text.c_str());
    // The file is watched from before the Cancel, so its writing cannot slip
    // past; the wait ends on a change of the folder, the program's end or its
    // window's answer, never on the clock (the guard only stops a hang).
    HANDLE change = FindFirstChangeNotificationA(gData.c_str(), FALSE,
                                                 FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
    if (save.window != nullptr) Press(save, IDCANCEL);
    DWORD t0 = GetTickCount();
    bool answered = false;
    while (ReadFileBytes(PrefPath()).size() != kPrefSize && GetTickCount() - t0 < 300000) {
      if (!answered) {
        // The window answers once the program's thread is back in its message
        // loop, that is once the Cancel has been handled to its end.
        DWORD_PTR r = 0;
        answered = SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 300000, &r) != 0;
        continue;
      }
      if (change == INVALID_HANDLE_VALUE) break;
      HANDLE events[2] = {change, p.pi.hProcess};
      if (WaitForMultipleObjects(2, events, FALSE, 300000) != WAIT_OBJECT_0) break;
      FindNextChangeNotification(change);
    }
    if (change != INVALID_HANDLE_VALUE) FindCloseChangeNotification(change);
    Log("skat.prf written %lu ms after Cancel", static_cast<unsigned long>(GetTickCount() - t0));
    CHECK(WaitExit0(p), "Cancel ended the program");
    CHECK(ReadFileBytes(PrefPath()).size() == kPrefSize, "Cancel did not write skat.prf");
    CHECK(TableOf(main) != nullptr, "Cancel closed the table");
  }

  RECT tableRect{};
  if (table != nullptr) GetWindowRect(table, &tableRect);
  DWORD code = QuitAndWait(p, main);
  CHECK(code == 0, "Ctrl+Q ends with %lu", static_cast<unsigned long>(code));
  p.Kill();

  std::vector<char> prf = ReadFileBytes(PrefPath());
  CHECK(prf.size() == kPrefSize, "skat.prf has %u bytes", static_cast<unsigned>(prf.size()));
  int32_t right = Int32At(prf, kWindowRectsAt + 8), bottom = Int32At(prf, kWindowRectsAt + 12);
  CHECK(Int32At(prf, kWindowRectsAt) == 0 && right == tableRect.right - tableRect.left &&
            bottom == tableRect.bottom - tableRect.top,
        "stored table rectangle %d x %d", right, bottom);
  CHECK(prf.size() > 4 && std::strcmp(prf.data() + 4, "Anna Weber") == 0, "default player name missing");
}

void RecordOnlyFileEndsTheStart() {
  Log("== preference file of 3532 bytes");
  std::vector<char> prf = ReadFileBytes(PrefPath());
  prf.resize(kRecordSize);
  WriteFileBytes(PrefPath(), prf);
  Program p;
  CHECK(p.Start(), "Kartolan.exe does not start");
  Box box = WaitForBox(p, 30000);
  CHECK(box.caption == "Error" && box.text == "Skat: InitializeApp failure!", "box \"%s\": \"%s\"",
        box.caption.c_str(), box.text.c_str());
  Screenshot("initialize-failure");
  if (box.window != nullptr) Press(box, IDOK);
  DWORD code = p.WaitExit(15000);
  CHECK(code == 1, "the failed start ends with %lu", static_cast<unsigned long>(code));
  p.Kill();
  CHECK(ReadFileBytes(PrefPath()).size() == kRecordSize, "the unreadable file was rewritten");
}

// The preference file cannot be opened for writing (the script made it so:
// the driver runs as the superuser, to whom a read-only mark means nothing).
void ReadOnlyFileRuns() {
  Log("== read-only preference file");
  std::vector<char> full = ReadFileBytes(PrefPath());
  CHECK(full.size() == kPrefSize, "the read-only file has %u bytes", static_cast<unsigned>(full.size()));
  Program p;
  CHECK(p.Start(), "Kartolan.exe does not start");
  Box box = WaitForBox(p, 30000);
  CHECK(box.text == "Ihre Einstellungen k\366nnen nicht gesichert werden (Datei:*.prf nicht schreibbar).",
        "box \"%s\"", box.text.c_str());
  if (box.window != nullptr) Press(box, IDOK);
  HWND main = WaitForMain(p, 30000);
  CHECK(main != nullptr && WaitForTable(main, 30000) != nullptr, "the read-only start shows no table");
  Screenshot("read-only");
  if (main != nullptr) PressCtrlQ(p, main);
  DWORD code = p.WaitExit(15000);
  CHECK(code == 0, "Ctrl+Q ends with %lu", static_cast<unsigned long>(code));
  p.Kill();
  CHECK(ReadFileBytes(PrefPath()) == full, "the read-only file changed");
}

// ---------------------------------------------------------------------------
// The screen: where the table places its cards (asked through the table's
// query message) and what the pixels there show.

bool Overlap(const Rect& a, const Rect& b) {
  return !a.Empty() && !b.Empty() && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
bool Inside(const Rect& a, const Rect& outer) {
  return a.left >= outer.left && a.top >= outer.top && a.right <= outer.right && a.bottom <= outer.bottom;
}

// Where the table draws, as the table itself says, with the dialog items shown.
struct TablePlaces {
  unsigned state = 0;
  Rect client, info, hand[11], skat[2], trick[3], solo, endPanel, turn, pile[3];
  int handCards[11] = {}, skatCards[2] = {}, trickCards[3] = {}, visibleRight[11] = {};
  std::vector<std::pair<int, Rect>> items;
};

TablePlaces ReadPlaces(HWND table) {
  TablePlaces t;
  t.state = QueryState(table);
  RECT c;
  GetClientRect(table, &c);
  t.client = Rect{0, 0, c.right, c.bottom};
  t.info = QueryRect(table, kQueryInfoLine);
  for (int p = 1; p <= 10; ++p) {
    t.hand[p] = QueryRect(table, kQueryHand + p - 1);
    t.handCards[p] = static_cast<int>(Query(table, kQueryHand + p - 1, kQueryCard));
    t.visibleRight[p] = static_cast<int16_t>(Query(table, kQueryHand + p - 1, kQueryVisibleRight) & 0xFFFF);
  }
  for (int k = 0; k < 2; ++k) {
    t.skat[k] = QueryRect(table, kQuerySkat + k);
    t.skatCards[k] = static_cast<int>(Query(table, kQuerySkat + k, kQueryCard));
  }
  for (int s = 0; s < 3; ++s) {
    t.trick[s] = QueryRect(table, kQueryTrick + s);
    t.trickCards[s] = static_cast<int>(Query(table, kQueryTrick + s, kQueryCard));
    t.pile[s] = QueryRect(table, kQueryPile + s);
  }
  t.solo = QueryRect(table, kQuerySoloPanel);
  t.endPanel = QueryRect(table, kQueryEndPanel);
  t.turn = QueryRect(table, kQueryTurn);
  for (int id = 201; id <= 215; ++id) {
    HWND item = GetDlgItem(table, id);
    if (item == nullptr || !IsWindowVisible(item)) continue;
    RECT w;
    GetWindowRect(item, &w);
    POINT a{w.left, w.top}, b{w.right, w.bottom};
    ScreenToClient(table, &a);
    ScreenToClient(table, &b);
    // A drop-down list: the closed box only.
    if (id == 204 || id == 211) {
      COMBOBOXINFO ci{};
      ci.cbSize = sizeof ci;
      if (GetComboBoxInfo(item, &ci)) b.y = a.y + (ci.rcItem.bottom - ci.rcItem.top) + 6;
    }
    t.items.push_back({id, Rect{a.x, a.y, b.x, b.y}});
  }
  return t;
}

const char* ItemName(int id) {
  static const char* names[] = {"Neuausteilen", "H\366her", "Passe", "bid list", "Weiter", "Dr\374cken",
                                "Handspiel", "Offen", "Schneider", "Schwarz", "game list", "Aufnehmen",
                                "Liegenlassen", "Habe ich", "Beginn"};
  return id >= 201 && id <= 215 ? names[id - 201] : "?";
}

// What a session has seen go wrong, each kind of fault reported once (with
// its count at the end), and the screenshots it saved.
struct Session {
  Session(const char* n, int size, int set, bool keys) : name(n), roomSize(size), cardSet(set), keyboard(keys) {}
  std::string name;
  int roomSize = 2, cardSet = 1;
  bool keyboard = true;
  // Tenths of a second between the computer cards.
  int16_t pause = 2;
  // Turns of the human a session without required games plays at least (a
  // deal ended early by a claim is followed by another); 0: one deal only.
  int minTurns = 5;
  std::map<std::string, int> faults;
  std::set<std::string> shotsTaken;
  int failShots = 0;
  int screenChecks = 0, cardsCompared = 0;
  // The bids the table showed (each change, 18 and above) and the last score row.
  std::vector<int> bidsShown;
  SheetRow lastRow{};
  int rows = 0;
  // Cards played in the session's last game.
  unsigned lastCardsPlayed = 0;
};


void Fault(Session& s, HWND main, const std::string& key, const char* fmt, ...) {
  int& n = s.faults[key];
  if (n++ > 0) return;
  char line[1024];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(line, sizeof line, fmt, args);
  va_end(args);
  ++gFailures;
  Log("FAIL [%s] %s", s.name.c_str(), line);
  if (s.failShots < 6 && main != nullptr) SaveWindowShot(main, s.name + "-fault-" + std::to_string(++s.failShots));
}

const char* ModeName(int mode) {
  switch (mode) {
    case 0: return "wait";
    case 1: return "bidding";
    case 2: return "skat";
    case 3: return "tricks";
    case 4: return "end";
    default: return "other";
  }
}

// The layout: every place and every shown dialog item inside the client area,
// none over the info line, and none over another where the table does not
// stack them.
void CheckLayout(Session& s, HWND main, const TablePlaces& t) {
  int mode = ModeOfState(t.state);
  bool handGame = (t.state & kStateHandGame) != 0;
  std::vector<std::pair<std::string, Rect>> cards;  // places that must stay apart
  if (mode >= 1 && mode <= 3)
    for (int p = 1; p <= 10; ++p) {
      Rect r = t.hand[p];
      if (t.visibleRight[p] > r.left && t.visibleRight[p] < r.right) r.right = t.visibleRight[p];
      cards.push_back({"hand place " + std::to_string(p), r});
    }
  if (mode == 2 && !handGame)
    for (int k = 0; k < 2; ++k) cards.push_back({"skat place " + std::to_string(11 + k), t.skat[k]});
  if (mode == 3)
    for (int k = 0; k < 3; ++k) cards.push_back({"trick place of seat " + std::to_string(k), t.trick[k]});
  std::vector<std::pair<std::string, Rect>> all = cards;
  for (const auto& item : t.items) all.push_back({std::string("item \"") + ItemName(item.first) + "\"", item.second});
  std::string where = std::string(ModeName(mode)) + " class " + std::to_string(s.roomSize);
  CHECK(!t.info.Empty(), "no info line");
  if (!Inside(t.info, t.client))
    Fault(s, main, std::string("info-outside | ") + where, "%s: the info line %d,%d-%d,%d lies outside the client area %dx%d",
          where.c_str(), t.info.left, t.info.top, t.info.right, t.info.bottom, t.client.right, t.client.bottom);
  for (const auto& a : all) {
    const Rect& r = a.second;
    if (r.Empty()) {
      Fault(s, main, "empty-" + a.first + " | " + where, "%s: %s has no area", where.c_str(), a.first.c_str());
      continue;
    }
    if (!Inside(r, t.client))
      Fault(s, main, "outside-" + a.first + " | " + where, "%s: %s at %d,%d-%d,%d lies outside the client area %dx%d",
            where.c_str(), a.first.c_str(), r.left, r.top, r.right, r.bottom, t.client.right, t.client.bottom);
    if (Overlap(r, t.info))
      Fault(s, main, "info-" + a.first + " | " + where, "%s: %s at %d,%d-%d,%d covers the info line %d,%d-%d,%d",
            where.c_str(), a.first.c_str(), r.left, r.top, r.right, r.bottom, t.info.left, t.info.top, t.info.right,
            t.info.bottom);
  }
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j)
      if (Overlap(all[i].second, all[j].second))
        Fault(s, main, "overlap-" + all[i].first + " / " + all[j].first + " | " + where, "%s: %s and %s overlap", where.c_str(),
              all[i].first.c_str(), all[j].first.c_str());
  if (mode == 3) {
    for (int k = 0; k < 3; ++k) {
      if (!t.turn.Empty() && Overlap(t.turn, t.trick[k]))
        Fault(s, main, "turn-" + std::to_string(k) + " | " + where, "%s: the turn indicator covers the trick place of seat %d",
              where.c_str(), k);
      for (int p = 1; p <= 10; ++p)
        if (Overlap(t.pile[k], t.hand[p]))
          Fault(s, main, "pile-" + std::to_string(k) + " | " + where, "%s: the trick pile of seat %d lies in the hand (place %d)",
                where.c_str(), k, p);
    }
  }
  if (mode == 2 && !t.solo.Empty() && !Inside(t.solo, t.client))
    Fault(s, main, std::string("solo | ") + where, "%s: the declaration panel lies outside the client area", where.c_str());
  if (mode == 4 && !t.endPanel.Empty() && !Inside(t.endPanel, t.client))
    Fault(s, main, std::string("endpanel | ") + where, "%s: the settlement panel lies outside the client area", where.c_str());
}

// The cards: at each place the table names, the screen shows that card's
// picture (the best match of all card pictures, clearly), and at a place
// without a card no card picture.
bool CheckCards(Session& s, HWND main, HWND table, const TablePlaces& t) {
  int mode = ModeOfState(t.state);
  const CardSet& set = LoadCardSet(s.cardSet);
  Image screen = CaptureClient(table);
  // The put-down marks of the skat choice cover part of a card.
  const double need = 0.8;
  bool ok = true;
  auto one = [&](const std::string& what, const Rect& r, int card, int visibleRight) {
    // A card chosen to be put down carries the word "Skat" and a cross, which
    // cover its corner: it must match about as well as the best card.
    bool chosen = (card & kCardChosen) != 0;
    card &= 0xFF;
    Match m = MatchCards(screen, r, visibleRight, set, card);
    ++s.cardsCompared;
    std::string where = std::string(ModeName(mode)) + " class " + std::to_string(s.roomSize);
    bool shown = chosen ? m.expectedScore >= 0.5 && m.expectedScore >= m.bestScore - 0.03
                        : m.best == card && m.bestScore >= need && m.bestScore > m.second;
    if (card > 0 && !shown) {
      ok = false;
      Fault(s, main, "card-" + what + where,
            "%s: %s at %d,%d-%d,%d should show card %d; best match card %d (%.2f, next %.2f)", where.c_str(),
            what.c_str(), r.left, r.top, r.right, r.bottom, card, m.best, m.bestScore, m.second);
    } else if (card == 0 && m.bestScore >= 0.97) {
      ok = false;
      Fault(s, main, "nocard-" + what + " | " + where, "%s: %s holds no card, yet the screen shows card %d (%.2f)",
            where.c_str(), what.c_str(), m.best, m.bestScore);
    }
  };
  if (mode >= 1 && mode <= 3)
    for (int p = 1; p <= 10; ++p)
      one("hand place " + std::to_string(p), t.hand[p], t.handCards[p], t.visibleRight[p]);
  if (mode == 2 && !(t.state & kStateHandGame))
    for (int k = 0; k < 2; ++k) one("skat place " + std::to_string(11 + k), t.skat[k], t.skatCards[k], 0);
  // The trick once it is settled: the human's turn or a complete trick.
  if (mode == 3 && (t.state & (kStateHumanTurn | kStateWeiter)))
    for (int k = 0; k < 3; ++k) one("trick place of seat " + std::to_string(k), t.trick[k], t.trickCards[k], 0);
  ++s.screenChecks;
  return ok;
}

// The turn marker as a player sees it: the red arrows in its box (100 x 28)
// below the V/M/H labels, left for the left seat, two in the middle for the
// human, right for the right seat. Which of the three parts show red.
struct MarkerSeen {
  bool left = false, middle = false, right = false;
  bool Any() const { return left || middle || right; }
};
MarkerSeen ReadMarkerAt(HWND table, const Rect& r) {
  MarkerSeen m;
  if (r.Empty()) return m;
  // Only the marker's box is read from the screen: quick enough to catch a
  // computer's pause of a fifth of a second.
  POINT o{r.left, r.top};
  ClientToScreen(table, &o);
  const int w = 100, h = 28;
  const Image box = CaptureScreen(o.x, o.y, w, h);
  auto red = [&](int x0, int x1) {
    int n = 0;
    for (int y = 12; y < h; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint32_t c = box.At(x, y);
        n += ((c >> 16) & 0xFF) > 150 && ((c >> 8) & 0xFF) < 90 && (c & 0xFF) < 90;
      }
    return n >= 12;
  };
  m.left = red(0, 19);
  m.middle = red(22, 72);
  m.right = red(78, 100);
  return m;
}
MarkerSeen ReadMarker(HWND table) { return ReadMarkerAt(table, QueryRect(table, kQueryTurn)); }

// Watches the marker for `ms` while the computers play: how often an arrow
// pointed at a computer seat (and none at the human).
// The first sighting is photographed (`shot`, the window `main`) once.
int WatchMarker(HWND table, DWORD ms, HWND main, std::string* shot) {
  const Rect r = QueryRect(table, kQueryTurn);
  int seen = 0;
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < ms; Sleep(15)) {
    const MarkerSeen m = ReadMarkerAt(table, r);
    if ((m.left || m.right) && !m.middle) {
      ++seen;
      if (!shot->empty()) {
        SaveWindowShot(main, *shot);
        shot->clear();
      }
    }
  }
  return seen;
}

// Pixels of the main window's last row that are light while the row three
// above is not: a light line below the table (an item standing there is
// light in both rows).
int LightLineBelow(HWND main) {
  const Image img = CaptureClient(main);
  auto light = [&](int x, int y) {
    const uint32_t c = img.At(x, y);
    return ((c >> 16) & 0xFF) > 225 && ((c >> 8) & 0xFF) > 225 && (c & 0xFF) > 225;
  };
  int line = 0;
  for (int x = 0; img.h > 4 && x < img.w; ++x) line += light(x, img.h - 1) && !light(x, img.h - 4);
  return line;
}

// Reads the screen once the table has settled: layout and cards.
void CheckScreen(Session& s, HWND main, HWND table) {
  for (int i = 0; i < 20; ++i) {
    TablePlaces t = ReadPlaces(table);
    if (t.state == unsigned(-1)) return;
    if (t.state & kStateBusy) {
      Sleep(100);
      continue;
    }
    int mode = ModeOfState(t.state);
    CheckLayout(s, main, t);
    CheckCards(s, main, table, t);
    if (s.roomSize == 1 && mode >= 1 && mode <= 4) {
      // The small table's room reaches its last row: no light line below it.
      const int line = LightLineBelow(main);
      if (line >= 32) Fault(s, main, std::string("line | ") + ModeName(mode), "class 1, %s: a light line of %d pixels "
                            "below the table", ModeName(mode), line);
    }
    std::string shot = s.name + "-" + ModeName(mode);
    if (mode == 3 && (t.state & kStateWeiter)) shot += "-trick";
    if (s.shotsTaken.insert(shot).second) SaveWindowShot(main, shot);
    return;
  }
}

// ---------------------------------------------------------------------------
// Input beside the kit's key strokes and clicks: a place's middle on the screen and a drag.

POINT CentreOnScreen(HWND table, const Rect& r) {
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(table, &p);
  return p;
}

void DragFromTo(POINT from, POINT to) {
  SetCursorPos(from.x, from.y);
  Sleep(40);
  MouseButton(MOUSEEVENTF_LEFTDOWN);
  Sleep(60);
  for (int i = 1; i <= 8; ++i) {
    SetCursorPos(from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof in);
    Sleep(40);
  }
  MouseButton(MOUSEEVENTF_LEFTUP);
}

// ---------------------------------------------------------------------------
// Whole games with the computer players on their default styles.

enum SeatWish { kWantDeclarer, kWantDefender };

struct GameLog {
  bool humanDeclared = false, gaveUp = false;
  // A seat claimed the rest: the game ends there, refused or not.
  bool claimed = false;
  int declaredSel = -1;  // the game list's entry when the game began
  int tricksSeen = 0;
  std::set<int> cardsPlayed;
  int lastTrick[3] = {};
};


// Opens the open-cards windows of seats 1 and 2 as the learning table's menu
// does; each window and its place on the screen.
std::vector<std::pair<HWND, RECT>> OpenBothOffenWindows(const Program& p, HWND main) {
  std::vector<HWND> before = TopWindows(p.pi.dwProcessId, "#32770");
  PostMessageA(main, WM_COMMAND, 814, 0);
  PostMessageA(main, WM_COMMAND, 815, 0);
  Sleep(1200);
  std::vector<std::pair<HWND, RECT>> opened;
  for (HWND w : TopWindows(p.pi.dwProcessId, "#32770")) {
    if (!IsWindowVisible(w) || GetWindow(w, GW_OWNER) != main) continue;
    if (std::find(before.begin(), before.end(), w) != before.end()) continue;
    RECT r;
    GetWindowRect(w, &r);
    opened.push_back({w, r});
  }
  // The keys go to the table again.
  SetForegroundWindow(main);
  Sleep(300);
  return opened;
}

// At the game's end the open-cards windows, whose seats hold no card any
// more, are gone, and the table shows its own picture where they stood: no
// plain white left behind.
void CheckOffenWindowsGone(Session& s, HWND main, HWND table, const std::vector<std::pair<HWND, RECT>>& windows) {
  Sleep(800);
  const Image img = CaptureClient(table);
  for (const auto& w : windows) {
    const bool shown = IsWindow(w.first) && IsWindowVisible(w.first);
    if (shown) {
      Fault(s, main, "offen-stays", "an open-cards window without cards stays open at the game's end");
      continue;
    }
    POINT a{w.second.left, w.second.top}, b{w.second.right, w.second.bottom};
    ScreenToClient(table, &a);
    ScreenToClient(table, &b);
    int all = 0, white = 0;
    for (int y = std::max(0, int(a.y)); y < std::min(img.h, int(b.y)); ++y)
      for (int x = std::max(0, int(a.x)); x < std::min(img.w, int(b.x)); ++x) {
        const uint32_t c = img.At(x, y);
        ++all;
        white += ((c >> 16) & 0xFF) >= 250 && ((c >> 8) & 0xFF) >= 250 && (c & 0xFF) >= 250;
      }
    Log("where an open-cards window stood: %d pixels of the table, %d plain white", all, white);
    if (all > 0 && white > all / 20)
      Fault(s, main, "offen-white", "%d of %d pixels plain white where an open-cards window stood", white, all);
  }
  if (s.shotsTaken.insert(s.name + "-offen-gone").second) SaveWindowShot(main, s.name + "-offen-gone");
}

// The preference file of the session: size class, card set, a short pause
// between the computer cards; everything else as the program wrote it.
void PrepareSession(const Session& s) {
  std::vector<char> prf = ReadFileBytes(PrefPath());
  CHECK(prf.size() == kPrefSize, "the preference file has %u bytes", unsigned(prf.size()));
  if (prf.size() != kPrefSize) return;
  auto put16 = [&](size_t at, int16_t v) { std::memcpy(&prf[at], &v, 2); };
  put16(offsetof(SkatPrefRecord, cardSize), static_cast<int16_t>(s.roomSize));
  put16(offsetof(SkatPrefRecord, cardSet), static_cast<int16_t>(s.cardSet));
  put16(offsetof(SkatPrefRecord, playPause), s.pause);
  put16(kStoryModeAt, 1);  // the plain table
  WriteFileBytes(PrefPath(), prf);
}

// Plays games until the session has `declared` games in which the human
// declared a suit or Grand game and played it out and `defended` games as a
// defender (or its time is up). As declarer the human holds at most once (18)
// and then passes, picks up the skat, takes the hint's cards to put down and
// its game (a suit game when the hint names none); as defender the human
// passes. Trick play takes the hint's card: with the keyboard the arrows move
// the selection away and back and Return plays it; with the mouse a double
// click plays it (one card per game is dragged onto the trick place). After
// every step, once the table has settled, the screen is read.
void PlaySession(Session& s, int declared, int defended, bool required, DWORD limitMs) {
  Log("== session %s: size class %d, card set %d, %s", s.name.c_str(), s.roomSize, s.cardSet,
      s.keyboard ? "keyboard" : "mouse");
  PrepareSession(s);
  const size_t gamesAt = offsetof(SkatPrefRecord, statGames);
  int32_t before = Int32At(ReadFileBytes(PrefPath()), gamesAt);
  Program p;
  CHECK(p.Start(), "Kartolan.exe does not start");
  HWND main = WaitForMain(p, 30000);
  HWND table = main != nullptr ? WaitForTable(main, 30000) : nullptr;
  CHECK(table != nullptr, "no table");
  if (table == nullptr) return p.Kill();
  SetForegroundWindow(main);
  Sleep(300);
  {
    // The window takes the size of its class.
    RECT c;
    GetClientRect(table, &c);
    static const int kWish[4][2] = {{792, 556}, {636, 436}, {1016, 724}, {1272, 916}};
    Log("table client area %ldx%ld", c.right, c.bottom);
    CHECK(c.right == kWish[s.roomSize][0], "class %d: table %ld wide, wanted %d", s.roomSize, c.right,
          kWish[s.roomSize][0]);
    // The main window ends with the table: no strip of its white background.
    RECT mc;
    GetClientRect(main, &mc);
    CHECK(mc.right == c.right && mc.bottom == c.bottom, "class %d: the main window's client area is %ldx%ld around "
          "a table of %ldx%ld", s.roomSize, mc.right, mc.bottom, c.right, c.bottom);
  }
  auto ping = [&](DWORD ms) {
    DWORD_PTR r = 0;
    return SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, ms, &r) != 0;
  };
  auto command = [&](HWND w, int id) {
    DWORD_PTR r = 0;
    SendMessageTimeoutA(w, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), w == table ? reinterpret_cast<LPARAM>(GetDlgItem(table, id)) : 0,
                        SMTO_NORMAL, 4000, &r);
  };
  // The first deal: a click on the empty table (mode 0 takes no key).
  command(table, 201);
  Score score;
  int finished = 0, gotDeclared = 0, gotDefended = 0, dragged = 0;
  bool inGame = false, saved = false, hinted = false;
  // The table before the hint for a card, when no card was selected: the
  // hint's frame is read against it.
  Image beforeHint;
  int framesRead = 0, humanTurns = 0;
  // The turn marker read at the human's turns, at complete tricks and while
  // a computer's card waits to be shown.
  int markerTurns = 0, markerTricks = 0, markerOthers = 0;
  std::string markerShot = s.name + "-marker-computer";
  int bidLimit = 0;
  // The open-cards windows of both computer seats, opened at the first
  // game's last trick (menu "1. Spieler", "2. Spieler"), and where they stood.
  bool offenOpened = false, passWithListFocus = false, suitNamesRead = false;
  std::vector<std::pair<HWND, RECT>> offenWindows;
  GameLog game;
  std::string lastSig, lastAction = "nothing";
  int sameSig = 0, actions = 0, actionsBefore = 0;
  auto note = [&](const std::string& what) {
    lastAction = what;
    ++actions;
  };
  DWORD t0 = GetTickCount();
  while (WaitExit0(p) && GetTickCount() - t0 < limitMs) {
    Sleep(60);
    Box box = WaitForBox(p, 0);
    if (box.window != nullptr) {
      Log("box: %s", box.text.c_str());
      if (box.text.find("Ich bekomme alle restlichen Karten!") != std::string::npos) game.claimed = true;
      if (AnswerSkatPlayBox(box, main)) game.gaveUp = true;
      Sleep(300);
      ping(10000);
      continue;
    }
    if (!ping(500)) continue;
    unsigned state = QueryState(table);
    if (state == unsigned(-1) || (state & kStateBusy)) continue;
    int mode = ModeOfState(state);
    if (mode == 8) continue;
    // Nothing more to do: the session ends during the next game (one that
    // ended after too few turns to read the screen is followed by another).
    const bool enough = (gotDeclared >= declared && gotDefended >= defended) ||
                        (!required && finished >= 1 && humanTurns >= s.minTurns);
    if (enough && mode == 1) break;
    Sleep(120);  // the table paints what the step changed
    if (WaitForBox(p, 0).window != nullptr) continue;
    state = QueryState(table);
    if (state == unsigned(-1) || (state & kStateBusy) || ModeOfState(state) != mode) continue;
    CheckScreen(s, main, table);
    // The same state again and again: the last input did nothing.
    TablePlaces now = ReadPlaces(table);
    std::string sig = std::to_string(state);
    for (int k = 1; k <= 10; ++k) sig += "," + std::to_string(now.handCards[k]);
    for (const auto& item : now.items) sig += IsWindowEnabled(GetDlgItem(table, item.first)) ? "+" : "-";
    char bid[32] = {};
    GetDlgItemTextA(table, 204, bid, sizeof bid);
    sig += bid;
    const int shownBid = static_cast<int>(Query(table, kQueryBid, 0));
    sig += "/" + std::to_string(shownBid);
    if (mode == 1 && shownBid >= 18 && (s.bidsShown.empty() || s.bidsShown.back() != shownBid))
      s.bidsShown.push_back(shownBid);
    // Only a step after an action counts: waiting for the computer seats is no fault.
    if (actions != actionsBefore) sameSig = sig == lastSig ? sameSig + 1 : 0;
    actionsBefore = actions;
    lastSig = sig;
    bool fallback = sameSig >= 3;
    if (sameSig == 3)
      Fault(s, main, std::string("stuck-") + ModeName(mode) + " | " + lastAction,
            "%s: %s does nothing in mode %s (state %#x)", s.keyboard ? "keyboard" : "mouse", lastAction.c_str(),
            ModeName(mode), state);
    auto press = [&](int id, WORD vk, bool ctrl = false) {
      note(std::string(s.keyboard && vk != 0 ? "the key for " : "a click on ") + ItemName(id));
      if (fallback) {
        command(table, id);
      } else if (s.keyboard && vk != 0) {
        KeyTap(vk, ctrl);
      } else {
        ClickItem(table, id);
      }
    };
    switch (mode) {
      case 0:
      case 4:
      case 10:
        if (inGame) {
          inGame = false;
          ++finished;
          // Played to its end, or to a claim of the rest (which settles it).
          bool countsDeclared = game.humanDeclared && !game.gaveUp && (game.tricksSeen >= 10 || game.claimed) &&
                                game.declaredSel >= 1 && game.declaredSel <= 5;
          Log("game %d: %s, %d tricks seen, %u cards played%s", finished,
              game.humanDeclared ? "declared by the human" : "declared by another seat", game.tricksSeen,
              unsigned(game.cardsPlayed.size()), game.gaveUp ? ", given up" : "");
          s.lastCardsPlayed = unsigned(game.cardsPlayed.size());
          if (!offenWindows.empty()) {
            // A game settled by a claim leaves the seats their cards: their windows stay.
            if (game.tricksSeen >= 10) CheckOffenWindowsGone(s, main, table, offenWindows);
            offenWindows.clear();
          }
          int32_t rowsBefore = score.rows;
          if (SaveAndReadScore(p, main, !saved, &score)) {
            s.lastRow = score.last;
            s.rows = score.rows;
            CHECK(score.rows == rowsBefore + 1 || (!saved && score.rows >= 1), "%d rows after %d", score.rows,
                  rowsBefore);
            if (game.humanDeclared) {
              CHECK(score.last.declarer == 0, "the human declared, the row names seat %d", score.last.declarer);
              if (countsDeclared) {
                int want = game.declaredSel == 5 ? 0x10 : 1 << (game.declaredSel - 1);
                CHECK((score.last.spielart & 0x1F) == want, "declared game %#x, booked %#x", want,
                      unsigned(static_cast<uint16_t>(score.last.spielart)));
                CHECK((score.last.points[0] > 0) == (score.last.won != 0), "booked points %d, won %d",
                      score.last.points[0], score.last.won);
              }
            } else {
              CHECK(score.last.declarer != 0 || (score.last.spielart & 0x6000) != 0,
                    "the human passed, the row names the human as declarer");
            }
            if (countsDeclared) ++gotDeclared;
            // A defender: another seat declared (not all passed, not Ramsch).
            if (!game.humanDeclared && score.last.declarer != 0 && (score.last.spielart & 0x6000) == 0) ++gotDefended;
            // A game played out: ten tricks of three different cards, none twice.
            if (game.tricksSeen >= 10)
              CHECK(game.cardsPlayed.size() == 30, "%u different cards seen in ten tricks",
                    unsigned(game.cardsPlayed.size()));
          }
          saved = true;
          game = GameLog{};
          bidLimit = 0;
          hinted = false;
          if ((gotDeclared >= declared && gotDefended >= defended) ||
              (!required && finished >= 1 && humanTurns >= s.minTurns))
            break;
        }
        if (mode == 0 || fallback || !s.keyboard) {
          press(201, 0);
        } else {
          note("Return at the game end");
          KeyTap(VK_RETURN);
        }
        break;
      case 1: {
        inGame = true;
        bool wantDeclarer = gotDeclared < declared;
        // A session that still wants a game declared by the human bids more
        // boldly after three games without one (the hand decides too rarely).
        if (bidLimit == 0)
          bidLimit = std::max(BidLimit(now.handCards), wantDeclarer && finished >= 3 ? 27 : 0);
        // Holding keeps the value reached; saying more takes the next one.
        int reached = static_cast<int>(Query(table, kQueryBid, 0));
        bool holdWithin = reached <= bidLimit;
        bool sayWithin = NextBidValue(reached) <= bidLimit;
        if (Usable(table, 212)) {
          press(212, 'A');  // "Aufnehmen": the human is the declarer
          game.humanDeclared = true;
        } else if (wantDeclarer && holdWithin && Usable(table, 214)) {
          press(214, 'H');
        } else if (wantDeclarer && sayWithin && Usable(table, 202)) {
          press(202, 'N');
        } else if (Usable(table, 203)) {
          if (s.keyboard && !fallback && !passWithListFocus && Usable(table, 204)) {
            // Once a session: "p" typed while the bid list has the focus (a
            // click on it gives it the focus and opens it) passes all the same.
            passWithListFocus = true;
            ClickItem(table, 204);
            Sleep(400);
            note("the key for Passe while the bid list has the focus");
            KeyTap('P');
            bool passed = false;
            for (int i = 0; i < 30 && !passed; ++i) {
              Sleep(100);
              const unsigned st = QueryState(table);
              passed = st != unsigned(-1) && (ModeOfState(st) != 1 || !Usable(table, 203));
            }
            Log("\"p\" with the focus in the bid list: %s", passed ? "passed" : "nothing happened");
            if (!passed) Fault(s, main, "pass | list focus", "\"p\" while the bid list has the focus does not pass");
          } else {
            press(203, 'P');
          }
        }
        break;
      }
      case 2:
        inGame = true;
        game.humanDeclared = true;
        if (s.cardSet == 3 && !suitNamesRead) {
          // The German card set: the game list names the suits the German way.
          suitNamesRead = true;
          HWND list = GetDlgItem(table, 211);
          const int n = static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0));
          std::string all;
          for (int i = 0; i < n; ++i) {
            // Read as wide text: the list of another process.
            wchar_t wide[128] = {};
            char entry[128] = {};
            if (SendMessageW(list, CB_GETLBTEXTLEN, i, 0) < 120) SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(wide));
            WideCharToMultiByte(1252, 0, wide, -1, entry, sizeof entry, nullptr, nullptr);
            all += std::string(i ? ", " : "") + entry;
            for (const char* french : {"Karo", "Herz", "Pik", "Kreuz"})
              if (std::strstr(entry, french) != nullptr)
                Fault(s, main, "suit-name", "with the German cards the game list names \"%s\"", entry);
          }
          Log("the game list with the German cards: %s", all.c_str());
          CHECK(all.find("Eicheln") != std::string::npos, "the game list names no Eicheln: %s", all.c_str());
        }
        game.declaredSel = static_cast<int>(SendMessageA(GetDlgItem(table, 211), CB_GETCURSEL, 0, 0));
        if (!hinted && Usable(table, 206)) {
          // The hint: its cards to put down and its game.
          note("the hint for the skat");
          if (s.keyboard && !fallback) KeyTap('H', true);
          else command(main, 701);
          hinted = true;
        } else if (Usable(table, 206)) {
          HWND list = GetDlgItem(table, 211);
          int sel = static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0));
          if (sel < 1 || sel > 5) {
            SendMessageA(list, CB_SETCURSEL, 4, 0);
            PostMessageA(table, WM_COMMAND, MAKEWPARAM(211, CBN_SELENDOK), reinterpret_cast<LPARAM>(list));
            Sleep(200);
            game.declaredSel = 4;
          }
          press(206, VK_RETURN);
        } else if (Usable(table, 215)) {
          press(215, VK_RETURN);
          hinted = false;
        }
        break;
      case 3:
        inGame = true;
        if (state & kStateWeiter) {
          {
            // A complete trick waits for no seat: no arrow.
            const MarkerSeen m = ReadMarker(table);
            ++markerTricks;
            if (m.Any())
              Fault(s, main, "marker | trick", "a complete trick, yet the turn marker shows an arrow (%s%s%s)",
                    m.left ? "left " : "", m.middle ? "middle " : "", m.right ? "right" : "");
          }
          // A complete trick: its three cards are new.
          int cards[3];
          for (int k = 0; k < 3; ++k) cards[k] = now.trickCards[k];
          if (std::memcmp(cards, game.lastTrick, sizeof cards) != 0) {
            std::memcpy(game.lastTrick, cards, sizeof cards);
            ++game.tricksSeen;
            for (int c : cards) game.cardsPlayed.insert(c);
          }
          // The last trick complete: the open-cards windows of both computer
          // seats, opened now (as the learning table's menu opens them), hold
          // no card; the game's end must close them. In the sessions played
          // with the mouse (the keys would reach the window last opened).
          if (!offenOpened && !s.keyboard && game.tricksSeen >= 10) {
            offenOpened = true;
            offenWindows = OpenBothOffenWindows(p, main);
            Log("%u open-cards windows opened", unsigned(offenWindows.size()));
            if (s.shotsTaken.insert(s.name + "-offen-open").second) SaveWindowShot(main, s.name + "-offen-open");
            // Where the screen has no room beside the table the windows may
            // stand over "Weiter": the button's command.
            note("Weiter with the open-cards windows open");
            command(table, 205);
          } else if (fallback || !s.keyboard) {
            press(205, 0);
          } else {
            note("Return for Weiter");
            KeyTap(VK_RETURN);
          }
          // The next trick's computer cards before the human's turn.
          if (WatchMarker(table, 900, main, &markerShot) > 0) ++markerOthers;
        } else if (state & kStateHumanTurn) {
          ++humanTurns;
          {
            // The human's turn: the two arrows in the middle, none at the sides.
            const MarkerSeen m = ReadMarker(table);
            ++markerTurns;
            if (!m.middle || m.left || m.right)
              Fault(s, main, "marker | turn", "the human's turn, yet the turn marker shows %s%s%s%s",
                    m.Any() ? "" : "no arrow", m.left ? "the left arrow " : "", m.middle ? "the middle arrows " : "",
                    m.right ? "the right arrow" : "");
            else if (s.shotsTaken.insert(s.name + "-marker-human").second)
              SaveWindowShot(main, s.name + "-marker-human");
          }
          int sel = SelectedPlace(state);
          // Once a game with the mouse, when the human leads (any card may be
          // played) and no card is selected: a fresh drag of a card onto the
          // trick place plays it.
          if (!s.keyboard && !fallback && dragged == finished && sel < 1 && now.trickCards[1] == 0 &&
              now.trickCards[2] == 0) {
            int from = 0;
            for (int k = 10; k >= 1 && from == 0; --k)
              if (now.handCards[k] != 0) from = k;
            if (from != 0) {
              ++dragged;
              const int card = now.handCards[from] & 0xFF;
              note("a drag of an unselected card onto the trick place");
              DragFromTo(CentreOnScreen(table, now.hand[from]), CentreOnScreen(table, now.trick[0]));
              bool played = false;
              for (int i = 0; i < 30 && !played; ++i) {
                Sleep(100);
                LONG_PTR at = Query(table, kQueryHand + from - 1, kQueryCard);
                played = at != -1 && (at & 0xFF) != card;
              }
              Log("dragged card %d from place %d onto the trick place: %s", card, from, played ? "played" : "not played");
              if (!played)
                Fault(s, main, "play | drag", "a drag of the unselected card %d from place %d did not play it", card,
                      from);
              break;
            }
          }
          if (!hinted || sel < 1 || sel > 10) {
            note("the hint for a card");
            beforeHint = sel < 1 && !fallback ? CaptureClient(table) : Image{};
            if (s.keyboard && !fallback) KeyTap('H', true);
            else command(main, 701);
            hinted = true;
            break;
          }
          hinted = false;
          // The hint's card carries its frame where the player looks.
          const bool haveBefore = !beforeHint.px.empty();
          if (haveBefore) {
            const FrameSeen f = CompareFrame(beforeHint, CaptureClient(table), now.hand[sel], now.visibleRight[sel]);
            ++framesRead;
            if (!f.Framed())
              Fault(s, main, "frame | hint", "the hint's card at place %d has no frame on the screen (%.0f%% of the band "
                    "inverted, %.0f%% of the face kept)", sel, 100 * f.inverted, 100 * f.faceKept);
            else if (s.shotsTaken.insert(s.name + "-frame-hint").second)
              SaveWindowShot(main, s.name + "-frame-hint");
          }
          const int card = now.handCards[sel] & 0xFF;
          const std::string before = lastAction;
          if (s.keyboard && !fallback) {
            // Right and back left: the selection moves to the next card and returns.
            note("the arrows and Return");
            int next = 0;
            for (int k = 1; k <= 10 && next == 0; ++k) {
              int q = (sel - 1 + k) % 10 + 1;
              if (now.handCards[q] != 0) next = q;
            }
            KeyTap(VK_RIGHT);
            Sleep(150);
            ping(3000);
            int moved = SelectedPlace(QueryState(table));
            if (moved != next)
              Fault(s, main, "right", "the right arrow moved the selection from place %d to %d, not %d", sel, moved, next);
            if (haveBefore && moved == next && next != sel) {
              // The frame went with the selection.
              const Image after = CaptureClient(table);
              const FrameSeen g = CompareFrame(beforeHint, after, now.hand[next], now.visibleRight[next]);
              const FrameSeen old = CompareFrame(beforeHint, after, now.hand[sel], now.visibleRight[sel]);
              ++framesRead;
              if (!g.Framed() || !old.Unframed())
                Fault(s, main, "frame | arrow", "after the right arrow the frame is %s at place %d (%.0f%% inverted) "
                      "and %s at place %d (%.0f%% inverted)", g.Framed() ? "seen" : "not seen", next, 100 * g.inverted,
                      old.Unframed() ? "gone" : "still seen", sel, 100 * old.inverted);
              else if (s.shotsTaken.insert(s.name + "-frame-arrow").second)
                SaveWindowShot(main, s.name + "-frame-arrow");
            }
            KeyTap(VK_LEFT);
            Sleep(150);
            ping(3000);
            int back = SelectedPlace(QueryState(table));
            if (back != sel)
              Fault(s, main, "left", "the left arrow moved the selection from place %d to %d, not back to %d", moved,
                    back, sel);
            if (back != sel) {
              command(main, 701);
              Sleep(150);
            }
            KeyTap(VK_RETURN);
          } else if (!fallback) {
            note("a double click on a card");
            ClickAt(CentreOnScreen(table, now.hand[sel]), true);
          } else {
            // The card played through the keys the table maps to Return.
            PostMessageA(main, WM_CHAR, 13, 0);
          }
          // The computer cards after the human's.
          if (WatchMarker(table, 700, main, &markerShot) > 0) ++markerOthers;
          // The card has left the hand.
          if (!fallback && lastAction != before) {
            bool played = false;
            for (int i = 0; i < 30 && !played; ++i) {
              Sleep(100);
              LONG_PTR at = Query(table, kQueryHand + sel - 1, kQueryCard);
              played = at != -1 && (at & 0xFF) != card;
            }
            if (!played)
              Fault(s, main, "play | " + lastAction, "%s did not play the card (card %d, place %d)",
                    lastAction.c_str(), card, sel);
          }
        }
        break;
      default:
        break;
    }
    Sleep(150);
  }
  SaveWindowShot(main, s.name + "-quit");
  if (required) {
    CHECK(gotDeclared >= declared, "%s: %d of %d games declared by the human and played to the end or a claim",
          s.name.c_str(), gotDeclared, declared);
    CHECK(gotDefended >= defended, "%s: %d of %d games as defender", s.name.c_str(), gotDefended, defended);
  } else {
    CHECK(finished >= 1, "%s: no game finished", s.name.c_str());
  }
  CHECK(WaitExit0(p), "the program ended while playing");
  DWORD code = QuitAndWait(p, main);
  CHECK(code == 0, "Ctrl+Q ends with %lu", static_cast<unsigned long>(code));
  p.Kill();
  int32_t after = Int32At(ReadFileBytes(PrefPath()), gamesAt);
  CHECK(after - before == finished, "%d games in the statistics, %d played", after - before, finished);
  Log("%s: %d games (%d declared and played to the end or a claim, %d defended), %d screen checks, %d card places compared, "
      "%d selection frames read, %u kinds of fault", s.name.c_str(), finished, gotDeclared, gotDefended,
      s.screenChecks, s.cardsCompared, framesRead, unsigned(s.faults.size()));
  CHECK(framesRead >= 1 || humanTurns == 0, "%s: no selection frame read from the screen in %d turns",
        s.name.c_str(), humanTurns);
  Log("%s: turn marker read at %d human turns and %d complete tricks; an arrow at a computer seat seen %d times",
      s.name.c_str(), markerTurns, markerTricks, markerOthers);
  // A computer card stands alone on the table for the play pause: with the
  // short default pause a loaded machine may not get a screen read in between,
  // so the sessions with the longer pause are the ones that must see it.
  CHECK(markerOthers >= 1 || markerTricks < 5 || s.pause < 5,
        "%s: in %d tricks the turn marker never pointed at a computer seat", s.name.c_str(), markerTricks);
  for (const auto& f : s.faults) Log("  fault %s seen %d times", f.first.c_str(), f.second);
}

// "Sichern als..." (1005) asks for a file name each time and saves the game
// under it; afterwards the program takes clicks at once.
void SaveAsAsksForAName() {
  Log("== Sichern als...");
  Program p;
  HWND main = nullptr;
  HWND table = StartAtTable(p, &main);
  if (table == nullptr) return;
  DWORD_PTR r = 0;
  SendMessageTimeoutA(table, WM_COMMAND, MAKEWPARAM(201, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(table, 201)),
                      SMTO_NORMAL, 4000, &r);
  unsigned state = ~0u;
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 10000; Sleep(100)) {
    state = QueryState(table);
    if (state != ~0u && !(state & kStateBusy) && ModeOfState(state) == 1 && Usable(table, 203)) break;
  }
  CHECK(ModeOfState(state) == 1, "no bidding after the deal (state %#x)", state);
  DeleteFileA(RecordPath().c_str());
  PostMessageA(main, WM_COMMAND, 1005, 0);
  CHECK(AnswerSaveDialog(p), "\"Sichern als...\" asks for no file name");
  std::vector<char> bytes;
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 10000 && bytes.empty(); Sleep(200))
    bytes = ReadFileBytes(RecordPath());
  CHECK(bytes.size() > 4, "\"Sichern als...\" wrote %u bytes", unsigned(bytes.size()));
  // The record has a name now; "Sichern als..." asks again, cancelled.
  PostMessageA(main, WM_COMMAND, 1005, 0);
  HWND again = WaitForDialog(p, "Wie soll die Datei hei\337en?", 8000);
  CHECK(again != nullptr, "the second \"Sichern als...\" asks for no file name");
  if (again != nullptr) {
    Screenshot("save-as-dialog");
    PostMessageA(again, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    for (int i = 0; i < 100 && IsWindow(again); ++i) Sleep(50);
  }
  // A click on "Passe" is taken at once.
  SetForegroundWindow(main);
  Sleep(300);
  CHECK(Usable(table, 203), "\"Passe\" is not offered after the save");
  ClickItem(table, 203);
  bool taken = false;
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 8000 && !taken; Sleep(100)) {
    Box box = WaitForBox(p, 0);
    if (box.window != nullptr) Acknowledge(box);
    const unsigned st = QueryState(table);
    taken = st != ~0u && (ModeOfState(st) != 1 || !Usable(table, 203));
  }
  CHECK(taken, "the click on \"Passe\" after \"Sichern als...\" is not taken");
  QuitAndWait(p, main);
  p.Kill();
}

// "Ramschspiel" switched off in the rules dialog is in skat.prf as soon as the
// dialog closes, and the dialog shows it off again after a restart.
void RamschOffIsKept() {
  Log("== Ramsch off in the rules dialog, then a restart");
  const size_t ramschAt = offsetof(SkatPrefRecord, withRamsch);
  auto ramsch = [&] {
    std::vector<char> prf = ReadFileBytes(PrefPath());
    int16_t v = -1;
    if (prf.size() == kPrefSize) std::memcpy(&v, prf.data() + ramschAt, sizeof v);
    return v;
  };
  for (int run = 0; run < 2; ++run) {
    Program p;
    CHECK(p.Start(), "Kartolan.exe does not start");
    HWND main = WaitForMain(p, 30000);
    if (main == nullptr || WaitForTable(main, 30000) == nullptr) return p.Kill();
    PostMessageA(main, WM_COMMAND, 1103, 0);
    Box rules;
    for (DWORD t0 = GetTickCount(); rules.window == nullptr && GetTickCount() - t0 < 10000; Sleep(50))
      for (HWND w : TopWindows(p.pi.dwProcessId, "#32770"))
        if (IsWindowVisible(w) && TextOf(w) == "Regeleinstellungen") rules.window = w;
    CHECK(rules.window != nullptr, "no rules dialog for command 1103");
    if (rules.window != nullptr) {
      bool on = IsDlgButtonChecked(rules.window, 203) == BST_CHECKED;
      if (run == 0) {
        CHECK(on && ramsch() == 1, "Ramsch is off before the dialog (file: %d)", ramsch());
        if (on) SendMessageA(GetDlgItem(rules.window, 203), BM_CLICK, 0, 0);
        Screenshot("rules-ramsch-off");
        Press(rules, IDOK);
        for (DWORD t0 = GetTickCount(); ramsch() != 0 && GetTickCount() - t0 < 5000;) Sleep(100);
        CHECK(ramsch() == 0, "skat.prf holds Ramsch %d after OK", ramsch());
      } else {
        CHECK(!on, "the rules dialog shows Ramsch on after the restart");
        Press(rules, IDCANCEL);
      }
    }
    CHECK(QuitAndWait(p, main) == 0, "Ctrl+Q did not end the program");
    p.Kill();
    CHECK(ramsch() == 0, "skat.prf holds Ramsch %d after the quit", ramsch());
  }
}

}  // namespace


// ---------------------------------------------------------------------------
// The program heard: a deal with sound on, whose captured audio holds the bids
// the table showed and the declared game of the score sheet in the seats'
// voices, and a deal with sound off, of which nothing is heard.

// The speaker (wave folder v0..v5) of a seat in the three-player game: seat 2
// speaks with the voice of seat 3.
int SkatSpeakerOf(int seat) { return kSeatSpeaker[seat == 2 ? 3 : seat]; }

// Plays a deal; the number of bids heard (0 with sound off).
int HearSkatDeal(bool on) {
  const std::vector<LibraryWave> waves = BeginHearing(on);
  Session session(on ? "sound-on" : "sound-off", 2, 1, true);
  session.minTurns = 0;  // the sounds heard are one deal's
  PlaySession(session, 0, 1, false, 300000);
  int unknown = 0;
  std::vector<Heard> heard = HeardSounds(waves, &unknown);
  // The shuffle (or its alternative) and the card on the table (or its alternatives).
  auto shuffle = [&](const Heard& h) { return Says(waves, h, 1501) || Says(waves, h, 1422); };
  auto card = [&](const Heard& h) { return Says(waves, h, 1503) || Says(waves, h, 1420) || Says(waves, h, 1421); };
  // The session ends as the next deal begins: its sounds from the second shuffle on are not this deal's.
  size_t firstShuffle = heard.size();
  for (size_t i = 0; i < heard.size(); ++i)
    if (shuffle(heard[i])) {
      if (firstShuffle < i) {
        heard.resize(i);
        break;
      }
      firstShuffle = i;
    }
  Log("%s: %u sounds heard, %d captures unknown; the table showed %u bids", session.name.c_str(),
      unsigned(heard.size()), unknown, unsigned(session.bidsShown.size()));
  if (!on) {
    CHECK(heard.empty() && unknown == 0 && CaptureChunks().empty(), "sound off: %u sounds captured",
          unsigned(CaptureChunks().size()));
    return 0;
  }
  CHECK(unknown == 0, "%d captures are no wave file of the library", unknown);
  if (!session.bidsShown.empty() && session.lastCardsPlayed == 0 && session.lastRow.declarer != 0) {
    // A computer declarer who gives up at once ("Ich gebe auf!") plays no card
    // and announces no game: the next deal is heard instead.
    Log("%s: the declarer gave up before the first card; the next deal", session.name.c_str());
    return 0;
  }
  std::string said;
  for (const Heard& h : heard) said += " " + std::to_string(h.number) + (h.voice >= 0 ? "/v" + std::to_string(h.voice) : "");
  Log("heard:%s", said.c_str());
  // The table sounds: the shuffle before the bids, a card for every card played.
  int cards = 0;
  for (const Heard& h : heard) cards += card(h) ? 1 : 0;
  CHECK(firstShuffle < heard.size(), "no shuffle heard");
  for (size_t i = 0; i < firstShuffle && i < heard.size(); ++i)
    CHECK(heard[i].number < 1017 || heard[i].number > 1360, "bid %d heard before the shuffle", heard[i].number - 1000);
  // A claim of the rest ends a deal early: a card sound for at least two of
  // every three cards played (Wine may drop a short sound under load).
  const int played = session.lastCardsPlayed > 0 ? static_cast<int>(session.lastCardsPlayed) : 30;
  CHECK(cards >= std::min(20, played * 2 / 3), "%d card sounds in a deal of %d cards", cards, played);
  // The bids in the order said: rising, each in a computer seat's voice.
  std::vector<int> bids;
  size_t lastBidAt = 0;
  for (size_t i = 0; i < heard.size(); ++i) {
    const int n = heard[i].number;
    if (n < 1017 || n > 1360) continue;
    CHECK(heard[i].voice == SkatSpeakerOf(1) || heard[i].voice == SkatSpeakerOf(2), "bid %d said in voice %d",
          n - 1000, heard[i].voice);
    CHECK(bids.empty() || n - 1000 > bids.back(), "bid %d said after %d", n - 1000, bids.empty() ? 0 : bids.back());
    bids.push_back(n - 1000);
    lastBidAt = i;
  }
  // Every bid the table showed was said, and the last one shown was said last.
  for (int b : session.bidsShown)
    CHECK(std::find(bids.begin(), bids.end(), b) != bids.end(), "the table showed %d, not heard", b);
  if (!session.bidsShown.empty() && !bids.empty())
    CHECK(bids.back() >= session.bidsShown.back(), "last bid heard %d, the table showed %d", bids.back(),
          session.bidsShown.back());
  // The declared game of the score sheet, in the declarer's voice, after the bids.
  const SheetRow& r = session.lastRow;
  CHECK(session.rows >= 1, "no score row");
  const int kind = static_cast<uint16_t>(r.spielart);
  int game = 0;
  if (kind & 0x0F) game = 1518 + (kind & 1 ? 0 : kind & 2 ? 1 : kind & 4 ? 2 : 3);
  else if (kind & 0x10) game = 1532;
  else if (kind & 0x1E00) game = 1526 + (kind & 0x200 ? 0 : kind & 0x400 ? 1 : kind & 0x800 ? 2 : 3);
  Log("score row: game %#x by seat %d; bids heard %u", kind, r.declarer, unsigned(bids.size()));
  if (game != 0 && r.declarer != 0) {
    // Without a bid the declarer plays at 18 after the others passed: another
    // seat's "Ich passe." is heard then (the human passes silently).
    // "Ich passe." or one of the words the table says in its place.
    const int kPassWords[] = {1517, 1556, 1557, 1562, 1574, 1586, 1587};
    bool otherPassed = false;
    for (const Heard& h : heard)
      for (int w : kPassWords)
        otherPassed = otherPassed || (Says(waves, h, w) && h.voice != SkatSpeakerOf(r.declarer));
    CHECK(!bids.empty() || otherPassed, "a computer declared %#x with no bid and no other seat's pass heard", kind);
    bool found = false;
    for (size_t i = lastBidAt; i < heard.size() && !found; ++i)
      found = Says(waves, heard[i], game) && heard[i].voice == SkatSpeakerOf(r.declarer);
    CHECK(found, "the game %d of seat %d (voice %d) was not heard after the bids", game, r.declarer,
          SkatSpeakerOf(r.declarer));
  }
  return static_cast<int>(bids.size());
}

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: kartolan_e2e <data folder> <results folder> start|read-only|mouse|sizes|sets-a|sets-b\n");
    return 2;
  }
  std::string part = argv[3];
  if (!BeginDriver(argv, part)) return 1;
  DWORD t0 = GetTickCount();
  if (part == "read-only") {
    ReadOnlyFileRuns();
  } else if (part == "start") {
    FirstStartAndQuit();
    // A complete file for the read-only run of the script.
    std::vector<char> full = ReadFileBytes(PrefPath());
    WriteFileBytes(gData + "\\skat.prf.full", full);
    Session large("large-keys", 2, 1, true);
    PlaySession(large, 1, 1, true, 240000);
    RamschOffIsKept();
    RecordOnlyFileEndsTheStart();
  } else if (part == "mouse") {
    EnsureFullPreferences(false);
    Session medium("medium-mouse", 0, 2, false);
    PlaySession(medium, 1, 1, true, 240000);
    SaveAsAsksForAName();
  } else if (part == "sizes") {
    EnsureFullPreferences(false);
    // A longer pause: the turn marker at a computer seat is photographed.
    Session small("small-keys", 1, 3, true);
    small.pause = 5;
    PlaySession(small, 1, 0, false, 120000);
    Session largest("largest-mouse", 3, 2, false);
    largest.pause = 5;
    PlaySession(largest, 1, 0, false, 120000);
  } else if (part == "sound") {
    EnsureFullPreferences(false);
    // Deals until one is bid for (all seats may pass).
    int bids = 0;
    for (int deal = 0; deal < 4 && bids == 0; ++deal) bids = HearSkatDeal(true);
    CHECK(bids > 0, "no deal bid for and played in four deals");
    HearSkatDeal(false);
  } else if (part == "sets-a" || part == "sets-b") {
    // Every size class with every card set: the combinations the sessions
    // above leave out, a game each, keys and mouse by turns.
    EnsureFullPreferences(false);
    struct Combo {
      const char* name;
      int size, set;
      bool keys;
    };
    static const Combo kA[] = {{"medium-set1", 0, 1, false},
                               {"small-set1", 1, 1, true},
                               {"largest-set1", 3, 1, false},
                               {"small-set2", 1, 2, true}};
    static const Combo kB[] = {{"large-set2", 2, 2, false},
                               {"medium-set3", 0, 3, true},
                               {"large-set3", 2, 3, false},
                               {"largest-set3", 3, 3, true}};
    for (const Combo& c : part == "sets-a" ? kA : kB) {
      Session session(c.name, c.size, c.set, c.keys);
      PlaySession(session, 1, 0, false, 90000);
    }
  }
  return EndDriver(part, "e2e", t0);
}
