// What the end-to-end drivers share: the data and results folders, the log
// and the failure count, the start and end of a driver, the program under
// test (started with the data folder in the registry value "pfad", ended on
// every path), its windows, dialogs and boxes, screenshots of the screen and
// of a window, key strokes and clicks as a user gives them, the first
// preference file, the quit, the table's items, the score sheet of the saved
// record and the save dialog, the table's query message, and the reading of
// card pictures from a card-set library and their comparison with the screen.
#pragma once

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
#include <string>
#include <vector>

#include "shell/TableQuery.h"

// Each driver is one program of one source file, so the kit's functions are
// plain ones: a driver that uses only some of them draws no warning.
namespace driver_kit {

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
// The story switch of the preference record: 2 the town, 1 the plain table.
constexpr int kStoryModeAt = 1828;

// The preference file of the program under test: each program keeps its own
// ("skat.prf", "vierer3.prf" for Doppelkopf, "schaf.prf" for Schafkopf).
std::string gPrefFile = "skat.prf";
std::string PrefPath() { return gData + "\\" + gPrefFile; }
// The preference file of a program named by its registry key (see BeginDriver).
const char* PrefFileOfKey(const char* gameKey) {
  if (gameKey == nullptr) return "skat.prf";
  if (std::strstr(gameKey, "Vierer3") != nullptr) return "vierer3.prf";
  if (std::strstr(gameKey, "Schaf") != nullptr) return "schaf.prf";
  return "skat.prf";
}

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

// The data folder registered as the value pfad under a program's key in
// HKLM (the Doppelkopf and Schafkopf programs keep keys of their own).
bool SetDataFolderOf(const char* keyName) {
  HKEY key;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyName, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  LONG e = RegSetValueExA(key, "pfad", 0, REG_SZ, reinterpret_cast<const BYTE*>(gData.c_str()),
                          static_cast<DWORD>(gData.size() + 1));
  RegCloseKey(key);
  return e == ERROR_SUCCESS;
}

bool SetDataFolder() { return SetDataFolderOf("SOFTWARE\\Varoraz\\Skat"); }

// The data and results folders from the command line, written the Windows
// way (the program compares the registered folder with its own).
void TakeFolders(char** argv) {
  gData = argv[1];
  gResults = argv[2];
  for (std::string* s : {&gData, &gResults})
    for (char& c : *s)
      if (c == '/') c = '\\';
}

// The start of a driver: the data and results folders from the command line
// (see TakeFolders), the results folder, the log summary-<name>.txt in it and
// the data folder in the registry (first under `gameKey` when given; the
// program of that key gives the preference file). False when the folder
// cannot be registered.
bool BeginDriver(char** argv, const std::string& name, const char* gameKey = nullptr) {
  TakeFolders(argv);
  gPrefFile = PrefFileOfKey(gameKey);
  CreateDirectoryA(gResults.c_str(), nullptr);
  gLog = std::fopen((gResults + "\\summary-" + name + ".txt").c_str(), "w");
  if ((gameKey == nullptr || SetDataFolderOf(gameKey)) && SetDataFolder()) return true;
  Log("cannot set the registry value pfad");
  return false;
}

// The end: the time taken since `t0` (headed `part`), the verdict line the
// run script looks for ("<verdict>: ..."), the log closed; the exit code.
int EndDriver(const std::string& part, const std::string& verdict, DWORD t0) {
  Log("%s: %lu s", part.c_str(), static_cast<unsigned long>((GetTickCount() - t0) / 1000));
  if (gFailures == 0)
    Log("%s: all checks passed", verdict.c_str());
  else
    Log("%s: %d checks failed", verdict.c_str(), gFailures);
  if (gLog != nullptr) std::fclose(gLog);
  gLog = nullptr;
  return gFailures == 0 ? 0 : 1;
}

struct Program {
  PROCESS_INFORMATION pi{};
  DWORD started = 0;
  // The program's file in the data folder.
  std::string file = "Kartolan.exe";
  bool Start() {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    std::string exe = gData + "\\" + file;
    std::string cmd = "\"" + exe + "\"";
    // Under a heavy load Wine has refused a start now and then: tried again.
    for (int attempt = 1; attempt <= 3; ++attempt) {
      started = GetTickCount();
      if (CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, gData.c_str(), &si, &pi) != 0)
        return true;
      Log("start %d of %s refused (error %lu)", attempt, file.c_str(), static_cast<unsigned long>(GetLastError()));
      Sleep(2000);
    }
    return false;
  }
  // The exit code, or STILL_ACTIVE after `ms`.
  DWORD WaitExit(DWORD ms) {
    WaitForSingleObject(pi.hProcess, ms);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(pi.hProcess, &code);
    return code;
  }
  void Kill() {
    if (pi.hProcess == nullptr) return;
    if (WaitExit(0) == STILL_ACTIVE) TerminateProcess(pi.hProcess, 99);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    pi = PROCESS_INFORMATION{};
  }
  // A copy left running would hold the single-instance lock: every later start
  // of the part would end at once as a second copy.
  ~Program() { Kill(); }
  Program() = default;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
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
// Posts a menu command to the main window and waits for the visible dialog
// of the process with this caption (null after `ms`).
inline HWND OpenMenuDialog(const Program& p, HWND main, int command, const char* caption, DWORD ms = 10000) {
  PostMessageA(main, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < ms; Sleep(50))
    for (HWND w : TopWindows(p.pi.dwProcessId, "#32770"))
      if (IsWindowVisible(w) && TextOf(w) == caption) {
        Sleep(300);  // drawn
        return w;
      }
  return nullptr;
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

// The start hints follow the table at every start (until "Hinweise nicht
// mehr anzeigen" is checked; the podium driver checks them): closed with
// Abbrechen, which changes nothing.
bool CloseDialogTitled(DWORD pid, const char* title, DWORD ms, int button) {
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < ms; Sleep(20)) {
    for (HWND w : TopWindows(pid, "#32770")) {
      if (!IsWindowVisible(w) || TextOf(w) != title) continue;
      PostMessageA(w, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
      for (int i = 0; i < 100 && IsWindow(w) && IsWindowVisible(w); ++i) Sleep(20);
      return true;
    }
  }
  return false;
}

// In story mode (the table shows the anteroom, mode 7) the intro follows the
// start hints: closed with OK.
void CloseStartHints(HWND main) {
  DWORD pid = 0;
  GetWindowThreadProcessId(main, &pid);
  CloseDialogTitled(pid, "Hinweise zur Bedienung", 3000, IDCANCEL);
  DWORD_PTR state = 0;
  HWND table = FindWindowExA(main, nullptr, "#32770", nullptr);
  bool town = table != nullptr &&
              SendMessageTimeoutA(table, kTableQueryMessage, kQueryState, 0, SMTO_NORMAL, 3000, &state) &&
              (state & kStateModeMask) == 7;
  if (town) CloseDialogTitled(pid, "Intro", 10000, IDOK);
}

// A first start (an empty preference file) opens in the story mode's
// anteroom: its "Lernen" leads to the practice table, which waits for a deal
// as the plain table does.
bool AnteroomToPracticeTable(HWND table) {
  DWORD_PTR mode = 0;
  auto modeNow = [&] {
    if (!SendMessageTimeoutA(table, kTableQueryMessage, kQueryState, 0, SMTO_NORMAL, 3000, &mode)) return -1;
    return static_cast<int>(mode & kStateModeMask);
  };
  if (modeNow() != 7) return true;
  PostMessageA(table, WM_COMMAND, MAKEWPARAM(257, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(table, 257)));
  for (int i = 0; i < 50; ++i) {
    Sleep(100);
    if (modeNow() == 0) return true;
  }
  return false;
}

HWND WaitForTable(HWND main, DWORD ms) {
  DWORD t0 = GetTickCount();
  while (GetTickCount() - t0 < ms) {
    HWND t = TableOf(main);
    if (t != nullptr && IsWindowVisible(t) && IsWindowVisible(main)) {
      CloseStartHints(main);
      return t;
    }
    Sleep(10);
  }
  return nullptr;
}

// Saves the part `r` of the screen as a 24-bit BMP file in the results folder.
void SaveScreenPart(RECT r, const std::string& name, bool logged) {
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  if (r.left < 0) r.left = 0;
  if (r.top < 0) r.top = 0;
  if (r.right > sw) r.right = sw;
  if (r.bottom > sh) r.bottom = sh;
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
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
  BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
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
    if (logged) Log("screenshot %s", path.c_str());
  }
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

// The whole screen.
void Screenshot(const char* name) {
  SaveScreenPart(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, name, true);
}

// A window with its frame (the part on the screen).
void SaveWindowShot(HWND window, const std::string& name) {
  RECT r;
  if (GetWindowRect(window, &r)) SaveScreenPart(r, name, false);
}

// ---------------------------------------------------------------------------
// Input as a user gives it: real key strokes and mouse clicks.

void KeyTap(WORD vk, bool ctrl = false) {
  INPUT in[4] = {};
  int n = 0;
  auto key = [&](WORD k, bool up) {
    in[n].type = INPUT_KEYBOARD;
    in[n].ki.wVk = k;
    in[n].ki.wScan = static_cast<WORD>(MapVirtualKeyA(k, 0));
    in[n].ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    if (k == VK_LEFT || k == VK_RIGHT || k == VK_UP || k == VK_DOWN) in[n].ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    ++n;
  };
  if (ctrl) key(VK_CONTROL, false);
  key(vk, false);
  key(vk, true);
  if (ctrl) key(VK_CONTROL, true);
  SendInput(n, in, sizeof(INPUT));
}

void MouseButton(DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  SendInput(1, &in, sizeof in);
}

void ClickAt(POINT p, bool twice) {
  SetCursorPos(p.x, p.y);
  Sleep(30);
  MouseButton(MOUSEEVENTF_LEFTDOWN);
  MouseButton(MOUSEEVENTF_LEFTUP);
  if (twice) {
    Sleep(60);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_LEFTUP);
  }
}

// A click on the middle of the dialog item `id`.
void ClickItem(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  RECT w;
  if (item == nullptr || !GetWindowRect(item, &w)) return;
  ClickAt(POINT{(w.left + w.right) / 2, (w.top + w.bottom) / 2}, false);
}

// The window answers a message within `ms` (it is not stuck).
bool Ping(HWND window, DWORD ms) {
  DWORD_PTR r = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, ms, &r) != 0;
}

