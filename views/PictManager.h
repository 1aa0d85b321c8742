// The town-picture layer of the card manager: the room names of up to four
// town-picture libraries and the active room (library and part within it)
// chosen from the room number of the preferences.
#pragma once

#include <cstdint>

#include "skat/base/SkatCardManager.h"

// The game chosen for the menus (0 Skat, 1 Doppelkopf, 2 Schafkopf, 9 Skat
// server); the shell sets it. Skat and 9 read the Skat room names.
inline int16_t gSpielartInMenu = 0;
// Whether the active card set uses the old German suit names; set by
// IsAltDeutschCard, read by the table views and the announcements.
inline unsigned char gAltDeutschKarte = 0;

class PictManager : public SkatCardManager {
 public:
  static constexpr int kTownLibraries = 4;
  static constexpr int kRoomsPerLibrary = 6;
  static constexpr int kRoomNameSize = 33;

  // Corners of the seat pictures (room parts 40..51) a room may place itself:
  // per screen-size class (1, 0, 2 in this order) three corners (x, y).
  struct RoomPartCorners {
    int16_t corner[3][3][2];
  };
  // What a room may carry beyond its pictures; nothing fills it here.
  struct RoomData {
    unsigned char townPictures = 0;  // the room has town pictures
    unsigned char flag2 = 0;
    const RoomPartCorners* areas = nullptr;  // its own corners of parts 40..51
  };

  // Chooses the active library and part from the room number `room` (1-based
  // over all libraries); a number beyond the counted rooms becomes 2 (written
  // back). A number below 1 keeps its value and selects the first room.
  virtual void SetActRoomFromPref(int16_t& room);

  int16_t GetActTownLib() const { return actTownLib; }
  int16_t GetActTownPart() const { return actTownPart; }
  // The room-name table of the current menu game.
  const char (*RoomNames() const)[kRoomsPerLibrary][kRoomNameSize];

  char roomNames4[kTownLibraries][kRoomsPerLibrary][kRoomNameSize] = {};
  char roomNamesSkat[kTownLibraries][kRoomsPerLibrary][kRoomNameSize] = {};
  RoomData roomData4[kTownLibraries * kRoomsPerLibrary] = {};
  RoomData roomDataSkat[kTownLibraries * kRoomsPerLibrary] = {};
  int16_t actTownLib = 0;
  int16_t actTownPart = 1;
  RoomData actRoomData;
};
