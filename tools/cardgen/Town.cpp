// The town's pictures: the anteroom (hall, reception board, counter), the
// story's dialog pictures and the intro.
#include <cstring>
#include <string>

#include "tools/cardgen/Draw.h"
#include "tools/cardgen/Paint.h"

namespace cardgen {

namespace {

const RGB kBrass{0.78, 0.62, 0.25}, kBrassDark{0.45, 0.33, 0.1}, kBrassLight{0.98, 0.88, 0.55};
const RGB kWood{0.42, 0.24, 0.11}, kWoodDark{0.25, 0.13, 0.05}, kWoodLight{0.6, 0.38, 0.18};

void Fill(cairo_t* cr, RGB c) {
  Set(cr, c);
  cairo_fill(cr);
}
void Stroke(cairo_t* cr, RGB c, double w) {
  Set(cr, c);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}
void Quad(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_line_to(cr, x3, y3);
  cairo_close_path(cr);
}
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}
// A soft round light.
void Glow(cairo_t* cr, double cx, double cy, double r, RGB c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}
// Text in a given font, centred at (cx, cy), shrunk to maxWidth.
void SerifText(cairo_t* cr, const char* text, double cx, double cy, double size, double maxWidth) {
  if (!text || !*text) return;
  cairo_select_font_face(cr, "Liberation Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_text_extents_t e;
  do {
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text, &e);
    size *= 0.92;
  } while (e.width > maxWidth && size > 5);
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_show_text(cr, text);
}
// Engraved text: a light edge below, the dark letters above.
void Engraved(cairo_t* cr, const char* text, double cx, double cy, double size, double maxWidth, RGB dark,
              RGB light) {
  Set(cr, light);
  SerifText(cr, text, cx + 0.7, cy + 0.9, size, maxWidth);
  Set(cr, dark);
  SerifText(cr, text, cx, cy, size, maxWidth);
}
// A polished brass plate with a dark rim.
void BrassPlate(cairo_t* cr, double x, double y, double w, double h, double r) {
  RoundRect(cr, x, y, w, h, r);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, kBrassLight.r, kBrassLight.g, kBrassLight.b);
  cairo_pattern_add_color_stop_rgb(p, 0.5, kBrass.r, kBrass.g, kBrass.b);
  cairo_pattern_add_color_stop_rgb(p, 1, kBrassDark.r, kBrassDark.g, kBrassDark.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  Stroke(cr, kBrassDark, 1);
}

// ---------------------------------------------------------------------------
// The anteroom hall in one-point perspective: the back wall at depth Z, the
// side walls, floor and ceiling between the picture's edges (depth 1) and it.

struct Hall {
  double W, H, vy, Z;
  double X(double u, double z) const { return W / 2 + u * (W / 2) / z; }
  double Floor(double z) const { return vy + (H - vy) / z; }
  // Height v from 0 (floor) to 1 (ceiling) at depth z.
  double Y(double v, double z) const { return Floor(z) - v * H / z; }
};

// A quadrilateral on a side wall (u = -1 left, 1 right) between depths z0, z1
// and heights v0, v1.
void WallQuad(cairo_t* cr, const Hall& h, double u, double z0, double z1, double v0, double v1) {
  Quad(cr, h.X(u, z0), h.Y(v0, z0), h.X(u, z0), h.Y(v1, z0), h.X(u, z1), h.Y(v1, z1), h.X(u, z1), h.Y(v0, z1));
}
// The same on the back wall between lateral places u0, u1.
void BackQuad(cairo_t* cr, const Hall& h, double u0, double u1, double v0, double v1) {
  cairo_rectangle(cr, h.X(u0, h.Z), h.Y(v1, h.Z), h.X(u1, h.Z) - h.X(u0, h.Z), h.Y(v0, h.Z) - h.Y(v1, h.Z));
}

// A door with two panels, its frame, a brass knob, a lamp and a plate with a
// suit sign above; (u0,z0)-(u1,z1) along the floor, height v.
void HallDoor(cairo_t* cr, const Hall& h, bool side, double u, double a0, double a1, double v, int suit) {
  auto quad = [&](double s0, double s1, double w0, double w1) {
    if (side) WallQuad(cr, h, u, s0, s1, w0, w1);
    else BackQuad(cr, h, s0, s1, w0, w1);
  };
  auto px = [&](double s, double w) { return side ? h.X(u, s) : h.X(s, h.Z); };
  auto py = [&](double s, double w) { return side ? h.Y(w, s) : h.Y(w, h.Z); };
  const double m = (a1 - a0) * 0.08;
  quad(a0 - m, a1 + m, 0, v + 0.04);  // frame
  Fill(cr, kWoodDark);
  quad(a0, a1, 0, v);
  Fill(cr, kWood);
  // Two raised panels.
  const double pm = (a1 - a0) * 0.16;
  quad(a0 + pm, a1 - pm, v * 0.56, v * 0.9);
  Fill(cr, kWoodLight);
  quad(a0 + pm, a1 - pm, v * 0.1, v * 0.46);
  Fill(cr, kWoodLight);
  quad(a0 + pm * 1.3, a1 - pm * 1.3, v * 0.6, v * 0.86);
  Fill(cr, Shade(kWood, 1.1));
  quad(a0 + pm * 1.3, a1 - pm * 1.3, v * 0.14, v * 0.42);
  Fill(cr, Shade(kWood, 1.1));
  // Knob.
  const double ks = a1 - (a1 - a0) * 0.12;
  const double kr = std::max(1.2, std::fabs(px(a1, 0) - px(a0, 0)) * 0.05);
  cairo_arc(cr, px(ks, 0.45 * v), py(ks, 0.45 * v), kr, 0, 2 * M_PI);
  Fill(cr, kBrassLight);
  // Plate with the suit sign, and a lamp above it.
  const double mid = (a0 + a1) / 2;
  const double cx = px(mid, v + 0.1), cy = py(mid, v + 0.1);
  const double doorW = std::fabs(px(a1, 0) - px(a0, 0));
  const double sz = std::min(std::fabs(py(mid, v) - py(mid, v + 0.12)), doorW * 0.4);
  const double pw = suit >= 0 ? sz * 1.4 : sz * 3.2;
  BrassPlate(cr, cx - pw / 2, cy - sz * 0.55, pw, sz * 1.1, sz * 0.25);
  if (suit >= 0) {
    DrawSuitSign(cr, 1, suit, cx, cy, sz * 0.8);
  } else {
    for (int s = 0; s < 4; ++s) DrawSuitSign(cr, 1, s, cx + (s - 1.5) * pw * 0.22, cy, sz * 0.62);
  }
  const double ly = py(mid, v + 0.2);
  Glow(cr, cx, ly, sz * 1.8, RGB{1, 0.85, 0.45}, 0.55);
  cairo_arc(cr, cx, ly, sz * 0.28, 0, 2 * M_PI);
  Fill(cr, RGB{1, 0.97, 0.8});
}

void PottedPlant(cairo_t* cr, double x, double floorY, double s) {
  Quad(cr, x - s * 0.35, floorY - s * 0.6, x + s * 0.35, floorY - s * 0.6, x + s * 0.25, floorY, x - s * 0.25, floorY);
  Fill(cr, RGB{0.55, 0.28, 0.15});
  for (int i = 0; i < 9; ++i) {
    const double a = -M_PI / 2 + (i - 4) * 0.32;
    cairo_save(cr);
    cairo_translate(cr, x, floorY - s * 0.6);
    cairo_rotate(cr, a);
    Ellipse(cr, s * 0.55, 0, s * 0.55, s * 0.13);
    cairo_restore(cr);
    Fill(cr, i % 2 ? RGB{0.15, 0.45, 0.18} : RGB{0.22, 0.55, 0.25});
  }
}

void Chandelier(cairo_t* cr, const Hall& h, double z) {
  const double cx = h.W / 2, top = h.Y(1, z), s = h.H / z;
  const double by = top + s * 0.2;
  Glow(cr, cx, by, s * 0.55, RGB{1, 0.85, 0.5}, 0.35);
  cairo_move_to(cr, cx, top);
  cairo_line_to(cr, cx, by);
  Stroke(cr, kBrassDark, std::max(1.0, s * 0.006));
  Ellipse(cr, cx, by, s * 0.16, s * 0.035);
  Stroke(cr, kBrass, std::max(1.2, s * 0.01));
  for (int i = 0; i < 7; ++i) {
    const double a = i * 2 * M_PI / 7;
    const double bx = cx + std::cos(a) * s * 0.16, byy = by + std::sin(a) * s * 0.035;
    cairo_arc(cr, bx, byy - s * 0.02, std::max(1.5, s * 0.014), 0, 2 * M_PI);
    Fill(cr, RGB{1, 0.96, 0.75});
  }
}

void DrawHall(cairo_t* cr, double W, double H) {
  Hall h{W, H, H * 0.4, 2.35};
  const double Z = h.Z;
  // Ceiling: dark wood with beams.
  Quad(cr, 0, 0, W, 0, h.X(1, Z), h.Y(1, Z), h.X(-1, Z), h.Y(1, Z));
  Fill(cr, RGB{0.3, 0.18, 0.09});
  for (double z = 1.2; z < Z; z += 0.3) {
    cairo_move_to(cr, h.X(-1, z), h.Y(1, z));
    cairo_line_to(cr, h.X(1, z), h.Y(1, z));
    Stroke(cr, RGB{0.2, 0.11, 0.05}, std::max(1.5, 6 / z));
  }
  // Walls: green wallpaper with stripes above a wooden wainscot.
  const RGB paper{0.16, 0.36, 0.27}, stripe{0.2, 0.42, 0.32};
  BackQuad(cr, h, -1, 1, 0, 1);
  Fill(cr, paper);
  for (double u = -1; u < 1; u += 0.1) {
    BackQuad(cr, h, u, u + 0.035, 0, 1);
    Fill(cr, stripe);
  }
  for (int side = -1; side <= 1; side += 2) {
    WallQuad(cr, h, side, 1, Z, 0, 1);
    Fill(cr, Shade(paper, 0.8));
    for (double z = 1; z < Z; z += 0.08) {
      WallQuad(cr, h, side, z, z + 0.025, 0, 1);
      Fill(cr, Shade(stripe, 0.8));
    }
    WallQuad(cr, h, side, 1, Z, 0, 0.3);
    Fill(cr, Shade(kWood, 0.85));
    WallQuad(cr, h, side, 1, Z, 0.29, 0.31);
    Fill(cr, kWoodLight);
  }
  BackQuad(cr, h, -1, 1, 0, 0.3);
  Fill(cr, kWood);
  BackQuad(cr, h, -1, 1, 0.29, 0.31);
  Fill(cr, kWoodLight);
  // Wall edges.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, h.X(side, Z), h.Y(0, Z));
    cairo_line_to(cr, h.X(side, Z), h.Y(1, Z));
    Stroke(cr, RGB{0.08, 0.18, 0.12}, 1.5);
  }
  // Floor: chequered tiles, a red runner to the middle door.
  for (int row = 0; row < 40; ++row) {
    const double z0 = 1 + row * 0.1, z1 = std::min(Z, z0 + 0.1);
    if (z0 >= Z) break;
    for (int col = 0; col < 12; ++col) {
      const double u0 = -1 + col / 6.0, u1 = u0 + 1 / 6.0;
      Quad(cr, h.X(u0, z0), h.Floor(z0), h.X(u1, z0), h.Floor(z0), h.X(u1, z1), h.Floor(z1), h.X(u0, z1), h.Floor(z1));
      Fill(cr, (row + col) % 2 ? RGB{0.88, 0.84, 0.74} : RGB{0.35, 0.14, 0.12});
    }
  }
  Quad(cr, h.X(-0.3, 1), h.Floor(1), h.X(0.3, 1), h.Floor(1), h.X(0.3, Z), h.Floor(Z), h.X(-0.3, Z), h.Floor(Z));
  Fill(cr, RGB{0.6, 0.08, 0.1});
  for (double u : {-0.26, 0.26}) {
    cairo_move_to(cr, h.X(u, 1), h.Floor(1));
    cairo_line_to(cr, h.X(u, Z), h.Floor(Z));
    Stroke(cr, kBrass, std::max(1.0, W / 300));
  }
  // Seven doors: two on each side wall, three on the back wall.
  const int suits[7] = {0, 1, 2, -1, 3, 0, 1};
  HallDoor(cr, h, true, -1, 1.12, 1.42, 0.55, suits[0]);
  HallDoor(cr, h, true, -1, 1.68, 1.98, 0.55, suits[1]);
  HallDoor(cr, h, false, 0, -0.78, -0.5, 0.55, suits[2]);
  HallDoor(cr, h, false, 0, -0.2, 0.2, 0.62, suits[3]);
  HallDoor(cr, h, false, 0, 0.5, 0.78, 0.55, suits[4]);
  HallDoor(cr, h, true, 1, 1.68, 1.98, 0.55, suits[5]);
  HallDoor(cr, h, true, 1, 1.12, 1.42, 0.55, suits[6]);
  // Plants in the back corners and by the front doors.
  PottedPlant(cr, h.X(-0.93, Z), h.Floor(Z), H / Z * 0.13);
  PottedPlant(cr, h.X(0.93, Z), h.Floor(Z), H / Z * 0.13);
  PottedPlant(cr, h.X(-0.9, 1.55), h.Floor(1.55), H / 1.55 * 0.13);
  PottedPlant(cr, h.X(0.9, 1.55), h.Floor(1.55), H / 1.55 * 0.13);
  Chandelier(cr, h, 1.55);
  // A little darkening towards the picture's edges.
  cairo_pattern_t* v = cairo_pattern_create_radial(W / 2, H * 0.45, H * 0.3, W / 2, H * 0.45, W * 0.75);
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.35);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
}

