/*
 * Loads the card-set and town-picture libraries at start, keeps their handles and directs the
 * shared picture lookup to the right one. InitCardMgmt fills the set arrays without gaps and then
 * loads the town libraries, whose room names the base class needs to turn a room number into a
 * library. Card pictures are fetched by first making the active set's library current, so actSet
 * decides what GetCard returns. Free releases the handles and clears the shared pointers to them.
 */
#include "views/PCSkatCardManager.h"

#include <cstdio>
#include <cstring>

#include "platform/MACDEFPC.h"
#include "platform/Resources.h"
#include "platform/ShellGlobals.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/ResourceLibrary.h"

namespace {

constexpr int16_t kNameList = 2600;
constexpr uint16_t kSetNameId = 2620;
constexpr uint16_t kAltDeutschId = 2621;
constexpr uint16_t kSetNumberId = 2622;
constexpr uint16_t kRoomNameId = 1000;
constexpr uint16_t kRoomNameEnglishId = 1010;
constexpr size_t kStringSize = 255;  // 254 characters and the terminator

}  // namespace

PCSkatCardManager::NameSource PCSkatCardManager::nameSource = &PCSkatCardManager::ProgramNameList;

void PCSkatCardManager::ProgramNameList(int16_t index, char* buffer) { GetIndString(buffer, kNameList, index); }

void PCSkatCardManager::InitCardMgmt(SkatDisplayPref* prefs) {
  preferences = prefs;
  setCount = 0;
  actSet = 0;
  std::memset(setNames, 0, sizeof setNames);
  for (int16_t& n : setNumbers) n = -1;
  // Old handles are overwritten, not released, so this is meant for a manager that holds no
  // libraries yet.
  for (HMODULE& m : setLibraries) m = nullptr;

  ResourceLibraryLoader& loader = CurrentLibraryLoader();
  // i counts names and k loaded sets. If names 0 and 2 load and name 1 is missing, they become
  // sets 0 and 1, so indexes below setCount always have a library.
  int16_t k = 0;
  for (int16_t i = 0; i < kMaxCardSets; ++i) {
    char name[kIndStringSize + 1] = {};
    nameSource(i, name);
    if (name[0] == '\0') break;
    // A longer name would be cut to another file's name: it is not loaded.
    if (std::strlen(name) > static_cast<size_t>(kMaxLibraryName)) continue;
    HINSTANCE library = LoadLibraryFromKnownFolders(name);
    if (library == nullptr) continue;
    loader.String(library, kSetNameId, setNames[k], kSetNameSize);
    char number[kStringSize];
    if (loader.String(library, kSetNumberId, number, sizeof number)) {
      int32_t value = 0;
      StringToNum(number, &value);
      setNumbers[k] = static_cast<int16_t>(value);
    } else {
      setNumbers[k] = -1;
    }
    setLibraries[k] = library;
    ++k;
  }
  setCount = k;
  if (setCount == 0) {
    Mac_Stop(1000, 255, "");
    ExitToShell();
  }
  InitTownPict();
}

void PCSkatCardManager::TownLibName(int index, char* out, size_t capacity) {
  const char* first = gIsSkatAbout ? kTownLibSkat : kTownLibFourPlayer;
  if (index == 0) {
    std::snprintf(out, capacity, "%s", first);
    return;
  }
  // For index 2 the stem "Townpics0" has 13 - 4 = 9 characters, which gives "Townpics0A2.dll".
  const int stem = static_cast<int>(std::strlen(first)) - 4;  // without ".dll"
  std::snprintf(out, capacity, "%.*sA%d.dll", stem, first, index);
}

