// Small cairo helpers shared by the program and town pictures.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace cardgen {

struct RGB {
  double r, g, b;
};
inline void Set(cairo_t* cr, RGB c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }
inline RGB Shade(RGB c, double f) {
  return RGB{std::min(1.0, c.r * f), std::min(1.0, c.g * f), std::min(1.0, c.b * f)};
}

inline void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

inline void VGradient(cairo_t* cr, double x, double y, double w, double h, RGB a, RGB b) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Centred text, shrunk until it fits `maxWidth`.
inline void Text(cairo_t* cr, const char* text, double cx, double cy, double size, double maxWidth,
                 bool bold = true) {
  if (!text || !*text) return;
  cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_text_extents_t e;
  do {
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text, &e);
    size *= 0.9;
  } while (e.width > maxWidth && size > 5);
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_show_text(cr, text);
}

}  // namespace cardgen
