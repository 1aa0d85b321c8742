// What the sound and clip managers need of the card table: whether a table
// view exists, its game, its clip room and room parts, and the repair of the
// picture beneath a finished clip. By default this is the view in window slot
// 0 (and the town view in slot 16); tests install their own.
#pragma once

#include <cstdint>

#include "platform/MACDEFPC.h"

class MediaTable {
 public:
  virtual ~MediaTable() = default;
  // False when no table view exists (the rest is then not asked).
  virtual bool Exists() = 0;
  // 0 Skat, 1 Doppelkopf, 2 Schafkopf.
  virtual int16_t GetSpielTyp() = 0;
  // The table's clip room (0..5).
  virtual int16_t GetMovieRoom() = 0;
  virtual HWND Window() = 0;
  virtual void GetAreaFromRoomPart(int16_t part, tagRECT& r) = 0;
  // The table redraws the part of `window` under `box` (clipped to it).
  virtual void RedrawClipped(HWND window, const tagRECT& box) = 0;
  // The table moves on after the skat pick-up clip.
  virtual void AfterAufheben() = 0;
  // The town view redraws its room picture in `window`.
  virtual void RedrawVorraum(HWND window) = 0;
};

MediaTable& CurrentMediaTable();
// Installs a table link (null restores the default); returns the previous one.
MediaTable* SetMediaTable(MediaTable* table);
