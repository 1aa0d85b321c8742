// The compiled-in copy of the program's string table (Windows-1252 bytes),
// generated at build time from resources/strings.txt.
#pragma once

#include <cstdint>

struct StringTableEntry {
  uint16_t id;
  const char* text;
};

extern const StringTableEntry kStringTable[];
extern const unsigned kStringTableSize;

// The text of an id, or null when the table has none.
const char* FindBuiltinString(uint16_t id);
