// The hint window of the four-player games: for a chosen seat and trick, the
// card the computer player chose and the reason it gave for it.
#pragma once

#include <cstdint>

#include "views/SkatView.h"

class PlayDoppelModul;

// A seat's reason entry for trick `trick` (from 1) of the running deal: the
// card (computer-player code) and the reason code; false when the computer
// player recorded none.
bool DopReasonOf(const PlayDoppelModul* module, int16_t seat, int16_t trick, int16_t* card, int16_t* reason);
// The number of tricks of the running deal with a reason entry for `seat`.
int16_t DopReasonTricks(const PlayDoppelModul* module, int16_t seat);

class DopHinweistextView : public SkatView {
 public:
  enum : int16_t { kItemNothing = 200, kItemPlayer = 201, kItemTrick = 203, kItemText = 204, kItemCard = 205 };

  void Draw(const tagRECT& r) override;
  void DoDlogItemClick(int16_t item) override;
  void DoKeyDown(int16_t key) override;
  void DoMouseDown(Point, bool) override {}

  virtual void InitOwnInfos(PlayDoppelModul* module, SkatDisplayPref* prefs, int16_t value, HWND window);
  virtual void ResetEnableMenu();
  // Where the entries come from: the number of tricks with an entry for
  // `seat`, and the card and reason code of trick `trick` (from 1); false when
  // there is none. The Doppelkopf forms read the computer player's reason log.
  virtual int16_t ReasonTricks(int16_t seat);
  virtual bool ReasonOf(int16_t seat, int16_t trick, int16_t* card, int16_t* reason);
  virtual int16_t FindHitPart(Point) { return -1; }
  virtual void DrawPlayedCard();

  // Binds the view to any four-player module and fills the combo boxes.
  void InitHinweisView(PlayModulBasis* module, SkatDisplayPref* prefs, HWND window);

  // The chosen seat (0..3) and trick (from 1) as the combo boxes hold them.
  int16_t ChosenSeat() const;
  int16_t ChosenTrick() const;

  int16_t playerCombo = kItemPlayer;
  int16_t trickCombo = kItemTrick;
  // The card shown (computer-player code, 0 none) and where it is drawn.
  int16_t shownCard = 0;
  tagRECT cardRect{};
  // The reason text shown in item 204.
  char reasonText[256] = "";
  // Entries of the trick combo box.
  int16_t trickEntries = 0;
};
