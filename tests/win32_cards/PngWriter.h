// A small PNG writer for pictures that people look at: RGB, filter "Up",
// deflate with the fixed code and runs of repeated bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pngout {

// Table-driven CRC-32, one table step per byte. The result comes without the final inversion,
// which the caller applies, so it can be passed back as c to continue over more data.
inline uint32_t Crc(const uint8_t* p, size_t n, uint32_t c = 0xFFFFFFFFu) {
  static uint32_t table[256];
  static bool made = false;
  if (!made) {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t k = i;
      // Eight shifts per entry, lowest bit first: 128 reaches 1 after seven, and the eighth yields
      // 0xEDB88320.
      for (int j = 0; j < 8; ++j) k = (k & 1) ? 0xEDB88320u ^ (k >> 1) : k >> 1;
      table[i] = k;
    }
    made = true;
  }
  for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c;
}

// Collects bits into bytes from the lowest bit up. Put(1, 1) and then Put(1, 2) leave 0x03 in acc_
// with fill_ at 3; the byte reaches out once eight bits are in or Finish pads it with zeros.
class Bits {
 public:
  std::vector<uint8_t> out;
  void Put(uint32_t value, int count) {  // least significant bit first
    for (int i = 0; i < count; ++i) {
      acc_ |= ((value >> i) & 1u) << fill_;
      if (++fill_ == 8) Flush();
    }
  }
  void Code(uint32_t code, int length) {  // Huffman codes go most significant bit first
    for (int i = length - 1; i >= 0; --i) Put((code >> i) & 1u, 1);
  }
  void Finish() {
    if (fill_ > 0) Flush();
  }

 private:
  void Flush() {
    out.push_back(static_cast<uint8_t>(acc_));
    acc_ = 0;
    fill_ = 0;
  }
  uint32_t acc_ = 0;
  int fill_ = 0;
};

// Fixed Huffman code for 0 to 287: 65 goes out as 0x71 in 8 bits, 256 as seven zero bits.
inline void Symbol(Bits& b, int s) {
  if (s < 144) b.Code(0x30 + s, 8);
  else if (s < 256) b.Code(0x190 + (s - 144), 9);
  else if (s < 280) b.Code(s - 256, 7);
  else b.Code(0xC0 + (s - 280), 8);
}

// len must be 3 to 258; a smaller value would run the search off the front of base. 100 finds base
// 99 at index 22, giving symbol 279 and the value 1 in four extra bits.
inline void Length(Bits& b, int len) {
  static const int base[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
                               35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static const int extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2,
                                3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  int i = 28;
  while (base[i] > len) --i;
  Symbol(b, 257 + i);
  b.Put(static_cast<uint32_t>(len - base[i]), extra[i]);
  b.Code(0, 5);  // distance 1
}

// Writes a byte as a literal, then its repeats as a copy from distance 1. Five equal bytes become
// a literal and a length of 4; three stay literals, as two repeats are below the minimum.
inline std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
  Bits b;
  b.out = {0x78, 0x01};
  b.Put(1, 1);  // final block
  b.Put(1, 2);  // fixed codes
  size_t i = 0;
  while (i < data.size()) {
    Symbol(b, data[i]);
    size_t run = 0;
    while (i + 1 + run < data.size() && data[i + 1 + run] == data[i] && run < 258) ++run;
    if (run >= 3) {
      Length(b, static_cast<int>(run));
      i += 1 + run;
    } else {
      ++i;
    }
  }
  Symbol(b, 256);
  b.Finish();
  uint32_t s1 = 1, s2 = 0;
  for (uint8_t v : data) {
    s1 = (s1 + v) % 65521;
    s2 = (s2 + s1) % 65521;
  }
  // Adler-32 covers the uncompressed data and is stored high byte first, on the byte boundary made
  // by Finish.
  const uint32_t adler = (s2 << 16) | s1;
  for (int k = 3; k >= 0; --k) b.out.push_back(static_cast<uint8_t>(adler >> (8 * k)));
  return b.out;
}

// rgb: width * height * 3 bytes, top row first.
inline bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> raw;
  raw.reserve(size_t(height) * (1 + 3 * size_t(width)));
  for (int y = 0; y < height; ++y) {
    raw.push_back(2);  // Up
    for (int x = 0; x < 3 * width; ++x) {
      const uint8_t cur = rgb[size_t(y) * 3 * width + x];
      const uint8_t up = y > 0 ? rgb[size_t(y - 1) * 3 * width + x] : 0;
      // The difference wraps modulo 256 (10 - 20 gives 246), which the reader's addition undoes.
      // Equal rows turn into zeros, which Deflate shortens well.
      raw.push_back(static_cast<uint8_t>(cur - up));
    }
  }
  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  auto chunk = [&file](const char* type, const std::vector<uint8_t>& body) {
    const uint32_t n = static_cast<uint32_t>(body.size());
    for (int k = 3; k >= 0; --k) file.push_back(static_cast<uint8_t>(n >> (8 * k)));
    std::vector<uint8_t> tb(type, type + 4);
    tb.insert(tb.end(), body.begin(), body.end());
    file.insert(file.end(), tb.begin(), tb.end());
    // The checksum covers type and body, whereas the length before them counts the body only.
    const uint32_t c = Crc(tb.data(), tb.size()) ^ 0xFFFFFFFFu;
    for (int k = 3; k >= 0; --k) file.push_back(static_cast<uint8_t>(c >> (8 * k)));
  };
  std::vector<uint8_t> ihdr;
  for (uint32_t v : {uint32_t(width), uint32_t(height)})
    for (int k = 3; k >= 0; --k) ihdr.push_back(static_cast<uint8_t>(v >> (8 * k)));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  chunk("IHDR", ihdr);
  chunk("IDAT", Deflate(raw));
  chunk("IEND", {});
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  // fclose comes first so that the file is closed even after a short write; it can also report a
  // failed flush.
  return std::fclose(f) == 0 && ok;
}

}  // namespace pngout
