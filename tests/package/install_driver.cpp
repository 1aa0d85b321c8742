// End-to-end driver of the installer as a Windows player meets it. The run
// script has run the installer silently (/S) in a Wine prefix made by wineboot
// alone; this driver then finds what a player finds:
//   - the entry under the installed programs (for this user) with its
//     installation folder and uninstaller;
//   - the Start-menu entries of the three programs, the manual, the read-me
//     and the uninstaller, each program's pointing at its program in the
//     installation folder and starting there;
//   - each installed program naming itself (version information, icon,
//     manifest, German resources);
// starts each program as its Start-menu entry does, reaches its table, plays
// a deal and quits; the Skat program saves its game at the deal's end, and finds
// "Animationen installieren..." doing nothing (the package has no clips).
// Last it uninstalls silently, as the entry's uninstaller does, and checks
// that the programs, libraries, shortcuts and the entry are gone while the
// saved game and the settings stay.
//   kartolan_install_e2e <results folder>
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/DriverKit.h"
#include "tests/package/PlayKit.h"
#include "tests/package/ProgramInfoKit.h"

namespace {

const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kartolan";

std::string RegString(HKEY root, const char* key, const char* value) {
  char text[1024] = {};
  DWORD size = sizeof text - 1;
  if (RegGetValueA(root, key, value, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS) return "";
  return text;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string WithoutSeparator(std::string s) {
  while (!s.empty() && (s.back() == '\\' || s.back() == '/')) s.pop_back();
  return s;
}

struct Shortcut {
  bool read = false;
  std::string target, folder;
};

Shortcut ReadShortcut(const std::string& file) {
  Shortcut s;
  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link))))
    return s;
  IPersistFile* persist = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
    std::wstring wide(file.begin(), file.end());
    if (SUCCEEDED(persist->Load(wide.c_str(), STGM_READ))) {
      char target[MAX_PATH] = {}, folder[MAX_PATH] = {};
      s.read = SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, 0)) &&
               SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH));
      s.target = target;
      s.folder = folder;
    }
    persist->Release();
  }
  link->Release();
  return s;
}

std::string StartMenuFolder() {
  char programs[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, programs);
  return std::string(programs) + "\\Kartolan";
}

struct MenuEntry {
  const char* link;
  const char* target;  // in the installation folder
};
const MenuEntry kMenu[] = {
    {"Kartolan Skat.lnk", "Kartolan.exe"},
    {"Kartolan Doppelkopf.lnk", "KartolanDoko.exe"},
    {"Kartolan Schafkopf.lnk", "KartolanSchaf.exe"},
    {"Handbuch.lnk", "handbuch.htm"},
    {"Liesmich.lnk", "LIESMICH.txt"},
    {"Kartolan deinstallieren.lnk", "Deinstallieren.exe"},
};

// "Animationen installieren..." with no clip folder: the command asks nothing
// and makes nothing. Sent, it returns once handled; a box would hold it.
void InstallClipsDoesNothing(const Program& p, HWND main) {
  DWORD_PTR result = 0;
  const bool handled =
      SendMessageTimeoutA(main, WM_COMMAND, MAKEWPARAM(1110, 0), 0, SMTO_NORMAL, 30000, &result) != 0;
  Box box = WaitForBox(p, 0);
  CHECK(handled && box.window == nullptr, "\"Animationen installieren...\" shows \"%s\": \"%s\"", box.caption.c_str(),
        box.text.c_str());
  if (box.window != nullptr) {
    Screenshot("install-clips-box");
    Press(box, IDCANCEL);
    for (Box more = WaitForBox(p, 2000); more.window != nullptr; more = WaitForBox(p, 2000)) Acknowledge(more);
  }
  CHECK(!Exists(gData + "\\film"), "\"Animationen installieren...\" made a folder film");
}

