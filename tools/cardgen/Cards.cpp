// Card faces and backs of the three sets.
//   style 0 (Lunedeck): French suits in four colours, flat modern faces, blue back
//   style 1 (Sorrudeck): French suits in red and black, classic framed courts, red back
//   style 2 (Tolvadeck): Bavarian suits (Schellen, Herz, Gruen, Eichel), beige
//                        faces, U / O / K / A, green back
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/cardgen/Draw.h"

namespace cardgen {

namespace {

// Components run from 0 to 1, as cairo takes them.
struct RGB {
  double r, g, b;
};

void Set(cairo_t* cr, RGB c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// The suit must be 0 to 3, since it indexes the tables unchecked. The order is Karo, Herz, Pik,
// Kreuz for styles 0 and 1, and Schellen, Herz, Gruen, Eichel for style 2. Any other style falls
// into the last table.
RGB SuitColour(int style, int suit) {
  switch (style) {
    case 0: {
      static const RGB c[4] = {{0.93, 0.52, 0.0}, {0.82, 0.06, 0.12}, {0.05, 0.5, 0.18}, {0.08, 0.08, 0.1}};
      return c[suit];
    }
    case 1: {
      static const RGB c[4] = {{0.8, 0.05, 0.08}, {0.8, 0.05, 0.08}, {0.05, 0.05, 0.05}, {0.05, 0.05, 0.05}};
      return c[suit];
    }
    default: {
      static const RGB c[4] = {{0.85, 0.6, 0.05}, {0.8, 0.08, 0.1}, {0.15, 0.55, 0.15}, {0.45, 0.26, 0.08}};
      return c[suit];
    }
  }
}

RGB FaceColour(int style) {
  switch (style) {
    case 0: return {1, 1, 1};
    case 1: return {1.0, 0.99, 0.94};
    default: return {0.98, 0.94, 0.84};
  }
}

// Only the corners are given: cairo_arc draws a straight line from the current point to its start,
// which makes the edges. The new sub-path keeps the first arc from being joined to an older point.
// The radius must not exceed half the shorter side.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Adds a heart about one unit wide and high around the origin, with its tip at the bottom. It
// neither clears the path nor fills it, so the caller can scale or flip it and add further shapes
// before filling.
void HeartPath(cairo_t* cr) {
  cairo_move_to(cr, 0, 0.48);
  cairo_curve_to(cr, -0.15, 0.3, -0.5, 0.1, -0.5, -0.18);
  cairo_curve_to(cr, -0.5, -0.4, -0.32, -0.5, -0.22, -0.5);
  cairo_curve_to(cr, -0.1, -0.5, -0.02, -0.42, 0, -0.3);
  cairo_curve_to(cr, 0.02, -0.42, 0.1, -0.5, 0.22, -0.5);
  cairo_curve_to(cr, 0.32, -0.5, 0.5, -0.4, 0.5, -0.18);
  cairo_curve_to(cr, 0.5, 0.1, 0.15, 0.3, 0, 0.48);
  cairo_close_path(cr);
}

// A suit sign centred at (cx, cy), `size` pixels high, filled in its colour.
void DrawSuit(cairo_t* cr, int style, int suit, double cx, double cy, double size) {
  const RGB col = SuitColour(style, suit);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // From here on the sign is drawn in units of its own size, from about -0.5 to 0.5. Line widths
  // scale too: 0.06 is 6 percent of the size.
  cairo_scale(cr, size, size);
  // The path is not part of what cairo_save keeps, so a leftover from the caller would be filled
  // along with the sign.
  cairo_new_path(cr);
  if (style != 2) {
    switch (suit) {
      case 0:  // Karo
        cairo_move_to(cr, 0, -0.5);
        cairo_curve_to(cr, 0.12, -0.3, 0.25, -0.12, 0.38, 0);
        cairo_curve_to(cr, 0.25, 0.12, 0.12, 0.3, 0, 0.5);
        cairo_curve_to(cr, -0.12, 0.3, -0.25, 0.12, -0.38, 0);
        cairo_curve_to(cr, -0.25, -0.12, -0.12, -0.3, 0, -0.5);
        cairo_close_path(cr);
        Set(cr, col);
        cairo_fill(cr);
        break;
      case 1:  // Herz
        HeartPath(cr);
        Set(cr, col);
        cairo_fill(cr);
        break;
      case 2:  // Pik
        cairo_save(cr);
        cairo_translate(cr, 0, -0.1);
        // The negative factor turns the heart's tip upwards. Points are transformed when they are
        // added, so the restore below keeps the flipped heart in the path while the stem uses the
        // unflipped units.
        cairo_scale(cr, 0.95, -0.82);
        HeartPath(cr);
        cairo_restore(cr);
        cairo_move_to(cr, 0, 0.05);
        cairo_curve_to(cr, 0.02, 0.3, 0.1, 0.42, 0.2, 0.5);
        cairo_line_to(cr, -0.2, 0.5);
        cairo_curve_to(cr, -0.1, 0.42, -0.02, 0.3, 0, 0.05);
        cairo_close_path(cr);
        Set(cr, col);
        cairo_fill(cr);
        break;
      default:  // Kreuz
        cairo_arc(cr, 0, -0.25, 0.2, 0, 2 * M_PI);
        // Without a new sub-path a line would join the circles. Circles and stem all run the same
        // way round, so their overlaps stay filled under cairo's default winding rule.
        cairo_new_sub_path(cr);
        cairo_arc(cr, -0.25, 0.07, 0.2, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.25, 0.07, 0.2, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, -0.05);
        cairo_curve_to(cr, 0.02, 0.3, 0.1, 0.42, 0.2, 0.5);
        cairo_line_to(cr, -0.2, 0.5);
        cairo_curve_to(cr, -0.1, 0.42, -0.02, 0.3, 0, -0.05);
        cairo_close_path(cr);
        Set(cr, col);
        cairo_fill(cr);
        break;
    }
  } else {
    const double lw = 0.06;
    switch (suit) {
      case 0: {  // Schellen: a round bell with a band and a slit
        cairo_arc(cr, 0, 0.02, 0.42, 0, 2 * M_PI);
        Set(cr, col);
        // The path is kept for the outline. Half of that line lies outside the circle, so the bell
        // reaches 0.42 + 0.03 = 0.45 from its centre.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.45, 0.25, 0.0);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.75, 0.15, 0.05);
        // At the band's top edge the bell is about 0.40 wide on each side, so the band just fits
        // inside the outline.
        cairo_rectangle(cr, -0.4, -0.1, 0.8, 0.12);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.3, 0.15, 0.0);
        cairo_arc(cr, 0, 0.22, 0.07, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_rectangle(cr, -0.025, 0.22, 0.05, 0.2);
        cairo_fill(cr);
        cairo_arc(cr, 0, -0.46, 0.07, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
      }
      case 1: {  // Herz: a full heart with a light edge
        HeartPath(cr);
        Set(cr, col);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.45, 0.0, 0.0);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        // A half-transparent white spot on the left lobe serves as the highlight.
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_arc(cr, -0.22, -0.22, 0.1, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
      }
      case 2: {  // Gruen: a leaf with a stem and a vein
        cairo_move_to(cr, 0, -0.5);
        cairo_curve_to(cr, 0.5, -0.25, 0.42, 0.2, 0, 0.38);
        cairo_curve_to(cr, -0.42, 0.2, -0.5, -0.25, 0, -0.5);
        cairo_close_path(cr);
        Set(cr, col);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.02, 0.25, 0.02);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        // The line runs to 0.52, past the leaf's foot at 0.38: inside the leaf it is the vein,
        // below it the stem. It uses the colour and width of the edge.
        cairo_move_to(cr, 0, -0.4);
        cairo_line_to(cr, 0, 0.52);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, -0.1);
        cairo_line_to(cr, 0.2, -0.25);
        cairo_move_to(cr, 0, 0.1);
        cairo_line_to(cr, -0.2, -0.05);
        cairo_stroke(cr);
        break;
      }
      default: {  // Eichel: cup on top, nut below, a short stem
        cairo_set_source_rgb(cr, 0.2, 0.1, 0.0);
        cairo_set_line_width(cr, lw);
        cairo_move_to(cr, 0, -0.5);
        cairo_line_to(cr, 0, -0.3);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, 0, 0.14);
        // A unit circle under this scale becomes the oval nut. The restore comes before the
        // stroke, because otherwise the pen would be squashed as well and the outline uneven.
        cairo_scale(cr, 0.28, 0.36);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.72, 0.55, 0.2);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.3, 0.15, 0.0);
        cairo_stroke(cr);
        // Drawn after the nut, so the cup covers its upper end. The curve rises to about -0.23,
        // just above the nut's top at -0.22.
        cairo_move_to(cr, -0.36, -0.02);
        cairo_curve_to(cr, -0.36, -0.3, 0.36, -0.3, 0.36, -0.02);
        cairo_close_path(cr);
        Set(cr, col);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.2, 0.1, 0.0);
        cairo_stroke(cr);
        break;
      }
    }
  }
  // Also gives the caller back its colour and line width.
  cairo_restore(cr);
}

