// Prints a score sheet of booked games through the Windows print path into a
// PostScript file, and checks the picture Ghostscript made of it.
//   print_sheet_test print <folder>  installs a file printer in this Wine prefix,
//                                    prints sheet.ps and writes sheet-expected.txt
//   print_sheet_test menu <data> <folder>  starts Kartolan.exe from the data
//                                    folder and prints through its menu command
//                                    into menu.ps on the default printer
//   print_sheet_test check <folder> <name>  reads <name>-<n>.pgm and compares
//                                    each page's rows with <name>-expected.txt
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/MessageSink.h"
#include "platform/ShellGlobals.h"
#include "shell/SpielstandPrint.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "views/SkatSpielstand.h"

namespace {
constexpr int kGames = 150;  // three pages on a letter or A4 page
const char kPrinter[] = "Kartolan Datei";
const char kMenuPrinter[] = "Kartolan Menue";
const char kDriver[] = "Wine PostScript Driver";

int Fail(const char* what) {
  std::fprintf(stderr, "FAIL: %s (error %lu)\n", what, GetLastError());
  return 1;
}

// Wine's PostScript driver with its own generic printer description, on the
// port "FILE:".
bool InstallFilePrinter(const char* name, const char* port) {
  HMODULE spool = GetModuleHandleA("winspool.drv");
  HRSRC res = spool != nullptr ? FindResourceA(spool, MAKEINTRESOURCEA(1), "PPDFILE") : nullptr;
  if (res == nullptr) return false;
  DWORD size = SizeofResource(spool, res);
  const void* data = LockResource(LoadResource(spool, res));
  char ppd[MAX_PATH];
  DWORD need = 0;
  if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(ppd), sizeof ppd - 20, &need))
    return false;
  CreateDirectoryA(ppd, nullptr);
  std::strcat(ppd, "\\kartolan.ppd");
  HANDLE file = CreateFileA(ppd, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  WriteFile(file, data, size, &written, nullptr);
  CloseHandle(file);
  DRIVER_INFO_3A driver{};
  driver.cVersion = 3;
  driver.pName = const_cast<char*>(kDriver);
  driver.pDriverPath = const_cast<char*>("wineps.drv");
  driver.pConfigFile = const_cast<char*>("wineps.drv");
  driver.pDataFile = ppd;
  driver.pDefaultDataType = const_cast<char*>("RAW");
  if (!AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver))) return false;
  PRINTER_INFO_2A info{};
  info.pPrinterName = const_cast<char*>(name);
  info.pPortName = const_cast<char*>(port);
  info.pDriverName = const_cast<char*>(kDriver);
  info.pPrintProcessor = const_cast<char*>("WinPrint");
  info.pDatatype = const_cast<char*>("RAW");
  HANDLE printer = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
  if (printer == nullptr) return GetLastError() == ERROR_PRINTER_ALREADY_EXISTS;
  ClosePrinter(printer);
  return true;
}

