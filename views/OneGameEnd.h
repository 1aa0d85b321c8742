// The end-of-game panel of the three tables (Skat, Doppelkopf, Schafkopf):
// the panel's picture at its place over the table, the text settings its
// settlement is written in, and the tables' settlement written into it by
// the game; afterwards the table's own text settings again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "views/SkatView.h"

class OneGameEnd {
 public:
  // Draws the panel of `view` with the picture `panel`: `under` first draws
  // what lies under the panel (may be empty), then the picture at the
  // panel's place, then `content` writes the game's settlement into the
  // panel. Answers the panel's rectangle.
  static tagRECT Draw(OwnCardBasisView& view, PicHandle panel, const std::function<void()>& under,
                      const std::function<void(OneGameEnd&)>& content);

  // The two ends of a panel for a table that draws its settlement itself:
  // Begin draws the picture at its place (the place of a panel of 400 x 200
  // without one) and sets the panel's text (font 3,
  // size 12, plain) and answers the place; End gives the table its text
  // settings back (font 0, size 12, plain).
  static tagRECT Begin(OwnCardBasisView& view, PicHandle panel);
  static void End();

  const tagRECT& Rect() const { return rect_; }
  // A line of text with its left end at (x, y) (the base line); `face` 4
  // underlines it.
  void Line(const std::string& text, int32_t x, int32_t y, int16_t face = 0) const;
  // A text with its right end at `right`.
  void Right(const std::string& text, int32_t right, int32_t y) const;

 private:
  explicit OneGameEnd(const tagRECT& r) : rect_(r) {}
  tagRECT rect_;
};
