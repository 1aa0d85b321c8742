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

void SetRandomSeed(uint32_t value) { gRandomState = value; }
uint32_t GetRandomState() { return gRandomState; }

void ExitToShell() { gExitToShell = 1; }
unsigned char ShouldExitToShell() { return gExitToShell; }

int16_t Gestalt(uint32_t, int32_t*) { return -1; }