// ---------------------------------------------------------------------------
// Dialogs

// A top-level dialog of the process with the caption `title`, waited for.
HWND WaitForDialog(const Program& p, const std::string& title, DWORD ms) {
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < ms; Sleep(50))
    for (HWND w : TopWindows(p.pi.dwProcessId, "#32770"))
      if (IsWindowVisible(w) && TextOf(w) == title) return w;
  return nullptr;
}

// A dialog of the process that was not among `before`, waited for.
HWND WaitForNewDialog(const Program& p, const std::vector<HWND>& before, DWORD ms) {
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < ms; Sleep(50))
    for (HWND w : TopWindows(p.pi.dwProcessId, "#32770")) {
      bool old = false;
      for (HWND b : before) old = old || b == w;
      if (!old && IsWindowVisible(w)) return w;
    }
  return nullptr;
}

// Opens a tool window with a menu command of the main window and checks its
// title (none to check: nullptr); the window, or nullptr when none opened.
HWND OpenTool(const Program& p, HWND main, int command, const char* title) {
  std::vector<HWND> before = TopWindows(p.pi.dwProcessId, "#32770");
  PostMessageA(main, WM_COMMAND, command, 0);
  HWND w = WaitForNewDialog(p, before, 5000);
  CHECK(w != nullptr, "command %d opens no window (%s)", command, title != nullptr ? title : "no title given");
  if (w == nullptr) return nullptr;
  const std::string text = TextOf(w);
  if (title != nullptr) CHECK(text == title, "command %d opens \"%s\", not \"%s\"", command, text.c_str(), title);
  Sleep(400);
  return w;
}