void PCSkatCardManager::InitTownPict() {
  ResourceLibraryLoader& loader = CurrentLibraryLoader();
  for (HINSTANCE& m : townLibs) m = nullptr;
  const bool skat = gIsSkatAbout != 0;
  for (int lib = 0; lib < kTownLibraries; ++lib) {
    char name[kMaxLibraryName + 1];
    TownLibName(lib, name, sizeof name);
    townLibs[lib] = LoadLibraryFromKnownFolders(name);
    std::memset(roomNamesSkat[lib], 0, sizeof roomNamesSkat[lib]);
    std::memset(roomNames4[lib], 0, sizeof roomNames4[lib]);
    // A missing library leaves its room names empty, and PictManager::SetActRoomFromPref reads
    // that as a library without rooms. Only the active one, checked at the end, is required.
    if (townLibs[lib] == nullptr) continue;
    char(*names)[kRoomNameSize] = skat ? roomNamesSkat[lib] : roomNames4[lib];
    const uint16_t base = gEnglischVers ? kRoomNameEnglishId : kRoomNameId;
    for (int r = 0; r < kRoomsPerLibrary; ++r)
      loader.String(townLibs[lib], static_cast<uint16_t>(base + r), names[r], kRoomNameSize);
  }
  PCSetTownPictLib(townLibs[actTownLib]);
  if (townLibs[actTownLib] == nullptr) {
    Mac_Stop(1000, 261, "");
    ExitToShell();
  }
}

void PCSkatCardManager::SetActRoomFromPref(int16_t& room) {
  PictManager::SetActRoomFromPref(room);
  // The base class may have switched actTownLib, so the picture source has to follow, or the old
  // library would go on supplying the room.
  PCSetTownPictLib(townLibs[actTownLib]);
}

HBITMAP PCSkatCardManager::GetCard(int16_t id) {
  // Selected on every call, because the current card library is shared state. An actSet out of
  // range selects none.
  PCSetCardLib(actSet >= 0 && actSet < setCount ? setLibraries[actSet] : nullptr);
  return reinterpret_cast<HBITMAP>(GetResource(kTypePICT, id));
}

bool PCSkatCardManager::IsAltDeutschCard() {
  bool old = false;
  if (actSet >= 0 && actSet < setCount) {
    char text[kStringSize];
    // A set counts as old German when it has a non-empty string under this number. The answer also
    // goes to gAltDeutschKarte, which is reset to 0 when no valid set is active.
    old = CurrentLibraryLoader().String(setLibraries[actSet], kAltDeutschId, text, sizeof text) &&
          text[0] != '\0';
  }
  gAltDeutschKarte = old ? 1 : 0;
  return old;
}

bool PCSkatCardManager::ReleaseCard(HBITMAP picture) {
  if (picture == nullptr) return false;
  ReleaseResource(reinterpret_cast<char*>(picture), 2);
  return true;
}

void PCSkatCardManager::GetCardFrame(HBITMAP picture, tagRECT* frame) { GetPictFrame(picture, frame); }

void PCSkatCardManager::Free() {
  ResourceLibraryLoader& loader = CurrentLibraryLoader();
  for (int16_t i = 0; i < kMaxCardSets; ++i) {
    if (setLibraries[i] != nullptr) loader.Free(setLibraries[i]);
    setLibraries[i] = nullptr;
  }
  for (HINSTANCE& m : townLibs) {
    if (m != nullptr) loader.Free(m);
    m = nullptr;
  }
  // The shared handles may still refer to a library just unloaded, so they are cleared before the
  // object ends.
  if (hCardLibrary != nullptr) PCSetCardLib(nullptr);
  if (hTownPictLib != nullptr) PCSetTownPictLib(nullptr);
  if (gCardMgmt == this) gCardMgmt = nullptr;
  TObject::Free();
}

void InitCardMgmt(SkatDisplayPref* prefs, int16_t) {
  PCSkatCardManager* manager = new PCSkatCardManager;
  gCardMgmt = manager;
  manager->InitCardMgmt(prefs);
  int16_t room = prefs != nullptr ? prefs->roomMotif : 0;
  // Needs the room names, so it must follow InitCardMgmt. It may correct the number, which is why
  // room is written back to the preferences; an unknown room becomes 2.
  manager->SetActRoomFromPref(room);
  if (prefs != nullptr) prefs->roomMotif = room;
}
