// The Skat game module bound to the game record file: every step of a deal is
// first run by the module and then mirrored into the game record, so that a
// save at any moment holds the current deal.
#pragma once

#include "skat/module/PlayModul.h"

class SkatFile;

class PlayModulWithFile : public PlayModul {
 public:
  PlayModulWithFile() = default;

  void GetFileName(char* out) override;
  void NewSpiel(bool replay) override;
  void InitAfterReizen(int16_t declarer, bool hand) override;
  bool InitSpielart(int16_t card1, int16_t card2, int16_t spielart) override;
  void ServerSendPaarungsEnde() override;
  void EndStich() override;

  // Binds the module to the record file: InitModul(pref, 1), then the record
  // file gets the module's score table.
  virtual bool InitModulWithFile(SkatDisplayPref* pref, SkatFile* file);

  SkatFile* recordFile = nullptr;

 protected:
  ~PlayModulWithFile() override = default;
};
