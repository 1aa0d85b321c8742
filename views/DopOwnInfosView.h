// The player's own Doppelkopf statistics with the performance value, read
// from the counters of the Doppelkopf block.
#pragma once

#include <cstdint>

#include "views/SkatOwnInfosView.h"

struct DoppelkopfPref;

// The performance value of the Doppelkopf block's counters (100 for a player
// without games).
float CalcDopLeistung(const DoppelkopfPref& block);

class DopOwnInfosView : public SkatOwnInfosView {
 public:
  void DoDlogItemClick(int16_t item) override;
  float CalcLeistung() override;

  virtual void InitDopOwnInfos(PlayModulBasis* module, SkatDisplayPref* prefs, HWND window, DoppelkopfPref* block);

  DoppelkopfPref* block = nullptr;
};
