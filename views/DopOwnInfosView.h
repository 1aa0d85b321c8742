// The player's own Doppelkopf statistics with the performance value, read
// from the counters of the Doppelkopf block.
#pragma once

#include <cstdint>

#include "views/SkatOwnInfosView.h"

struct DoppelkopfPref;

// The performance value of the Doppelkopf block's counters (100 for a player
// without games).
float CalcDopLeistung(const DoppelkopfPref& block);

// The counters a four-player statistics window shows: 27 counters of the
// game's block and the four simulated values.
struct FourStatCounters {
  int32_t counters[27];
  int32_t expected[4];
};
// Reads them from the bytes of a block: 26 longs from byte `first`, the
// 27th at `last`, the four simulated values from `expected`.
FourStatCounters ReadFourStatCounters(const void* block, int first, int last, int expected);
// The Doppelkopf block's: the longs from 104 through 204, the points at 608,
// the simulated values at 392..404.
FourStatCounters ReadDopStatCounters(const DoppelkopfPref& block);
// The dialog item of counter i (200..227 without 211, which holds the
// performance value).
int16_t FourStatItem(int16_t counter);
// Writes the counters, the simulated values in parentheses (228..231) and
// the performance value (211) into the statistics dialog.
void WriteFourStatItems(HWND window, const FourStatCounters& c, float leistung);

class DopOwnInfosView : public SkatOwnInfosView {
 public:
  void DoDlogItemClick(int16_t item) override;
  float CalcLeistung() override;

  virtual void InitDopOwnInfos(PlayModulBasis* module, SkatDisplayPref* prefs, HWND window, DoppelkopfPref* block);

  DoppelkopfPref* block = nullptr;
};

// The Windows form: the numbers go into the dialog's items.
class PCDopOwnInfosView : public DopOwnInfosView {
 public:
  void InitDopOwnInfos(PlayModulBasis* module, SkatDisplayPref* prefs, HWND window, DoppelkopfPref* block) override;
  void Draw(const tagRECT& r) override;
};
