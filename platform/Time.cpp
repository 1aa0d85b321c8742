// Ticks, delays, the random generator and the exit request.
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/MACDEFPC.h"

unsigned char gExitToShell = 0;

namespace {
Clock* gInstalledClock = nullptr;
// The Windows C library generator, written out so that both builds agree.
uint32_t gRandomState = 1;
}  // namespace

Clock& CurrentClock() { return gInstalledClock != nullptr ? *gInstalledClock : backend::SystemClock(); }

Clock* SetClock(Clock* clock) {
  Clock* previous = gInstalledClock;
  gInstalledClock = clock;
  return previous;
}

// Ticks and seconds are cut to 32 bits from the 64-bit millisecond counter, so
// differences stay right across the wrap.
uint32_t TickCount() { return static_cast<uint32_t>((CurrentClock().NowMs() / 50) * 3); }

void Delay(uint32_t ticks, uint32_t* elapsed) {
  Clock& clock = CurrentClock();
  uint64_t start = clock.NowMs();
  clock.WaitMoreThan(start, static_cast<uint64_t>(ticks) * 50 / 3);
  uint64_t waited = clock.NowMs() - start;
  if (elapsed != nullptr) *elapsed = static_cast<uint32_t>((waited / 50) * 3);
}

void GetDateTime(uint32_t* seconds) { *seconds = static_cast<uint32_t>(CurrentClock().NowMs() / 1000); }

int16_t Random() {
  gRandomState = gRandomState * 214013u + 2531011u;
  return static_cast<int16_t>((gRandomState >> 16) & 0x7FFF);
}

// The swaps use the draws of four interleaved chains: chain k yields the draws
// k, k + 4, k + 8, ... by the step x' = a^4 x + c (a^3 + a^2 + a + 1), so the
// multiplications neither wait on one another nor on the swaps.
void RandomSwaps(uint8_t* items, uint32_t mask, int pairs) {
  const uint32_t a = 214013u, c = 2531011u;
  const uint32_t a4 = a * a * a * a, c4 = ((a * a + 1u) * (a + 1u)) * c;
  uint32_t x = gRandomState;
  auto swap = [&](uint32_t d1, uint32_t d2) {
    uint32_t i = (d1 >> 16) & 0x7FFF & mask, j = (d2 >> 16) & 0x7FFF & mask;
    uint8_t t = items[i];
    items[i] = items[j];
    items[j] = t;
  };
  int p = 0;
  if (pairs >= 2) {
    uint32_t s0 = x * a + c, s1 = s0 * a + c, s2 = s1 * a + c, s3 = s2 * a + c;
    for (; p + 2 <= pairs; p += 2) {
      swap(s0, s1);
      swap(s2, s3);
      x = s3;
      s0 = s0 * a4 + c4;
      s1 = s1 * a4 + c4;
      s2 = s2 * a4 + c4;
      s3 = s3 * a4 + c4;
    }
  }
  for (; p < pairs; ++p) {
    uint32_t d1 = x = x * a + c;
    uint32_t d2 = x = x * a + c;
    swap(d1, d2);
  }
  gRandomState = x;
}

void RandomDraws(int16_t* out, int count) {
  uint32_t x = gRandomState;
  for (int i = 0; i < count; ++i) {
    x = x * 214013u + 2531011u;
    out[i] = static_cast<int16_t>((x >> 16) & 0x7FFF);
  }
  gRandomState = x;
}

void SetRandomSeed(uint32_t value) { gRandomState = value; }
uint32_t GetRandomState() { return gRandomState; }

void ExitToShell() { gExitToShell = 1; }
unsigned char ShouldExitToShell() { return gExitToShell; }

int16_t Gestalt(uint32_t, int32_t*) { return -1; }
