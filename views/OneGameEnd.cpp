/*
 * Draws the settlement panel in a fixed order: what lies under it, the picture, the panel's font,
 * the caller's text through a short-lived OneGameEnd, and last the table's font again.
 */
#include "views/OneGameEnd.h"

tagRECT OneGameEnd::Begin(OwnCardBasisView& view, PicHandle panel) {
  const tagRECT r = view.GetRectGameEndWnd(panel);
  if (panel != nullptr) DrawPicture(panel, &r);
  TextFont(3);
  TextSize(12);
  TextFace(0);
  return r;
}

void OneGameEnd::End() {
  TextFont(0);
  TextSize(12);
  TextFace(0);
}

tagRECT OneGameEnd::Draw(OwnCardBasisView& view, PicHandle panel, const std::function<void()>& under,
                         const std::function<void(OneGameEnd&)>& content) {
  if (under) under();
  const tagRECT r = Begin(view, panel);
  if (content) {
    OneGameEnd end(r);
    content(end);
  }
  End();
  return r;
}

void OneGameEnd::Line(const std::string& text, int32_t x, int32_t y, int16_t face) const {
  if (face != 0) TextFace(face);
  MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(y));
  DRAWString(text.c_str(), 0);
  if (face != 0) TextFace(0);
}

// The width is measured in the font set at that moment: a text 40 pixels wide with `right` 300
// starts at 260.
void OneGameEnd::Right(const std::string& text, int32_t right, int32_t y) const {
  MoveTo(static_cast<int16_t>(right - StringWidth(text.c_str())), static_cast<int16_t>(y));
  DRAWString(text.c_str(), 0);
}