// The reception board: wooden panelling, a brass sign at the top and a green
// baize on which the anteroom's buttons and bars stand.
void DrawBoard(cairo_t* cr, double W, double H, const char* sign) {
  VGradient(cr, 0, 0, W, H, kWood, kWoodDark);
  for (double x = 0; x < W; x += 22) {
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, H);
    Stroke(cr, RGB{0.18, 0.09, 0.03}, 1);
    cairo_move_to(cr, x + 1.5, 0);
    cairo_line_to(cr, x + 1.5, H);
    Stroke(cr, Shade(kWoodLight, 0.9), 0.6);
  }
  const double signH = std::max(34.0, W * 0.2), top = 8;
  BrassPlate(cr, 8, top, W - 16, signH, 6);
  for (double sx : {14.0, W - 14}) {
    cairo_arc(cr, sx, top + signH / 2, 2, 0, 2 * M_PI);
    Fill(cr, kBrassDark);
  }
  if (sign && *sign) {
    Engraved(cr, sign, W / 2, top + signH / 2, signH * 0.52, W - 44, RGB{0.25, 0.15, 0.03}, kBrassLight);
  } else {
    for (int s = 0; s < 4; ++s) DrawSuitSign(cr, 1, s, W / 2 + (s - 1.5) * signH * 0.8, top + signH / 2, signH * 0.55);
  }
  // The baize below the sign.
  const double bt = top + signH + 10;
  RoundRect(cr, 5, bt, W - 10, H - bt - 6, 5);
  Set(cr, kWoodDark);
  cairo_fill(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(W / 2, H / 2, 10, W / 2, H / 2, H * 0.6);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.16, 0.5, 0.28);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.07, 0.3, 0.15);
  RoundRect(cr, 8, bt + 3, W - 16, H - bt - 12, 4);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// The counter in front of the hall: a polished top and panelled front.
