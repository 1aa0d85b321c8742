// The millisecond clock behind ticks, delays and the date. The backend supplies a
// monotonic 64-bit counter since system start; tests install a FakeClock that
// only moves when told to (or when a delay waits on it).
#pragma once

#include <cstdint>

class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t NowMs() = 0;
  // Waits until NowMs() - start > ms (a busy wait on the real clock).
  virtual void WaitMoreThan(uint64_t start, uint64_t ms) = 0;
};

Clock& CurrentClock();
// Installs a clock (null restores the backend's); returns the previous one.
Clock* SetClock(Clock* clock);

class FakeClock : public Clock {
 public:
  explicit FakeClock(uint64_t startMs = 0) : now(startMs) {}
  uint64_t NowMs() override { return now; }
  void WaitMoreThan(uint64_t start, uint64_t ms) override {
    if (now - start <= ms) now = start + ms + 1;
  }
  void Advance(uint64_t ms) { now += ms; }

  uint64_t now;
};

// Installs a FakeClock for the lifetime of the object (tests).
class ScopedFakeClock : public FakeClock {
 public:
  explicit ScopedFakeClock(uint64_t startMs = 0) : FakeClock(startMs), previous_(SetClock(this)) {}
  ~ScopedFakeClock() override { SetClock(previous_); }
  ScopedFakeClock(const ScopedFakeClock&) = delete;
  ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;

 private:
  Clock* previous_;
};
