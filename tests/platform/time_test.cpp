#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Clock.h"
#include "platform/MACDEFPC.h"

namespace {

TEST(Ticks, SixtyPerSecondInStepsOfThree) {
  ScopedFakeClock clock(1049);
  EXPECT_EQ(TickCount(), 60u);
  clock.now = 1050;
  EXPECT_EQ(TickCount(), 63u);
  uint32_t s = 0;
  clock.now = 61999;
  GetDateTime(&s);
  EXPECT_EQ(s, 61u);
}

TEST(Ticks, DifferencesStayRightAcrossThe32BitWrap) {
  // 2^32 ms after system start and 2 s later: the 32-bit tick values wrap, but
  // their unsigned difference is still 120 ticks.
  ScopedFakeClock clock((uint64_t{1} << 32) * 50 / 3 - 1000);
  uint32_t before = TickCount();
  uint32_t secondsBefore;
  GetDateTime(&secondsBefore);
  clock.Advance(2000);
  EXPECT_LT(TickCount(), before);  // wrapped
  EXPECT_EQ(static_cast<uint32_t>(TickCount() - before), 120u);
  uint32_t secondsAfter;
  GetDateTime(&secondsAfter);
  EXPECT_EQ(static_cast<uint32_t>(secondsAfter - secondsBefore), 2u);
}

TEST(Delay, WaitsMoreThanTheTicksAndReportsWhatPassed) {
  ScopedFakeClock clock(5000);
  uint32_t elapsed = 99;
  Delay(0, &elapsed);
  EXPECT_EQ(clock.now, 5001u);
  EXPECT_EQ(elapsed, 0u);
  Delay(6, &elapsed);
  EXPECT_EQ(clock.now, 5001u + 101u);
  EXPECT_EQ(elapsed, 6u);
  Delay(60, &elapsed);
  EXPECT_EQ(elapsed, 60u);
}

TEST(RandomNumbers, WindowsLibraryGenerator) {
  SetRandomSeed(1);
  const int16_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int16_t e : expected) EXPECT_EQ(Random(), e);
  SetRandomSeed(12345);
  int16_t a = Random();
  SetRandomSeed(12345);
  EXPECT_EQ(Random(), a);
  for (int i = 0; i < 10000; ++i) {
    int16_t r = Random();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
  }
}

// A block of draws gives the values and the state of as many single calls,
// for lengths around the interleaved chains and from several states.
TEST(RandomNumbers, DrawsInOneCallMatchSingleCalls) {
  for (uint32_t seed : {1u, 12345u, 0xFFFFFFFFu}) {
    for (int n : {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 24, 1200, 1203}) {
      SetRandomSeed(seed);
      std::vector<int16_t> single;
      for (int i = 0; i < n; ++i) single.push_back(Random());
      uint32_t after = GetRandomState();
      SetRandomSeed(seed);
      std::vector<int16_t> block(static_cast<size_t>(n) + 1, -1);
      RandomDraws(block.data(), n);
      EXPECT_EQ(GetRandomState(), after) << "seed " << seed << " n " << n;
      for (int i = 0; i < n; ++i) ASSERT_EQ(block[i], single[i]) << "seed " << seed << " n " << n << " i " << i;
      EXPECT_EQ(block[n], -1);
    }
  }
}

TEST(ExitRequest, RaisedOnceAndReadable) {
  gExitToShell = 0;
  EXPECT_FALSE(ShouldExitToShell());
  ExitToShell();
  ExitToShell();
  EXPECT_EQ(gExitToShell, 1);
  EXPECT_TRUE(ShouldExitToShell());
  gExitToShell = 0;
  int32_t response = 7;
  EXPECT_EQ(Gestalt(0x73797376, &response), -1);
  EXPECT_EQ(response, 7);
}

}  // namespace