// Closes a tool window through one of its buttons and checks that it went.
void CloseTool(HWND w, int button = IDCANCEL) {
  if (w == nullptr) return;
  PostMessageA(w, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  for (int i = 0; i < 40 && IsWindow(w) && IsWindowVisible(w); ++i) Sleep(50);
  CHECK(!IsWindow(w) || !IsWindowVisible(w), "window \"%s\" does not close", TextOf(w).c_str());
}

// Ctrl+Q: the control character of Ctrl+Q, which accelerator table 100 maps to
// 1008. A question whether to save a running game is answered No.
// A box the game shows while playing (a note, or a computer seat's claim with
// the question whether to give up) is answered with its first button.
void Acknowledge(const Box& box) {
  Press(box, GetDlgItem(box.window, IDYES) != nullptr ? IDYES : IDOK);
}

// Acknowledges every box the program opens within `ms` (and 200 ms after
// each); true when one was open.
bool AcknowledgeBoxes(const Program& p, DWORD ms) {
  bool any = false;
  for (Box b = WaitForBox(p, ms); b.window != nullptr; b = WaitForBox(p, 200)) {
    Log("box: %s", b.text.c_str());
    Acknowledge(b);
    any = true;
  }
  return any;
}

// A click on a button of the table, as a posted command.
void ClickButton(HWND table, int id) {
  PostMessageA(table, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(table, id)));
}

void PressCtrlQ(const Program& p, HWND main, bool clubTable = false) {
  // Boxes of the game still open when the user quits are answered first.
  for (Box open = WaitForBox(p, 1000); open.window != nullptr; open = WaitForBox(p, 1000)) {
    Log("box before quit: %s", open.text.c_str());
    Acknowledge(open);
  }
  PostMessageA(main, WM_CHAR, 17, 0);
  // The question whether to save the running game; a quit given during a
  // pacing wait comes once the wait is over. At a club's table during a game
  // the warning that the table is left follows (or comes alone).
  for (int k = 0; k < (clubTable ? 2 : 1); ++k) {
    Box box = WaitForBox(p, k == 0 ? 5000 : 2000);
    if (box.window == nullptr) return;
    if (clubTable && box.text.find("Sie verlassen den Clubtisch") == 0) {
      Log("box at quit: %s", box.text.c_str());
      Press(box, IDOK);
      return;
    }
    CHECK(box.text == "Soll das aktuelle Spiel gespeichert werden?", "box at quit: %s", box.text.c_str());
    Press(box, box.text == "Soll das aktuelle Spiel gespeichert werden?" ? IDNO : IDOK);
  }
}

