// icongen: draws the icon of each program and writes it as a Windows icon file.
//
//   icongen <output folder>
//
// Writes Kartolan.ico (Skat), KartolanDoko.ico (Doppelkopf) and
// KartolanSchaf.ico (Schafkopf), each with images of 16, 32, 48 and 256
// pixels in 32-bit colour with transparency: the small ones as bitmaps, the
// largest as PNG. Each icon shows a fan of cards on a rounded tile in the
// program's colour, the top card with the game's suit sign.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/cardgen/Draw.h"

namespace {

struct ProgramIcon {
  const char* file;
  double tile[3];   // the tile's colour
  int style;        // card style of the suit signs: 0 French, 2 old German
  int suits[3];     // the suit signs of the cards, back to front
};

const ProgramIcon kIcons[] = {
    {"Kartolan.ico", {0.09, 0.42, 0.20}, 0, {1, 0, 3}},        // Skat: green, Kreuz in front
    {"KartolanDoko.ico", {0.12, 0.25, 0.55}, 0, {2, 3, 1}},    // Doppelkopf: blue, Herz in front
    {"KartolanSchaf.ico", {0.55, 0.12, 0.10}, 2, {0, 1, 3}},  // Schafkopf: red, Eichel in front
};
const int kSizes[] = {16, 32, 48, 256};

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// One card centred at the origin, `h` high, with its suit sign.
void Card(cairo_t* cr, const ProgramIcon& icon, int suit, double h, bool small) {
  const double w = h * 0.68;
  RoundedRect(cr, -w / 2, -h / 2, w, h, h * 0.08);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
  cairo_set_line_width(cr, small ? 1.0 : h / 40);
  cairo_stroke(cr);
  cardgen::DrawSuitSign(cr, icon.style, suit, 0, 0, h * (small ? 0.62 : 0.5));
}

cairo_surface_t* Draw(const ProgramIcon& icon, int size) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(s);
  const double z = size;
  const bool small = size <= 16;
  RoundedRect(cr, 0.03 * z, 0.03 * z, 0.94 * z, 0.94 * z, 0.18 * z);
  cairo_set_source_rgb(cr, icon.tile[0], icon.tile[1], icon.tile[2]);
  cairo_fill(cr);
  if (small) {
    // One card only: three would not be told apart at this size.
    cairo_translate(cr, z / 2, z / 2);
    Card(cr, icon, icon.suits[2], z * 0.8, true);
  } else {
    const double angles[3] = {-0.38, 0.0, 0.38};
    for (int i = 0; i < 3; ++i) {
      cairo_save(cr);
      cairo_translate(cr, z / 2, z * 0.62);
      cairo_rotate(cr, angles[i]);
      cairo_translate(cr, 0, -z * 0.16);
      Card(cr, icon, icon.suits[i], z * 0.62, false);
      cairo_restore(cr);
    }
  }
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

void Put16(std::string* out, uint32_t v) {
  out->push_back(static_cast<char>(v & 0xFF));
  out->push_back(static_cast<char>(v >> 8 & 0xFF));
}
void Put32(std::string* out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A 32-bit bitmap image of the icon: the header, the colour rows bottom-up
// (blue, green, red, alpha, not premultiplied) and the transparency mask.
std::string BitmapImage(cairo_surface_t* s) {
  const int n = cairo_image_surface_get_width(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int maskStride = ((n + 31) / 32) * 4;
  std::string out;
  Put32(&out, 40);
  Put32(&out, static_cast<uint32_t>(n));
  Put32(&out, static_cast<uint32_t>(2 * n));  // colour rows and mask rows
  Put16(&out, 1);
  Put16(&out, 32);
  Put32(&out, 0);  // uncompressed
  Put32(&out, static_cast<uint32_t>(n * n * 4 + maskStride * n));
  for (int i = 0; i < 4; ++i) Put32(&out, 0);
  std::string mask;
  for (int y = n - 1; y >= 0; --y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    std::string bits(static_cast<size_t>(maskStride), '\0');
    for (int x = 0; x < n; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      uint32_t r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
      if (a != 0 && a != 255) {
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      out.push_back(static_cast<char>(b));
      out.push_back(static_cast<char>(g));
      out.push_back(static_cast<char>(r));
      out.push_back(static_cast<char>(a));
      if (a == 0) bits[static_cast<size_t>(x / 8)] = static_cast<char>(bits[static_cast<size_t>(x / 8)] | 0x80 >> (x % 8));
    }
    mask += bits;
  }
  return out + mask;
}

cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

bool WriteIcon(const std::string& path, const ProgramIcon& icon) {
  std::vector<std::string> images;
  for (int size : kSizes) {
    cairo_surface_t* s = Draw(icon, size);
    std::string image;
    if (size >= 256) {
      if (cairo_surface_write_to_png_stream(s, AppendPng, &image) != CAIRO_STATUS_SUCCESS) image.clear();
    } else {
      image = BitmapImage(s);
    }
    cairo_surface_destroy(s);
    if (image.empty()) return false;
    images.push_back(image);
  }
  std::string out;
  Put16(&out, 0);
  Put16(&out, 1);  // an icon
  Put16(&out, static_cast<uint32_t>(images.size()));
  uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const int size = kSizes[i];
    out.push_back(static_cast<char>(size >= 256 ? 0 : size));
    out.push_back(static_cast<char>(size >= 256 ? 0 : size));
    out.push_back(0);  // no palette
    out.push_back(0);
    Put16(&out, 1);
    Put16(&out, 32);
    Put32(&out, static_cast<uint32_t>(images[i].size()));
    Put32(&out, offset);
    offset += static_cast<uint32_t>(images[i].size());
  }
  for (const std::string& image : images) out += image;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icongen <output folder>\n");
    return 2;
  }
  for (const ProgramIcon& icon : kIcons) {
    const std::string path = std::string(argv[1]) + "/" + icon.file;
    if (!WriteIcon(path, icon)) {
      std::fprintf(stderr, "icongen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  cardgen::ReleaseDrawingCaches();
  return 0;
}
