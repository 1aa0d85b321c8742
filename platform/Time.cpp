// Ticks, delays, the random generator and the exit request.
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/MACDEFPC.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Draws in interleaved chains: chain k yields the draws k, k + m, k + 2m, ...
// by the step x' = a^m x + c (a^(m-1) + ... + 1), so that the multiplications
// do not wait on one another (eight chains in vector lanes where SSE2 is
// there, four in registers otherwise).
namespace {
const uint32_t kMul = 214013u, kAdd = 2531011u;

// The step of n draws at once: x -> mul * x + add.
void StepOfDraws(int n, uint32_t* mul, uint32_t* add) {
  uint32_t m = 1, c = 0;
  for (int i = 0; i < n; ++i) {
    c = c * kMul + kAdd;
    m *= kMul;
  }
  *mul = m;
  *add = c;
}

#if defined(__SSE2__)
inline __m128i MulLow32(__m128i x, __m128i y) {
  __m128i even = _mm_mul_epu32(x, y);
  __m128i odd = _mm_mul_epu32(_mm_srli_epi64(x, 32), _mm_srli_epi64(y, 32));
  return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                            _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
}
#endif
}  // namespace

void RandomDraws(int16_t* out, int n) {
  uint32_t x = gRandomState;
  int i = 0;
#if defined(__SSE2__)
  if (n >= 8) {
    uint32_t s[8];
    for (int k = 0; k < 8; ++k) s[k] = x = x * kMul + kAdd;
    uint32_t m8, c8;
    StepOfDraws(8, &m8, &c8);
    __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4));
    const __m128i mul = _mm_set1_epi32(static_cast<int>(m8));
    const __m128i add = _mm_set1_epi32(static_cast<int>(c8));
    const __m128i low15 = _mm_set1_epi32(0x7FFF);
    for (; i + 8 <= n; i += 8) {
      __m128i a = _mm_and_si128(_mm_srli_epi32(lo, 16), low15);
      __m128i b = _mm_and_si128(_mm_srli_epi32(hi, 16), low15);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(a, b));
      if (i + 16 <= n) {
        lo = _mm_add_epi32(MulLow32(lo, mul), add);
        hi = _mm_add_epi32(MulLow32(hi, mul), add);
      }
    }
    // x is the state after draw i - 1: the last lane written.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(s + 4), hi);
    x = s[7];
  }
#else
  if (n >= 4) {
    uint32_t m4, c4;
    StepOfDraws(4, &m4, &c4);
    uint32_t s0 = x * kMul + kAdd, s1 = s0 * kMul + kAdd, s2 = s1 * kMul + kAdd, s3 = s2 * kMul + kAdd;
    for (; i + 4 <= n; i += 4) {
      out[i] = static_cast<int16_t>((s0 >> 16) & 0x7FFF);
      out[i + 1] = static_cast<int16_t>((s1 >> 16) & 0x7FFF);
      out[i + 2] = static_cast<int16_t>((s2 >> 16) & 0x7FFF);
      out[i + 3] = static_cast<int16_t>((s3 >> 16) & 0x7FFF);
      x = s3;
      s0 = s0 * m4 + c4;
      s1 = s1 * m4 + c4;
      s2 = s2 * m4 + c4;
      s3 = s3 * m4 + c4;
    }
  }
#endif
  for (; i < n; ++i) {
    x = x * kMul + kAdd;
    out[i] = static_cast<int16_t>((x >> 16) & 0x7FFF);
  }
  gRandomState = x;
}

void SetRandomSeed(uint32_t value) { gRandomState = value; }
uint32_t GetRandomState() { return gRandomState; }

void ExitToShell() { gExitToShell = 1; }
unsigned char ShouldExitToShell() { return gExitToShell; }

int16_t Gestalt(uint32_t, int32_t*) { return -1; }