// The rank is an index from 0 to 7. The two tables differ only at 4 and 5, where the Bavarian set
// has U and O for B and D.
const char* RankText(int style, int rank) {
  static const char* fr[8] = {"7", "8", "9", "10", "B", "D", "K", "A"};
  static const char* de[8] = {"7", "8", "9", "10", "U", "O", "K", "A"};
  return style == 2 ? de[rank] : fr[rank];
}

// Centres the inked box of the text, not its baseline or advance width, so that digits and letters
// sit alike. With a height of 20 and a bearing of -20 the baseline lands at cy + 10.
void Text(cairo_t* cr, const char* text, double cx, double cy, double size, bool narrow) {
  cairo_select_font_face(cr, narrow ? "Liberation Sans Narrow" : "Liberation Sans",
                         CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_show_text(cr, text);
}

// The card outline: face colour, rounded border.
void Blank(cairo_t* cr, int w, int h, int style) {
  // The paint covers the whole surface or the current clip, not just w by h, and stays visible
  // outside the rounded corners.
  cairo_set_source_rgb(cr, 0.82, 0.84, 0.82);  // corner background
  cairo_paint(cr);
  const double r = w < 50 ? 3 : 6;
  // The half pixel puts the one-pixel border on pixel centres, so its straight edges stay sharp.
  RoundRect(cr, 0.5, 0.5, w - 1, h - 1, r);
  Set(cr, FaceColour(style));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  if (style == 2)
    cairo_set_source_rgb(cr, 0.45, 0.3, 0.15);
  else
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.3);
  cairo_stroke(cr);
}