// The uninstaller as the entry names it, run silently as it runs itself: from
// a copy outside the folder it removes, told that folder; waited for.
bool Uninstall(const std::string& folder, const std::string& uninstaller) {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string copy = std::string(temp) + "kartolan-uninstall.exe";
  if (!CopyFileA(uninstaller.c_str(), copy.c_str(), FALSE)) return false;
  std::string cmd = "\"" + copy + "\" /S _?=" + folder;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(copy.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, temp, &si, &pi)) return false;
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  DeleteFileA(copy.c_str());
  Log("the uninstaller ended with %lu", static_cast<unsigned long>(code));
  return code == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kartolan_install_e2e <results folder>\n");
    return 2;
  }
  gResults = argv[1];
  for (char& c : gResults)
    if (c == '/') c = '\\';
  CreateDirectoryA(gResults.c_str(), nullptr);
  gLog = std::fopen((gResults + "\\summary-install.txt").c_str(), "w");
  const DWORD t0 = GetTickCount();
  CoInitialize(nullptr);

  // The entry under the installed programs.
  Log("== the installed programs' entry");
  const std::string folder = WithoutSeparator(RegString(HKEY_CURRENT_USER, kUninstallKey, "InstallLocation"));
  std::string uninstaller = RegString(HKEY_CURRENT_USER, kUninstallKey, "UninstallString");
  if (uninstaller.size() > 1 && uninstaller.front() == '"') uninstaller = uninstaller.substr(1, uninstaller.find('"', 1) - 1);
  Log("installed in %s, uninstaller %s", folder.c_str(), uninstaller.c_str());
  CHECK(!folder.empty(), "no entry under the installed programs (HKCU\\%s)", kUninstallKey);
  CHECK(RegString(HKEY_CURRENT_USER, kUninstallKey, "DisplayName").rfind("Kartolan", 0) == 0, "the entry has no name");
  CHECK(RegString(HKEY_CURRENT_USER, kUninstallKey, "DisplayVersion") == "1.0", "the entry has no version");
  char local[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local);
  CHECK(Lower(folder) == Lower(std::string(local) + "\\Programs\\Kartolan"),
        "installed in %s, not in the user's programs folder", folder.c_str());
  CHECK(Exists(uninstaller) && Lower(uninstaller) == Lower(folder + "\\Deinstallieren.exe"),
        "the entry's uninstaller %s is missing", uninstaller.c_str());
  HKEY machine;
  CHECK(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Varoraz", 0, KEY_READ, &machine) != ERROR_SUCCESS,
        "the installation wrote to the machine's registry");
  if (folder.empty()) return EndDriver("install", "install-e2e", t0);

  // The Start menu: each entry points into the installation folder, starting there.
  Log("== the Start menu");
  const std::string menu = StartMenuFolder();
  std::string programFolder[3];
  for (size_t i = 0; i < sizeof kMenu / sizeof kMenu[0]; ++i) {
    const Shortcut s = ReadShortcut(menu + "\\" + kMenu[i].link);
    Log("%s -> %s (in %s)", kMenu[i].link, s.target.c_str(), s.folder.c_str());
    CHECK(s.read, "no Start-menu entry %s in %s", kMenu[i].link, menu.c_str());
    CHECK(Lower(s.target) == Lower(folder + "\\" + kMenu[i].target), "%s points at %s", kMenu[i].link, s.target.c_str());
    CHECK(Exists(s.target), "%s: %s does not exist", kMenu[i].link, s.target.c_str());
    if (i < 3) {
      CHECK(Lower(WithoutSeparator(s.folder)) == Lower(folder), "%s starts in %s", kMenu[i].link, s.folder.c_str());
      programFolder[i] = WithoutSeparator(s.folder);
    }
  }

  // Each installed program names itself.
  Log("== the programs' files");
  for (const std::string& f : program_info::ProgramFaults(folder)) CHECK(false, "%s", f.c_str());

  // Each program from its Start-menu entry: the target in its working folder.
  for (int i = 0; i < 3; ++i) {
    gData = programFolder[i].empty() ? folder : programFolder[i];
    const bool skat = i == 0;
    RunProgram(kPrograms[i], skat, skat ? InstallClipsDoesNothing : nullptr, true);
  }
  const std::string saved = folder + "\\record.dat";
  CHECK(ReadFileBytes(saved).size() > kSheetSizeAt, "no saved game %s", saved.c_str());
  for (const char* prf : {"skat.prf", "vierer3.prf", "schaf.prf"})
    CHECK(Exists(folder + "\\" + prf), "no %s in the installation folder", prf);

  // Uninstalling removes what was installed and keeps the player's files.
  Log("== uninstalling");
  CHECK(Uninstall(folder, uninstaller), "the uninstaller failed");
  for (const char* gone : {"Kartolan.exe", "KartolanDoko.exe", "KartolanSchaf.exe", "Lunedeck.dll", "Sounds.dll",
                           "Paarwerk.dll", "Sounds", "handbuch.htm", "LIESMICH.txt", "Deinstallieren.exe"})
    CHECK(!Exists(folder + "\\" + gone), "%s is left after uninstalling", gone);
  CHECK(!Exists(menu), "the Start-menu folder %s is left", menu.c_str());
  HKEY entry;
  CHECK(RegOpenKeyExA(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, &entry) != ERROR_SUCCESS,
        "the entry under the installed programs is left");
  CHECK(ReadFileBytes(saved).size() > kSheetSizeAt, "the saved game went with the programs");
  for (const char* prf : {"skat.prf", "vierer3.prf", "schaf.prf"})
    CHECK(Exists(folder + "\\" + prf), "%s went with the programs", prf);
  CoUninitialize();
  return EndDriver("install", "install-e2e", t0);
}
