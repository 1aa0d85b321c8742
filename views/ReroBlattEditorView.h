// The deal editor of the Doppelkopf game: 48 cards (40 without nines), each
// twice, laid out into the four hands; OK hands the deal to the module and
// lets the table replay it from the same leader.
#pragma once

#include <cstdint>

#include "views/SkatBlattEditorView.h"

class Modul4Player;
class Own4PlayerCardView;

// A replay of the deal handed to the module for editors without a table.
typedef void (*ReroReplayFn)(Modul4Player* module);
ReroReplayFn SetReroReplay(ReroReplayFn fn);

class ReroBlattEditorView : public SkatBlattEditorView {
 public:
  void DrawIconCard(int16_t card, const tagRECT& r) override;
  void DoDlogItemClick(int16_t item) override;
  void InitAuswahl() override;
  void SetCardsVerteilung(const unsigned char* cards) override;
  void GetMaxUseRect(tagRECT& single, tagRECT& full) override;
  void GetAuswahlArea(tagRECT& r) override;
  void InitAuswahlArea() override;

  virtual void InitReroBlattEditor(Modul4Player* module, SkatDisplayPref* prefs, HWND window);

  // The cards of one suit in the selection: ranks 3..8 (4..8 without nines).
  int16_t CardsPerSuit() const { return static_cast<int16_t>(cardCount_ / 4); }
  // Lays the selection out a suit a row from (left, top), cards `gap` and
  // rows `rowGap` apart.
  void PlaceAuswahlGrid(int32_t left, int32_t top, int32_t gap, int32_t rowGap);
  // Handles every item but OK, and OK on an incomplete deal (with the note);
  // true when OK was clicked on a complete deal, which is then to be taken.
  bool TakeOkClick(int16_t item);

  // The table that replays the deal taken (null: the installed replay).
  void SetReroTable(Own4PlayerCardView* table) { reroTable = table; }

  Modul4Player* reroModul = nullptr;
  Own4PlayerCardView* reroTable = nullptr;
  int16_t vorhandChoice = 0;
};