int Print(const std::string& folder) {
  if (!InstallFilePrinter(kPrinter, "FILE:")) return Fail("install the file printer");
  HINSTANCE inst = GetModuleHandleA(nullptr);
  ghInst = inst;
  // The score sheet window: a window with both scroll bars, found as window 3.
  HWND window = CreateWindowExA(0, "STATIC", "Spielergebnisse", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0,
                                0, 620, 300, nullptr, nullptr, inst, nullptr);
  if (window == nullptr) return Fail("create the window");
  ghWndMain = window;
  InitMacBasis(window);
  gSkatWnd[3] = window;
  ScopedRecordingSink sink;

  auto* pref = new SkatDisplayPref();
  pref->InitSkatPref();
  std::snprintf(pref->playerName[0], sizeof pref->playerName[0], "Anna");
  auto* module = new PlayModul();
  if (!module->InitModul(pref, false)) return Fail("set up the game module");
  module->ClearPlayResult();
  for (int i = 0; i < kGames; ++i) {
    module->spielart = static_cast<int16_t>(i % 3 == 0 ? 0x10 : i % 3 == 1 ? 8 | 0x20 : 0x200);
    module->AddPlayResult(static_cast<int16_t>(i % 3), static_cast<int16_t>(i % 5 == 4 ? -48 : 24 + i), false);
  }
  SetPortA(window);
  SkatSpielstand sheet;
  sheet.InitSpielstand(module, window, pref, CtlHandleOf(0x403), CtlHandleOf(0x803), nullptr);
  int16_t scrolled = GetControlValue(0x403);

  HDC printer = CreateDCA("WINSPOOL", kPrinter, nullptr, nullptr);
  if (printer == nullptr) return Fail("open the printer");
  std::string output = folder + "\\sheet.ps";
  int pages = PrintSpielstandOnDC(printer, sheet, output.c_str());
  RECT page = SheetPageRect(printer);
  DeleteDC(printer);
  if (pages <= 0) return Fail("print the sheet");
  if (GetControlValue(0x403) != scrolled) return Fail("the window keeps its scroll position");
  if (!sink.boxes.empty()) return Fail("no message while printing");

  int32_t perPage = SpielstandRowsPerPage(page.bottom - page.top, sheet.GetFooderHigh());
  std::string expected = folder + "\\sheet-expected.txt";
  FILE* f = std::fopen(expected.c_str(), "w");
  if (f == nullptr) return Fail("write expected.txt");
  std::fprintf(f, "%d\n", pages);
  for (int p = 0; p < pages; ++p) {
    int32_t rows = kGames - p * perPage;
    std::fprintf(f, "%ld\n", static_cast<long>(rows < perPage ? rows : perPage));
  }
  std::fclose(f);
  std::printf("printed %d pages of %ld rows (page %ld x %ld units)\n", pages, static_cast<long>(perPage),
              static_cast<long>(page.right - page.left), static_cast<long>(page.bottom - page.top));
  module->Free();
  pref->Free();
  FreeWndPort(window);
  FreeMacBasis();
  DestroyWindow(window);
  return 0;
}

// The running program: the menu command asks for the printer, OK prints the
// score sheet of the table (no game played yet: header and footer only) to the
// default printer, whose port is a file.
struct WindowSearch {
  DWORD pid;
  bool (*wanted)(HWND);
  HWND found;
};
BOOL CALLBACK CheckProcessWindow(HWND w, LPARAM p) {
  auto* s = reinterpret_cast<WindowSearch*>(p);
  DWORD owner = 0;
  GetWindowThreadProcessId(w, &owner);
  if (owner == s->pid && s->wanted(w)) {
    s->found = w;
    return FALSE;
  }
  return TRUE;
}
HWND FindProcessWindow(DWORD pid, bool (*wanted)(HWND)) {
  WindowSearch search{pid, wanted, nullptr};
  EnumWindows(CheckProcessWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}
bool ClassIs(HWND w, const char* name) {
  char cls[64] = {};
  GetClassNameA(w, cls, sizeof cls);
  return std::strcmp(cls, name) == 0;
}
HWND WaitFor(DWORD pid, bool (*wanted)(HWND), DWORD ms) {
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < ms; Sleep(50))
    if (HWND w = FindProcessWindow(pid, wanted)) return w;
  return nullptr;
}