// The pip places of the number cards in a box of 0..1 x 0..1.
int PipPlaces(int rank, double xs[10], double ys[10]) {
  // Returns the number of places, at most 10, which is why both arrays need that length. Four rows
  // of two plus one or two in the middle make nine or ten. Three rows of two plus one make seven,
  // and an eight gets one more. A rank other than eight, nine or ten gets the seven's layout.
  int n = 0;
  auto add = [&](double x, double y) {
    xs[n] = x;
    ys[n] = y;
    ++n;
  };
  const double L = 0.25, C = 0.5, R = 0.75;
  if (rank == kNine || rank == kTen) {
    for (double y : {0.1, 0.37, 0.63, 0.9}) {
      add(L, y);
      add(R, y);
    }
    if (rank == kNine) add(C, 0.5);
    else {
      // The middle pips lie halfway between two rows: (0.1 + 0.37) / 2 = 0.235, and likewise 0.31
      // between 0.12 and 0.5 for the seven.
      add(C, 0.235);
      add(C, 0.765);
    }
  } else {
    for (double y : {0.12, 0.5, 0.88}) {
      add(L, y);
      add(R, y);
    }
    add(C, 0.31);
    if (rank == kEight) add(C, 0.69);
  }
  return n;
}

// A court figure in the box (x, y, w, h): a double-headed bust.
void DrawCourt(cairo_t* cr, int style, int suit, int rank, double x, double y, double w, double h) {
  // Draws one half figure twice, the second time turned by 180 degrees, under a clip that cuts
  // whatever leaves the box. The middle line, the two suit signs and the frame come afterwards, on
  // top of both halves.
  const RGB col = SuitColour(style, suit);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  // Background of the box.
  if (style == 0) {
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.97);
  } else if (style == 1) {
    cairo_set_source_rgb(cr, 0.98, 0.93, 0.75);
  } else {
    cairo_set_source_rgb(cr, 0.93, 0.86, 0.68);
  }
  cairo_paint(cr);
  for (int half = 0; half < 2; ++half) {
    cairo_save(cr);
    if (half == 1) {
      // Origin at the opposite corner, then half a turn: local (0, 0) becomes the box's lower
      // right corner, so the code below needs no second set of coordinates.
      cairo_translate(cr, x + w, y + h);
      cairo_rotate(cr, M_PI);
    } else {
      cairo_translate(cr, x, y);
    }
    // A half uses the heights from 0 to hh. The shoulders end exactly at hh, where the two busts
    // meet.
    const double cx = w * 0.5, hh = h * 0.5;
    // Body: shoulders in the suit colour (style 1 alternates with gold).
    cairo_move_to(cr, w * 0.08, hh);
    cairo_curve_to(cr, w * 0.1, hh * 0.62, w * 0.3, hh * 0.58, cx, hh * 0.58);
    cairo_curve_to(cr, w * 0.7, hh * 0.58, w * 0.9, hh * 0.62, w * 0.92, hh);
    cairo_close_path(cr);
    // In style 1 the suits 2 and 3 are nearly black, and their figures wear blue instead.
    if (style == 1 && suit >= 2) cairo_set_source_rgb(cr, 0.15, 0.25, 0.6);
    else Set(cr, col);
    cairo_fill(cr);
    // Collar and trim.
    cairo_set_source_rgb(cr, 0.95, 0.8, 0.2);
    cairo_rectangle(cr, cx - w * 0.06, hh * 0.6, w * 0.12, hh * 0.4);
    cairo_fill(cr);
    // Head.
    const double hr = std::min(w, h) * 0.11;
    // The head's radius hr is the measure for eyes and headwear, so they keep their proportions at
    // any box size.
    const double hy = hh * 0.42;
    cairo_arc(cr, cx, hy, hr, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.98, 0.82, 0.68);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.3, 0.2, 0.1);
    cairo_set_line_width(cr, std::max(1.0, w / 60.0));
    cairo_stroke(cr);
    // Eyes.
    cairo_arc(cr, cx - hr * 0.35, hy - hr * 0.1, hr * 0.1, 0, 2 * M_PI);
    // The line joining the two circles encloses no area, so the fill shows two separate dots. The
    // colour is still that of the head's outline.
    cairo_arc(cr, cx + hr * 0.35, hy - hr * 0.1, hr * 0.1, 0, 2 * M_PI);
    cairo_fill(cr);
    // Headwear by rank: Bube/Unter a cap, Dame a diadem, Ober a feathered hat, Koenig a crown.
    const double top = hy - hr;
    // The branches go by rank, and kDame is split by style, since the same rank is the Ober in
    // style 2. A rank not named here gets the cap.
    if (rank == kKoenig) {
      cairo_move_to(cr, cx - hr * 1.1, top + hr * 0.2);
      cairo_line_to(cr, cx - hr * 1.1, top - hr * 0.9);
      cairo_line_to(cr, cx - hr * 0.55, top - hr * 0.3);
      cairo_line_to(cr, cx, top - hr * 1.1);
      cairo_line_to(cr, cx + hr * 0.55, top - hr * 0.3);
      cairo_line_to(cr, cx + hr * 1.1, top - hr * 0.9);
      cairo_line_to(cr, cx + hr * 1.1, top + hr * 0.2);
      cairo_close_path(cr);
      cairo_set_source_rgb(cr, 0.95, 0.75, 0.1);
      cairo_fill(cr);
    } else if (rank == kDame && style != 2) {
      cairo_move_to(cr, cx - hr * 1.3, hy + hr * 0.9);
      cairo_curve_to(cr, cx - hr * 1.5, top - hr * 0.4, cx + hr * 1.5, top - hr * 0.4, cx + hr * 1.3,
                     hy + hr * 0.9);
      // Half transparent, so the face stays visible under the broad stroke.
      cairo_set_source_rgba(cr, col.r, col.g, col.b, 0.55);
      cairo_set_line_width(cr, hr * 0.35);
      cairo_stroke(cr);
      cairo_arc(cr, cx, top - hr * 0.05, hr * 0.25, 0, 2 * M_PI);
      cairo_set_source_rgb(cr, 0.95, 0.75, 0.1);
      cairo_fill(cr);
    } else if (rank == kDame) {  // Ober: a broad hat with a feather
      cairo_rectangle(cr, cx - hr * 1.4, top - hr * 0.05, hr * 2.8, hr * 0.3);
      cairo_rectangle(cr, cx - hr * 0.8, top - hr * 0.7, hr * 1.6, hr * 0.7);
      cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
      cairo_fill(cr);
      // The feather starts on the hat already filled, and is a thick open stroke in the suit
      // colour.
      cairo_move_to(cr, cx + hr * 0.6, top - hr * 0.5);
      cairo_curve_to(cr, cx + hr * 1.4, top - hr * 1.6, cx + hr * 2.0, top - hr * 0.8, cx + hr * 1.8,
                     top - hr * 0.2);
      Set(cr, col);
      cairo_set_line_width(cr, hr * 0.3);
      cairo_stroke(cr);
    } else {  // Bube / Unter: a cap
      cairo_move_to(cr, cx - hr * 1.05, top + hr * 0.35);
      cairo_curve_to(cr, cx - hr, top - hr * 0.7, cx + hr, top - hr * 0.7, cx + hr * 1.05, top + hr * 0.35);
      cairo_close_path(cr);
      Set(cr, col);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
  // Middle line and the suit sign beside the head.
  cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, x, y + h / 2);
  cairo_line_to(cr, x + w, y + h / 2);
  cairo_stroke(cr);
  const double s = std::min(w, h) * 0.2;
  // The centre is 0.7 of the sign's size from the edges, which leaves a gap of 0.2. The second
  // sign is turned about the box's centre, so the picture reads the same from both ends.
  DrawSuit(cr, style, suit, x + s * 0.7, y + s * 0.7, s);
  cairo_save(cr);
  cairo_translate(cr, x + w - s * 0.7, y + h - s * 0.7);
  cairo_rotate(cr, M_PI);
  DrawSuit(cr, style, suit, 0, 0, s);
  cairo_restore(cr);
  // Ends the clip set at the start. The frame's half-pixel inset still keeps its line inside the
  // box.
  cairo_restore(cr);
  // Frame.
  cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  Set(cr, style == 0 ? col : RGB{0.2, 0.2, 0.2});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void DrawCornerIndex(cairo_t* cr, int style, int suit, int rank, double x, double y, double size) {
  Set(cr, SuitColour(style, suit));
  const bool ten = rank == kTen;
  // The ten is the only index of two characters and takes the narrow font to fit the corner. The
  // suit sign follows almost one text size below.
  Text(cr, RankText(style, rank), x, y, size, ten);
  DrawSuit(cr, style, suit, x, y + size * 0.95, size * 0.75);
}

