/*
 * Creates white cairo images for drawing and writes finished ones as uncompressed BMP files, with
 * 24 bits per pixel or with 8 bits and one fixed palette. WriteBmp builds the whole file in
 * memory, headers first, then the palette if there is one, then the rows from bottom to top. In
 * 8-bit files the pixel index is computed, not searched, so its formula must match the order in
 * which ProgramPalette fills its entries. The caches are released last, when no cairo object is
 * alive any more.
 */
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/cardgen/Draw.h"

namespace cardgen {

namespace {

// 6 red x 7 green x 6 blue levels and four extra greys.
constexpr int kR = 6, kG = 7, kB = 6;

// Nearest level, with 127 added for rounding: 128 at 6 levels gives (640 + 127) / 255 = 3.
int Level(int v, int levels) { return (v * (levels - 1) + 127) / 255; }

void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(v & 0xFF);
  b.push_back(v >> 8);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

}  // namespace

// The cube takes 6 * 7 * 6 = 252 entries and the greys the last four. Level (r, g, b) stands at (r
// * 7 + g) * 6 + b. The table is filled on the first call and stays static.
const uint32_t* ProgramPalette() {
  static uint32_t pal[256];
  static bool made = false;
  if (!made) {
    int i = 0;
    for (int r = 0; r < kR; ++r)
      for (int g = 0; g < kG; ++g)
        for (int b = 0; b < kB; ++b)
          pal[i++] = (uint32_t(r * 255 / (kR - 1)) << 16) | (uint32_t(g * 255 / (kG - 1)) << 8) |
                     uint32_t(b * 255 / (kB - 1));
    const uint32_t greys[4] = {0x202020, 0x606060, 0xA0A0A0, 0xEFEFEF};
    for (uint32_t g : greys) pal[i++] = g;
    made = true;
  }
  return pal;
}

bool WriteBmp(const std::string& path, cairo_surface_t* s, bool eightBit) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s);
  const int h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* px = cairo_image_surface_get_data(s);
  const int bpp = eightBit ? 8 : 24;
  // Rows are padded to a multiple of 4 bytes: 71 pixels at 24 bits are 213 bytes and take 216.
  const int rowBytes = ((w * bpp + 31) / 32) * 4;
  const int colours = eightBit ? 256 : 0;
  const uint32_t offset = 14 + 40 + 4 * colours;
  const uint32_t imageSize = uint32_t(rowBytes) * h;

  std::vector<uint8_t> out;
  out.reserve(offset + imageSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + imageSize);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, uint32_t(w));
  Put32(out, uint32_t(h));
  Put16(out, 1);
  Put16(out, uint16_t(bpp));
  Put32(out, 0);  // BI_RGB
  Put32(out, imageSize);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, uint32_t(colours));
  Put32(out, 0);
  if (eightBit) {
    const uint32_t* pal = ProgramPalette();
    for (int i = 0; i < 256; ++i) Put32(out, pal[i]);  // blue, green, red, 0
  }
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  std::vector<uint8_t> row(rowBytes, 0);
  for (int y = h - 1; y >= 0; --y) {
    // Cairo keeps a pixel as a native 32-bit word, hence the shifts below, and its rows lie stride
    // bytes apart.
    const uint32_t* src = reinterpret_cast<const uint32_t*>(px + size_t(y) * stride);
    std::fill(row.begin(), row.end(), 0);
    for (int x = 0; x < w; ++x) {
      const uint32_t c = src[x];
      int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
      if (!eightBit) {
        row[3 * x] = uint8_t(b);
        row[3 * x + 1] = uint8_t(g);
        row[3 * x + 2] = uint8_t(r);
      } else {
        // Ordered dithering over the colour cube.
        const int t = kBayer[y & 3][x & 3] * 2 - 15;  // -15..15
        // The shift is at most about half a level, 15 * 51 / 32 = 23 for red, so in-between
        // colours mix two neighbours while pure black and white stay pure.
        auto dither = [t](int v, int levels) {
          const int step = 255 / (levels - 1);
          int d = v + t * step / 32;
          if (d < 0) d = 0;
          if (d > 255) d = 255;
          return Level(d, levels);
        };
        // The highest index is (5 * 7 + 6) * 6 + 5 = 251, so dithering never picks the greys.
        row[x] = uint8_t((dither(r, kR) * kG + dither(g, kG)) * kB + dither(b, kB));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // Buffered bytes may fail only on closing, so both results count, and the file is closed even
  // after a short write.
  return std::fclose(f) == 0 && ok;
}

void ReleaseDrawingCaches() {
  // Cairo's caches can hold fontconfig objects, so they go before FcFini.
  cairo_debug_reset_static_data();
  FcFini();
}

// The caller owns the surface and must destroy it. The white paint is needed because a new RGB24
// image starts out black.
cairo_surface_t* NewImage(int w, int h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  return s;
}

}  // namespace cardgen
