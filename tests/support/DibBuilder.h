// Builds bitmap resources (a BITMAPINFOHEADER, a colour table, pixels) in memory.
#pragma once

#include <cstdint>
#include <vector>

inline void PutLe32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void PutLe16(std::vector<unsigned char>& b, size_t at, uint16_t v) {
  b[at] = static_cast<unsigned char>(v);
  b[at + 1] = static_cast<unsigned char>(v >> 8);
}

// A bitmap of the given size and depth; colour i of the table is
// (red i, green 255 - i, blue i / 2). `usedColors` is written as it is.
inline std::vector<unsigned char> MakeDib(int32_t width, int32_t height, uint16_t bitCount, uint32_t usedColors = 0) {
  uint32_t colors = usedColors != 0 ? usedColors : bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
  uint32_t stride = ((static_cast<uint32_t>(width) * bitCount + 31) / 32) * 4;
  uint32_t rows = static_cast<uint32_t>(height < 0 ? -height : height);
  std::vector<unsigned char> b(40 + colors * 4 + stride * rows, 0);
  PutLe32(b, 0, 40);
  PutLe32(b, 4, static_cast<uint32_t>(width));
  PutLe32(b, 8, static_cast<uint32_t>(height));
  PutLe16(b, 12, 1);
  PutLe16(b, 14, bitCount);
  PutLe32(b, 32, usedColors);
  for (uint32_t i = 0; i < colors; ++i) {
    b[40 + i * 4] = static_cast<unsigned char>(i / 2);          // blue
    b[40 + i * 4 + 1] = static_cast<unsigned char>(255 - i);    // green
    b[40 + i * 4 + 2] = static_cast<unsigned char>(i);          // red
  }
  for (size_t i = 40 + colors * 4; i < b.size(); ++i) b[i] = static_cast<unsigned char>(i * 7);
  return b;
}