void DrawCounter(cairo_t* cr, double W, double H) {
  const double top = std::max(8.0, H * 0.2);
  VGradient(cr, 0, 0, W, top, RGB{0.72, 0.48, 0.25}, RGB{0.5, 0.3, 0.13});
  cairo_move_to(cr, 0, 1.5);
  cairo_line_to(cr, W, 1.5);
  Stroke(cr, RGB{0.9, 0.7, 0.45}, 1);
  VGradient(cr, 0, top, W, H - top, kWood, kWoodDark);
  cairo_move_to(cr, 0, top + 0.5);
  cairo_line_to(cr, W, top + 0.5);
  Stroke(cr, RGB{0.15, 0.07, 0.02}, 1);
  const double ph = H - top - 12 - H * 0.12;
  const int n = std::max(3, int(W / 110));
  const double pw = (W - 12) / n;
  for (int i = 0; i < n; ++i) {
    const double x = 6 + i * pw + 4;
    RoundRect(cr, x, top + 6, pw - 8, ph, 3);
    Fill(cr, Shade(kWood, 0.8));
    RoundRect(cr, x + 3, top + 9, pw - 14, ph - 6, 2);
    Fill(cr, Shade(kWood, 1.08));
  }
  // A brass foot rail.
  const double ry = H - H * 0.09;
  cairo_move_to(cr, 0, ry);
  cairo_line_to(cr, W, ry);
  Stroke(cr, kBrass, std::max(2.0, H * 0.05));
  cairo_move_to(cr, 0, ry - H * 0.012);
  cairo_line_to(cr, W, ry - H * 0.012);
  Stroke(cr, kBrassLight, 1);
}

// ---------------------------------------------------------------------------
// Story dialog pictures.

void Cutlery(cairo_t* cr, double x, double top, double len, bool fork) {
  const RGB steel{0.78, 0.8, 0.84}, edge{0.45, 0.47, 0.5};
  RoundRect(cr, x - len * 0.045, top + len * 0.45, len * 0.09, len * 0.55, len * 0.04);
  Set(cr, steel);
  cairo_fill_preserve(cr);
  Stroke(cr, edge, 0.8);
  if (fork) {
    for (int i = 0; i < 4; ++i) {
      const double tx = x - len * 0.07 + i * len * 0.047;
      cairo_rectangle(cr, tx - len * 0.012, top, len * 0.024, len * 0.3);
      Fill(cr, steel);
    }
    RoundRect(cr, x - len * 0.085, top + len * 0.26, len * 0.17, len * 0.2, len * 0.05);
    Fill(cr, steel);
  } else {
    cairo_move_to(cr, x - len * 0.04, top + len * 0.47);
    cairo_line_to(cr, x - len * 0.04, top + len * 0.06);
    cairo_curve_to(cr, x - len * 0.02, top, x + len * 0.06, top + len * 0.05, x + len * 0.05, top + len * 0.47);
    cairo_close_path(cr);
    Set(cr, steel);
    cairo_fill_preserve(cr);
    Stroke(cr, edge, 0.8);
  }
}

