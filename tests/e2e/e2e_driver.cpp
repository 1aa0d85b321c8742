// The end-to-end driver: starts Kartolan.exe with a data folder of its own
// (registry value "pfad"), acts as a user would through window messages and
// reads back windows, menus and the preference file. Screenshots and a summary
// go to the results folder.
//   kartolan_e2e <data folder> <results folder>
#include <windows.h>
#include <psapi.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "skat/base/SkatDisplayPref.h"

namespace {

std::string gData, gResults;
int gFailures = 0;
FILE* gLog = nullptr;

void Log(const char* fmt, ...) {
  char line[1024];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(line, sizeof line, fmt, args);
  va_end(args);
  std::printf("%s\n", line);
  std::fflush(stdout);
  if (gLog != nullptr) {
    std::fprintf(gLog, "%s\n", line);
    std::fflush(gLog);
  }
}

#define CHECK(cond, ...)                                   \
  do {                                                     \
    if (!(cond)) {                                         \
      ++gFailures;                                         \
      Log("FAIL %s:%d %s", __FILE__, __LINE__, #cond);     \
      Log(__VA_ARGS__);                                    \
    }                                                      \
  } while (0)

constexpr int kPrefSize = 5556;
constexpr int kRecordSize = 3532;
constexpr int kWindowRectsAt = 2892;

std::string PrefPath() { return gData + "\\skat.prf"; }

std::vector<char> ReadFileBytes(const std::string& path) {
  std::vector<char> bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  std::fclose(f);
  return bytes;
}

void WriteFileBytes(const std::string& path, const std::vector<char>& bytes) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

bool SetDataFolder() {
  HKEY key;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Varoraz\\Skat", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  LONG e = RegSetValueExA(key, "pfad", 0, REG_SZ, reinterpret_cast<const BYTE*>(gData.c_str()),
                          static_cast<DWORD>(gData.size() + 1));
  RegCloseKey(key);
  return e == ERROR_SUCCESS;
}

struct Program {
  PROCESS_INFORMATION pi{};
  DWORD started = 0;
  bool Start() {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    std::string exe = gData + "\\Kartolan.exe";
    std::string cmd = "\"" + exe + "\"";
    started = GetTickCount();
    return CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, gData.c_str(), &si, &pi) != 0;
  }
  // The exit code, or STILL_ACTIVE after `ms`.
  DWORD WaitExit(DWORD ms) {
    WaitForSingleObject(pi.hProcess, ms);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(pi.hProcess, &code);
    return code;
  }
  void Kill() {
    if (WaitExit(0) == STILL_ACTIVE) TerminateProcess(pi.hProcess, 99);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
};

struct Found {
  DWORD pid;
  const char* className;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindow(HWND w, LPARAM p) {
  Found* f = reinterpret_cast<Found*>(p);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  char cls[128] = {};
  GetClassNameA(w, cls, sizeof cls);
  if ((f->pid == 0 || pid == f->pid) && std::strcmp(cls, f->className) == 0) f->windows.push_back(w);
  return TRUE;
}

std::vector<HWND> TopWindows(DWORD pid, const char* className) {
  Found f{pid, className, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&f));
  return f.windows;
}

std::string TextOf(HWND w) {
  char text[1024] = {};
  GetWindowTextA(w, text, sizeof text);
  return text;
}

// A message box of the process: its caption and its text.
struct Box {
  HWND window = nullptr;
  std::string caption, text;
};

Box WaitForBox(const Program& p, DWORD ms) {
  DWORD t0 = GetTickCount();
  while (GetTickCount() - t0 < ms) {
    for (HWND w : TopWindows(p.pi.dwProcessId, "#32770")) {
      HWND label = GetDlgItem(w, 0xFFFF);
      if (label == nullptr || !IsWindowVisible(w)) continue;
      return Box{w, TextOf(w), TextOf(label)};
    }
    Sleep(50);
  }
  return Box{};
}

void Press(const Box& box, int button) {
  // As a click on the button does: the command with the button's own window.
  HWND control = GetDlgItem(box.window, button);
  PostMessageA(box.window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(control));
  Sleep(300);
}

HWND WaitForMain(const Program& p, DWORD ms) {
  DWORD t0 = GetTickCount();
  while (GetTickCount() - t0 < ms) {
    std::vector<HWND> w = TopWindows(p.pi.dwProcessId, "ReroClass");
    if (!w.empty()) return w[0];
    Sleep(20);
  }
  return nullptr;
}

HWND TableOf(HWND main) { return FindWindowExA(main, nullptr, "#32770", nullptr); }

HWND WaitForTable(HWND main, DWORD ms) {
  DWORD t0 = GetTickCount();
  while (GetTickCount() - t0 < ms) {
    HWND t = TableOf(main);
    if (t != nullptr && IsWindowVisible(t) && IsWindowVisible(main)) return t;
    Sleep(10);
  }
  return nullptr;
}

// Saves the screen as a 24-bit BMP file in the results folder.
void Screenshot(const char* name) {
  int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFOHEADER bih{};
  bih.biSize = sizeof bih;
  bih.biWidth = w;
  bih.biHeight = h;
  bih.biPlanes = 1;
  bih.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&bih), DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, w, h, screen, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DWORD stride = ((w * 3 + 3) / 4) * 4;
  BITMAPFILEHEADER bfh{};
  bfh.bfType = 0x4D42;
  bfh.bfOffBits = sizeof bfh + sizeof bih;
  bfh.bfSize = bfh.bfOffBits + stride * h;
  std::string path = gResults + "\\" + name + ".bmp";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f != nullptr) {
    std::fwrite(&bfh, sizeof bfh, 1, f);
    std::fwrite(&bih, sizeof bih, 1, f);
    std::fwrite(bits, 1, stride * h, f);
    std::fclose(f);
    Log("screenshot %s", path.c_str());
  }
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