void DrawFace(cairo_t* cr, int w, int h, int style, int suit, int rank) {
  Blank(cr, w, h, style);
  const RGB col = SuitColour(style, suit);
  // Below 60 pixels there is no room for pips or figures, so the small layout is complete in
  // itself and returns early. Its sizes are shares of w and h, as in the large one.
  if (w < 60) {
    // Small cards: a big index at the top left, a big suit sign below right.
    const double idx = h * 0.36;
    Set(cr, col);
    Text(cr, RankText(style, rank), w * 0.32, h * 0.22, idx, rank == kTen);
    // Relies on the order of the rank constants, with the three picture cards next to each other
    // from kBube to kKoenig.
    const bool court = rank >= kBube && rank <= kKoenig;
    if (court) {
      // A band in the suit colour marks the picture cards.
      cairo_rectangle(cr, w * 0.62, 2, w * 0.38 - 2, h * 0.42);
      Set(cr, col);
      cairo_fill(cr);
    }
    DrawSuit(cr, style, suit, w * 0.52, h * 0.68, std::min(w * 0.62, h * 0.44));
    return;
  }
  const double idx = h * 0.1;
  const double ix = w * 0.1, iy = h * 0.075;
  DrawCornerIndex(cr, style, suit, rank, ix, iy, idx);
  cairo_save(cr);
  // Half a turn about the card's centre: the index at (ix, iy) appears at (w - ix, h - iy), upside
  // down.
  cairo_translate(cr, w, h);
  cairo_rotate(cr, M_PI);
  DrawCornerIndex(cr, style, suit, rank, ix, iy, idx);
  cairo_restore(cr);
  // The middle box takes 60 percent of the width and 80 percent of the height, clear of the corner
  // indexes. Pips and court pictures are placed in it.
  const double bx = w * 0.2, by = h * 0.1, bw = w * 0.6, bh = h * 0.8;
  if (rank <= kTen) {
    double xs[10], ys[10];
    const int n = PipPlaces(rank, xs, ys);
    // Nine and ten have four rows instead of three and get a lower height limit. On a card of 100
    // by 150 the box is 60 by 120, and a nine's pips measure 20.4 by either limit.
    const double ps = std::min(bw * 0.34, bh * (rank >= kNine ? 0.17 : 0.2));
    for (int i = 0; i < n; ++i) {
      const double px = bx + xs[i] * bw, py = by + ys[i] * bh;
      // Pips below the middle stand on their heads. The row at exactly 0.5 stays upright.
      if (ys[i] > 0.5) {
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, M_PI);
        DrawSuit(cr, style, suit, 0, 0, ps);
        cairo_restore(cr);
      } else {
        DrawSuit(cr, style, suit, px, py, ps);
      }
    }
  } else if (rank == kAss) {
    // The ace of style 1 gets neither disc nor wreath, only the sign. In the others the disc or
    // ring has a diameter of 0.6 w, wider than the sign's 0.46 w.
    if (style == 0) {
      cairo_arc(cr, w / 2.0, h / 2.0, w * 0.3, 0, 2 * M_PI);
      cairo_set_source_rgba(cr, col.r, col.g, col.b, 0.12);
      cairo_fill(cr);
    } else if (style == 2) {
      // The Sau: the suit sign framed by a wreath of leaves.
      cairo_set_source_rgb(cr, 0.35, 0.5, 0.2);
      cairo_set_line_width(cr, w * 0.03);
      cairo_arc(cr, w / 2.0, h / 2.0, w * 0.3, 0, 2 * M_PI);
      cairo_stroke(cr);
    }
    DrawSuit(cr, style, suit, w / 2.0, h / 2.0, w * 0.46);
    if (style == 2) {
      cairo_set_source_rgb(cr, 0.35, 0.2, 0.05);
      Text(cr, "Sau", w / 2.0, h * 0.82, h * 0.07, false);
    }
  } else if (style == 0) {
    // New design: a flat colour block with the large rank letter and the sign.
    RoundRect(cr, bx, by + bh * 0.05, bw, bh * 0.9, 5);
    Set(cr, col);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    Text(cr, RankText(style, rank), w / 2.0, h * 0.4, h * 0.3, false);
    // The white disc is needed because the sign has the same colour as the block. The source is
    // still white from the letter.
    cairo_arc(cr, w / 2.0, h * 0.7, w * 0.17, 0, 2 * M_PI);
    cairo_fill(cr);
    DrawSuit(cr, style, suit, w / 2.0, h * 0.7, w * 0.22);
  } else {
    DrawCourt(cr, style, suit, rank, bx, by, bw, bh);
  }
}