void DrawHungerPlate(cairo_t* cr, double W, double H) {
  // A red and white checked cloth.
  cairo_set_source_rgb(cr, 0.97, 0.95, 0.92);
  cairo_paint(cr);
  for (int y = 0; y < H; y += 10)
    for (int x = 0; x < W; x += 10)
      if (((x / 10) + (y / 10)) % 2 == 0) {
        cairo_rectangle(cr, x, y, 10, 10);
        Fill(cr, RGB{0.85, 0.25, 0.22});
      }
  for (int y = 0; y < H; y += 20) {
    cairo_rectangle(cr, 0, y + 5, W, 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
  }
  const double cx = W / 2, cy = H / 2, r = H * 0.34;
  cairo_arc(cr, cx + 2, cy + 3, r, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  Set(cr, RGB{1, 1, 1});
  cairo_fill_preserve(cr);
  Stroke(cr, RGB{0.6, 0.6, 0.65}, 1);
  cairo_arc(cr, cx, cy, r * 0.68, 0, 2 * M_PI);
  Stroke(cr, RGB{0.82, 0.82, 0.86}, 1.2);
  cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * M_PI);
  Stroke(cr, RGB{0.3, 0.45, 0.75}, 1.5);
  Cutlery(cr, cx - r - 13, cy - H * 0.32, H * 0.64, true);
  Cutlery(cr, cx + r + 13, cy - H * 0.32, H * 0.64, false);
}

void Glass(cairo_t* cr, double cx, double bottom, double w, double h, double fill, RGB drink) {
  const double top = bottom - h;
  auto outline = [&] {
    cairo_move_to(cr, cx - w / 2, top);
    cairo_line_to(cr, cx - w * 0.38, bottom);
    cairo_line_to(cr, cx + w * 0.38, bottom);
    cairo_line_to(cr, cx + w / 2, top);
  };
  if (fill > 0) {
    const double fy = bottom - h * fill;
    const double hw = w * 0.38 + (w / 2 - w * 0.38) * fill;
    Quad(cr, cx - hw, fy, cx + hw, fy, cx + w * 0.38, bottom, cx - w * 0.38, bottom);
    cairo_set_source_rgba(cr, drink.r, drink.g, drink.b, 0.85);
    cairo_fill(cr);
    Ellipse(cr, cx, fy, hw, 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill(cr);
  }
  outline();
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
  cairo_fill(cr);
  outline();
  Stroke(cr, RGB{0.35, 0.45, 0.55}, 1.5);
  cairo_move_to(cr, cx - w * 0.33, top + h * 0.12);
  cairo_line_to(cr, cx - w * 0.26, bottom - h * 0.12);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void DrawThirstGlass(cairo_t* cr, double W, double H) {
  VGradient(cr, 0, 0, W, H, RGB{0.75, 0.88, 0.98}, RGB{0.45, 0.65, 0.88});
  cairo_rectangle(cr, 0, H * 0.82, W, H * 0.18);
  Fill(cr, RGB{0.55, 0.38, 0.22});
  // A jug on the left.
  const double jx = W * 0.32, jb = H * 0.86, jh = H * 0.6, jw = W * 0.3;
  auto jug = [&] {
    cairo_move_to(cr, jx - jw * 0.35, jb - jh);
    cairo_curve_to(cr, jx - jw * 0.3, jb - jh * 0.6, jx - jw * 0.55, jb - jh * 0.3, jx - jw * 0.45, jb);
    cairo_line_to(cr, jx + jw * 0.45, jb);
    cairo_curve_to(cr, jx + jw * 0.55, jb - jh * 0.3, jx + jw * 0.3, jb - jh * 0.6, jx + jw * 0.35, jb - jh);
    cairo_close_path(cr);
  };
  jug();
  cairo_set_source_rgba(cr, 0.9, 0.97, 1, 0.55);
  cairo_fill(cr);
  // Water up to half its height.
  cairo_save(cr);
  jug();
  cairo_clip(cr);
  cairo_rectangle(cr, 0, jb - jh * 0.5, W, jh);
  cairo_set_source_rgba(cr, 0.55, 0.78, 0.95, 0.85);
  cairo_fill(cr);
  cairo_restore(cr);
  jug();
  Stroke(cr, RGB{0.3, 0.45, 0.6}, 1.5);
  cairo_move_to(cr, jx - jw * 0.35, jb - jh);
  cairo_line_to(cr, jx - jw * 0.52, jb - jh * 1.04);
  Stroke(cr, RGB{0.3, 0.45, 0.6}, 1.5);
  cairo_arc(cr, jx + jw * 0.5, jb - jh * 0.55, jh * 0.17, -M_PI / 2, M_PI / 2);
  Stroke(cr, RGB{0.3, 0.45, 0.6}, 2.5);
  Glass(cr, W * 0.7, H * 0.86, W * 0.24, H * 0.46, 0.7, RGB{0.55, 0.78, 0.95});
  // A drop falling.
  const double dx = W * 0.7, dy = H * 0.15;
  cairo_move_to(cr, dx, dy - 7);
  cairo_curve_to(cr, dx + 5, dy, dx + 5, dy + 5, dx, dy + 5);
  cairo_curve_to(cr, dx - 5, dy + 5, dx - 5, dy, dx, dy - 7);
  Fill(cr, RGB{0.2, 0.5, 0.9});
}

void DrawBarFrame(cairo_t* cr, double W, double H) {
  // Square corners: the frame stands on whatever lies behind it.
  cairo_rectangle(cr, 0.5, 0.5, W - 1, H - 1);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, W, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, kBrassDark.r, kBrassDark.g, kBrassDark.b);
  cairo_pattern_add_color_stop_rgb(p, 0.35, kBrassLight.r, kBrassLight.g, kBrassLight.b);
  cairo_pattern_add_color_stop_rgb(p, 1, kBrass.r, kBrass.g, kBrass.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  Stroke(cr, RGB{0.3, 0.2, 0.05}, 1);
  // The two slots, food (pixels 6..10) and liquid (14..18), from 7 pixels
  // below the top to 7 above the bottom.
  for (double x : {5.0, 13.0}) {
    cairo_rectangle(cr, x, 6, 7, H - 12);
    Fill(cr, RGB{0.12, 0.12, 0.13});
  }
  // Scale marks at the quarters, the lowest eighth marked red.
  const double bar = H - 14;
  for (int i = 1; i < 4; ++i) {
    const double y = std::floor(H - 7 - bar * i / 4) + 0.5;
    for (double x : {1.5, 20.5}) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + 2.5, y);
    }
    Stroke(cr, RGB{0.25, 0.15, 0.02}, 1);
  }
  cairo_rectangle(cr, 20, H - 7 - bar / 8, 3, bar / 8);
  Fill(cr, RGB{0.8, 0.1, 0.08});
}

void Candle(cairo_t* cr, double x, double bottom, double h) {
  Glow(cr, x, bottom - h - 5, h * 1.4, RGB{1, 0.8, 0.4}, 0.5);
  cairo_rectangle(cr, x - 3, bottom - h, 6, h);
  Fill(cr, RGB{0.97, 0.95, 0.85});
  Ellipse(cr, x, bottom - h - 5, 2.5, 5);
  Fill(cr, RGB{1, 0.75, 0.2});
  Ellipse(cr, x, bottom - h - 4, 1.2, 2.5);
  Fill(cr, RGB{1, 1, 0.85});
}

void DrawRestaurant(cairo_t* cr, double W, double H) {
  VGradient(cr, 0, 0, W, H, RGB{0.78, 0.55, 0.35}, RGB{0.55, 0.32, 0.18});
  // A window with the evening sky.
  const double wx = W * 0.56, wy = H * 0.08, ww = W * 0.36, wh = H * 0.4;
  cairo_rectangle(cr, wx - 3, wy - 3, ww + 6, wh + 6);
  Fill(cr, kWoodDark);
  VGradient(cr, wx, wy, ww, wh, RGB{0.15, 0.2, 0.45}, RGB{0.9, 0.55, 0.35});
  cairo_rectangle(cr, wx + ww / 2 - 1.5, wy, 3, wh);
  cairo_rectangle(cr, wx, wy + wh / 2 - 1.5, ww, 3);
  Fill(cr, kWoodDark);
  // A picture frame on the wall.
  cairo_rectangle(cr, W * 0.1, H * 0.1, W * 0.24, H * 0.26);
  Fill(cr, kBrass);
  cairo_rectangle(cr, W * 0.1 + 4, H * 0.1 + 4, W * 0.24 - 8, H * 0.26 - 8);
  Fill(cr, RGB{0.25, 0.4, 0.3});
  cairo_arc(cr, W * 0.22, H * 0.26, H * 0.05, M_PI, 2 * M_PI);
  Fill(cr, RGB{0.85, 0.7, 0.3});
  // The table with a white cloth.
  const double tt = H * 0.58;
  Quad(cr, W * 0.08, tt, W * 0.92, tt, W, H, 0, H);
  Fill(cr, RGB{0.97, 0.97, 0.95});
  cairo_move_to(cr, W * 0.08, tt);
  cairo_line_to(cr, W * 0.92, tt);
  Stroke(cr, RGB{0.75, 0.75, 0.78}, 1);
  // A plate with a roast, potatoes and peas.
  const double px = W * 0.42, py = H * 0.78;
  Ellipse(cr, px, py, W * 0.2, H * 0.1);
  Set(cr, RGB{1, 1, 1});
  cairo_fill_preserve(cr);
  Stroke(cr, RGB{0.6, 0.6, 0.65}, 1);
  Ellipse(cr, px - W * 0.05, py - 2, W * 0.08, H * 0.045);
  Fill(cr, RGB{0.5, 0.25, 0.1});
  Ellipse(cr, px - W * 0.05, py - 4, W * 0.06, H * 0.025);
  Fill(cr, RGB{0.62, 0.33, 0.15});
  for (int i = 0; i < 2; ++i) {
    Ellipse(cr, px + W * (0.06 + 0.05 * i), py + 1 - 3 * i, W * 0.028, H * 0.03);
    Fill(cr, RGB{0.95, 0.8, 0.4});
  }
  for (int i = 0; i < 7; ++i) {
    cairo_arc(cr, px - W * 0.01 + (i % 4) * 4, py + H * 0.045 + (i / 4) * 3, 2, 0, 2 * M_PI);
    Fill(cr, RGB{0.3, 0.65, 0.2});
  }
  // Steam.
  for (int i = 0; i < 3; ++i) {
    const double sx = px - W * 0.07 + i * 10;
    cairo_move_to(cr, sx, py - H * 0.08);
    cairo_curve_to(cr, sx - 5, py - H * 0.13, sx + 5, py - H * 0.17, sx, py - H * 0.23);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  Glass(cr, W * 0.75, H * 0.8, W * 0.07, H * 0.2, 0.55, RGB{0.55, 0.05, 0.12});
  Candle(cr, W * 0.88, H * 0.7, H * 0.14);
  Cutlery(cr, W * 0.15, H * 0.68, H * 0.3, true);
}

void Bottle(cairo_t* cr, double x, double bottom, double h, RGB c) {
  const double w = h * 0.28;
  RoundRect(cr, x - w / 2, bottom - h * 0.62, w, h * 0.62, w * 0.2);
  cairo_move_to(cr, x - w / 2, bottom - h * 0.55);
  cairo_curve_to(cr, x - w / 2, bottom - h * 0.75, x - w * 0.15, bottom - h * 0.72, x - w * 0.15, bottom - h * 0.85);
  cairo_line_to(cr, x - w * 0.15, bottom - h);
  cairo_line_to(cr, x + w * 0.15, bottom - h);
  cairo_line_to(cr, x + w * 0.15, bottom - h * 0.85);
  cairo_curve_to(cr, x + w * 0.15, bottom - h * 0.72, x + w / 2, bottom - h * 0.75, x + w / 2, bottom - h * 0.55);
  Fill(cr, c);
  cairo_rectangle(cr, x - w * 0.35, bottom - h * 0.45, w * 0.7, h * 0.2);
  Fill(cr, RGB{0.95, 0.92, 0.8});
  cairo_rectangle(cr, x - w * 0.3, bottom - h * 0.58, w * 0.12, h * 0.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
}

void DrawDrinksBar(cairo_t* cr, double W, double H) {
  VGradient(cr, 0, 0, W, H, RGB{0.3, 0.18, 0.1}, RGB{0.18, 0.1, 0.05});
  // A mirror behind two shelves of bottles.
  cairo_rectangle(cr, W * 0.05, H * 0.05, W * 0.9, H * 0.55);
  Fill(cr, RGB{0.5, 0.55, 0.58});
  cairo_rectangle(cr, W * 0.05, H * 0.05, W * 0.9, H * 0.55);
  Stroke(cr, kBrass, 2);
  const RGB colours[6] = {{0.2, 0.5, 0.2}, {0.55, 0.3, 0.1}, {0.7, 0.1, 0.15}, {0.85, 0.7, 0.3}, {0.2, 0.3, 0.6}, {0.9, 0.9, 0.85}};
  for (int shelf = 0; shelf < 2; ++shelf) {
    const double sy = H * (0.31 + 0.28 * shelf);
    for (int i = 0; i < 8; ++i)
      Bottle(cr, W * (0.12 + 0.108 * i), sy, H * (0.19 + 0.03 * ((i + shelf) % 3)), colours[(i * 5 + shelf * 2) % 6]);
    cairo_rectangle(cr, W * 0.05, sy, W * 0.9, 4);
    Fill(cr, kWoodLight);
  }
  // The bar counter with a beer and a cocktail.
  const double ct = H * 0.7;
  VGradient(cr, 0, ct, W, H - ct, RGB{0.6, 0.35, 0.15}, RGB{0.3, 0.15, 0.06});
  cairo_rectangle(cr, 0, ct, W, 4);
  Fill(cr, RGB{0.85, 0.6, 0.35});
  Glass(cr, W * 0.33, H * 0.9, W * 0.12, H * 0.3, 0.8, RGB{0.95, 0.7, 0.15});
  Ellipse(cr, W * 0.33, H * 0.62, W * 0.065, H * 0.035);
  Fill(cr, RGB{1, 1, 0.97});
  // Cocktail glass.
  const double cx = W * 0.66, cb = H * 0.92;
  cairo_move_to(cr, cx - W * 0.09, cb - H * 0.28);
  cairo_line_to(cr, cx + W * 0.09, cb - H * 0.28);
  cairo_line_to(cr, cx, cb - H * 0.13);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 0.95, 0.45, 0.3, 0.9);
  cairo_fill(cr);
  cairo_move_to(cr, cx, cb - H * 0.13);
  cairo_line_to(cr, cx, cb);
  cairo_move_to(cr, cx - W * 0.05, cb);
  cairo_line_to(cr, cx + W * 0.05, cb);
  Stroke(cr, RGB{0.85, 0.9, 0.95}, 2);
  cairo_arc(cr, cx + W * 0.07, cb - H * 0.28, H * 0.035, 0, 2 * M_PI);
  Fill(cr, RGB{0.95, 0.75, 0.1});
  cairo_move_to(cr, cx - W * 0.02, cb - H * 0.2);
  cairo_line_to(cr, cx - W * 0.06, cb - H * 0.4);
  Stroke(cr, RGB{0.2, 0.6, 0.9}, 2);
}

// The cemetery at dusk: `stone` draws the gravestone with its inscription.
void DrawCemetery(cairo_t* cr, bool stone, const char* inscription) {
  const double W = 460, H = 300;
  VGradient(cr, 0, 0, W, H * 0.62, RGB{0.08, 0.08, 0.22}, RGB{0.62, 0.38, 0.42});
  // A crescent moon: a full disc with a bite taken out of it.
  cairo_push_group(cr);
  cairo_arc(cr, W * 0.84, H * 0.16, 20, 0, 2 * M_PI);
  Fill(cr, RGB{0.97, 0.95, 0.82});
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_arc(cr, W * 0.84 + 9, H * 0.16 - 6, 18, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  for (int i = 0; i < 25; ++i) {
    const double x = std::fmod(i * 97.3, W), y = std::fmod(i * 37.7, H * 0.35);
    cairo_arc(cr, x, y, 0.9, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.8);
    cairo_fill(cr);
  }
  // Distant hills and a chapel.
  cairo_move_to(cr, 0, H * 0.6);
  cairo_curve_to(cr, W * 0.2, H * 0.45, W * 0.4, H * 0.58, W * 0.6, H * 0.5);
  cairo_curve_to(cr, W * 0.75, H * 0.45, W * 0.9, H * 0.55, W, H * 0.5);
  cairo_line_to(cr, W, H);
  cairo_line_to(cr, 0, H);
  Fill(cr, RGB{0.12, 0.16, 0.2});
  const double chx = W * 0.62, chb = H * 0.52;
  cairo_rectangle(cr, chx, chb - 34, 36, 34);
  cairo_rectangle(cr, chx + 36, chb - 58, 16, 58);
  Fill(cr, RGB{0.08, 0.1, 0.13});
  Quad(cr, chx + 34, chb - 58, chx + 54, chb - 58, chx + 44, chb - 80, chx + 44, chb - 80);
  Quad(cr, chx - 3, chb - 34, chx + 39, chb - 34, chx + 18, chb - 50, chx + 18, chb - 50);
  Fill(cr, RGB{0.08, 0.1, 0.13});
  cairo_rectangle(cr, chx + 41, chb - 48, 6, 9);
  Fill(cr, RGB{0.95, 0.8, 0.4});
  // Grass.
  VGradient(cr, 0, H * 0.62, W, H * 0.38, RGB{0.16, 0.28, 0.15}, RGB{0.07, 0.14, 0.07});
  cairo_move_to(cr, 0, H * 0.63);
  cairo_curve_to(cr, W * 0.3, H * 0.6, W * 0.7, H * 0.66, W, H * 0.62);
  cairo_line_to(cr, W, H * 0.7);
  cairo_line_to(cr, 0, H * 0.7);
  Fill(cr, RGB{0.16, 0.28, 0.15});
  // A bare tree on the left.
  cairo_move_to(cr, 58, H * 0.7);
  cairo_curve_to(cr, 62, H * 0.5, 50, H * 0.35, 62, H * 0.2);
  Stroke(cr, RGB{0.06, 0.05, 0.05}, 7);
  const double branches[5][4] = {{60, 120, 25, 85}, {58, 95, 95, 60}, {62, 75, 35, 40}, {60, 60, 85, 30}, {58, 105, 20, 118}};
  for (const auto& b : branches) {
    cairo_move_to(cr, b[0], b[1]);
    cairo_line_to(cr, b[2], b[3]);
  }
  Stroke(cr, RGB{0.06, 0.05, 0.05}, 3);
  // An iron fence along the back.
  for (double x = 0; x < W; x += 9) {
    cairo_move_to(cr, x + 0.5, H * 0.59);
    cairo_line_to(cr, x + 0.5, H * 0.66);
  }
  cairo_move_to(cr, 0, H * 0.6);
  cairo_line_to(cr, W, H * 0.6);
  Stroke(cr, RGB{0.05, 0.05, 0.07}, 1.2);
  // Old gravestones and crosses left and right of the new grave.
  auto oldStone = [&](double x, double bottom, double w, double h, double tilt) {
    cairo_save(cr);
    cairo_translate(cr, x, bottom);
    cairo_rotate(cr, tilt);
    cairo_move_to(cr, -w / 2, 0);
    cairo_line_to(cr, -w / 2, -h + w / 2);
    cairo_arc(cr, 0, -h + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, w / 2, 0);
    cairo_close_path(cr);
    Fill(cr, RGB{0.45, 0.46, 0.5});
    cairo_move_to(cr, -w / 2 + 3, -2);
    cairo_line_to(cr, -w / 2 + 3, -h + w / 2);
    Stroke(cr, RGB{0.58, 0.6, 0.64}, 2);
    cairo_restore(cr);
  };
  auto cross = [&](double x, double bottom, double h) {
    cairo_rectangle(cr, x - 3, bottom - h, 6, h);
    cairo_rectangle(cr, x - h * 0.3, bottom - h * 0.75, h * 0.6, 6);
    Fill(cr, RGB{0.32, 0.3, 0.3});
  };
  oldStone(115, 238, 34, 58, -0.06);
  cross(170, 228, 50);
  oldStone(30, 265, 40, 64, 0.04);
  cross(410, 232, 54);
  oldStone(440, 270, 30, 50, -0.08);
  oldStone(150, 292, 44, 60, 0.05);
  // The fresh grave: a mound of earth.
  Ellipse(cr, 287, 268, 92, 20);
  Fill(cr, RGB{0.3, 0.2, 0.12});
  Ellipse(cr, 287, 264, 80, 13);
  Fill(cr, RGB{0.4, 0.27, 0.16});
  for (int i = 0; i < 14; ++i) {
    cairo_arc(cr, 215 + i * 11, 262 + (i % 3) * 3, 1.6, 0, 2 * M_PI);
    Fill(cr, RGB{0.22, 0.14, 0.08});
  }
  if (!stone) return;
  // The stone with its inscription.
  cairo_rectangle(cr, 231, 250, 112, 12);
  Fill(cr, RGB{0.4, 0.41, 0.45});
  cairo_move_to(cr, 237, 251);
  cairo_line_to(cr, 237, 194);
  cairo_arc(cr, 287, 194, 50, M_PI, 2 * M_PI);
  cairo_line_to(cr, 337, 251);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(237, 0, 337, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.72, 0.73, 0.77);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.5, 0.51, 0.56);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Stroke(cr, RGB{0.3, 0.3, 0.34}, 1.5);
  cairo_rectangle(cr, 284, 158, 6, 26);
  cairo_rectangle(cr, 276, 165, 22, 6);
  Fill(cr, RGB{0.3, 0.3, 0.35});
  // The inscription in two lines, split at the last blank.
  std::string text = inscription ? inscription : "";
  const size_t cut = text.rfind(' ');
  const std::string a = cut == std::string::npos ? text : text.substr(0, cut);
  const std::string b = cut == std::string::npos ? "" : text.substr(cut + 1);
  Engraved(cr, a.c_str(), 287, b.empty() ? 215 : 205, 15, 88, RGB{0.18, 0.18, 0.22}, RGB{0.88, 0.88, 0.9});
  Engraved(cr, b.c_str(), 287, 226, 15, 88, RGB{0.18, 0.18, 0.22}, RGB{0.88, 0.88, 0.9});
  // Flowers at its foot.
  const RGB petals[3] = {{0.9, 0.15, 0.2}, {0.95, 0.85, 0.2}, {0.95, 0.95, 0.95}};
  for (int i = 0; i < 6; ++i) {
    const double fx = 244 + i * 17, fy = 254 + (i % 2) * 3;
    cairo_arc(cr, fx, fy, 3.2, 0, 2 * M_PI);
    Fill(cr, petals[i % 3]);
    cairo_arc(cr, fx, fy, 1.2, 0, 2 * M_PI);
    Fill(cr, RGB{0.5, 0.3, 0.05});
  }
}

void DrawEntrance(cairo_t* cr, double W, double H) {
  // A stone wall with an arch; inside a lit card table.
  VGradient(cr, 0, 0, W, H, RGB{0.62, 0.58, 0.52}, RGB{0.45, 0.42, 0.38});
  for (int row = 0; row * 12 < H; ++row)
    for (int col = -1; col * 26 < W; ++col) {
      cairo_rectangle(cr, col * 26 + (row % 2) * 13 + 0.5, row * 12 + 0.5, 26, 12);
    }
  Stroke(cr, RGB{0.4, 0.37, 0.33}, 1);
  const double ax = W * 0.22, aw = W * 0.56, at = H * 0.12;
  cairo_move_to(cr, ax, H);
  cairo_line_to(cr, ax, at + aw / 2);
  cairo_arc(cr, ax + aw / 2, at + aw / 2, aw / 2, M_PI, 2 * M_PI);
  cairo_line_to(cr, ax + aw, H);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(W / 2, H * 0.55, 5, W / 2, H * 0.55, aw * 0.8);
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.88, 0.6);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.5, 0.3, 0.15);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  Stroke(cr, RGB{0.3, 0.27, 0.25}, 4);
  // Lamp and table.
  cairo_move_to(cr, W / 2, at + 4);
  cairo_line_to(cr, W / 2, H * 0.45);
  Stroke(cr, RGB{0.2, 0.15, 0.1}, 1);
  Quad(cr, W / 2 - 12, H * 0.52, W / 2 + 12, H * 0.52, W / 2 + 6, H * 0.45, W / 2 - 6, H * 0.45);
  Fill(cr, RGB{0.15, 0.4, 0.2});
  Ellipse(cr, W / 2, H * 0.8, aw * 0.42, H * 0.1);
  Fill(cr, RGB{0.35, 0.2, 0.08});
  Ellipse(cr, W / 2, H * 0.79, aw * 0.39, H * 0.08);
  Fill(cr, RGB{0.12, 0.5, 0.25});
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, W / 2 - 14 + i * 14, H * 0.79);
    cairo_rotate(cr, (i - 1) * 0.3);
    cairo_rectangle(cr, -4, -6, 8, 11);
    Fill(cr, RGB{1, 1, 1});
    DrawSuitSign(cr, 1, i + 1, 0, -0.5, 5);
    cairo_restore(cr);
  }
}