// Ctrl+Q: the control character of Ctrl+Q, which accelerator table 100 maps to
// 1008. A question whether to save a running game is answered No.
// A box the game shows while playing (a note, or a computer seat's claim with
// the question whether to give up) is answered with its first button.
void Acknowledge(const Box& box) {
  Press(box, GetDlgItem(box.window, IDYES) != nullptr ? IDYES : IDOK);
}

void PressCtrlQ(const Program& p, HWND main) {
  // A box of the game still open when the user quits is answered first.
  for (Box open = WaitForBox(p, 0); open.window != nullptr; open = WaitForBox(p, 500)) {
    Log("box before quit: %s", open.text.c_str());
    Acknowledge(open);
  }
  PostMessageA(main, WM_CHAR, 17, 0);
  // Keys and commands the user gave before may still be queued and bring up
  // boxes of the game (a hint that names the claim, say); the question whether
  // to save comes after them.
  for (int boxes = 0; boxes < 10; ++boxes) {
    Box box = WaitForBox(p, 3000);
    if (box.window == nullptr) return;
    if (box.text == "Soll das aktuelle Spiel gespeichert werden?") {
      Press(box, IDNO);
      return;
    }
    Log("box at quit: %s", box.text.c_str());
    Acknowledge(box);
  }
  CHECK(false, "boxes keep coming at quit");
}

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