int Menu(const std::string& data, const std::string& folder) {
  std::string output = folder + "\\menu.ps";
  DeleteFileA(output.c_str());
  if (!InstallFilePrinter(kMenuPrinter, output.c_str())) return Fail("install the printer");
  if (!SetDefaultPrinterA(kMenuPrinter)) return Fail("make it the default printer");
  HKEY key;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Varoraz\\Skat", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return Fail("set the data folder");
  RegSetValueExA(key, "pfad", 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()), static_cast<DWORD>(data.size() + 1));
  RegCloseKey(key);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::string exe = data + "\\Kartolan.exe";
  std::string cmd = "\"" + exe + "\"";
  // Under a heavy load Wine refuses a start now and then (error 1359): tried
  // again, as the end-to-end drivers do.
  bool started = false;
  for (int attempt = 1; attempt <= 3 && !started; ++attempt) {
    started = CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, data.c_str(), &si, &pi) != 0;
    if (!started) {
      std::fprintf(stderr, "start %d of Kartolan.exe refused (error %lu)\n", attempt, GetLastError());
      Sleep(2000);
    }
  }
  if (!started) return Fail("start Kartolan.exe");
  int rc = 1;
  HWND main = WaitFor(pi.dwProcessId, [](HWND w) { return ClassIs(w, "ReroClass"); }, 30000);
  // First the question for the movie engine (no: cancel), then the start hints.
  HWND question = main != nullptr ? WaitFor(pi.dwProcessId, [](HWND w) {
    return IsWindowVisible(w) && ClassIs(w, "#32770") && GetDlgItem(w, 0xFFFF) != nullptr;
  }, 15000) : nullptr;
  if (question != nullptr) {
    PostMessageA(question, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    Sleep(500);
  }
  HWND hints = main != nullptr ? WaitFor(pi.dwProcessId, [](HWND w) {
    char text[128] = {};
    GetWindowTextA(w, text, sizeof text);
    return IsWindowVisible(w) && ClassIs(w, "#32770") && std::strcmp(text, "Hinweise zur Bedienung") == 0;
  }, 20000) : nullptr;
  if (hints == nullptr) std::fprintf(stderr, "no start hints\n");
  if (hints != nullptr) {
    SendMessageA(hints, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    Sleep(500);
  }
  // A first start opens in the story mode, whose intro follows the hints.
  HWND intro = main != nullptr ? WaitFor(pi.dwProcessId, [](HWND w) {
    char text[128] = {};
    GetWindowTextA(w, text, sizeof text);
    return IsWindowVisible(w) && ClassIs(w, "#32770") && std::strcmp(text, "Intro") == 0;
  }, 10000) : nullptr;
  if (intro != nullptr) {
    PostMessageA(intro, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    Sleep(500);
  }
  if (main == nullptr) {
    Fail("no main window");
  } else {
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(1007, 0), 0);
    // The print dialog: the one with the printer list.
    HWND dialog = WaitFor(pi.dwProcessId, [](HWND w) { return IsWindowVisible(w) && ClassIs(w, "#32770") && GetDlgItem(w, 0x473) != nullptr; },
                          20000);
    if (dialog == nullptr) {
      Fail("no print dialog");
      // What the program shows instead.
      FindProcessWindow(pi.dwProcessId, [](HWND w) {
        char cls[64] = {}, text[128] = {};
        GetClassNameA(w, cls, sizeof cls);
        GetWindowTextA(w, text, sizeof text);
        if (IsWindowVisible(w)) std::fprintf(stderr, "  window %s \"%s\"\n", cls, text);
        return false;
      });
    } else {
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 20000 && rc != 0; Sleep(200)) {
        WIN32_FILE_ATTRIBUTE_DATA a{};
        if (GetFileAttributesExA(output.c_str(), GetFileExInfoStandard, &a) && a.nFileSizeLow > 0) rc = 0;
      }
      if (rc != 0) Fail("nothing printed");
      Sleep(500);
    }
  }
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, 5000);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  if (rc == 0) {
    FILE* f = std::fopen((folder + "\\menu-expected.txt").c_str(), "w");
    if (f == nullptr) return Fail("write the expected rows");
    std::fprintf(f, "1\n0\n");
    std::fclose(f);
    std::printf("the menu command printed the sheet\n");
  }
  return rc;
}

struct Gray {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  bool Dark(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] < 128; }
};

bool ReadPgm(const std::string& path, Gray& image) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  // "P5", then width, height and maximum, each possibly after "#" comment lines.
  int values[3] = {0, 0, 0};
  bool ok = std::fgetc(f) == 'P' && std::fgetc(f) == '5';
  for (int i = 0; i < 3 && ok; ++i) {
    int c = std::fgetc(f);
    while (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '#') {
      if (c == '#')
        while (c != '\n' && c != EOF) c = std::fgetc(f);
      c = std::fgetc(f);
    }
    std::ungetc(c, f);
    ok = std::fscanf(f, "%d", &values[i]) == 1;
  }
  std::fgetc(f);  // the one white space before the pixels
  image.width = values[0];
  image.height = values[1];
  ok = ok && values[2] == 255 && image.width > 0 && image.height > 0;
  if (ok) {
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    ok = std::fread(image.pixels.data(), 1, image.pixels.size(), f) == image.pixels.size();
  }
  std::fclose(f);
  return ok;
}

