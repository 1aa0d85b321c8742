// The Schafkopf game module bound to the game record file. A Schafkopf deal
// leaves the game record as it is; saving writes the module's part of the
// record file (its result list, its fields, its computer player and the
// Schafkopf block), and a saved file can be loaded back into the module so
// that the series goes on from where it was saved.
#pragma once

#include <cstdint>

#include "schafkopf/PlaySchafModul.h"
#include "views/PlayDopModulWithFile.h"
#include "views/SkatFile.h"

class PlaySchModulWithFile : public PlaySchafModul, public RecordedGamePart {
 public:
  PlaySchModulWithFile() = default;

  void GetFileName(char* out) override;

  // Binds the module to the record file: InitSchafModul(pref, block,
  // Doppelkopf block, 1). The result list is handed to the file when saving.
  virtual void InitModulWithFile(SkatDisplayPref* pref, SchafkopfPref* block, DoppelkopfPref* dopBlock,
                                 SkatFile* file);

  // The Schafkopf part of the record file: the tag "3Schaf ", the result list
  // as a block, the module's stored fields, the computer player, the
  // Schafkopf block, the declaration fields and the player's second area.
  bool WriteRecordPart(SkatFile& file) override;

  SkatFile* recordFile = nullptr;
};

// The sizes of the Schafkopf part's own pieces.
constexpr int32_t kRecordSchFieldsSize = 12;   // bidderSeat, chosenGame
constexpr int32_t kRecordSchSecondSize = 356;  // the player's second area (unused: zeros)

// The stored images, little-endian, in field order: the declaration state in
// the layout of the Doppelkopf module's part (phase, point table, answers,
// unused words), the computer player and the declaration fields.
void SchPlayImage(const PlaySchafModul& m, uint8_t out[kRecordDopPlaySize]);
void SchComputerPlayerImage(const SchaffCalcBestCard& ai, uint8_t out[kRecordPlayerStateSize]);
void SchFieldsImage(const PlaySchafModul& m, uint8_t out[kRecordSchFieldsSize]);

// Loads a saved Schafkopf record file (all its bytes) into the module: the
// result list, the module's fields, the declaration state, the computer
// player and the Schafkopf block. The whole file is checked first; a file
// that does not hold together (another game, a short or overlong file, a
// block of the wrong size, cards or seats out of range, a card dealt twice)
// is refused with false and the module stays as it was.
bool ReadSchafRecordFile(const unsigned char* data, int32_t size, PlaySchafModul* m);
