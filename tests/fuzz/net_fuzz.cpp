// libFuzzer entry of the club server's receiving side.
#include <cstddef>
#include <cstdint>

#include "tests/server/NetFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NetFuzzOne(data, size);
  return 0;
}
