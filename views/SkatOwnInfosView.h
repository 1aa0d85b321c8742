// The player's own statistics with the performance value (the statistics
// window). The Windows form writes the numbers into the dialog's items.
#pragma once

#include <cstdint>

#include "views/SkatView.h"

// The Skat counters the statistics window shows, in item order.
struct SkatStatCounters {
  int32_t games, won, declarerGames, declarerWon;
  int32_t tricksDeclarer, tricksDefender, augenDeclarer, augenDefender;
  int32_t series, places[3];
  int32_t further[11];  // the cup and league counters after the places
  int32_t expected[4];  // tricks and card points expected as declarer and as defender
};
SkatStatCounters ReadStatCounters(const SkatDisplayPref& prefs);

// The performance value of the Skat counters (100 for a player without games).
float CalcSkatLeistung(const SkatDisplayPref& prefs);

class SkatOwnInfosView : public SkatView {
 public:
  void Free() override;
  void Draw(const tagRECT& r) override;
  void DoMouseDown(Point, bool) override {}
  void DoKeyDown(int16_t c) override;
  void DoDlogItemClick(int16_t item) override;
  void DoSetupMenus() override {}

  virtual void InitOwnInfos(PlayModulBasis* module, SkatDisplayPref* prefs, HWND window);
  virtual int16_t GetCountInfoItem() { return 27; }
  virtual int16_t GetHinterPict() { return 3060; }
  virtual int16_t FindHitPart(Point) { return -1; }
  virtual void InvalItem(int16_t item);
  virtual float CalcLeistung();
  virtual void DrawOnPosFloat(float value, int16_t x, int16_t y);
  virtual void DrawOnPos(int32_t value, int16_t x, int16_t y, bool parentheses);

  // The performance value `calc` gives for `counters` (100 without them),
  // worked out once until the counters change.
  template <class Counters>
  float CachedLeistung(const Counters* counters, float (*calc)(const Counters&)) {
    if (recalc) {
      leistung = counters != nullptr ? calc(*counters) : 100.0f;
      recalc = false;
    }
    return leistung;
  }

  PicHandle picture = nullptr;
  float leistung = 100.0f;
  bool recalc = true;
};

class PCSkatOwnInfosView : public SkatOwnInfosView {
 public:
  void InitOwnInfos(PlayModulBasis* module, SkatDisplayPref* prefs, HWND window) override;
  void Draw(const tagRECT& r) override;
};
