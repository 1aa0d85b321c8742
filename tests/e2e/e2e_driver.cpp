// The end-to-end driver: starts Kartolan.exe with a data folder of its own
// (registry value "pfad"), acts as a user would through window messages and
// reads back windows, menus, the preference file and the game record. It
// plays whole games with the computer players on their default styles, the
// user passing and the user declaring, and quits in the middle of a game.
// Screenshots and a summary go to the results folder.
//   kartolan_e2e <data folder> <results folder> [read-only]
#include <windows.h>
#include <psapi.h>

#include <cstddef>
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
  for (;;) {
    for (HWND w : TopWindows(p.pi.dwProcessId, "#32770")) {
      HWND label = GetDlgItem(w, 0xFFFF);
      if (label == nullptr || !IsWindowVisible(w)) continue;
      return Box{w, TextOf(w), TextOf(label)};
    }
    if (GetTickCount() - t0 >= ms) return Box{};
    Sleep(50);
  }
}

void Press(const Box& box, int button) {
  // As a click on the button does: the command with the button's own window.
  HWND control = GetDlgItem(box.window, button);
  PostMessageA(box.window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(control));
  // Until the box has gone.
  for (int i = 0; i < 100 && IsWindow(box.window) && IsWindowVisible(box.window); ++i) Sleep(50);
  Sleep(100);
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
  // Boxes of the game still open when the user quits are answered first.
  for (Box open = WaitForBox(p, 1000); open.window != nullptr; open = WaitForBox(p, 1000)) {
    Log("box before quit: %s", open.text.c_str());
    Acknowledge(open);
  }
  PostMessageA(main, WM_CHAR, 17, 0);
  // The question whether to save the running game; a quit given during a
  // pacing wait comes once the wait is over.
  Box box = WaitForBox(p, 5000);
  if (box.window == nullptr) return;
  CHECK(box.text == "Soll das aktuelle Spiel gespeichert werden?", "box at quit: %s", box.text.c_str());
  Press(box, box.text == "Soll das aktuelle Spiel gespeichert werden?" ? IDNO : IDOK);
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

  // This build has no movie engine: the start asks nothing about installing one.
  Box box = WaitForBox(p, 3000);
  CHECK(box.window == nullptr, "a box at the start: \"%s\"", box.text.c_str());
  Screenshot("start");
  if (box.window != nullptr) Press(box, IDCANCEL);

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
  Screenshot("read-only");
  if (main != nullptr) PressCtrlQ(p, main);
  DWORD code = p.WaitExit(15000);
  CHECK(code == 1, "Ctrl+Q ends with %lu", static_cast<unsigned long>(code));
  p.Kill();
  CHECK(ReadFileBytes(PrefPath()) == full, "the read-only file changed");
}

// ---------------------------------------------------------------------------
// Whole games with the computer players on their default styles.

// The table's mode as the user sees it: which of its items are shown.
enum TableMode { kUnknown = -1, kWaitOrEnd = 0, kBidding = 1, kDeclaring = 2, kTricks = 3 };

bool Shown(HWND table, int id) {
  HWND item = GetDlgItem(table, id);
  return item != nullptr && IsWindowVisible(item);
}
bool Usable(HWND table, int id) { return Shown(table, id) && IsWindowEnabled(GetDlgItem(table, id)); }

TableMode ModeOf(HWND table) {
  if (Shown(table, 205)) return kTricks;
  if (Shown(table, 211) || Shown(table, 206) || Shown(table, 215)) return kDeclaring;
  for (int id : {202, 203, 204, 212, 213, 214})
    if (Shown(table, id)) return kBidding;
  if (Usable(table, 201)) return kWaitOrEnd;
  return kUnknown;
}

// The score sheet of the game record: a header and one row per booked game.
#pragma pack(push, 1)
struct SheetHeader {
  int32_t count;
  int32_t points[3];
  int16_t won[3];
  int16_t lost[3];
  int32_t leistung[3];
};
struct SheetRow {
  int16_t spielart;
  uint8_t style[3];
  uint8_t risk[3];
  int16_t points[3];
  int16_t won;
  int16_t declarer;
  int16_t dealer;
  int16_t flags;
};
#pragma pack(pop)
static_assert(sizeof(SheetHeader) == 40 && sizeof(SheetRow) == 22, "score-sheet layout");

