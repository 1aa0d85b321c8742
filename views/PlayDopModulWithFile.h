// The Doppelkopf game module bound to the game record file: a new deal puts
// its 48 cards into the game record, the end of a series or pairing marks the
// record finished, so that a save at any moment holds the current deal.
// Saving writes the module's part of the record file.
#pragma once

#include "doppelkopf/PlayDoppelModul.h"
#include "views/SkatFile.h"

class PlayDopModulWithFile : public PlayDoppelModul, public RecordedGamePart {
 public:
  PlayDopModulWithFile() = default;

  void GetFileName(char* out) override;
  void NewSpiel(bool replay) override;
  void ServerSendPaarungsEnde() override;

  // Binds the module to the record file: InitDoppelModul(pref, block, 1, 1),
  // then the record file gets the module's result list.
  virtual void InitModulWithFile(SkatDisplayPref* pref, DoppelkopfPref* block, SkatFile* file);

  // The Doppelkopf part of the record file: the tag "2Doppel", the result
  // list as a block, the Doppelkopf block, the module's stored fields and the
  // computer player.
  bool WriteRecordPart(SkatFile& file) override;

  SkatFile* recordFile = nullptr;
};

// The sizes of the module's stored fields in the record file.
constexpr int32_t kRecordDopModulSize = 204;  // savedDeal .. cardsPerHand
constexpr int32_t kRecordDopPlaySize = 164;   // phase, pointTable, answers, reserved27

// The stored fields as little-endian images, in field order.
void DopModulImage(const Modul4Player& m, uint8_t out[kRecordDopModulSize]);
namespace record_image {
class Image;
}
// The phase, the point table and the answers: the head of a four-player
// game's play image.
void FourPlayerPlayImage(record_image::Image& im, int16_t phase, const DopPointTable& t, const int16_t (&answers)[4]);
void DopPlayImage(const PlayDoppelModul& m, uint8_t out[kRecordDopPlaySize]);