void Coin(cairo_t* cr, double x, double y, double r) {
  Ellipse(cr, x, y, r, r * 0.42);
  Fill(cr, RGB{0.6, 0.45, 0.1});
  Ellipse(cr, x, y - 2, r, r * 0.42);
  Fill(cr, RGB{0.95, 0.8, 0.3});
  Ellipse(cr, x, y - 2, r * 0.7, r * 0.28);
  Stroke(cr, RGB{0.75, 0.58, 0.15}, 1);
}

void DrawCashBox(cairo_t* cr, double W, double H) {
  VGradient(cr, 0, 0, W, H * 0.55, RGB{0.85, 0.8, 0.68}, RGB{0.7, 0.64, 0.52});
  VGradient(cr, 0, H * 0.55, W, H * 0.45, kWoodLight, kWood);
  // The open box, seen a little from above: the lid hinged at the back, the
  // trays with coins and notes, the front and right side.
  const double bx = W * 0.1, bw = W * 0.46, bt = H * 0.5, bh = H * 0.24, d = 14;
  Quad(cr, bx + d, bt - d, bx + bw + d, bt - d, bx + bw + d + 6, bt - d - 38, bx + d + 6, bt - d - 38);
  Fill(cr, RGB{0.22, 0.32, 0.48});
  Quad(cr, bx + d + 4, bt - d - 3, bx + bw + d - 4, bt - d - 3, bx + bw + d + 1, bt - d - 34, bx + d + 9, bt - d - 34);
  Fill(cr, RGB{0.28, 0.4, 0.58});
  Quad(cr, bx, bt, bx + bw, bt, bx + bw + d, bt - d, bx + d, bt - d);
  Fill(cr, RGB{0.12, 0.16, 0.24});
  for (int i = 0; i < 3; ++i) {
    const double t0 = bx + 4 + i * (bw - 8) / 3, t1 = t0 + (bw - 8) / 3 - 3;
    Quad(cr, t0 + 2, bt - 2, t1 + 2, bt - 2, t1 + d - 2, bt - d + 2, t0 + d - 2, bt - d + 2);
    Fill(cr, i == 1 ? RGB{0.55, 0.75, 0.55} : RGB{0.92, 0.78, 0.3});
    if (i != 1)
      for (int c = 0; c < 3; ++c) {
        Ellipse(cr, t0 + 8 + c * 7, bt - 6 - (c % 2) * 3, 3.5, 1.8);
        Stroke(cr, RGB{0.65, 0.5, 0.12}, 0.8);
      }
  }
  Quad(cr, bx + bw, bt, bx + bw + d, bt - d, bx + bw + d, bt - d + bh, bx + bw, bt + bh);
  Fill(cr, RGB{0.2, 0.3, 0.45});
  cairo_rectangle(cr, bx, bt, bw, bh);
  Fill(cr, RGB{0.3, 0.42, 0.6});
  cairo_rectangle(cr, bx + 0.5, bt + 0.5, bw - 1, bh - 1);
  Stroke(cr, RGB{0.18, 0.26, 0.38}, 1);
  cairo_rectangle(cr, bx + bw / 2 - 7, bt + bh * 0.35, 14, 9);
  Fill(cr, kBrass);
  cairo_arc(cr, bx + bw / 2, bt + bh * 0.35 + 4.5, 1.8, 0, 2 * M_PI);
  Fill(cr, kBrassDark);
  // Banknotes and piles of coins beside it.
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, W * 0.36, H * 0.88);
    cairo_rotate(cr, -0.1 + i * 0.08);
    cairo_rectangle(cr, -28, -10, 56, 20);
    Fill(cr, RGB{0.55, 0.72, 0.55});
    cairo_rectangle(cr, -28, -10, 56, 20);
    Stroke(cr, RGB{0.3, 0.45, 0.3}, 1);
    cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
    Stroke(cr, RGB{0.3, 0.45, 0.3}, 1);
    cairo_restore(cr);
  }
  for (int pile = 0; pile < 2; ++pile)
    for (int i = 0; i < 5 - 2 * pile; ++i) Coin(cr, W * (0.78 + 0.12 * pile) - pile * 6, H * 0.86 - i * 5, 11);
}

