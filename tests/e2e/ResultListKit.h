// The result list of a Doppelkopf or Schafkopf record file, read by the
// drivers of both programs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "doppelkopf/DopRecords.h"

namespace {

// The rows of the record's result list when the file holds the game `kind`
// with the tag `tag` (eight bytes); false otherwise or when it is cut short.
bool ReadResultList(const std::vector<char>& bytes, int16_t wantKind, const char* tag,
                    std::vector<One4erResult>* rows) {
  rows->clear();
  const size_t tagAt = 4 + 138, sizeAt = tagAt + 8, listAt = sizeAt + 4;
  if (bytes.size() < listAt + kResultHeaderSize) return false;
  int16_t kind = 0;
  std::memcpy(&kind, &bytes[4 + 136], 2);
  if (kind != wantKind || std::memcmp(&bytes[tagAt], tag, 8) != 0) return false;
  int32_t size = 0, count = 0;
  std::memcpy(&size, &bytes[sizeAt], 4);
  if (size < kResultHeaderSize || listAt + static_cast<size_t>(size) > bytes.size()) return false;
  std::memcpy(&count, &bytes[listAt], 4);
  if (count < 0 || kResultHeaderSize + static_cast<int64_t>(count) * kResultRowSize > size) return false;
  for (int32_t k = 0; k < count; ++k) {
    One4erResult r;
    std::memcpy(&r, &bytes[listAt + kResultHeaderSize + static_cast<size_t>(k) * kResultRowSize], sizeof r);
    rows->push_back(r);
  }
  return true;
}

}  // namespace