// Where the parts of a Skat record file lie: the version, the game record
// (138 bytes: the table's mode at 132, the game kind at 136), an 8-byte tag,
// then the score sheet as a block (its size, then its bytes).
constexpr size_t kRecordModeAt = 4 + 132, kRecordKindAt = 4 + 136, kSheetSizeAt = 4 + 138 + 8;

std::string RecordPath() { return gData + "\\record.dat"; }

BOOL CALLBACK CollectEdit(HWND c, LPARAM out) {
  char cls[32] = {};
  GetClassNameA(c, cls, sizeof cls);
  if (_stricmp(cls, "Edit") == 0) reinterpret_cast<std::vector<HWND>*>(out)->push_back(c);
  return TRUE;
}

// Types the file name into the save dialog and confirms it.
bool AnswerSaveDialog(const Program& p) {
  DWORD t0 = GetTickCount();
  while (GetTickCount() - t0 < 10000) {
    for (HWND w : TopWindows(p.pi.dwProcessId, "#32770")) {
      if (!IsWindowVisible(w) || TextOf(w) != "Wie soll die Datei hei\337en?") continue;
      // The file-name field: edit 0x480, or the edit inside combo box 0x47C.
      std::vector<HWND> edits;
      EnumChildWindows(w, CollectEdit, reinterpret_cast<LPARAM>(&edits));
      HWND edit = nullptr;
      for (HWND e : edits)
        if (GetDlgCtrlID(e) == 0x480 || GetDlgCtrlID(GetParent(e)) == 0x47C) edit = e;
      if (edit == nullptr && !edits.empty()) edit = edits.front();
      if (edit == nullptr) continue;
      std::string name = RecordPath();
      SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
      PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(w, IDOK)));
      return true;
    }
    Sleep(100);
  }
  for (HWND w : TopWindows(p.pi.dwProcessId, "#32770"))
    Log("window of the program: \"%s\"%s", TextOf(w).c_str(), IsWindowVisible(w) ? "" : " (hidden)");
  return false;
}

struct Score {
  int32_t rows = 0;
  SheetRow last{};
};

// Saves the game (menu "Sichern", 1004) at the game's end and checks the
// record: the table's mode, the game kind and a score sheet whose totals agree
// with its rows.
bool SaveAndReadScore(const Program& p, HWND main, bool first, Score* score) {
  DeleteFileA(RecordPath().c_str());
  PostMessageA(main, WM_COMMAND, 1004, 0);
  if (first) CHECK(AnswerSaveDialog(p), "no save dialog");
  std::vector<char> bytes;
  DWORD t0 = GetTickCount();
  while (GetTickCount() - t0 < 10000) {
    Sleep(200);
    bytes = ReadFileBytes(RecordPath());
    if (bytes.size() > kSheetSizeAt + 4 && bytes == ReadFileBytes(RecordPath())) break;
  }
  CHECK(bytes.size() > kSheetSizeAt + 4, "no record file after saving (%u bytes)", unsigned(bytes.size()));
  if (bytes.size() <= kSheetSizeAt + 4) return false;
  int16_t mode = 0, kind = 0;
  std::memcpy(&mode, &bytes[kRecordModeAt], 2);
  std::memcpy(&kind, &bytes[kRecordKindAt], 2);
  CHECK(Int32At(bytes, 0) == 114, "record version %d", Int32At(bytes, 0));
  CHECK(mode == 4, "the table's mode at the game end is %d", mode);
  CHECK(kind == 0, "record game kind %d", kind);
  int32_t size = Int32At(bytes, kSheetSizeAt);
  const size_t at = kSheetSizeAt + 4;
  CHECK(size >= int32_t(sizeof(SheetHeader)) && at + size <= bytes.size(), "score sheet of %d bytes", size);
  if (size < int32_t(sizeof(SheetHeader)) || at + size > bytes.size()) return false;
  SheetHeader h;
  std::memcpy(&h, &bytes[at], sizeof h);
  CHECK(h.count >= 1 && sizeof h + size_t(h.count) * sizeof(SheetRow) <= size_t(size), "score rows %d in %d bytes",
        h.count, size);
  if (h.count < 1 || sizeof h + size_t(h.count) * sizeof(SheetRow) > size_t(size)) return false;
  int32_t sum[3] = {}, won[3] = {}, lost[3] = {};
  for (int32_t i = 0; i < h.count; ++i) {
    SheetRow r;
    std::memcpy(&r, &bytes[at + sizeof h + size_t(i) * sizeof r], sizeof r);
    CHECK(r.declarer >= 0 && r.declarer <= 2 && r.spielart != 0, "row %d: declarer %d, game %d", i, r.declarer,
          r.spielart);
    if (r.declarer < 0 || r.declarer > 2) continue;
    for (int s = 0; s < 3; ++s) sum[s] += r.points[s];
    if ((r.spielart & 0x2000) == 0) ++(r.won ? won : lost)[r.declarer];
    score->last = r;
  }
  for (int s = 0; s < 3; ++s) {
    CHECK(h.points[s] == sum[s], "seat %d: total %d, rows add up to %d", s, h.points[s], sum[s]);
    CHECK(h.won[s] == won[s] && h.lost[s] == lost[s], "seat %d: won/lost %d/%d, rows %d/%d", s, h.won[s],
          h.lost[s], won[s], lost[s]);
  }
  score->rows = h.count;
  Log("score after %d games: %d / %d / %d; last game %#x by seat %d, %s, points %d / %d / %d", h.count, h.points[0],
      h.points[1], h.points[2], static_cast<unsigned>(static_cast<uint16_t>(score->last.spielart)), score->last.declarer, score->last.won ? "won" : "lost",
      score->last.points[0], score->last.points[1], score->last.points[2]);
  return true;
}

