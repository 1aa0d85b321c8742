// Helpers, texts and codes shared by the parts of the four-player table base.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include "platform/ProgramState.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/DoppelOwnCardView.h"
#include "views/PictManager.h"
#include "views/SkatViewHost.h"

namespace four_view {
inline int32_t Width(const tagRECT& r) { return r.right - r.left; }
inline int32_t Height(const tagRECT& r) { return r.bottom - r.top; }
// Works on its own copy of the rectangle, so the caller must use the result.
inline tagRECT Offset(tagRECT r, int32_t dx, int32_t dy) {
  r.left += dx, r.right += dx, r.top += dy, r.bottom += dy;
  return r;
}
// Exact comparison: a selection frame matches a place only while both come from the same layout.
inline bool SameRect(const tagRECT& a, const tagRECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Coordinates are cut to 16 bits, so they must lie between -32768 and 32767.
inline void DrawTextAt(const char* text, int32_t x, int32_t y) {
  MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(y));
  DRAWString(text, 0);
}
inline void MoveItem(HWND w, int16_t item, int32_t x, int32_t y) {
  MoveToX3DItem(w, item, static_cast<int16_t>(x), static_cast<int16_t>(y));
}
// These are not Windows virtual key codes, where the left arrow is 37; DoKeyDown needs keys
// already translated to these values.
constexpr int16_t kKeyReturn = 13, kKeyEnter = 3;
constexpr int16_t kKeyLeft4 = 28, kKeyRight4 = 29, kKeyUp4 = 30, kKeyDown4 = 31;
}  // namespace four_view