// The rows of one printed page: the sheet's vertical rules are the columns dark
// over most of the page; its horizontal rules the lines dark between the first
// and the last vertical rule. The game rows are the bands of dark lines in the
// game column (between the first two vertical rules) from the rule under the
// header to the footer rule.
int CountRows(const Gray& image, std::string& report) {
  std::vector<int> rules;
  int tallest = 0;
  std::vector<int> darkInColumn(image.width, 0);
  for (int x = 0; x < image.width; ++x) {
    for (int y = 0; y < image.height; ++y) darkInColumn[x] += image.Dark(x, y);
    if (darkInColumn[x] > tallest) tallest = darkInColumn[x];
  }
  for (int x = 0; x < image.width; ++x)
    if (darkInColumn[x] > tallest * 9 / 10 && (rules.empty() || x > rules.back() + 2)) rules.push_back(x);
  if (rules.size() != 4) {
    report = "vertical rules found: " + std::to_string(rules.size());
    return -1;
  }
  std::vector<int> lines;
  for (int y = 0; y < image.height; ++y) {
    int dark = 0;
    for (int x = rules[0]; x <= rules[3]; ++x) dark += image.Dark(x, y);
    if (dark > (rules[3] - rules[0]) * 9 / 10 && (lines.empty() || y > lines.back() + 2)) lines.push_back(y);
  }
  if (lines.size() != 2) {
    report = "horizontal rules found: " + std::to_string(lines.size());
    return -1;
  }
  int bands = 0;
  bool inBand = false;
  for (int y = lines[0] + 2; y < lines[1] - 1; ++y) {
    bool dark = false;
    for (int x = rules[0] + 3; x < rules[1] - 2 && !dark; ++x) dark = image.Dark(x, y);
    if (dark && !inBand) ++bands;
    inBand = dark;
  }
  report = "rules at x " + std::to_string(rules[0]) + ".." + std::to_string(rules[3]) + ", y " +
           std::to_string(lines[0]) + ".." + std::to_string(lines[1]);
  return bands;
}

int Check(const std::string& folder, const std::string& name) {
  FILE* f = std::fopen((folder + "/" + name + "-expected.txt").c_str(), "r");
  if (f == nullptr) return Fail("read the expected rows");
  int pages = 0;
  if (std::fscanf(f, "%d", &pages) != 1) pages = -1;
  int failures = 0;
  for (int p = 1; p <= pages; ++p) {
    long want = -1;
    if (std::fscanf(f, "%ld", &want) != 1) return Fail("the expected rows are short");
    Gray image;
    std::string path = folder + "/" + name + "-" + std::to_string(p) + ".pgm";
    if (!ReadPgm(path, image)) {
      std::fprintf(stderr, "FAIL: no picture %s\n", path.c_str());
      ++failures;
      continue;
    }
    std::string report;
    int rows = CountRows(image, report);
    std::printf("page %d: %d rows, %ld expected (%s)\n", p, rows, want, report.c_str());
    if (rows != want) ++failures;
  }
  std::fclose(f);
  // No page more than the printer was given.
  Gray extra;
  if (ReadPgm(folder + "/" + name + "-" + std::to_string(pages + 1) + ".pgm", extra)) {
    std::fprintf(stderr, "FAIL: a page more than printed\n");
    ++failures;
  }
  return failures == 0 && pages > 0 ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "print" && argc == 3) return Print(argv[2]);
  if (mode == "menu" && argc == 4) return Menu(argv[2], argv[3]);
  if (mode == "check" && argc == 4) return Check(argv[2], argv[3]);
  std::fprintf(stderr, "usage: print_sheet_test print <folder> | menu <data folder> <folder> | check <folder> <name>\n");
  return 2;
}