// A box at the Skat table while playing. One saying that the human's own
// declaration cannot go on (no game found, none named, two cards still to
// put down) is answered and the game given up (menu 707): true. A computer
// seat's claim is refused, so the game is played out; any other box is
// acknowledged.
bool AnswerSkatPlayBox(const Box& box, HWND main) {
  if (box.text == "Ich kann kein Spiel finden, bei dem ich spielen w\374rde." ||
      box.text == "Sie haben vergessen anzugeben, was Sie spielen wollen!" ||
      box.text == "Sie m\374ssen noch zwei Karten zum Dr\374cken ausw\344hlen.") {
    Acknowledge(box);
    PostMessageA(main, WM_COMMAND, 707, 0);
    return true;
  }
  if (box.text.find("Geben Sie auf?") != std::string::npos)
    Press(box, GetDlgItem(box.window, IDNO) != nullptr ? IDNO : IDOK);
  else
    Acknowledge(box);
  return false;
}

// Every visible top-level window of the process with its class, caption and
// the texts of its controls: what kept a program from ending, in the log.
void LogOpenWindows(DWORD pid) {
  struct Ctx { DWORD pid; };
  Ctx ctx{pid};
  EnumWindows(
      [](HWND w, LPARAM lp) -> BOOL {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner != reinterpret_cast<Ctx*>(lp)->pid || !IsWindowVisible(w)) return TRUE;
        char cls[128] = {};
        GetClassNameA(w, cls, sizeof cls);
        std::string texts;
        for (HWND c = GetWindow(w, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
          const std::string t = TextOf(c);
          if (!t.empty()) texts += " | " + t;
        }
        Log("open window %s \"%s\"%s", cls, TextOf(w).c_str(), texts.c_str());
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&ctx));
}

// Ctrl+Q as above, then the program's exit code (STILL_ACTIVE after `ms`,
// with the windows still open written to the log).
DWORD QuitAndWait(Program& p, HWND main, DWORD ms = 15000) {
  PressCtrlQ(p, main);
  const DWORD code = p.WaitExit(ms);
  if (code == STILL_ACTIVE) LogOpenWindows(p.pi.dwProcessId);
  return code;
}

// Starts the program and waits for its main window (in `mainOut`, brought
// to the front) and its table; the table, or nullptr with the program ended.
HWND StartAtTable(Program& p, HWND* mainOut) {
  CHECK(p.Start(), "the program does not start");
  HWND main = WaitForMain(p, 30000);
  *mainOut = main;
  HWND table = main != nullptr ? WaitForTable(main, 30000) : nullptr;
  CHECK(table != nullptr, "no table");
  if (table == nullptr) {
    p.Kill();
    return nullptr;
  }
  SetForegroundWindow(main);
  return table;
}

// A click on the table waiting for its first game deals; the table is given
// `settle` ms to show the deal.
inline void ClickToDeal(HWND table, DWORD settle = 1500) {
  PostMessageA(table, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  PostMessageA(table, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
  if (settle > 0) Sleep(settle);
}

// Starts the program at its table (see StartAtTable) and deals with a click
// once the table has drawn itself.
inline HWND StartAndDeal(Program& p, HWND* mainOut) {
  HWND table = StartAtTable(p, mainOut);
  if (table == nullptr) return nullptr;
  Sleep(800);
  ClickToDeal(table);
  return table;
}

// Starts the program and quits it at its table, which writes the preference
// file.
void StartAndQuit(const char* failure = "the program does not start") {
  Program p;
  CHECK(p.Start(), "%s", failure);
  HWND main = WaitForMain(p, 30000);
  if (main != nullptr && WaitForTable(main, 30000) != nullptr) PressCtrlQ(p, main);
  p.WaitExit(15000);
  p.Kill();
}

// A full preference file: the defaults the program writes at its first quit;
// with `anew` also when a full one is there already.
void EnsureFullPreferences(bool anew = true) {
  if (!anew && ReadFileBytes(PrefPath()).size() == kPrefSize) return;
  WriteFileBytes(PrefPath(), {});
  StartAndQuit("Kartolan.exe does not start");
  CHECK(ReadFileBytes(PrefPath()).size() == kPrefSize, "no preference file after the first quit");
}

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
};

LONG_PTR Query(HWND table, int place, int what) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(table, kTableQueryMessage, static_cast<WPARAM>(place), static_cast<LPARAM>(what),
                           SMTO_NORMAL, 3000, &result))
    return -1;
  return static_cast<LONG_PTR>(result);
}

Rect QueryRect(HWND table, int place) {
  auto corner = [&](int what, int* x, int* y) {
    uint32_t v = static_cast<uint32_t>(Query(table, place, what));
    *x = static_cast<int16_t>(v & 0xFFFF);
    *y = static_cast<int16_t>(v >> 16);
  };
  Rect r;
  corner(kQueryTopLeft, &r.left, &r.top);
  corner(kQueryBottomRight, &r.right, &r.bottom);
  return r;
}

// Waits up to `ms` until the table is neither inside a wait nor drawing;
// `boxes` is called first in every round (to answer, or to object to, the
// program's boxes). The table's state, ~0 when it does not answer.
template <class Boxes>
unsigned WaitTableCalm(HWND table, DWORD ms, Boxes boxes) {
  unsigned state = ~0u;
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < ms;) {
    boxes();
    DWORD_PTR r = 0;
    if (SendMessageTimeoutA(table, kTableQueryMessage, kQueryState, 0, SMTO_NORMAL, 3000, &r)) {
      state = static_cast<unsigned>(r);
      if ((state & kStateBusy) == 0) return state;
    }
    Sleep(50);
  }
  return state;
}