// Plays `games` whole games and quits during the next one. As a defender the
// user passes; as declarer the user holds and bids on, picks up the skat and
// declares the hint's game (or gives up when there is none). Cards are those
// of the hint, played with Enter. After each game the mode and the score are
// checked in the saved record; at the end the games in the statistics.
void PlayGames(bool declarer, int games) {
  Log(declarer ? "== %d games with the human bidding on and declaring" : "== %d games with the human passing", games);
  const size_t gamesAt = offsetof(SkatPrefRecord, statGames);
  const size_t declaredAt = offsetof(SkatPrefRecord, statDeclarerGames);
  std::vector<char> start = ReadFileBytes(PrefPath());
  int32_t before = Int32At(start, gamesAt), declaredBefore = Int32At(start, declaredAt);
  Program p;
  CHECK(p.Start(), "Kartolan.exe does not start");
  HWND main = WaitForMain(p, 30000);
  HWND table = main != nullptr ? WaitForTable(main, 30000) : nullptr;
  CHECK(table != nullptr, "no table");
  if (table == nullptr) return p.Kill();

  // The empty table (mode 0 shows no items): "Neuausteilen" deals.
  PostMessageA(table, WM_COMMAND, MAKEWPARAM(201, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(table, 201)));
  // Keys and commands are sent, not posted: when the call returns the program
  // has handled them (or is showing a box for them), so none is left queued
  // to act on a later mode (Enter at the game end would deal anew).
  // A send that times out is still in the program's hands (showing a box, or
  // in a long step): nothing more is sent until a ping has come through.
  bool pending = false;
  auto send = [&](HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(w, msg, wParam, lParam, SMTO_NORMAL, 4000, &result)) pending = true;
  };
  auto key = [&](char c) { send(main, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 0); };
  Score score;
  int finished = 0, humanDeclared = 0, shots = 0;
  bool inGame = false, declaring = false, saved = false, hinted = false;
  TableMode quitIn = declarer ? kDeclaring : kTricks;
  DWORD t0 = GetTickCount(), stepAt = 0, boxAt = 0, modeSince = 0;
  TableMode seen = kUnknown;
  while (WaitExit0(p) && GetTickCount() - t0 < 150000) {
    Sleep(150);
    Box box = WaitForBox(p, 0);
    if (box.window != nullptr) {
      Log("box: %s", box.text.c_str());
      // No game worth declaring: the user gives up (menu "Aufgabe").
      if (box.text == "Ich kann kein Spiel finden, bei dem ich spielen w\374rde." ||
          box.text == "Sie haben vergessen anzugeben, was Sie spielen wollen!" ||
          box.text == "Sie m\374ssen noch zwei Karten zum Dr\374cken ausw\344hlen.") {
        Acknowledge(box);
        PostMessageA(main, WM_COMMAND, 707, 0);
      } else {
        Acknowledge(box);
      }
      boxAt = GetTickCount();
      pending = true;
      continue;
    }
    TableMode mode = ModeOf(table);
    if (mode != seen) {
      seen = mode;
      modeSince = GetTickCount();
    }
    if (mode == kUnknown) continue;
    if (finished == games && mode == quitIn) break;
    // One action at a time, on a table that has settled: the answer to a box
    // may still be moving it on (a key meant for trick play would deal anew
    // at the game end).
    DWORD now = GetTickCount();
    if (now - stepAt < 400 || now - boxAt < 1500 || now - modeSince < 600) continue;
    if (WaitForBox(p, 0).window != nullptr) continue;
    if (pending) {
      DWORD_PTR result = 0;
      pending = !SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
      modeSince = GetTickCount();
      continue;
    }
    stepAt = now;
    switch (mode) {
      case kWaitOrEnd:
        if (inGame) {
          inGame = false;
          ++finished;
          humanDeclared += declaring ? 1 : 0;
          char name[32];
          std::snprintf(name, sizeof name, "%s-end-%d", declarer ? "declarer" : "defender", ++shots);
          Screenshot(name);
          int32_t rowsBefore = score.rows;
          if (SaveAndReadScore(p, main, !saved, &score)) {
            CHECK(score.rows == rowsBefore + 1 || (!saved && score.rows >= 1), "%d rows after %d", score.rows,
                  rowsBefore);
            if (declaring) CHECK(score.last.declarer == 0, "the human declared, the row names seat %d",
                                 score.last.declarer);
          }
          saved = true;
          declaring = false;
        }
        if (finished < games || quitIn != kWaitOrEnd)
          send(table, WM_COMMAND, MAKEWPARAM(201, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(table, 201)));
        break;
      case kBidding:
        inGame = true;
        if (!declarer) {
          if (Usable(table, 203)) key('p');
        } else if (Usable(table, 214) || Usable(table, 202)) {
          key('+');  // "Höher", else "Habe ich" (unlike 'n' it does not deal at the game end)
        } else if (Usable(table, 212)) {
          key('a');
        }
        break;
      case kDeclaring:
      case kTricks:
        // The hint first (it may answer with a note), then Enter: "Drücken",
        // "Weiter", or the hint's card.
        inGame = true;
        declaring = declaring || mode == kDeclaring;
        if (!hinted && !Usable(table, 205)) {
          send(main, WM_COMMAND, 701, 0);
          hinted = true;
        } else {
          key(mode == kDeclaring ? 'd' : 13);
          hinted = false;
        }
        break;
      default:
        break;
    }
  }
  Screenshot(declarer ? "declarer-quit" : "defender-quit");
  CHECK(finished == games, "%d of %d games finished", finished, games);
  CHECK(WaitExit0(p), "the program ended while playing");
  // One Ctrl+Q quits, whatever the table is doing.
  PressCtrlQ(p, main);
  DWORD code = p.WaitExit(15000);
  CHECK(code == 1, "Ctrl+Q ends with %lu", static_cast<unsigned long>(code));
  p.Kill();
  std::vector<char> end = ReadFileBytes(PrefPath());
  CHECK(end.size() == kPrefSize, "skat.prf has %u bytes after the quit", unsigned(end.size()));
  int32_t after = Int32At(end, gamesAt), declared = Int32At(end, declaredAt) - declaredBefore;
  Log("games booked: %d, with the human as declarer: %d (seen declaring: %d)", after - before, declared,
      humanDeclared);
  CHECK(after - before == finished, "%d games in the statistics, %d played", after - before, finished);
  if (declarer) CHECK(declared >= 1, "the human never declared (seen declaring: %d)", humanDeclared);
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
    Box quicktime = WaitForBox(p, 5000);
    if (quicktime.window != nullptr) Press(quicktime, IDCANCEL);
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
    PressCtrlQ(p, main);
    CHECK(p.WaitExit(15000) == 1, "Ctrl+Q did not end the program");
    p.Kill();
    CHECK(ramsch() == 0, "skat.prf holds Ramsch %d after the quit", ramsch());
  }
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
    PlayGames(false, 2);
    PlayGames(true, 2);
    RamschOffIsKept();
    RecordOnlyFileEndsTheStart();
  }
  Log(gFailures == 0 ? "e2e: all checks passed" : "e2e: %d checks failed", gFailures);
  if (gLog != nullptr) std::fclose(gLog);
  return gFailures == 0 ? 0 : 1;
}
