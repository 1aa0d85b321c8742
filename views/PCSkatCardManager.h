// The card manager of the program: finds the card-set libraries named in the
// program's string list 2600, keeps them loaded, hands out the pictures of the
// active set, and loads the town-picture libraries with their room names.
#pragma once

#include <cstdint>

#include "views/PictManager.h"

class PCSkatCardManager : public PictManager {
 public:
  // The first town library of the Skat and of the four-player configuration;
  // libraries 1..3 add "A" and their index before ".dll".
  static constexpr const char* kTownLibSkat = "Townpics0.dll";
  static constexpr const char* kTownLibFourPlayer = "Reropics0.dll";
  static constexpr int kMaxLibraryName = 32;

  void InitCardMgmt(SkatDisplayPref* prefs) override;
  HBITMAP GetCard(int16_t id) override;
  void SetActRoomFromPref(int16_t& room) override;
  bool IsDoubleCard() override { return true; }
  bool IsAltDeutschCard() override;
  bool IsStandardCardOk() override { return true; }
  bool ReleaseCard(HBITMAP picture) override;
  void GetCardFrame(HBITMAP picture, tagRECT* frame) override;
  // Unloads every library, then ends the object.
  void Free() override;

  // Loads the four town-picture libraries and their room names; without the
  // first one: string 1261 and the quit request.
  void InitTownPict();
  // The file name of town library `index` (0..3) into `out`.
  static void TownLibName(int index, char* out, size_t capacity);

  HINSTANCE townLibs[kTownLibraries] = {};

  // Where the file names of the card sets come from: name `index` of string
  // list 2600 (empty ends the list). Tests put their own list here.
  typedef void (*NameSource)(int16_t index, char* buffer);
  static NameSource nameSource;
  static void ProgramNameList(int16_t index, char* buffer);
};

// Creates the card manager in gCardMgmt, loads the card sets and the town
// libraries and sets the room from the preferences. The caller checks
// ShouldExitToShell afterwards.
void InitCardMgmt(SkatDisplayPref* prefs, int16_t unused = -1);
