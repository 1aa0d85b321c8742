// The picture dialogs around the table: the winner podium at the end of a
// series, the intro of the story mode, the start hints and the comparison of
// the program versions' playing strength. This header holds what does not
// depend on Windows (names, order, sounds, the start-hints choice, the local
// comparison page); the dialogs themselves are in PodiumDialogs.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/MACDEFPC.h"

class SkatDisplayPref;

// The podium's three names, 64 bytes each with the terminating zero.
constexpr size_t kWinnerNameSize = 64;
extern char gName1[kWinnerNameSize];
extern char gName2[kWinnerNameSize];
extern char gName3[kWinnerNameSize];

// Copies a name into a podium name: at most 63 characters, always ended; a
// longer name is cut, a null one gives "".
void CopyWinnerName(char* to, const char* from);
// Fills gName1..gName3 (first, second and third place).
void SetWinnerNames(const char* first, const char* second, const char* third);
// The end sound of a play mode: 1508 cup (8), 1505 three-player series (1),
// 1513 every other mode.
int16_t WinnerSoundOf(int16_t mode);
// The seats in podium order by their place values (2 best, 0 last): place 2
// first, then 1, then 0; seats with equal places keep their seat order, so
// every seat appears exactly once. Place values outside 0..2 rank last.
void PodiumOrder(const int16_t places[3], int16_t order[3]);

// The start hints are shown unless the preferences say not again.
bool ShouldShowStartHints(const SkatDisplayPref& pref);
// The user closed the start hints: with OK and the box "Hinweise nicht mehr
// anzeigen" checked they are not shown again (and the preferences changed).
void TakeStartHintsAnswer(SkatDisplayPref& pref, bool ok, bool notAgain);

// The comparison page in the manual, relative to a folder.
const char* ComparisonPageName(bool english);
// Whether a file exists (a test puts in its own).
typedef bool (*FileExistsFn)(const char* path);
// The full path of a local page: the data folder first, then the program
// folder; a folder without a trailing separator gets one. False (and "") when
// the page is in neither or the path does not fit in `size`: the page is never
// looked for relative to the current folder.
bool ResolveLocalPage(const char* dataFolder, const char* programFolder, const char* relative,
                      FileExistsFn exists, char* out, size_t size);

#ifdef _WIN32
// The dialogs (Windows only).
void WinnerDlog(const char* first, const char* second, const char* third, int16_t mode);
// Orders the names by place (PodiumOrder) and runs the podium.
void CallWinnerDlog(const int16_t places[3], const char* name1, const char* name2, const char* name3,
                    int16_t mode);
void IntroDialog();
bool StartHinweisDialog(SkatDisplayPref* pref);
void SpVergleichDialog();
#endif