// The table's state word; busy while it waits or draws.
unsigned QueryState(HWND table) { return static_cast<unsigned>(Query(table, kQueryState, 0)); }
int ModeOfState(unsigned s) { return static_cast<int>(s & kStateModeMask); }
int SelectedPlace(unsigned s) { return static_cast<int>((s >> kStateSelShift) & 0xFF) - 1; }

// The human's turn in a Skat trick, one step a call: the hint (menu "Tipp")
// selects a card, the next call plays it with a double click on its place
// (with Return where the driver no longer trusts its clicks).
void PlayHintedCard(HWND main, HWND table, unsigned state, bool& hinted, bool byKey) {
  const int sel = SelectedPlace(state);
  if (!hinted || sel < 1 || sel > 10) {
    PostMessageA(main, WM_COMMAND, 701, 0);
    hinted = true;
    return;
  }
  hinted = false;
  if (byKey) {
    PostMessageA(main, WM_CHAR, 13, 0);
    return;
  }
  const Rect r = QueryRect(table, kQueryHand + sel - 1);
  POINT c{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(table, &c);
  ClickAt(c, true);
}

// A picture as 32-bit pixels, top row first.
struct Image {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x] & 0xFFFFFF; }
};

// A rectangle of the screen (w x h from x, y).
Image CaptureScreen(int x, int y, int w, int h) {
  Image img;
  img.w = w;
  img.h = h;
  if (img.w <= 0 || img.h <= 0) return img;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = img.w;
  bi.bmiHeader.biHeight = -img.h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, img.w, img.h, screen, x, y, SRCCOPY);
  GdiFlush();
  img.px.assign(static_cast<const uint32_t*>(bits), static_cast<const uint32_t*>(bits) + size_t(img.w) * img.h);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return img;
}

// The client area of a window as it is on the screen.
Image CaptureClient(HWND w) {
  RECT c;
  GetClientRect(w, &c);
  POINT o{0, 0};
  ClientToScreen(w, &o);
  return CaptureScreen(o.x, o.y, c.right, c.bottom);
}

// The selected card's frame as a player sees it: a band of 3 pixels just
// inside the card's left and top edges whose pixels are the inverse of what
// the same place showed before (`before`, `after`: the table's client area),
// while the card's face inside the band is unchanged. `visibleRight` limits
// the top band to the part of an overlapped card that is seen (0: the whole
// width). The share of band pixels inverted and of face pixels unchanged.
struct FrameSeen {
  double inverted = 0, faceKept = 0;
  bool Framed() const { return inverted >= 0.95 && faceKept >= 0.95; }
  bool Unframed() const { return inverted <= 0.05; }
};
FrameSeen CompareFrame(const Image& before, const Image& after, const Rect& r, int visibleRight = 0) {
  FrameSeen f;
  if (before.w != after.w || before.h != after.h || r.Empty()) return f;
  const int right = visibleRight > r.left && visibleRight < r.right ? visibleRight : r.right;
  const int span = std::min(20, std::min(right - r.left, r.Height()) - 3);
  int band = 0, inverted = 0, face = 0, kept = 0;
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < after.w && y < after.h; };
  auto bandAt = [&](int x, int y) {
    if (!inside(x, y)) return;
    ++band;
    inverted += after.At(x, y) == (before.At(x, y) ^ 0xFFFFFF);
  };
  for (int d = 0; d < 3; ++d)
    for (int k = 3; k < span; ++k) {
      bandAt(r.left + d, r.top + k);  // the left edge
      bandAt(r.left + k, r.top + d);  // the top edge
    }
  for (int y = r.top + 5; y < r.top + span; ++y)
    for (int x = r.left + 5; x < r.left + span; ++x)
      if (inside(x, y)) {
        ++face;
        kept += after.At(x, y) == before.At(x, y);
      }
  f.inverted = band ? double(inverted) / band : 0;
  f.faceKept = face ? double(kept) / face : 0;
  return f;
}

// The share of a place's pixels that are near white: a card's face shows
// mostly white, the table under an empty trick place hardly any.
double WhiteShare(const Image& img, const Rect& r) {
  int all = 0, white = 0;
  for (int y = std::max(0, r.top + 2); y < std::min(img.h, r.bottom - 2); ++y)
    for (int x = std::max(0, r.left + 2); x < std::min(img.w, r.right - 2); ++x) {
      const uint32_t c = img.At(x, y);
      ++all;
      white += ((c >> 16) & 0xFF) > 225 && ((c >> 8) & 0xFF) > 225 && (c & 0xFF) > 225;
    }
  return all ? double(white) / all : 0;
}

// The card pictures of a card-set library, read from the library's bitmaps
// (picture n of a series shows card n + 1), every series the table draws from.
struct CardPicture {
  int card;
  Image img;
};
struct CardSet {
  std::string file;
  std::vector<CardPicture> pictures;
};

