// The deal editor of the Schafkopf game: 32 cards (24 with the short deck),
// each once, laid out into the four hands; OK hands the deal to the module
// and lets the table replay it from the same leader.
#pragma once

#include <cstdint>

#include "views/ReroBlattEditorView.h"

class PlaySchafModul;

class SchBlattEditorView : public ReroBlattEditorView {
 public:
  void DoDlogItemClick(int16_t item) override;
  void InitAuswahl() override;
  void GetMaxUseRect(tagRECT& single, tagRECT& full) override;
  void GetAuswahlArea(tagRECT& r) override;
  void InitAuswahlArea() override;

  // Binds the editor to the module: four hands of the deck in use.
  virtual void InitSchBlattEditor(PlaySchafModul* module, SkatDisplayPref* prefs, HWND window);

  // The lowest rank code of each suit in the selection (1, or 3 with the
  // short deck).
  int16_t LowestRank() const { return static_cast<int16_t>(CardsPerSuit() >= 8 ? 1 : 3); }

  PlaySchafModul* schafModul = nullptr;
};
