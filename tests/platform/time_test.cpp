/*
 * Checks the time, delay and random functions against a fake clock and fixed generator states, so
 * no test really waits or depends on chance. Ticks and seconds are both derived from one
 * millisecond clock, and Delay moves that clock forward. The block versions of the random
 * functions must give the same values as single calls and leave the same state, so that callers
 * can mix them freely.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/MACDEFPC.h"

namespace {

TEST(Ticks, SixtyPerSecondInStepsOfThree) {
  // Ticks are whole 50 ms steps times three: 1049 / 50 gives 20 steps or 60 ticks, 1050 gives 21
  // steps or 63.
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
  // The clock stands one second before the tick count reaches 2^32. The value here is 2^32 - 61,
  // and two seconds later it is 59, which unsigned subtraction turns into 120.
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

// Delay waits one millisecond more than the ticks take: 0 ticks move the clock by 1 ms, 6 ticks by
// 100 + 1. The elapsed value is the difference of two tick counts, so the extra millisecond does
// not show in it.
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
  // The sequence that the Microsoft C library's rand gives after srand(1).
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

// Swaps driven by the generator end as the same swaps by single calls: for
// counts around the interleaved chains, several states, masks that pick
// repeated places and a draw's high bits.
TEST(RandomNumbers, SwapsInOneCallMatchSingleCalls) {
  for (uint32_t start : {1u, 12345u, 0xFFFFFFFFu}) {
    for (uint32_t mask : {31u, 3u, 0x7FFFu}) {
      for (int pairs : {0, 1, 2, 3, 4, 5, 8, 9, 600, 601}) {
        // The block has one byte more than the mask can reach. It holds 0xEE and shows any write
        // past the end.
        std::vector<uint8_t> single(mask + 1), block(mask + 2);
        for (uint32_t i = 0; i <= mask; ++i) single[i] = block[i] = static_cast<uint8_t>(i * 7 + 1);
        block[mask + 1] = 0xEE;
        SetRandomSeed(start);
        for (int p = 0; p < pairs; ++p) {
          // Two separate statements fix the order of the draws. As arguments of one call they
          // could be evaluated in either order.
          int a = Random() & static_cast<int>(mask);
          int b = Random() & static_cast<int>(mask);
          std::swap(single[a], single[b]);
        }
        // The end state is compared too, since a block call that drew too many or too few numbers
        // would shift all later ones.
        uint32_t after = GetRandomState();
        SetRandomSeed(start);
        RandomSwaps(block.data(), mask, pairs);
        EXPECT_EQ(GetRandomState(), after) << "start " << start << " pairs " << pairs;
        ASSERT_TRUE(std::equal(single.begin(), single.end(), block.begin()))
            << "start " << start << " mask " << mask << " pairs " << pairs;
        EXPECT_EQ(block[mask + 1], 0xEE);
      }
    }
  }
}

TEST(RandomNumbers, DrawsInOneCallMatchSingleCalls) {
  for (uint32_t start : {1u, 12345u, 0xFFFFFFFFu}) {
    for (int count : {0, 1, 1300}) {
      SetRandomSeed(start);
      std::vector<int16_t> single(count);
      for (int i = 0; i < count; ++i) single[i] = Random();
      uint32_t after = GetRandomState();
      SetRandomSeed(start);
      // The extra last element is a guard. Random never gives a negative number, so -7 cannot come
      // from a draw.
      std::vector<int16_t> block(count + 1, -7);
      RandomDraws(block.data(), count);
      EXPECT_EQ(GetRandomState(), after) << "start " << start << " count " << count;
      EXPECT_TRUE(std::equal(single.begin(), single.end(), block.begin())) << "start " << start;
      EXPECT_EQ(block[count], -7);
    }
  }
}

TEST(ExitRequest, RaisedOnceAndReadable) {
  gExitToShell = 0;
  EXPECT_FALSE(ShouldExitToShell());
  ExitToShell();
  // The request is a flag and not a counter, so a second call leaves it at 1.
  ExitToShell();
  EXPECT_EQ(gExitToShell, 1);
  EXPECT_TRUE(ShouldExitToShell());
  gExitToShell = 0;
  int32_t response = 7;
  // The query fails and must leave the caller's variable untouched.
  EXPECT_EQ(Gestalt(0x73797376, &response), -1);
  EXPECT_EQ(response, 7);
}

}  // namespace
