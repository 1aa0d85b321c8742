#pragma once
// Small drawing helpers and the settlement panel's text ids, shared by the
// files of the Skat table view.

#include <cstdint>

#include "platform/DrawPort.h"
#include "platform/PCTypes.h"

namespace skat_view_parts {
// Row labels of the settlement panel.
constexpr uint16_t kTextAngesagt = 4874;
constexpr uint16_t kTextKontraRow = 4875;
constexpr uint16_t kTextReRow = 4876;
constexpr uint16_t kTextVerlorenRow = 4877;
constexpr uint16_t kTextEsp = 4878;
inline int32_t Width(const tagRECT& r) { return r.right - r.left; }
inline int32_t Height(const tagRECT& r) { return r.bottom - r.top; }
inline tagRECT Offset(tagRECT r, int32_t dx, int32_t dy) {
  r.left += dx, r.right += dx, r.top += dy, r.bottom += dy;
  return r;
}
inline void DrawTextAt(const char* text, int32_t x, int32_t y) {
  MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(y));
  DRAWString(text, 0);
}
}  // namespace skat_view_parts
using namespace skat_view_parts;