// The street door of a room with the doorman beside it.
void DrawDoorScene(cairo_t* cr, bool open) {
  const double W = 280, H = 200;
  cairo_set_source_rgb(cr, 0.55, 0.27, 0.18);
  cairo_paint(cr);
  for (int row = 0; row * 10 < H; ++row)
    for (int col = -1; col * 22 < W; ++col) cairo_rectangle(cr, col * 22 + (row % 2) * 11 + 0.5, row * 10 + 0.5, 22, 10);
  Stroke(cr, RGB{0.72, 0.62, 0.52}, 1);
  cairo_rectangle(cr, 0, H - 14, W, 14);
  Fill(cr, RGB{0.45, 0.45, 0.47});
  cairo_move_to(cr, 0, H - 14);
  cairo_line_to(cr, W, H - 14);
  Stroke(cr, RGB{0.3, 0.3, 0.32}, 1);
  // Door frame with a lamp and a brass plate of suits above it.
  const double dl = 44, dr = 150, dt = 50, db = H - 14;
  cairo_rectangle(cr, dl - 8, dt - 8, dr - dl + 16, db - dt + 8);
  Fill(cr, RGB{0.35, 0.33, 0.3});
  BrassPlate(cr, dl + 14, 14, dr - dl - 28, 22, 4);
  for (int s = 0; s < 4; ++s) DrawSuitSign(cr, 1, s, (dl + dr) / 2 + (s - 1.5) * 17, 25, 13);
  if (open) {
    cairo_pattern_t* p = cairo_pattern_create_radial((dl + dr) / 2, dt + 60, 5, (dl + dr) / 2, dt + 60, 110);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.9, 0.62);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.6, 0.35, 0.15);
    cairo_rectangle(cr, dl, dt, dr - dl, db - dt);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A card table far inside.
    Ellipse(cr, (dl + dr) / 2 + 10, db - 40, 30, 8);
    Fill(cr, RGB{0.12, 0.45, 0.22});
    cairo_rectangle(cr, (dl + dr) / 2 + 8, db - 34, 4, 20);
    Fill(cr, RGB{0.35, 0.2, 0.08});
    // The door leaf swung inwards.
    Quad(cr, dl, dt, dl + 26, dt + 10, dl + 26, db - 6, dl, db);
    Fill(cr, kWood);
    Quad(cr, dl + 5, dt + 14, dl + 21, dt + 20, dl + 21, db - 24, dl + 5, db - 20);
    Fill(cr, kWoodLight);
  } else {
    cairo_rectangle(cr, dl, dt, dr - dl, db - dt);
    Fill(cr, kWood);
    for (double y : {dt + 44.0, dt + 90.0}) {
      RoundRect(cr, dl + 10, y, dr - dl - 20, 40, 3);
      Fill(cr, kWoodLight);
      RoundRect(cr, dl + 14, y + 4, dr - dl - 28, 32, 2);
      Fill(cr, Shade(kWood, 1.1));
    }
    // A small barred window.
    RoundRect(cr, (dl + dr) / 2 - 16, dt + 10, 32, 24, 3);
    Fill(cr, RGB{0.95, 0.8, 0.45});
    for (int i = 1; i < 4; ++i) {
      cairo_move_to(cr, (dl + dr) / 2 - 16 + i * 8, dt + 10);
      cairo_line_to(cr, (dl + dr) / 2 - 16 + i * 8, dt + 34);
    }
    Stroke(cr, RGB{0.15, 0.15, 0.15}, 2);
    cairo_arc(cr, dr - 14, dt + 86, 4, 0, 2 * M_PI);
    Fill(cr, kBrassLight);
  }
  Glow(cr, dr + 14, dt + 4, 26, RGB{1, 0.85, 0.45}, 0.6);
  cairo_rectangle(cr, dr + 10, dt - 6, 8, 12);
  Fill(cr, RGB{1, 0.95, 0.75});
  // The doorman: a broad man in black with crossed arms and dark glasses.
  const double mx = 228, head = 104;
  Quad(cr, mx - 38, 130, mx + 38, 130, mx + 30, db, mx - 30, db);
  Fill(cr, RGB{0.08, 0.08, 0.1});
  Quad(cr, mx - 10, 128, mx + 10, 128, mx + 4, 156, mx - 4, 156);
  Fill(cr, RGB{0.95, 0.95, 0.95});
  Quad(cr, mx - 3, 130, mx + 3, 130, mx + 2, 152, mx - 2, 152);
  Fill(cr, RGB{0.6, 0.05, 0.08});
  RoundRect(cr, mx - 36, 150, 72, 18, 8);  // crossed arms
  Fill(cr, RGB{0.16, 0.16, 0.19});
  for (double hx : {mx - 26.0, mx + 26.0}) {
    Ellipse(cr, hx, 158, 7, 6);
    Fill(cr, RGB{0.85, 0.65, 0.5});
  }
  cairo_rectangle(cr, mx - 8, 116, 16, 14);
  Fill(cr, RGB{0.85, 0.65, 0.5});
  Ellipse(cr, mx, head, 17, 19);
  Fill(cr, RGB{0.9, 0.7, 0.55});
  RoundRect(cr, mx - 14, head - 6, 12, 7, 2);
  RoundRect(cr, mx + 2, head - 6, 12, 7, 2);
  Fill(cr, RGB{0.05, 0.05, 0.05});
  cairo_move_to(cr, mx - 2, head - 3);
  cairo_line_to(cr, mx + 2, head - 3);
  Stroke(cr, RGB{0.05, 0.05, 0.05}, 1.5);
  cairo_move_to(cr, mx - 7, head + 10);
  cairo_line_to(cr, mx + 7, head + 9);
  Stroke(cr, RGB{0.45, 0.25, 0.2}, 1.5);
}