Image DecodeBitmap(HMODULE library, int id) {
  Image img;
  HRSRC res = FindResourceA(library, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2));  // RT_BITMAP
  if (res == nullptr) return img;
  HGLOBAL data = LoadResource(library, res);
  const BITMAPINFO* dib = data != nullptr ? static_cast<const BITMAPINFO*>(LockResource(data)) : nullptr;
  if (dib == nullptr) return img;
  const BITMAPINFOHEADER& h = dib->bmiHeader;
  int colors = h.biBitCount <= 8 ? (h.biClrUsed != 0 ? int(h.biClrUsed) : 1 << h.biBitCount) : 0;
  const char* bits = reinterpret_cast<const char*>(dib) + h.biSize + colors * sizeof(RGBQUAD) +
                     (h.biCompression == BI_BITFIELDS ? 12 : 0);
  img.w = h.biWidth;
  img.h = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  HDC screen = GetDC(nullptr);
  BITMAPINFO out{};
  out.bmiHeader.biSize = sizeof out.bmiHeader;
  out.bmiHeader.biWidth = img.w;
  out.bmiHeader.biHeight = -img.h;
  out.bmiHeader.biPlanes = 1;
  out.bmiHeader.biBitCount = 32;
  void* outBits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &out, DIB_RGB_COLORS, &outBits, nullptr, 0);
  HDC mem = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(mem, bmp);
  SetDIBitsToDevice(mem, 0, 0, img.w, img.h, 0, 0, 0, img.h, bits, dib, DIB_RGB_COLORS);
  GdiFlush();
  img.px.assign(static_cast<const uint32_t*>(outBits), static_cast<const uint32_t*>(outBits) + size_t(img.w) * img.h);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return img;
}

// The card sets in the order of the program's list of card-set libraries.
const char* const kCardSetFiles[3] = {"Lunedeck.dll", "Sorrudeck.dll", "Tolvadeck.dll"};

const CardSet& LoadCardSet(int set) {
  static CardSet sets[3];
  CardSet& s = sets[set - 1];
  if (!s.pictures.empty()) return s;
  s.file = kCardSetFiles[set - 1];
  HMODULE library = LoadLibraryExA((gData + "\\" + s.file).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  CHECK(library != nullptr, "cannot read the card set %s", s.file.c_str());
  if (library == nullptr) return s;
  for (int series : {1000, 1100, 1200, 2000, 2200})
    for (int slot = 0; slot < 32; ++slot) {
      Image img = DecodeBitmap(library, series + slot);
      if (img.w > 0) s.pictures.push_back(CardPicture{slot + 1, std::move(img)});
    }
  FreeLibrary(library);
  CHECK(s.pictures.size() >= 64, "card set %s: %u card pictures", s.file.c_str(), unsigned(s.pictures.size()));
  return s;
}

// How well the screen at `r` shows each card: the share of equal pixels
// (a frame of 4 pixels left out: the selection frame is drawn there).
// Pixels outside the captured window count as different.
struct Match {
  int best = 0;
  double bestScore = 0, second = 0, expectedScore = 0;
};

Match MatchCards(const Image& screen, const Rect& r, int visibleRight, const CardSet& set, int expected) {
  double score[33] = {};
  const int inset = 4;
  for (const CardPicture& p : set.pictures) {
    // The picture lies unscaled at the place's top left; a place may be
    // larger than its picture (the small cards of class 1 in their places).
    if (p.img.w > r.Width() || p.img.h > r.Height() || p.img.w * 10 < r.Width() * 7) continue;
    int total = 0, equal = 0;
    int right = visibleRight > r.left ? visibleRight - r.left : r.Width();
    for (int y = inset; y < p.img.h - inset; y += 2)
      for (int x = inset; x < right - inset && x < p.img.w - inset; x += 2) {
        ++total;
        int sx = r.left + x, sy = r.top + y;
        if (sx < 0 || sy < 0 || sx >= screen.w || sy >= screen.h) continue;
        uint32_t a = screen.At(sx, sy), b = p.img.At(x, y);
        int d = std::abs(int(a & 0xFF) - int(b & 0xFF)) + std::abs(int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF)) +
                std::abs(int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF));
        if (d <= 24) ++equal;
      }
    double s = total > 0 ? double(equal) / total : 0;
    if (s > score[p.card]) score[p.card] = s;
  }
  Match m;
  for (int c = 1; c <= 32; ++c) {
    if (score[c] > m.bestScore) {
      m.second = m.bestScore;
      m.bestScore = score[c];
      m.best = c;
    } else if (score[c] > m.second) {
      m.second = score[c];
    }
  }
  if (expected >= 1 && expected <= 32) m.expectedScore = score[expected];
  return m;
}

bool Shown(HWND table, int id) {
  HWND item = GetDlgItem(table, id);
  return item != nullptr && IsWindowVisible(item);
}
bool Usable(HWND table, int id) { return Shown(table, id) && IsWindowEnabled(GetDlgItem(table, id)); }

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

