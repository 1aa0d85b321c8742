// End-to-end driver of the Windows package as a new player meets it: the
// package is unzipped into an empty folder and run in a Wine prefix that has
// never seen the project (no registry value: each program takes its own
// folder as its data folder). Each of the three programs is started from
// there, reaches its table (the Skat program through the anteroom's
// "Lernen"), deals, plays one card of the human's hand, and quits with exit
// code 0. No message box may show on the way other than the question whether
// to save the running game.
#include <windows.h>

#include <cstdio>

#include "tests/e2e/DriverKit.h"
#include "tests/package/PlayKit.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kartolan_package_e2e <package folder> <results folder>\n");
    return 2;
  }
  TakeFolders(argv);
  CreateDirectoryA(gResults.c_str(), nullptr);
  gLog = std::fopen((gResults + "\\summary-package.txt").c_str(), "w");
  const DWORD t0 = GetTickCount();
  HKEY key;
  CHECK(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Varoraz", 0, KEY_READ, &key) != ERROR_SUCCESS,
        "the Wine prefix has seen the program before");
  for (const ProgramCase& c : kPrograms) RunProgram(c);
  return EndDriver("package", "package-e2e", t0);
}