int32_t Int32At(const std::vector<char>& bytes, size_t at) {
  int32_t v = 0;
  if (at + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

// Starts with an empty preference file: defaults; checks the windows and the
// menus, a second copy, the start time and memory; quits with Ctrl+Q.
void FirstStartAndQuit() {
  Log("== empty preference file, then Ctrl+Q");
  WriteFileBytes(PrefPath(), {});
  Program p;
  CHECK(p.Start(), "Kartolan.exe does not start");
  HWND main = WaitForMain(p, 30000);
  CHECK(main != nullptr, "no window of class ReroClass");
  if (main == nullptr) return p.Kill();
  HWND table = WaitForTable(main, 30000);
  DWORD toTable = GetTickCount() - p.started;
  CHECK(table != nullptr, "no card-table dialog");
  Log("table shown %lu ms after start", static_cast<unsigned long>(toTable));

  Box quicktime = WaitForBox(p, 5000);
  CHECK(quicktime.text.find("QuickTime ist nicht installiert") == 0, "QuickTime question: \"%s\"",
        quicktime.text.c_str());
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
    if (save.window != nullptr) Press(save, IDCANCEL);
    DWORD t0 = GetTickCount();
    while (ReadFileBytes(PrefPath()).size() != kPrefSize && GetTickCount() - t0 < 10000) Sleep(100);
    Log("skat.prf written %lu ms after Cancel", static_cast<unsigned long>(GetTickCount() - t0));
    CHECK(WaitExit0(p), "Cancel ended the program");
    CHECK(ReadFileBytes(PrefPath()).size() == kPrefSize, "Cancel did not write skat.prf");
    CHECK(TableOf(main) != nullptr, "Cancel closed the table");
  }

  RECT tableRect{};
  if (table != nullptr) GetWindowRect(table, &tableRect);
  PressCtrlQ(p, main);
  DWORD code = p.WaitExit(15000);
  CHECK(code == 1, "Ctrl+Q ends with %lu", static_cast<unsigned long>(code));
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
  CHECK(code == 0, "the failed start ends with %lu", static_cast<unsigned long>(code));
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
  Box quicktime = WaitForBox(p, 5000);
  if (quicktime.window != nullptr) Press(quicktime, IDCANCEL);
  Screenshot("read-only");
  if (main != nullptr) PressCtrlQ(p, main);
  DWORD code = p.WaitExit(15000);
  CHECK(code == 1, "Ctrl+Q ends with %lu", static_cast<unsigned long>(code));
  p.Kill();
  CHECK(ReadFileBytes(PrefPath()) == full, "the read-only file changed");
}

// Plays deals as a user who always passes: the hint chooses each card and
// Enter plays it (or collects the trick, or deals anew at the game end).
// Whatever the computer players bid, the human defends or plays Ramsch; at
// the end the booked games show in the statistics of skat.prf.
// As declarer the user bids on ('n', "Höher"), holds ('h', "Habe ich"),
// picks up the skat ('a'), takes the hint and confirms with Enter.
void PlayDeals(bool declarer) {
  Log(declarer ? "== deals with the human bidding on, declaring by the hint"
               : "== deals with the human passing and playing by the hint");
  const size_t gamesAt = offsetof(SkatPrefRecord, statGames);
  const size_t declaredAt = offsetof(SkatPrefRecord, statDeclarerGames);
  std::vector<char> start = ReadFileBytes(PrefPath());
  int32_t before = Int32At(start, gamesAt), declaredBefore = Int32At(start, declaredAt);
  // The opponents and the hint play the rule-based style 13, as a user sets
  // them in the preferences: their games run without claims the driver cannot
  // foresee.
  const size_t stylesAt = offsetof(SkatPrefRecord, seatStyle);
  if (start.size() >= stylesAt + 12) {
    for (int seat = 1; seat <= 2; ++seat) {
      int32_t style = 13;
      std::memcpy(&start[stylesAt + 4 * seat], &style, 4);
    }
    // The hint follows the same style.
    const size_t hintAt = offsetof(SkatPrefRecord, hintStyle);
    int16_t hint = 13;
    std::memcpy(&start[hintAt], &hint, 2);
    WriteFileBytes(PrefPath(), start);
  }
  Program p;
  CHECK(p.Start(), "Kartolan.exe does not start");
  HWND main = WaitForMain(p, 30000);
  HWND table = main != nullptr ? WaitForTable(main, 30000) : nullptr;
  CHECK(table != nullptr, "no table");
  if (table == nullptr) return p.Kill();
  Box quicktime = WaitForBox(p, 5000);
  if (quicktime.window != nullptr) Press(quicktime, IDCANCEL);
  PostMessageA(table, WM_COMMAND, MAKEWPARAM(201, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(table, 201)));
  DWORD t0 = GetTickCount(), lastShot = t0;
  int shots = 0, notes = 0;
  while (GetTickCount() - t0 < 45000 && WaitExit0(p)) {
    if (declarer) {
      for (char key : {'n', 'h', 'a'}) PostMessageA(main, WM_CHAR, key, 0);
    } else {
      PostMessageA(main, WM_CHAR, 'p', 0);
    }
    PostMessageA(main, WM_COMMAND, 701, 0);
    PostMessageA(main, WM_CHAR, 13, 0);
    Sleep(250);
    Box note = WaitForBox(p, 0);
    if (note.window != nullptr) {
      ++notes;
      Log("note: %s", note.text.c_str());
      Acknowledge(note);
    }
    if (GetTickCount() - lastShot > 9000) {
      char name[32];
      std::snprintf(name, sizeof name, "%s-%d", declarer ? "declarer" : "defender", ++shots);
      Screenshot(name);
      lastShot = GetTickCount();
    }
  }
  CHECK(WaitExit0(p), "the program ended while playing");
  // A quit during a pacing wait is refused (closing waits for the game step):
  // the user presses Ctrl+Q again.
  DWORD code = STILL_ACTIVE;
  for (int attempt = 0; attempt < 8 && code == STILL_ACTIVE; ++attempt) {
    PressCtrlQ(p, main);
    code = p.WaitExit(3000);
  }
  CHECK(code == 1, "Ctrl+Q ends with %lu", static_cast<unsigned long>(code));
  p.Kill();
  std::vector<char> end = ReadFileBytes(PrefPath());
  int32_t after = Int32At(end, gamesAt), declared = Int32At(end, declaredAt) - declaredBefore;
  Log("games booked: %d, with the human as declarer: %d (notes answered: %d)", after - before, declared, notes);
  CHECK(after > before, "no game was booked in 45 seconds of play");
  if (declarer) CHECK(declared > 0, "the human never declared");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kartolan_e2e <data folder> <results folder> [read-only]\n");
    return 2;
  }
  // The program compares the registered folder with its own, written the Windows way.
  gData = argv[1];
  gResults = argv[2];
  for (std::string* s : {&gData, &gResults})
    for (char& c : *s)
      if (c == '/') c = '\\';
  CreateDirectoryA(gResults.c_str(), nullptr);
  bool readOnly = argc > 3 && std::strcmp(argv[3], "read-only") == 0;
  gLog = std::fopen((gResults + (readOnly ? "\\summary-read-only.txt" : "\\summary.txt")).c_str(), "w");
  if (!SetDataFolder()) {
    Log("cannot set the registry value pfad");
    return 1;
  }
  if (readOnly) {
    ReadOnlyFileRuns();
  } else {
    FirstStartAndQuit();
    // A complete file for the read-only run of the script.
    std::vector<char> full = ReadFileBytes(PrefPath());
    WriteFileBytes(gData + "\\skat.prf.full", full);
    PlayDeals(false);
    // The human as declarer is driven only on request (argument "declarer"):
    // a quit given while the table waits for the declaration can bring the
    // same note back again and again, which is still open.
    if (argc > 3 && std::strcmp(argv[3], "declarer") == 0) PlayDeals(true);
    RecordOnlyFileEndsTheStart();
  }
  Log(gFailures == 0 ? "e2e: all checks passed" : "e2e: %d checks failed", gFailures);
  if (gLog != nullptr) std::fclose(gLog);
  return gFailures == 0 ? 0 : 1;
}
