// The three programs open at once in one folder, each with a preference file
// of its own. The Skat program's skat.prf, which the three once shared, holds
// the sound switched on and the player's name. Skat starts; then the
// Doppelkopf and the Schafkopf program start beside it, each takes over what
// skat.prf holds (its own file written at its start), switches its sound off
// in its sound dialog and quits. Skat quits last, writing its preferences
// after the others: each file keeps its own program's sound switch.
//   kartolan_prefs_e2e <data folder> <results folder> <folder of the programs>
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "skat/base/SkatDisplayPref.h"
#include "tests/e2e/DriverKit.h"

namespace {

constexpr int kSoundMenu = 1104;
constexpr int kSoundOnItem = 200;
constexpr char kPlayer[] = "Kurt Ebert";

int32_t SoundOn(const std::vector<char>& prf) { return Int32At(prf, offsetof(SkatPrefRecord, soundOn)); }
std::string PlayerName(const std::vector<char>& prf) {
  return std::string(&prf[offsetof(SkatPrefRecord, playerName)]);
}

// The file once it holds the sound switch `on` (it is written when the
// dialog's OK is taken); empty when it never does.
std::vector<char> WaitForSound(const std::string& path, int32_t on, DWORD ms) {
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < ms; Sleep(50)) {
    std::vector<char> prf = ReadFileBytes(path);
    if (prf.size() == kPrefSize && SoundOn(prf) == on) return prf;
  }
  return {};
}

struct FourPlayer {
  const char* file;
  const char* prf;
  const char* key;
};
const FourPlayer kFour[] = {{"KartolanDoko.exe", "vierer3.prf", "SOFTWARE\\Varoraz\\Vierer3"},
                            {"KartolanSchaf.exe", "schaf.prf", "SOFTWARE\\Varoraz\\Schaf"}};

// A four-player program started while Skat runs: it takes over the shared
// file, its sound goes off, it quits.
void RunBeside(const FourPlayer& f) {
  const std::string own = gData + "\\" + f.prf;
  CHECK(ReadFileBytes(own).empty(), "%s is there before its program started", f.prf);
  Program p;
  p.file = f.file;
  HWND main = nullptr;
  if (StartAtTable(p, &main) == nullptr) return;
  std::vector<char> prf = ReadFileBytes(own);
  CHECK(prf.size() == kPrefSize, "%s: no %s of its own after its start (%u bytes)", f.file, f.prf,
        unsigned(prf.size()));
  if (prf.size() == kPrefSize) {
    CHECK(PlayerName(prf) == kPlayer, "%s: %s names \"%s\", not the player of skat.prf", f.file, f.prf,
          PlayerName(prf).c_str());
    CHECK(SoundOn(prf) == 1, "%s: %s did not take over the sound switch of skat.prf", f.file, f.prf);
  }
  HWND dialog = OpenMenuDialog(p, main, kSoundMenu, "Toneinstellung");
  CHECK(dialog != nullptr, "%s: no sound dialog", f.file);
  if (dialog != nullptr) {
    CHECK(IsDlgButtonChecked(dialog, kSoundOnItem) == BST_CHECKED, "%s: the sound dialog shows the sound off",
          f.file);
    SendMessageA(GetDlgItem(dialog, kSoundOnItem), BM_SETCHECK, BST_UNCHECKED, 0);
    SaveWindowShot(dialog, std::string(f.prf) + "-sound-off");
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    CHECK(!WaitForSound(own, 0, 10000).empty(), "%s: the sound switched off is not in %s", f.file, f.prf);
  }
  CHECK(QuitAndWait(p, main) == 0, "%s did not quit", f.file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: kartolan_prefs_e2e <data folder> <results folder> <folder of the programs>\n");
    return 2;
  }
  if (!BeginDriver(argv, "prefs")) return 1;
  DWORD t0 = GetTickCount();
  std::string bin = argv[3];
  for (char& c : bin)
    if (c == '/') c = '\\';
  for (const FourPlayer& f : kFour) {
    CHECK(SetDataFolderOf(f.key), "cannot register the data folder of %s", f.file);
    CHECK(CopyFileA((bin + "\\" + f.file).c_str(), (gData + "\\" + f.file).c_str(), FALSE) != 0,
          "cannot copy %s", f.file);
    DeleteFileA((gData + "\\" + f.prf).c_str());
  }

  // skat.prf as the three programs shared it: the defaults of a first quit,
  // the player's name and the sound on.
  EnsureFullPreferences();
  std::vector<char> shared = ReadFileBytes(PrefPath());
  if (shared.size() != kPrefSize) return EndDriver("prefs", "prefs-e2e", t0);
  const int32_t on = 1;
  std::memcpy(&shared[offsetof(SkatPrefRecord, soundOn)], &on, 4);
  std::memset(&shared[offsetof(SkatPrefRecord, playerName)], 0, sizeof kPlayer);
  std::memcpy(&shared[offsetof(SkatPrefRecord, playerName)], kPlayer, sizeof kPlayer);
  WriteFileBytes(PrefPath(), shared);

  Program skat;
  HWND skatMain = nullptr;
  if (StartAtTable(skat, &skatMain) != nullptr) {
    for (const FourPlayer& f : kFour) RunBeside(f);
    // Skat quits after the others wrote their files.
    CHECK(QuitAndWait(skat, skatMain) == 0, "Kartolan.exe did not quit");
  }

  const std::vector<char> skatFile = ReadFileBytes(PrefPath());
  CHECK(skatFile.size() == kPrefSize && SoundOn(skatFile) == 1, "skat.prf lost the Skat program's sound");
  for (const FourPlayer& f : kFour) {
    const std::vector<char> own = ReadFileBytes(gData + "\\" + f.prf);
    CHECK(own.size() == kPrefSize && SoundOn(own) == 0, "%s lost the sound switched off in %s", f.prf, f.file);
    if (own.size() == kPrefSize) Log("%s: sound %d, player \"%s\"", f.prf, SoundOn(own), PlayerName(own).c_str());
  }
  Log("skat.prf: sound %d", skatFile.size() == kPrefSize ? SoundOn(skatFile) : -1);
  return EndDriver("prefs", "prefs-e2e", t0);
}
