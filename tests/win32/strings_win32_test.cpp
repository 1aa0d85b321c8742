// The string resources compiled into a Windows program give, through
// LoadString, exactly the bytes of the compiled-in table of the native build.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/MACDEFPC.h"
#include "platform/StringTable.h"

namespace {

TEST(Win32Strings, EveryResourceStringMatchesTheNativeTable) {
  ASSERT_GT(kStringTableSize, 0u);
  for (unsigned i = 0; i < kStringTableSize; ++i) {
    char buf[1024];
    LoadProgramString(kStringTable[i].id, buf, sizeof buf);
    EXPECT_STREQ(buf, kStringTable[i].text) << "string " << kStringTable[i].id;
  }
}

TEST(Win32Strings, UmlautsAreWindows1252Bytes) {
  char buf[kIndStringSize];
  GetIndString(buf, 1287, 0);
  const char* umlaut = std::strstr(buf, "Verkn");
  ASSERT_NE(umlaut, nullptr);
  EXPECT_EQ(static_cast<unsigned char>(umlaut[5]), 0xFC);  // ü
  GetIndString(buf, 1253, 0);
  EXPECT_NE(std::strstr(buf, "k\xF6nnen"), nullptr);
}

TEST(Win32Strings, MissingIdIsEmpty) {
  char buf[kIndStringSize] = "x";
  GetIndString(buf, 30000, 5);
  EXPECT_STREQ(buf, "");
}

}  // namespace
