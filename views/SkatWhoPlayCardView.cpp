/*
 * Draws the table's turn marker from four pictures and three position labels that InitView loads
 * and Free releases. The setters store the leading seat, the seat to play and whether turns have
 * begun, and on request repaint through Redraw. Redraw reuses the corner kept by the last Draw, so
 * a setter paints nothing until Draw has run once with a valid leader.
 */
#include "views/SkatWhoPlayCardView.h"

#include <cstring>

#include "platform/DrawPort.h"
#include "platform/Resources.h"
#include "platform/MACDEFPC.h"

namespace {
constexpr uint16_t kTextLabels = 1768;  // "V", "M", "H"

void DrawPictAt(char* pict, const tagRECT& frame, int32_t x, int32_t y) {
  if (pict == nullptr) return;
  tagRECT r;
  r.left = x;
  r.top = y;
  r.right = x + frame.right - frame.left;
  r.bottom = y + frame.bottom - frame.top;
  DrawPicture(pict, &r);
}

void TextAt(const char* text, int32_t x, int32_t y) {
  MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(y));
  DRAWString(text, 0);
}
}  // namespace

void SkatWhoPlayCardView::InitView() {
  IObject();
  for (int i = 0; i < 4; ++i) {
    markerPicts[i] = GetResource(kTypePICT, static_cast<int16_t>(3010 + i));
    tagRECT f = {0, 0, 0, 0};
    if (markerPicts[i]) GetPictFrame(markerPicts[i], &f);
    // Frames are moved to the origin, so right and bottom are width and height, and a missing
    // picture leaves an empty frame.
    markerRects[i] = {0, 0, f.right - f.left, f.bottom - f.top};
  }
  for (int i = 0; i < 3; ++i) LoadProgramString(static_cast<uint16_t>(kTextLabels + i), seatLabels[i], 16);
  ausspieler = whoShould = -1;
  canPlayBegin = false;
  drawOrigin[0] = drawOrigin[1] = -1;
}

void SkatWhoPlayCardView::Free() {
  for (char*& p : markerPicts) {
    if (p) ReleaseResource(p, 2);
    p = nullptr;
  }
  TObject::Free();
}

void SkatWhoPlayCardView::Redraw() {
  if (drawOrigin[0] < 0 || drawOrigin[1] < 0) return;
  tagRECT r = {drawOrigin[0], drawOrigin[1], drawOrigin[0] + markerRects[0].right,
               drawOrigin[1] + markerRects[0].bottom};
  Draw(r);
}

void SkatWhoPlayCardView::SetCanPlayBegin(bool on, bool redraw) {
  if (on == canPlayBegin) return;
  canPlayBegin = on;
  if (redraw) Redraw();
}

void SkatWhoPlayCardView::SetAusspieler(int16_t seat, bool redraw) {
  // The turn is stored ahead of the early return, so the same seat leading again still gets it.
  whoShould = seat;
  if (seat == ausspieler) return;
  ausspieler = seat;
  canPlayBegin = true;
  if (redraw) Redraw();
}

void SkatWhoPlayCardView::SetWhoShould(int16_t seat, bool redraw) {
  if (seat == whoShould) return;
  whoShould = seat;
  // Arrows show only after play has begun; before that a changed turn alters nothing on screen.
  if (redraw && canPlayBegin) Redraw();
}

void SkatWhoPlayCardView::Draw(const tagRECT& r) {
  // The leader indexes kOffsets, so -1 or any seat above 2 must leave here.
  if (ausspieler < 0 || ausspieler > 2) return;
  drawOrigin[0] = r.left;
  drawOrigin[1] = r.top;
  DrawPictAt(markerPicts[0], markerRects[0], r.left, r.top);
  TextFont(3);
  TextSize(10);
  // Places left, middle, right show seats 1, 0, 2; the offsets follow the leader.
  static const int16_t kOffsets[3][3][2] = {
      {{13, 12}, {42, 14}, {68, 12}},
      {{15, 12}, {41, 14}, {67, 12}},
      {{14, 12}, {40, 14}, {69, 12}},
  };
  static const int16_t kSeatAt[3] = {1, 0, 2};
  for (int place = 0; place < 3; ++place) {
    int16_t seat = kSeatAt[place];
    // Adding 3 keeps the remainder from going negative: with leader 2, seats 1, 0, 2 give 2, 1, 0,
    // so the row reads H, M, V.
    int label = (seat - ausspieler + 3) % 3;  // 0 the leader, 1 the next seat, 2 the third
    const int16_t* o = kOffsets[ausspieler][place];
    TextAt(seatLabels[label], r.left + o[0], r.top + o[1]);
  }
  if (canPlayBegin) {
    // The arrows lie below the labels' line, so that none covers a label.
    switch (whoShould) {
      // Seat 0 has the middle label, at about 41, so the same arrow is drawn on both sides of it.
      case 0:
        DrawPictAt(markerPicts[2], markerRects[2], r.left + 27, r.top + 15);
        DrawPictAt(markerPicts[2], markerRects[2], r.left + 53, r.top + 15);
        break;
      case 1: DrawPictAt(markerPicts[1], markerRects[1], r.left + 2, r.top + 14); break;
      case 2: DrawPictAt(markerPicts[3], markerRects[3], r.left + 82, r.top + 14); break;
      default: break;
    }
  }
  TextFont(0);
  TextSize(12);
}
