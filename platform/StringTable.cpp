/*
 * Finds a built-in string by binary search, which needs kStringTable sorted by ascending id.
 */
#include "platform/StringTable.h"

const char* FindBuiltinString(uint16_t id) {
  unsigned lo = 0, hi = kStringTableSize;
  while (lo < hi) {
    unsigned mid = (lo + hi) / 2;
    if (kStringTable[mid].id < id) lo = mid + 1;
    else hi = mid;
  }
  return lo < kStringTableSize && kStringTable[lo].id == id ? kStringTable[lo].text : nullptr;
}
