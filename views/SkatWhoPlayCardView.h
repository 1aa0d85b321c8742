// The small marker inside the Skat table of who leads the trick (the seats'
// position labels V, M, H) and whose turn it is to play.
#pragma once

#include <cstdint>

#include "platform/MACDEFPC.h"

class SkatWhoPlayCardView : public TObject {
 public:
  // Loads the pictures and labels and resets the state.
  virtual void InitView();
  // Stores a changed value; redraws at the last place when asked.
  virtual void SetCanPlayBegin(bool on, bool redraw);
  // The seat that leads (and plays next); a changed leader starts the turns.
  virtual void SetAusspieler(int16_t seat, bool redraw);
  // The seat that must play next.
  virtual void SetWhoShould(int16_t seat, bool redraw);
  // Draws at the rectangle's top-left corner.
  virtual void Draw(const tagRECT& r);
  void Free() override;

  // The frame of the background picture (empty without one).
  tagRECT Frame() const { return markerRects[0]; }

  char* markerPicts[4] = {};
  tagRECT markerRects[4] = {};
  int16_t ausspieler = -1;
  int16_t whoShould = -1;
  bool canPlayBegin = false;
  int32_t drawOrigin[2] = {-1, -1};
  char seatLabels[3][16] = {};

 private:
  void Redraw();
};
