/*
 * Keeps the three podium names, ranks seats by place value, picks the end sound, records the
 * start-hints answer and finds a local manual page. The dialogs call these functions and read
 * gName1 to gName3, so SetWinnerNames has to run before the podium opens. Nothing here calls
 * Windows; the file check comes in as a function.
 */
#include "shell/Podium.h"

#include <cstdio>
#include <cstring>

#include "skat/base/SkatDisplayPref.h"

char gName1[kWinnerNameSize] = {};
char gName2[kWinnerNameSize] = {};
char gName3[kWinnerNameSize] = {};

void CopyWinnerName(char* to, const char* from) {
  size_t n = 0;
  if (from != nullptr)
    while (n < kWinnerNameSize - 1 && from[n] != '\0') ++n;
  if (n > 0) std::memcpy(to, from, n);
  to[n] = '\0';
}

void SetWinnerNames(const char* first, const char* second, const char* third) {
  CopyWinnerName(gName1, first);
  CopyWinnerName(gName2, second);
  CopyWinnerName(gName3, third);
}

int16_t WinnerSoundOf(int16_t mode) {
  if (mode == 8) return 1508;
  if (mode == 1) return 1505;
  return 1513;
}

// Walks the place values from 2 down to 0 and the seats inside each, so places {0, 2, 1} give the
// order {1, 2, 0}.
void PodiumOrder(const int16_t places[3], int16_t order[3]) {
  int n = 0;
  for (int16_t place = 2; place >= 0; --place)
    for (int16_t seat = 0; seat < 3; ++seat)
      if (places[seat] == place) order[n++] = seat;
  for (int16_t seat = 0; seat < 3; ++seat)
    if (places[seat] < 0 || places[seat] > 2) order[n++] = seat;
}

bool ShouldShowStartHints(const SkatDisplayPref& pref) { return pref.startHintsSeen != 1; }

void TakeStartHintsAnswer(SkatDisplayPref& pref, bool ok, bool notAgain) {
  if (!ok || !notAgain) return;
  pref.startHintsSeen = 1;
  gChgPref = 1;
}

const char* ComparisonPageName(bool english) {
  return english ? "contente\\vergleicheng.html" : "content\\vergleich.html";
}

bool ResolveLocalPage(const char* dataFolder, const char* programFolder, const char* relative,
                      FileExistsFn exists, char* out, size_t size) {
  if (size > 0) out[0] = '\0';
  if (relative == nullptr || exists == nullptr || size == 0) return false;
  for (const char* folder : {dataFolder, programFolder}) {
    if (folder == nullptr || folder[0] == '\0') continue;
    size_t len = std::strlen(folder);
    bool hasSep = folder[len - 1] == '\\' || folder[len - 1] == '/';
    int written = std::snprintf(out, size, "%s%s%s", folder, hasSep ? "" : "\\", relative);
    // A path cut off by the buffer is not tested, as it could name another file; the next folder
    // may still fit.
    if (written < 0 || static_cast<size_t>(written) >= size) continue;
    if (exists(out)) return true;
  }
  out[0] = '\0';
  return false;
}
