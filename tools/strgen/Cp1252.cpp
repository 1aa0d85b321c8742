/*
 * Converts text between UTF-8 and Windows-1252, one character at a time. Both directions share one
 * table for the bytes 0x80 to 0x9F, the range where the two character sets disagree; elsewhere
 * byte and code point are equal. Decoding is strict and stops at the first bad sequence or
 * unmappable character, so a failed call can leave the part converted so far in the output.
 */
#include "tools/strgen/Cp1252.h"

#include <cstdint>
#include <cstdio>

namespace {

// Windows-1252 bytes 0x80..0x9F and the code points they stand for (0 = unused).
const uint32_t kHigh1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code points U+0080 to U+009F are not passed through, because those bytes mean other
// characters here. U+20AC is found at index 0 and gives 0x80, while U+0081 is not in the table and
// fails.
bool ToCp1252(uint32_t cp, unsigned char* out) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
    *out = static_cast<unsigned char>(cp);
    return true;
  }
  for (int i = 0; i < 32; ++i) {
    if (kHigh1252[i] != 0 && kHigh1252[i] == cp) {
      *out = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

bool Fail(std::string* err, const std::string& why) {
  if (err) *err = why;
  return false;
}

// Three bytes are enough for what Cp1252ToUtf8 passes in, as the table's highest code point is
// U+2122. U+20AC becomes E2 82 AC.
void AppendUtf8(uint32_t cp, std::string* out) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

bool Utf8ToCp1252(const std::string& in, std::string* out, std::string* err) {
  // The output is emptied before the input is read, so the two must be different strings.
  out->clear();
  for (size_t i = 0; i < in.size();) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    uint32_t cp;
    size_t len;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      len = 4;
    } else {
      return Fail(err, "invalid UTF-8");
    }
    // Checked before the loop below reads the following bytes, so a sequence cut off at the end of
    // the text is never read past it.
    if (i + len > in.size()) return Fail(err, "truncated UTF-8");
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(in[i + k]);
      if ((cc & 0xC0) != 0x80) return Fail(err, "invalid UTF-8");
      // Each following byte adds six bits: E2 82 AC starts as 0x02, becomes 0x82 and ends as
      // 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms would let one character pass as another.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000))
      return Fail(err, "invalid UTF-8");
    unsigned char b;
    if (!ToCp1252(cp, &b)) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "U+%04X has no Windows-1252 form", static_cast<unsigned>(cp));
      return Fail(err, buf);
    }
    out->push_back(static_cast<char>(b));
    i += len;
  }
  return true;
}

bool Cp1252ToUtf8(const std::string& in, std::string* out) {
  out->clear();
  // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and miss
  // the table.
  for (unsigned char c : in) {
    uint32_t cp = c;
    if (c >= 0x80 && c < 0xA0) {
      cp = kHigh1252[c - 0x80];
      if (cp == 0) return false;
    }
    AppendUtf8(cp, out);
  }
  return true;
}