// A negative variant asks for the set's own back. From 0 on the style no longer matters: the lower
// three bits choose the hue, and 8 and above give the darker row.
RGB BackColour(int style, int variant) {
  if (variant < 0) {
    switch (style) {
      case 0: return {0.08, 0.14, 0.42};
      case 1: return {0.7, 0.08, 0.1};
      default: return {0.1, 0.42, 0.2};
    }
  }
  // Sixteen colours around the colour wheel, two brightnesses.
  const double hue = (variant % 8) / 8.0 * 6.0;
  const double v = variant < 8 ? 0.7 : 0.45;
  const int i = int(hue);
  const double f = hue - i;
  double r, g, b;
  // The usual HSV conversion with a saturation of 0.75. Variant 3 has hue 2.25, so i = 2 and f =
  // 0.25, and with v = 0.7 the result is about (0.175, 0.7, 0.306), a green.
  const double p = v * 0.25, q = v * (1 - 0.75 * f), t = v * (0.25 + 0.75 * f);
  // The hue is at most 7 / 8 * 6 = 5.25, so the default case is sector 5.
  switch (i) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
  }
  return {r, g, b};
}

void DrawBack(cairo_t* cr, int w, int h, int style, int variant) {
  Blank(cr, w, h, style);
  // The margin leaves a rim of the face colour between the outline and the coloured field.
  const double m = w < 50 ? 2.5 : 5;
  const RGB c = BackColour(style, variant);
  RoundRect(cr, m, m, w - 2 * m, h - 2 * m, w < 50 ? 2 : 4);
  Set(cr, c);
  // The path is kept to become the clip, so the patterns below may run past the field and are cut
  // at its rounded edge. The save lets the restore lift that clip again before the medallion.
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // About six pattern steps fit the width, but a step is never under 6 pixels, which keeps small
  // backs legible.
  const double step = std::max(6.0, w / 6.0);
  cairo_set_line_width(cr, std::max(1.0, w / 50.0));
  if (style == 0) {
    // Crescent moons in a grid.
    for (double y = m + step / 2; y < h; y += step)
      for (double x = m + step / 2; x < w; x += step) {
        cairo_arc(cr, x, y, step * 0.3, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.95, 0.9, 0.6);
        cairo_fill(cr);
        // A slightly smaller disc in the back colour, moved right and up, covers most of the light
        // one and leaves a crescent.
        cairo_arc(cr, x + step * 0.12, y - step * 0.08, step * 0.26, 0, 2 * M_PI);
        Set(cr, c);
        cairo_fill(cr);
      }
  } else if (style == 1) {
    // A diagonal lattice.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    // Every start point on the top edge sends one line down to the right and one to the left, each
    // moving h sideways. Starting at -h and going on to w + h therefore fills the lower corners
    // too.
    for (double d = -h; d < w + h; d += step * 0.7) {
      cairo_move_to(cr, d, 0);
      cairo_line_to(cr, d + h, h);
      cairo_move_to(cr, d, 0);
      cairo_line_to(cr, d - h, h);
    }
    // One stroke for all lines: the half-transparent white is laid on once, so crossings are no
    // brighter than the rest.
    cairo_stroke(cr);
  } else {
    // Checkered diamonds.
    for (int j = 0; j * step * 0.5 < h + step; ++j)
      for (int i = 0; i * step < w + step; ++i) {
        // Odd rows are shifted by half a step, which sets their diamonds between those of the row
        // above. They are collected in one path and filled together.
        const double x = i * step + ((j & 1) ? step / 2 : 0), y = j * step * 0.5;
        cairo_move_to(cr, x, y - step * 0.25);
        cairo_line_to(cr, x + step * 0.25, y);
        cairo_line_to(cr, x, y + step * 0.25);
        cairo_line_to(cr, x - step * 0.25, y);
        cairo_close_path(cr);
      }
    cairo_set_source_rgba(cr, 0.95, 0.88, 0.6, 0.6);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // A medallion in the middle with the set's initial.
  if (w >= 60) {
    // Drawn after the clip is lifted, with the line width of 1 left by Blank. The white disc hides
    // the pattern behind the letter.
    cairo_arc(cr, w / 2.0, h / 2.0, w * 0.18, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    Set(cr, c);
    cairo_stroke(cr);
    static const char* initial[3] = {"L", "S", "T"};
    // The style indexes the initials directly and must be 0 to 2 here. The letter has the back's
    // colour, still set from the ring.
    Text(cr, initial[style], w / 2.0, h / 2.0, w * 0.22, false);
  }
}

}  // namespace

void DrawCardPicture(cairo_t* cr, int w, int h, const Deck& deck, int n) {
  // The picture number is turned into a kind with its suit, rank or variant, and the kind picks
  // the drawing routine. Every routine starts with Blank, which paints the whole surface, so each
  // picture needs a surface or clip of its own.
  const CardFace f = PictureFace(n);
  switch (f.kind) {
    case CardFace::kCard:
      DrawFace(cr, w, h, deck.style, f.suit, f.rank);
      break;
    case CardFace::kBack:
      DrawBack(cr, w, h, deck.style, -1);
      break;
    case CardFace::kBlank:
      Blank(cr, w, h, deck.style);
      break;
    case CardFace::kSuitSign:
      Blank(cr, w, h, deck.style);
      DrawSuit(cr, deck.style, f.suit, w / 2.0, h / 2.0, std::min(w, h) * 0.6);
      break;
    case CardFace::kAltBack:
      DrawBack(cr, w, h, deck.style, f.variant);
      break;
  }
}

// Used by the program's pictures.
void DrawSuitSign(cairo_t* cr, int style, int suit, double cx, double cy, double size) {
  DrawSuit(cr, style, suit, cx, cy, size);
}
// The -1 selects the set's own back colour rather than one of the variants.
void DrawCardBack(cairo_t* cr, int w, int h, int style) { DrawBack(cr, w, h, style, -1); }

}  // namespace cardgen