void DrawDoormanBubble(cairo_t* cr) {
  // Over the shut door, at its place, so that the corners show the wall.
  cairo_translate(cr, -kBubbleAt.x, -kBubbleAt.y);
  DrawDoorScene(cr, false);
  // The body, and a tail pointing down to the doorman's head; a margin of
  // wall stays all round.
  const double x = kBubbleAt.x, y = kBubbleAt.y, w = 84, h = 36;
  auto body = [&] { RoundRect(cr, x + 2.5, y + 2.5, w - 5, h - 13, 10); };
  auto tail = [&] {
    cairo_move_to(cr, x + 16, y + h - 11);
    cairo_line_to(cr, x + 22, y + h - 3);
    cairo_line_to(cr, x + 30, y + h - 11);
  };
  body();
  tail();
  Set(cr, RGB{1, 1, 0.97});
  cairo_fill(cr);
  body();
  Stroke(cr, RGB{0.15, 0.15, 0.15}, 1.5);
  cairo_rectangle(cr, x + 16.8, y + h - 12, 12.4, 2);
  Fill(cr, RGB{1, 1, 0.97});
  tail();
  Stroke(cr, RGB{0.15, 0.15, 0.15}, 1.5);
}

void DrawFight(cairo_t* cr, double W, double H, const char* shout) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  const double cx = W / 2, cy = H / 2;
  for (int layer = 0; layer < 2; ++layer) {
    const double ro = (layer ? 0.78 : 1.0) * std::min(W, H) * 0.5, ri = ro * 0.62;
    for (int i = 0; i <= 24; ++i) {
      const double a = i * M_PI / 12 - M_PI / 2;
      const double r = (i % 2 ? ri : ro) * (1 + 0.07 * ((i * 7) % 3 - 1));
      const double px = cx + r * std::cos(a) * W / std::min(W, H), py = cy + r * std::sin(a);
      if (i == 0) cairo_move_to(cr, px, py);
      else cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    Set(cr, layer ? RGB{1, 0.9, 0.2} : RGB{0.9, 0.15, 0.1});
    cairo_fill(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -0.12);
  Set(cr, RGB{0.4, 0.02, 0.02});
  Text(cr, shout, 2, 2, H * 0.22, W * 0.62);
  Set(cr, RGB{0.85, 0.05, 0.05});
  Text(cr, shout, 0, 0, H * 0.22, W * 0.62);
  cairo_restore(cr);
  for (int i = 0; i < 4; ++i) {
    const double sx = i % 2 ? W * 0.12 : W * 0.88, sy = i < 2 ? H * 0.14 : H * 0.86;
    cairo_move_to(cr, sx - 5, sy);
    cairo_line_to(cr, sx + 5, sy);
    cairo_move_to(cr, sx, sy - 5);
    cairo_line_to(cr, sx, sy + 5);
    Stroke(cr, RGB{1, 1, 1}, 2);
  }
}

void DrawClosedSign(cairo_t* cr, double W, double H, const char* text) {
  VGradient(cr, 0, 0, W, H, RGB{0.85, 0.8, 0.7}, RGB{0.72, 0.66, 0.55});
  cairo_arc(cr, W / 2, 8, 3, 0, 2 * M_PI);
  Fill(cr, RGB{0.3, 0.3, 0.3});
  cairo_move_to(cr, W * 0.18, 30);
  cairo_line_to(cr, W / 2, 8);
  cairo_line_to(cr, W * 0.82, 30);
  Stroke(cr, RGB{0.35, 0.25, 0.15}, 1.5);
  RoundRect(cr, W * 0.08, 28, W * 0.84, H - 36, 6);
  Fill(cr, kWood);
  RoundRect(cr, W * 0.08 + 4, 32, W * 0.84 - 8, H - 44, 4);
  Fill(cr, RGB{0.92, 0.88, 0.78});
  Set(cr, RGB{0.7, 0.08, 0.08});
  SerifText(cr, text, W / 2, 28 + (H - 36) / 2, (H - 36) * 0.5, W * 0.72);
}

// ---------------------------------------------------------------------------
// The intro: the town at dusk with the card club in the middle.

void DrawIntro(cairo_t* cr, double W, double H, const char* name) {
  const double horizon = H * 0.7;
  VGradient(cr, 0, 0, W, horizon, RGB{0.05, 0.06, 0.2}, RGB{0.85, 0.45, 0.3});
  for (int i = 0; i < 40; ++i) {
    const double x = std::fmod(i * 113.7, W), y = std::fmod(i * 41.3, H * 0.4);
    cairo_arc(cr, x, y, i % 5 ? 0.8 : 1.3, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.85);
    cairo_fill(cr);
  }
  cairo_arc(cr, W * 0.1, H * 0.14, 16, 0, 2 * M_PI);
  Fill(cr, RGB{0.98, 0.95, 0.82});
  // Houses on both sides with lit windows.
  struct House {
    double x, w, h;
  };
  const House houses[8] = {{0, 62, 150}, {58, 54, 118}, {108, 60, 170}, {330, 58, 160},
                           {384, 50, 124}, {430, 56, 180}, {-10, 1, 1}, {-10, 1, 1}};
  for (int i = 0; i < 6; ++i) {
    const House& hs = houses[i];
    const double top = horizon - hs.h;
    cairo_rectangle(cr, hs.x, top, hs.w, hs.h + 2);
    Fill(cr, RGB{0.12 + 0.02 * (i % 3), 0.1, 0.14});
    Quad(cr, hs.x - 4, top, hs.x + hs.w + 4, top, hs.x + hs.w / 2, top - 22, hs.x + hs.w / 2, top - 22);
    Fill(cr, RGB{0.2, 0.08, 0.08});
    for (double wy = top + 12; wy < horizon - 20; wy += 26)
      for (double wx = hs.x + 8; wx < hs.x + hs.w - 14; wx += 18) {
        cairo_rectangle(cr, wx, wy, 10, 13);
        const bool lit = int(wx * 7 + wy * 3) % 5 < 3;
        Fill(cr, lit ? RGB{1, 0.82, 0.4} : RGB{0.2, 0.18, 0.25});
      }
  }
  // The club house.
  const double cl = 172, cr2 = 326, ct = horizon - 178;
  cairo_rectangle(cr, cl, ct, cr2 - cl, horizon - ct + 2);
  Fill(cr, RGB{0.45, 0.22, 0.15});
  Quad(cr, cl - 8, ct, cr2 + 8, ct, cr2 - 20, ct - 34, cl + 20, ct - 34);
  Fill(cr, RGB{0.22, 0.12, 0.1});
  for (int i = 0; i < 4; ++i) {
    const double wx = cl + 14 + i * 36;
    RoundRect(cr, wx, ct + 64, 22, 34, 10);
    Fill(cr, RGB{1, 0.85, 0.45});
    cairo_move_to(cr, wx + 11, ct + 64);
    cairo_line_to(cr, wx + 11, ct + 98);
    cairo_move_to(cr, wx, ct + 82);
    cairo_line_to(cr, wx + 22, ct + 82);
    Stroke(cr, RGB{0.3, 0.15, 0.1}, 1.5);
  }
  // The sign with the club's name and the four suits.
  BrassPlate(cr, cl + 10, ct + 8, cr2 - cl - 20, 50, 6);
  Engraved(cr, name, (cl + cr2) / 2, ct + 25, 25, cr2 - cl - 40, RGB{0.3, 0.1, 0.02}, kBrassLight);
  for (int s = 0; s < 4; ++s) DrawSuitSign(cr, 1, s, (cl + cr2) / 2 + (s - 1.5) * 18, ct + 47, 10);
  // Its door, lit, with steps.
  const double dx = (cl + cr2) / 2;
  Glow(cr, dx, horizon - 30, 70, RGB{1, 0.8, 0.4}, 0.5);
  RoundRect(cr, dx - 20, horizon - 64, 40, 66, 12);
  Fill(cr, RGB{1, 0.88, 0.55});
  cairo_rectangle(cr, dx - 30, horizon - 2, 60, 6);
  Fill(cr, RGB{0.4, 0.38, 0.36});
  // The street.
  Quad(cr, 0, horizon, W, horizon, W, H, 0, H);
  Fill(cr, RGB{0.2, 0.19, 0.22});
  for (int row = 0; row < 10; ++row) {
    const double y = horizon + (H - horizon) * (row / 10.0) * (row / 10.0) + 2;
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, W, y + 0.5);
  }
  Stroke(cr, RGB{0.28, 0.27, 0.3}, 1);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, horizon, 0, H);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.8, 0.4, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.4, 0);
  Quad(cr, dx - 22, horizon, dx + 22, horizon, dx + 90, H, dx - 90, H);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Street lamps.
  for (double lx : {140.0, 358.0}) {
    cairo_move_to(cr, lx, H - 6);
    cairo_line_to(cr, lx, horizon - 70);
    Stroke(cr, RGB{0.08, 0.08, 0.1}, 4);
    Glow(cr, lx, horizon - 76, 40, RGB{1, 0.85, 0.5}, 0.7);
    RoundRect(cr, lx - 6, horizon - 86, 12, 16, 3);
    Fill(cr, RGB{1, 0.95, 0.7});
  }
}

}  // namespace

