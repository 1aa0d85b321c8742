// The program's own pictures and the pictures of the first town library.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/cardgen/Draw.h"
#include "tools/cardgen/Paint.h"

namespace cardgen {

namespace {

// Seat areas of the table by class: left person, across, right person, human.
struct Box {
  double l, t, r, b;
};
Box SeatBox(int sizeClass, int seat) {
  static const Box c0[4] = {{27, 43, 169, 283}, {326, 19, 433, 183}, {634, 49, 772, 303}, {305, 328, 455, 348}};
  static const Box c1[4] = {{15, 28, 124, 227}, {254, 8, 347, 143}, {509, 50, 615, 234}, {220, 241, 362, 256}};
  static const Box c2[4] = {{35, 88, 214, 396}, {424, 49, 549, 272}, {822, 94, 987, 428}, {369, 480, 480, 510}};
  return sizeClass == 0 ? c0[seat] : sizeClass == 2 ? c2[seat] : c1[seat];
}

struct RoomLook {
  RGB wall, wall2, floor, cloth, shirtL, shirtR;
};
RoomLook Look(int room) {
  static const RoomLook k[6] = {
      {{0.75, 0.62, 0.45}, {0.6, 0.45, 0.3}, {0.4, 0.25, 0.12}, {0.1, 0.45, 0.2}, {0.6, 0.2, 0.15}, {0.2, 0.3, 0.6}},
      {{0.7, 0.75, 0.8}, {0.5, 0.55, 0.65}, {0.35, 0.3, 0.3}, {0.12, 0.4, 0.3}, {0.3, 0.5, 0.3}, {0.6, 0.5, 0.2}},
      {{0.85, 0.78, 0.6}, {0.7, 0.55, 0.35}, {0.45, 0.2, 0.15}, {0.45, 0.1, 0.12}, {0.2, 0.2, 0.5}, {0.5, 0.1, 0.4}},
      {{0.25, 0.1, 0.15}, {0.15, 0.05, 0.1}, {0.2, 0.15, 0.1}, {0.05, 0.35, 0.15}, {0.1, 0.1, 0.1}, {0.55, 0.55, 0.6}},
      {{0.8, 0.82, 0.78}, {0.65, 0.68, 0.62}, {0.5, 0.45, 0.35}, {0.1, 0.3, 0.5}, {0.7, 0.4, 0.1}, {0.2, 0.45, 0.45}},
      {{0.5, 0.6, 0.5}, {0.35, 0.45, 0.35}, {0.3, 0.22, 0.15}, {0.3, 0.2, 0.1}, {0.4, 0.4, 0.6}, {0.6, 0.3, 0.3}},
  };
  return k[room % 6];
}

void Person(cairo_t* cr, Box b, RGB shirt, bool facingRight) {
  const double w = b.r - b.l, h = b.b - b.t;
  const double cx = (b.l + b.r) / 2;
  // Chair back.
  RoundRect(cr, b.l + w * 0.1, b.t + h * 0.2, w * 0.8, h * 0.75, w * 0.1);
  cairo_set_source_rgb(cr, 0.3, 0.18, 0.08);
  cairo_fill(cr);
  // Torso.
  cairo_move_to(cr, b.l + w * 0.18, b.b - h * 0.05);
  cairo_curve_to(cr, b.l + w * 0.15, b.t + h * 0.45, b.l + w * 0.3, b.t + h * 0.38, cx, b.t + h * 0.38);
  cairo_curve_to(cr, b.r - w * 0.3, b.t + h * 0.38, b.r - w * 0.15, b.t + h * 0.45, b.r - w * 0.18,
                 b.b - h * 0.05);
  cairo_close_path(cr);
  Set(cr, shirt);
  cairo_fill(cr);
  // Head.
  const double r = std::min(w, h) * 0.17;
  cairo_arc(cr, cx + (facingRight ? r * 0.2 : -r * 0.2), b.t + h * 0.26, r, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 0.95, 0.78, 0.62);
  cairo_fill(cr);
  cairo_arc(cr, cx, b.t + h * 0.22, r * 1.02, M_PI, 2 * M_PI);
  cairo_set_source_rgb(cr, 0.35, 0.22, 0.1);
  cairo_fill(cr);
}

void DrawRoom(cairo_t* cr, const Picture& p) {
  const int room = p.arg, c = p.arg2 % 4;
  const bool inGame = (p.arg2 & 4) != 0, fourSeats = (p.arg2 & 8) != 0;
  const RoomLook k = Look(room);
  const double W = p.width, H = p.height;
  const Box left = SeatBox(c, 0), across = SeatBox(c, 1), right = SeatBox(c, 2), me = SeatBox(c, 3);
  const double horizon = across.b * 0.8;
  VGradient(cr, 0, 0, W, horizon, k.wall, k.wall2);
  VGradient(cr, 0, horizon, W, H - horizon, k.floor, RGB{k.floor.r * 0.6, k.floor.g * 0.6, k.floor.b * 0.6});
  // Wall decoration by room: pictures, windows, lamps.
  for (int i = 0; i < 4; ++i) {
    const double x = W * (0.12 + 0.25 * i), y = horizon * 0.15, w = W * 0.1, h = horizon * 0.35;
    if (x + w > across.l && x < across.r) continue;
    cairo_rectangle(cr, x, y, w, h);
    if (room == 3) cairo_set_source_rgb(cr, 0.7, 0.55, 0.1);
    else cairo_set_source_rgb(cr, 0.35, 0.2, 0.1);
    cairo_fill(cr);
    cairo_rectangle(cr, x + 3, y + 3, w - 6, h - 6);
    if (room == 1 || room == 4) cairo_set_source_rgb(cr, 0.7, 0.85, 0.95);
    else cairo_set_source_rgb(cr, 0.3 + 0.1 * room, 0.5, 0.4);
    cairo_fill(cr);
  }
  // The table: an ellipse between the seats.
  const double tl = left.r - (left.r - left.l) * 0.1, tr = right.l + (right.r - right.l) * 0.1;
  const double tt = across.b - (across.b - across.t) * 0.25, tb = me.b + 8;
  cairo_save(cr);
  cairo_translate(cr, (tl + tr) / 2, (tt + tb) / 2);
  cairo_scale(cr, (tr - tl) / 2, (tb - tt) / 2);
  cairo_arc(cr, 0, 0.04, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgb(cr, 0.25, 0.13, 0.05);
  cairo_fill(cr);
  // Persons behind the table on the left and right; the across chair stays
  // empty at a Skat table and is taken at a four-player table.
  Person(cr, left, k.shirtL, true);
  Person(cr, right, k.shirtR, false);
  if (fourSeats) {
    const RGB shirtA{0.8, 0.62, 0.18};
    Person(cr, across, shirtA, true);
  } else {
    RoundRect(cr, across.l + (across.r - across.l) * 0.2, across.t + (across.b - across.t) * 0.3,
              (across.r - across.l) * 0.6, (across.b - across.t) * 0.5, 6);
    cairo_set_source_rgb(cr, 0.3, 0.18, 0.08);
    cairo_fill(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, (tl + tr) / 2, (tt + tb) / 2);
  cairo_scale(cr, (tr - tl) / 2 * 0.97, (tb - tt) / 2 * 0.94);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_pattern_t* pat = cairo_pattern_create_radial((tl + tr) / 2, (tt + tb) / 2, 10, (tl + tr) / 2,
                                                     (tt + tb) / 2, (tr - tl) / 2);
  cairo_pattern_add_color_stop_rgb(pat, 0, k.cloth.r * 1.3, k.cloth.g * 1.3, k.cloth.b * 1.3);
  cairo_pattern_add_color_stop_rgb(pat, 1, k.cloth.r * 0.8, k.cloth.g * 0.8, k.cloth.b * 0.8);
  cairo_set_source(cr, pat);
  cairo_fill(cr);
  cairo_pattern_destroy(pat);
  // Before a game the deck lies on the table.
  if (!inGame) {
    const double dw = (tr - tl) * 0.07, dh = dw * 1.5;
    for (int i = 0; i < 4; ++i) {
      RoundRect(cr, (tl + tr) / 2 - dw / 2 + i, (tt + tb) / 2 - dh / 2 - i, dw, dh, 2);
      cairo_set_source_rgb(cr, 0.15, 0.2, 0.5);
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  }
  // The human's edge of the table (the Skat table's plate; a four-player
  // table keeps its cloth plain there).
  if (!fourSeats) {
    cairo_rectangle(cr, me.l, me.t, me.r - me.l, me.b - me.t);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
  }
}

// Card backs in a pile (won tricks) or fanned in a hand.
void SmallBack(cairo_t* cr, double x, double y, double w, double h, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  RoundRect(cr, -w / 2, -h / 2, w, h, std::max(1.0, w / 8));
  cairo_set_source_rgb(cr, 0.15, 0.2, 0.55);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawSeatHand(cairo_t* cr, const Picture& p) {
  const double W = p.width, H = p.height;
  cairo_set_source_rgb(cr, 0.12, 0.42, 0.2);  // the cloth below
  cairo_paint(cr);
  const int cards = p.arg2 == 0 ? 0 : p.arg2 == 1 ? 1 : p.arg2 == 2 ? 2 : 5;
  const bool rightSeat = p.arg == 1, acrossSeat = p.arg == 3;
  if (acrossSeat) {
    // Seen from the front: the cards fanned upwards above two hands.
    const double cw = std::min(W, H) * 0.42, ch = cw * 1.45, hx = W / 2, hy = H * 0.7;
    for (int i = 0; i < cards; ++i) {
      const double a = (i - (cards - 1) / 2.0) * 0.3;
      SmallBack(cr, hx + std::sin(a) * ch * 0.3, hy - std::cos(a) * ch * 0.3, cw, ch, a);
    }
    for (int side = -1; side <= 1; side += 2) {
      cairo_arc(cr, hx + side * cw * 0.35, hy + ch * 0.1, cw * 0.28, 0, 2 * M_PI);
      cairo_set_source_rgb(cr, 0.95, 0.78, 0.62);
      cairo_fill(cr);
    }
    return;
  }
  const double hx = rightSeat ? W * 0.72 : W * 0.3, hy = H * 0.62;
  const double cw = std::min(W, H) * 0.45, ch = cw * 1.45;
  for (int i = 0; i < cards; ++i) {
    const double a = (i - (cards - 1) / 2.0) * 0.35 + (rightSeat ? -0.3 : 0.3);
    SmallBack(cr, hx + std::sin(a) * ch * 0.3, hy - std::cos(a) * ch * 0.3, cw, ch, a);
  }
  // The hand holding them (a sleeve in the room-5 variant is darker).
  cairo_arc(cr, hx, hy + ch * 0.1, cw * 0.35, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 0.95, 0.78, 0.62);
  cairo_fill(cr);
  cairo_rectangle(cr, rightSeat ? hx : 0, hy + ch * 0.02, rightSeat ? W - hx : hx, cw * 0.3);
  if (p.arg == 2) cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
  else cairo_set_source_rgb(cr, rightSeat ? 0.2 : 0.6, rightSeat ? 0.3 : 0.2, rightSeat ? 0.6 : 0.15);
  cairo_fill(cr);
}

void DrawPile(cairo_t* cr, const Picture& p) {
  const double W = p.width, H = p.height;
  cairo_set_source_rgb(cr, 0.12, 0.42, 0.2);
  cairo_paint(cr);
  const bool upright = H > W;
  for (int i = 0; i < 3; ++i)
    SmallBack(cr, W / 2 + i - 1, H / 2 - i + 1, upright ? W * 0.7 : W * 0.55, upright ? H * 0.6 : H * 0.75,
              upright ? 0 : M_PI / 2 * 0 + (i - 1) * 0.08);
}

void DrawBubble(cairo_t* cr, const Picture& p) {
  const double W = p.width, H = p.height;
  cairo_set_source_rgb(cr, 0.12, 0.42, 0.2);
  cairo_paint(cr);
  RoundRect(cr, 1, 1, W - 2, H - 7, 8);
  const double tx = p.arg2 ? W - 16 : 14;
  cairo_move_to(cr, tx - 5, H - 7);
  cairo_line_to(cr, tx + (p.arg2 ? 6 : -6), H - 1);
  cairo_line_to(cr, tx + 5, H - 7);
  cairo_set_source_rgb(cr, 1, 1, 0.94);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (p.text && *p.text) {
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    Text(cr, p.text, W / 2, (H - 6) / 2, 14, W - 10);
  }
}

void DrawPanel(cairo_t* cr, const Picture& p) {
  const double W = p.width, H = p.height;
  switch (p.arg) {
    case 0:  // statistics background: ruled paper
      cairo_set_source_rgb(cr, 0.98, 0.97, 0.92);
      cairo_paint(cr);
      cairo_set_source_rgb(cr, 0.75, 0.8, 0.9);
      cairo_set_line_width(cr, 1);
      for (double y = 40.5; y < H; y += 14) {
        cairo_move_to(cr, 4, y);
        cairo_line_to(cr, W - 4, y);
      }
      cairo_stroke(cr);
      break;
    case 1:  // a table frame with a header strip
      cairo_set_source_rgb(cr, 0.97, 0.96, 0.9);
      cairo_paint(cr);
      cairo_rectangle(cr, 0, 0, W, 16);
      cairo_set_source_rgb(cr, 0.8, 0.75, 0.6);
      cairo_fill(cr);
      break;
    case 3:  // game panels on the table: a wooden frame around felt
      cairo_set_source_rgb(cr, 0.4, 0.24, 0.1);
      cairo_paint(cr);
      RoundRect(cr, 5, 5, W - 10, H - 10, 8);
      cairo_set_source_rgb(cr, 0.93, 0.93, 0.9);
      cairo_fill(cr);
      break;
    case 4:  // info window: a note
      cairo_set_source_rgb(cr, 1, 0.98, 0.8);
      cairo_paint(cr);
      break;
    case 5:  // the frame of the hunger and thirst bars
      cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
      cairo_paint(cr);
      for (int i = 0; i < 2; ++i) {
        RoundRect(cr, 8 + i * (W / 2), 7, W / 2 - 16, H - 14, 4);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
      }
      break;
    default:  // a plaque
      cairo_set_source_rgb(cr, 0.55, 0.45, 0.3);
      cairo_paint(cr);
      RoundRect(cr, 3, 3, W - 6, H - 6, 6);
      cairo_set_source_rgb(cr, 0.75, 0.62, 0.38);
      cairo_fill(cr);
      break;
  }
  cairo_rectangle(cr, 0.5, 0.5, W - 1, H - 1);
  cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (p.text && *p.text) {
    cairo_set_source_rgb(cr, 0.15, 0.12, 0.1);
    if (p.arg == 1) Text(cr, p.text, W / 2, 8, 11, W - 8);
    else if (p.arg == 0) Text(cr, p.text, W / 2, 20, 18, W - 8);
    else Text(cr, p.text, W / 2, H / 2, std::min(22.0, H * 0.45), W - 12);
  }
}

// The comparison of playing strengths: one chart per game, a bar per
// strength level with its figure, the points one computer seat of that level
// wins per 100 games against computer seats of the programs' standard
// strength. Measured with the headless simulators, start number 1:
//   skatsim  --games 20000 --styles S,20,20      S = 10, 15, 30
//   dokosim  --games 10000 --styles S,22,21,22   S = 2, 12, 22
//   schafsim --games 40000 --styles S,6,7,7      S = 1, 6, 7
// figure = the first seat's total / games * 100, rounded. The Schafkopf
// figures scatter by about 15 points per 100 games between start numbers.
struct StrengthRow {
  int points[3];  // Anfänger, Fortgeschritten, Profi
};
const StrengthRow kStrength[3] = {
    {{398, 642, 727}},  // Skat
    {{-14, 9, 12}},     // Doppelkopf
    {{-250, 31, -35}},  // Schafkopf
};

void DrawStrengthChart(cairo_t* cr, const Picture& p) {
  const double W = p.width, H = p.height;
  const StrengthRow& row = kStrength[p.arg < 0 || p.arg > 2 ? 0 : p.arg];
  cairo_set_source_rgb(cr, 0.96, 0.97, 0.99);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.12, 0.12, 0.2);
  Text(cr, p.text, W / 2, 12, 13, W - 8);
  cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
  Text(cr, "Punkte je 100 Spiele", W / 2, 26, 9, W - 8, false);
  // The bars stand on the zero line; their figures above (below when negative).
  int lo = 0, hi = 0;
  for (int v : row.points) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  if (hi == lo) hi = lo + 1;
  // Room under the bars for a negative figure above the level names.
  const double top = 46, bottom = lo < 0 ? H - 40 : H - 30;
  const double scale = (bottom - top) / (hi - lo);
  const double zero = top + hi * scale;
  static const char* const kLevels[3] = {"Anfänger", "Fortgeschr.", "Profi"};
  static const RGB kColour[3] = {{0.85, 0.55, 0.2}, {0.3, 0.55, 0.85}, {0.2, 0.6, 0.3}};
  const double slot = (W - 16) / 3, barW = slot - 18;
  for (int i = 0; i < 3; ++i) {
    const double x = 8 + i * slot + 9, v = row.points[i];
    const double y0 = v >= 0 ? zero - v * scale : zero, h = std::max(1.0, std::abs(v) * scale);
    cairo_rectangle(cr, x, y0, barW, h);
    cairo_set_source_rgb(cr, kColour[i].r, kColour[i].g, kColour[i].b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    char figure[16];
    std::snprintf(figure, sizeof figure, "%+d", row.points[i]);
    if (row.points[i] == 0) std::snprintf(figure, sizeof figure, "0");
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    Text(cr, figure, x + barW / 2, v >= 0 ? y0 - 7 : y0 + h + 7, 10, slot - 2);
    Text(cr, kLevels[i], x + barW / 2, H - 12, 10, slot - 2, false);
  }
  cairo_move_to(cr, 6, std::floor(zero) + 0.5);
  cairo_line_to(cr, W - 6, std::floor(zero) + 0.5);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_rectangle(cr, 0.5, 0.5, W - 1, H - 1);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void DrawBanner(cairo_t* cr, const Picture& p) {
  const double W = p.width, H = p.height;
  VGradient(cr, 0, 0, W, H, RGB{0.05, 0.3, 0.15}, RGB{0.02, 0.15, 0.08});
  // A fan of four aces, one per suit.
  const double cw = std::min(W * 0.14, H * 0.4), ch = cw * 1.45;
  for (int s = 0; s < 4; ++s) {
    cairo_save(cr);
    cairo_translate(cr, W * 0.15, H * 0.62);
    cairo_rotate(cr, (s - 1.5) * 0.28);
    RoundRect(cr, -cw / 2, -ch, cw, ch, 4);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    DrawSuitSign(cr, 1, s, 0, -ch / 2, cw * 0.6);
    cairo_restore(cr);
  }
  cairo_set_source_rgb(cr, 1, 0.92, 0.6);
  Text(cr, p.text, W * 0.62, H * 0.45, H * 0.3, W * 0.6);
  if (p.arg == 0 || p.arg == 1) {
    cairo_set_source_rgb(cr, 0.85, 0.9, 0.85);
    Text(cr, "Skat", W * 0.62, H * 0.78, H * 0.14, W * 0.6, false);
  }
}

void DrawScene(cairo_t* cr, const Picture& p) {
  const double W = p.width, H = p.height;
  cairo_set_line_width(cr, 2);
  switch (p.arg) {
    case 0: {  // podium
      VGradient(cr, 0, 0, W, H, RGB{0.6, 0.75, 0.95}, RGB{0.95, 0.95, 1});
      const double bw = W / 4;
      const double hs[3] = {H * 0.45, H * 0.3, H * 0.2};
      const double xs[3] = {W / 2 - bw / 2, W / 2 - bw * 1.5, W / 2 + bw / 2};
      const char* labels[3] = {"1", "2", "3"};
      for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, xs[i], H - hs[i], bw, hs[i]);
        cairo_set_source_rgb(cr, 0.85 - 0.1 * i, 0.7 - 0.1 * i, 0.3);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.2, 0.1, 0);
        Text(cr, labels[i], xs[i] + bw / 2, H - hs[i] / 2, hs[i] * 0.5, bw);
      }
      cairo_set_source_rgb(cr, 0.1, 0.1, 0.4);
      Text(cr, p.text, W / 2, 22, 22, W - 20);
      return;
    }
    default:
      break;
  }
}

void DrawOrnament(cairo_t* cr, const Picture& p) {
  const double W = p.width, H = p.height;
  VGradient(cr, 0, 0, W, H, RGB{0.93, 0.93, 0.93}, RGB{0.85, 0.87, 0.85});
  switch (p.arg) {
    case 0:  // beside the hand in the large room: the four suits stacked
    case 5:  // the same with the old-German suits
      for (int s = 0; s < 4; ++s)
        DrawSuitSign(cr, p.arg == 5 ? 2 : 1, s, W / 2, H * (0.14 + 0.24 * s), std::min(W, H) * 0.19);
      break;
    case 1: {  // beside the hand: a small fan of backs
      for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, W / 2, H * 0.9);
        cairo_rotate(cr, (i - 1) * 0.35);
        cairo_translate(cr, -H * 0.22, -H * 0.75);
        DrawCardBack(cr, int(H * 0.44), int(H * 0.66), i);
        cairo_restore(cr);
      }
      break;
    }
    default: {
      const int style = p.arg == 3 ? 2 : 0;
      DrawSuitSign(cr, style, p.arg % 4, W / 2, H / 2, std::min(W, H) * 0.6);
      break;
    }
  }
}

}  // namespace

void DrawPicture(cairo_t* cr, const Picture& p) {
  const double W = p.width, H = p.height;
  switch (p.kind) {
    case kPalette: {
      const uint32_t* pal = ProgramPalette();
      for (int i = 0; i < 256; ++i) {
        cairo_rectangle(cr, i % 16, i / 16, 1, 1);
        cairo_set_source_rgb(cr, ((pal[i] >> 16) & 0xFF) / 255.0, ((pal[i] >> 8) & 0xFF) / 255.0,
                             (pal[i] & 0xFF) / 255.0);
        cairo_fill(cr);
      }
      break;
    }
    case kBanner: DrawBanner(cr, p); break;
    case kExtraCard: {
      cairo_set_source_rgb(cr, 0.82, 0.84, 0.82);
      cairo_paint(cr);
      RoundRect(cr, 0.5, 0.5, W - 1, H - 1, 3);
      if (p.arg == 0) {  // an empty place
        cairo_set_source_rgb(cr, 0.3, 0.5, 0.35);
        cairo_set_dash(cr, (const double[]){3, 2}, 2, 0);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
      } else {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        cairo_stroke(cr);
        static const char* marks[6] = {"", "?", "Skat", "!", "+", "-"};
        cairo_set_source_rgb(cr, 0.1, 0.2, 0.5);
        Text(cr, marks[p.arg], W / 2, H / 2, H * 0.35, W - 6);
      }
      break;
    }
    case kPanel: DrawPanel(cr, p); break;
    case kStrengthChart: DrawStrengthChart(cr, p); break;
    case kMarkerBase:
      cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
      cairo_paint(cr);
      RoundRect(cr, 0.5, 0.5, W - 1, H - 1, 6);
      cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      break;
    case kMarkerArrow: {
      cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
      cairo_paint(cr);
      cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
      if (p.arg == 1) {
        cairo_move_to(cr, 1, 1);
        cairo_line_to(cr, W - 1, 1);
        cairo_line_to(cr, W / 2, H - 1);
      } else if (p.arg == 0) {
        cairo_move_to(cr, W - 1, 1);
        cairo_line_to(cr, W - 1, H - 1);
        cairo_line_to(cr, 1, H / 2);
      } else {
        cairo_move_to(cr, 1, 1);
        cairo_line_to(cr, 1, H - 1);
        cairo_line_to(cr, W - 1, H / 2);
      }
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    }
    case kSuitIcon:
      cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
      cairo_paint(cr);
      DrawSuitSign(cr, 1, p.arg, W / 2, H / 2, H - 1);
      break;
    case kSeatMark:
      cairo_set_source_rgb(cr, 1, 0.98, 0.8);
      cairo_paint(cr);
      cairo_arc(cr, W / 2, H / 2, W / 2 - 1, 0, 2 * M_PI);
      if (p.arg == 0) cairo_set_source_rgb(cr, 0.1, 0.45, 0.2);
      else cairo_set_source_rgb(cr, 0.6, 0.1, 0.1);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 1, 1, 1);
      Text(cr, p.text, W / 2, H / 2, H * 0.7, W - 4);
      break;
    case kFelt: {
      cairo_pattern_t* pat = cairo_pattern_create_radial(W / 2, H / 2, 20, W / 2, H / 2, W * 0.7);
      cairo_pattern_add_color_stop_rgb(pat, 0, 0.15, 0.55, 0.28);
      cairo_pattern_add_color_stop_rgb(pat, 1, 0.05, 0.3, 0.14);
      cairo_set_source(cr, pat);
      cairo_paint(cr);
      cairo_pattern_destroy(pat);
      break;
    }
    case kClock:
      cairo_set_source_rgb(cr, 0.937, 0.937, 0.937);
      cairo_paint(cr);
      RoundRect(cr, 0.5, 0.5, W - 1, H - 1, 4);
      cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      cairo_arc(cr, 9, H / 2, 6, 0, 2 * M_PI);
      cairo_move_to(cr, 9, H / 2);
      cairo_line_to(cr, 9, H / 2 - 4);
      cairo_move_to(cr, 9, H / 2);
      cairo_line_to(cr, 12, H / 2);
      cairo_stroke(cr);
      break;
    case kInfoLine:
      VGradient(cr, 0, 0, W, H, RGB{0.96, 0.96, 0.96}, RGB{0.86, 0.86, 0.86});
      cairo_move_to(cr, 0, 0.5);
      cairo_line_to(cr, W, 0.5);
      cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      break;
    case kOrnament: DrawOrnament(cr, p); break;
    case kSpeaker:
      cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
      cairo_paint(cr);
      cairo_move_to(cr, 3, 9);
      cairo_line_to(cr, 8, 9);
      cairo_line_to(cr, 14, 3);
      cairo_line_to(cr, 14, 21);
      cairo_line_to(cr, 8, 15);
      cairo_line_to(cr, 3, 15);
      cairo_close_path(cr);
      cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
      cairo_fill(cr);
      cairo_set_line_width(cr, 1.5);
      cairo_arc(cr, 14, 12, 5, -0.8, 0.8);
      cairo_stroke(cr);
      cairo_arc(cr, 14, 12, 8, -0.8, 0.8);
      cairo_stroke(cr);
      break;
    case kRoom: DrawRoom(cr, p); break;
    case kTrickPile: DrawPile(cr, p); break;
    case kSeatHand: DrawSeatHand(cr, p); break;
    case kBubble: DrawBubble(cr, p); break;
    case kSkatOnTable:
      cairo_set_source_rgb(cr, 0.12, 0.42, 0.2);
      cairo_paint(cr);
      SmallBack(cr, W * 0.35, H / 2, W * 0.55, H * 0.8, 0);
      SmallBack(cr, W * 0.65, H / 2, W * 0.55, H * 0.8, 0);
      break;
    case kTownRoom:
    case kTownSide:
    case kTownStrip:
    case kStory:
    case kIntro: DrawTownPicture(cr, p); break;
    case kScene: DrawScene(cr, p); break;
    default: break;
  }
}

}  // namespace cardgen