int32_t Int32At(const std::vector<char>& bytes, size_t at) {
  int32_t v = 0;
  if (at + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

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

// ---------------------------------------------------------------------------
// Whole games: the score sheet of the saved record and the human's bids.

struct Score {
  int32_t rows = 0;
  SheetRow last{};
  std::vector<SheetRow> all;
  int32_t points[3] = {};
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
  score->all.clear();
  for (int s = 0; s < 3; ++s) score->points[s] = h.points[s];
  for (int32_t i = 0; i < h.count; ++i) {
    SheetRow r;
    std::memcpy(&r, &bytes[at + sizeof h + size_t(i) * sizeof r], sizeof r);
    CHECK(r.declarer >= 0 && r.declarer <= 2 && r.spielart != 0, "row %d: declarer %d, game %d", i, r.declarer,
          r.spielart);
    if (r.declarer < 0 || r.declarer > 2) continue;
    for (int s = 0; s < 3; ++s) sum[s] += r.points[s];
    if ((r.spielart & 0x2000) == 0) ++(r.won ? won : lost)[r.declarer];
    score->last = r;
    score->all.push_back(r);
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

// How high the human bids: the value of its best suit game with at least five
// trumps (matadors counted from the Kreuz-Bube), else 18. Cards 1..32 run
// 7, 8, 9, 10, Bube, Dame, König, Ass in Karo, Herz, Pik, Kreuz.
int BidLimit(const int* hand /* places 1..10 */) {
  bool has[33] = {};
  for (int p = 1; p <= 10; ++p)
    if (hand[p] >= 1 && hand[p] <= 32) has[hand[p]] = true;
  int limit = 18;
  for (int suit = 0; suit < 4; ++suit) {
    // The trumps from the highest: the four Buben, then Ass, 10, König, Dame, 9, 8, 7.
    std::vector<int> order;
    for (int b = 3; b >= 0; --b) order.push_back(b * 8 + 5);
    for (int rank : {7, 3, 6, 5, 2, 1, 0}) order.push_back(suit * 8 + rank + 1);
    int trumps = 0;
    for (int c : order) trumps += has[c] ? 1 : 0;
    if (trumps < 5) continue;
    int run = 1;
    while (run < int(order.size()) && has[order[run]] == has[order[0]]) ++run;
    int value = (run + 1) * (9 + suit);
    if (value > limit) limit = value;
  }
  return limit;
}

// The bid value after `value`.
int NextBidValue(int value) {
  static const int kValues[] = {18, 20, 22, 23, 24, 27, 30, 33, 35, 36, 40, 44, 45, 46, 48, 50, 54, 55, 59, 60,
                                63, 66, 70, 72, 77, 80, 81, 84, 88, 90, 96, 99, 100};
  for (int v : kValues)
    if (v > value) return v;
  return 1000;
}

// ---------------------------------------------------------------------------
// The four-player tables at the human's turn, read from the screen.

// Quits with Ctrl+Q where the running game is not saved: the program must ask
// whether to save it; answered with "Nein".
void QuitAskingToSave(const Program& p, HWND main) {
  for (Box open = WaitForBox(p, 1000); open.window != nullptr; open = WaitForBox(p, 1000)) {
    Log("box before quit: %s", open.text.c_str());
    Acknowledge(open);
  }
  PostMessageA(main, WM_CHAR, 17, 0);
  Box box = WaitForBox(p, 8000);
  CHECK(box.window != nullptr, "the quit with an unsaved game asks nothing");
  if (box.window == nullptr) return;
  Log("box at quit: %s", box.text.c_str());
  CHECK(box.text == "Soll das aktuelle Spiel gespeichert werden?", "box at quit: %s", box.text.c_str());
  Press(box, box.text == "Soll das aktuelle Spiel gespeichert werden?" ? IDNO : IDOK);
}

struct FourTurnChecks {
  int turns = 0, framed = 0, moved = 0, leadsSeen = 0, emptySeen = 0;
  std::string shot;  // the screenshot of the first framed card, when not empty
};

// Waits until the table is out of its waits, answering the program's boxes
// with `answer`; the state, ~0 when the table does not answer.
unsigned WaitTableCalm(const Program& p, HWND table, bool (*answer)(const Program&, DWORD)) {
  return WaitTableCalm(table, 15000, [&] {
    if (answer != nullptr) answer(p, 50);
  });
}

// At the human's turn with no card selected: every trick place shows a card
// exactly where the trick has one (a computer's lead drawn at once, the
// collected trick gone); the hint (menu command `hint`) frames its card at
// the hand place, the right arrow moves the frame to the next card and the
// user's left key ('4') brings the selection back. `label` names the faults.
void CheckFourPlayerTurn(const Program& p, HWND main, HWND table, int hint, bool (*answer)(const Program&, DWORD),
                         FourTurnChecks& c, const std::string& label) {
  unsigned st = WaitTableCalm(p, table, answer);
  if (st == ~0u || ModeOfState(st) != 3 || !(st & kStateHumanTurn) || SelectedPlace(st) >= 1) return;
  Sleep(150);  // the last card's paint
  st = WaitTableCalm(p, table, answer);
  if (st == ~0u || ModeOfState(st) != 3 || !(st & kStateHumanTurn)) return;
  ++c.turns;
  const Image before = CaptureClient(table);
  int played = 0;
  for (int s = 0; s < 4; ++s) {
    const int card = static_cast<int>(Query(table, kQueryTrick + s, kQueryCard));
    const Rect r = QueryRect(table, kQueryTrick + s);
    const double white = WhiteShare(before, r);
    if (card > 0) {
      ++played;
      CHECK(white >= 0.35, "%s: seat %d's card %d is not drawn at its trick place (%.0f%% white)", label.c_str(), s,
            card, 100 * white);
    } else {
      ++c.emptySeen;
      CHECK(white <= 0.15, "%s: seat %d's trick place holds no card but shows one (%.0f%% white)", label.c_str(), s,
            100 * white);
    }
  }
  if (played > 0) ++c.leadsSeen;
  PostMessageA(main, WM_COMMAND, hint, 0);
  st = WaitTableCalm(p, table, answer);
  Sleep(100);
  st = WaitTableCalm(p, table, answer);
  const int sel = SelectedPlace(st);
  CHECK(sel >= 1, "%s: the hint selects no card", label.c_str());
  if (sel < 1) return;
  const Image hinted = CaptureClient(table);
  const Rect at = QueryRect(table, kQueryHand + sel - 1);
  const int vis = static_cast<int>(Query(table, kQueryHand + sel - 1, kQueryVisibleRight) & 0xFFFF);
  const FrameSeen f = CompareFrame(before, hinted, at, vis);
  CHECK(f.Framed(), "%s: the hint's card at place %d has no frame on the screen (%.0f%% of the band inverted, "
        "%.0f%% of the face kept)", label.c_str(), sel, 100 * f.inverted, 100 * f.faceKept);
  if (f.Framed()) ++c.framed;
  if (f.Framed() && !c.shot.empty()) {
    Screenshot(c.shot.c_str());
    c.shot.clear();
  }
  PostMessageA(main, WM_KEYDOWN, VK_RIGHT, 0);
  PostMessageA(main, WM_KEYUP, VK_RIGHT, 0);
  Sleep(100);
  st = WaitTableCalm(p, table, answer);
  const int next = SelectedPlace(st);
  if (next >= 1 && next != sel) {
    const Image moved = CaptureClient(table);
    const Rect nextAt = QueryRect(table, kQueryHand + next - 1);
    const int nextVis = static_cast<int>(Query(table, kQueryHand + next - 1, kQueryVisibleRight) & 0xFFFF);
    const FrameSeen g = CompareFrame(before, moved, nextAt, nextVis);
    const FrameSeen old = CompareFrame(before, moved, at, vis);
    CHECK(g.Framed(), "%s: after the right arrow the card at place %d has no frame (%.0f%% inverted)", label.c_str(),
          next, 100 * g.inverted);
    CHECK(old.Unframed(), "%s: after the right arrow the card at place %d keeps its frame (%.0f%% inverted)",
          label.c_str(), sel, 100 * old.inverted);
    if (g.Framed() && old.Unframed()) ++c.moved;
    PostMessageA(main, WM_CHAR, '4', 0);
    Sleep(100);
    st = WaitTableCalm(p, table, answer);
    CHECK(SelectedPlace(st) == sel, "%s: the left key '4' moved the selection to place %d, not back to %d",
          label.c_str(), SelectedPlace(st), sel);
  }
}

// A control's rectangle in the table's client coordinates.
RECT ItemRectInTable(HWND table, int id) {
  RECT r{};
  HWND item = GetDlgItem(table, id);
  if (item == nullptr) return r;
  GetWindowRect(item, &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ScreenToClient(table, &a);
  ScreenToClient(table, &b);
  return RECT{a.x, a.y, b.x, b.y};
}

// What the panel draws under a control: the control is hidden a moment, the
// table repaints the place, and the dark pixels there (text, the lines of a
// table) are counted. A control that stands on the panel's free ground hides
// nothing.
int DarkUnderItem(HWND table, int id) {
  HWND item = GetDlgItem(table, id);
  if (item == nullptr || !IsWindowVisible(item)) return 0;
  const RECT r = ItemRectInTable(table, id);
  ShowWindow(item, SW_HIDE);
  InvalidateRect(table, &r, TRUE);
  UpdateWindow(table);
  Sleep(400);
  const Image img = CaptureClient(table);
  ShowWindow(item, SW_SHOW);
  InvalidateRect(item, nullptr, TRUE);
  UpdateWindow(item);
  int dark = 0;
  for (int y = std::max<int>(0, r.top + 1); y < std::min<int>(img.h, r.bottom - 1); ++y)
    for (int x = std::max<int>(0, r.left + 1); x < std::min<int>(img.w, r.right - 1); ++x) {
      const uint32_t c = img.At(x, y);
      const int red = (c >> 16) & 0xFF, green = (c >> 8) & 0xFF, blue = c & 0xFF;
      if (std::max({red, green, blue}) < 110) ++dark;
    }
  return dark;
}

}  // namespace driver_kit
using namespace driver_kit;
