// libFuzzer entry of the club server object behind the network object.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/server/NetFuzzServer.h"

// With KARTOLAN_FUZZ_WRITE_SESSION set, the start input is written there
// (scripts/fuzz.sh makes its corpus so).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* path = std::getenv("KARTOLAN_FUZZ_WRITE_SESSION")) {
    std::vector<uint8_t> s = NetFuzzServerSession();
    if (FILE* f = std::fopen(path, "wb")) {
      std::fwrite(s.data(), 1, s.size(), f);
      std::fclose(f);
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NetFuzzServerOne(data, size);
  return 0;
}