void DrawTownPicture(cairo_t* cr, const Picture& p) {
  const double W = p.width, H = p.height;
  switch (p.kind) {
    case kTownRoom: DrawHall(cr, W, H); return;
    case kTownSide: DrawBoard(cr, W, H, p.text); return;
    case kTownStrip: DrawCounter(cr, W, H); return;
    case kIntro: DrawIntro(cr, W, H, p.text); return;
    default: break;
  }
  switch (p.arg) {
    case kHungerPlate: DrawHungerPlate(cr, W, H); break;
    case kThirstGlass: DrawThirstGlass(cr, W, H); break;
    case kBarFrame: DrawBarFrame(cr, W, H); break;
    case kRestaurant: DrawRestaurant(cr, W, H); break;
    case kDrinksBar: DrawDrinksBar(cr, W, H); break;
    case kCemetery: DrawCemetery(cr, false, nullptr); break;
    case kGravestone: {
      const Spot at = p.arg2 ? kGravestoneAtEnglish : kGravestoneAt;
      cairo_translate(cr, -at.x, -at.y);
      DrawCemetery(cr, true, p.text);
      break;
    }
    case kEntrance: DrawEntrance(cr, W, H); break;
    case kCashBox: DrawCashBox(cr, W, H); break;
    case kDoorClosed: DrawDoorScene(cr, false); break;
    case kDoorOpen: DrawDoorScene(cr, true); break;
    case kDoormanBubble: DrawDoormanBubble(cr); break;
    case kFight: DrawFight(cr, W, H, p.text); break;
    case kClosedSign: DrawClosedSign(cr, W, H, p.text); break;
    default: break;
  }
}

}  // namespace cardgen
