// The Doppelkopf game module bound to the game record file: a new deal puts
// its 48 cards into the game record, the end of a series or pairing marks the
// record finished, so that a save at any moment holds the current deal.
#pragma once

#include "doppelkopf/PlayDoppelModul.h"

class SkatFile;

class PlayDopModulWithFile : public PlayDoppelModul {
 public:
  PlayDopModulWithFile() = default;

  void GetFileName(char* out) override;
  void NewSpiel(bool replay) override;
  void ServerSendPaarungsEnde() override;

  // Binds the module to the record file: InitDoppelModul(pref, block, 1, 1),
  // then the record file gets the module's result list.
  virtual void InitModulWithFile(SkatDisplayPref* pref, DoppelkopfPref* block, SkatFile* file);

  SkatFile* recordFile = nullptr;
};
