// The Skat object computer player as the game record file stores it.
#pragma once

#include <cstdint>

class DopToolkitObj;
class SkatOOPCalcBestCard;

constexpr int32_t kRecordPlayerStateSize = 2556;
constexpr int32_t kRecordPlayerTables = 4;
constexpr int32_t kRecordSkatPlayerSecondSize = 240;

// Fills the player's state (2556 bytes, its fields from byte 4 of the object
// as the 32-bit program lays them out, references as empty 32-bit slots),
// its four tables (the reason logs; null for none) and its second state area
// (240 bytes). Without a player: zeros and no tables.
void SkatComputerPlayerImages(const SkatOOPCalcBestCard* player, uint8_t* state, const char** tables,
                              uint8_t* second);
// The same state image and tables of any computer player of the four-player
// games (the Doppelkopf player, which has no second state area).
void DopComputerPlayerImages(const DopToolkitObj* player, uint8_t* state, const char** tables);
