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

// Four interleaved steps of four draws each (x' = a4 x + c4), so that the
// multiplications do not wait on one another.
void RandomDraws(int16_t* out, int n) {
  const uint32_t a = 214013u, c = 2531011u;
  const uint32_t a4 = a * a * a * a, c4 = ((a * a + 1u) * (a + 1u)) * c;
  uint32_t x = gRandomState;
  int i = 0;
  if (n >= 4) {
    uint32_t s0 = x * a + c, s1 = s0 * a + c, s2 = s1 * a + c, s3 = s2 * a + c;
    for (; i + 4 <= n; i += 4) {
      out[i] = static_cast<int16_t>((s0 >> 16) & 0x7FFF);
      out[i + 1] = static_cast<int16_t>((s1 >> 16) & 0x7FFF);
      out[i + 2] = static_cast<int16_t>((s2 >> 16) & 0x7FFF);
      out[i + 3] = static_cast<int16_t>((s3 >> 16) & 0x7FFF);
      x = s3;
      s0 = s0 * a4 + c4;
      s1 = s1 * a4 + c4;
      s2 = s2 * a4 + c4;
      s3 = s3 * a4 + c4;
    }
  }
  for (; i < n; ++i) {
    x = x * a + c;
    out[i] = static_cast<int16_t>((x >> 16) & 0x7FFF);
  }
  gRandomState = x;
}

void SetRandomSeed(uint32_t value) { gRandomState = value; }
uint32_t GetRandomState() { return gRandomState; }

void ExitToShell() { gExitToShell = 1; }
unsigned char ShouldExitToShell() { return gExitToShell; }

int16_t Gestalt(uint32_t, int32_t*) { return -1; }
