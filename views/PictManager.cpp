/*
 * Turns the stored room number into a town library, a part within it and the matching room data.
 * Numbers run on across the libraries, and the first name of each half tells whether its three
 * rooms exist.
 */
#include "views/PictManager.h"

const char (*PictManager::RoomNames() const)[kRoomsPerLibrary][kRoomNameSize] {
  return (gSpielartInMenu == 0 || gSpielartInMenu == 9) ? roomNamesSkat : roomNames4;
}

void PictManager::SetActRoomFromPref(int16_t& room) {
  const char(*names)[kRoomsPerLibrary][kRoomNameSize] = RoomNames();
  const bool skatNames = names == roomNamesSkat;
  int16_t library = 0, part = 0;
  bool found = false;
  if (room < 1) {
    // 0 is the preferences' "no choice yet": the first room, number kept.
    part = 1;
    found = true;
  } else if (room <= kRoomsPerLibrary) {
    part = room;
    found = true;
  } else {
    int counted = kRoomsPerLibrary;
    for (int lib = 1; lib < kTownLibraries && !found; ++lib) {
      const bool first = names[lib][0][0] != '\0';
      const bool second = names[lib][3][0] != '\0';
      const int rooms = (first ? 3 : 0) + (second ? 3 : 0);
      if (rooms > 0 && room <= counted + rooms) {
        const int highest = counted + rooms;
        // The second half starts at part 4, even without a first half. With six rooms per library
        // and only the second half in library 1, room 7 gives 7 - 9 + 6 = 4.
        int p = (first && !second) ? room - highest + 3 : room - highest + 6;
        p = ((p - 1) % kRoomsPerLibrary) + 1;
        library = static_cast<int16_t>(lib);
        part = static_cast<int16_t>(p);
        found = true;
      }
      counted += rooms;
    }
  }
  if (!found) {
    room = 2;
    library = 0;
    part = 2;
  }
  actTownLib = library;
  actTownPart = part;
  const RoomData* table = skatNames ? roomDataSkat : roomData4;
  actRoomData = table[library * kRoomsPerLibrary + (part - 1)];
}
