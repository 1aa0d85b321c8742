// Card-split probabilities of the computer player, read from the split tables.
#include "aicore/DopToolkitObj.h"
#include "aicore/SplitTables.h"

#include <array>
#include <initializer_list>

using split_tables::kThree;
using split_tables::kThreeStart;
using split_tables::kTwo;
using split_tables::kTwoStart;

// Finds the chance of a split by its largest share. If only one pattern of n cards has that share,
// b is ignored: four cards with a = 3 can only lie 3-1-0. With a = 2 both 2-2-0 and 2-1-1 exist,
// so b must match. A result of -1 means n is out of range or no pattern fits, and must not be used
// as a percentage.
float DopToolkitObj::VerteilN(int16_t n, int16_t a, int16_t b, int16_t) {
  if (n == 1) return 100.0f;
  if (n < 1 || n > 26) return -1.0f;
  int first = kThreeStart[n], end = kThreeStart[n + 1];
  int withA = 0, hit = -1;
  for (int i = first; i < end; ++i) {
    if (kThree[i].a != a) continue;
    ++withA;
    if (hit < 0) hit = i;
  }
  if (withA == 0) return -1.0f;
  if (withA == 1) return kThree[hit].wkt;
  for (int i = first; i < end; ++i) {
    if (kThree[i].a == a && kThree[i].b == b) return kThree[i].wkt;
  }
  return -1.0f;
}

// Between two hands the larger share fixes the other one, so a alone identifies the pattern.
float DopToolkitObj::VerteilBy2N(int16_t n, int16_t a, int16_t) {
  if (n == 1) return 100.0f;
  if (n < 1 || n > 12) return -1.0f;
  for (int i = kTwoStart[n]; i < kTwoStart[n + 1]; ++i) {
    if (kTwo[i].a == a) return kTwo[i].wkt;
  }
  return -1.0f;
}

float DopToolkitObj::GetWktforRest(int16_t, int16_t, int16_t, int16_t) { return -1.0f; }

float DopToolkitObj::WktMaxNCards(int16_t n, int16_t m) {
  if (n < 1 || n > 26) {
    ProgError("Wkt 2");
    return -1.0f;
  }
  if (n == 1) return 100.0f;
  if (m < 1 || m > n) {
    ProgError("Wkt 2");
    return -1.0f;
  }
  // The sums of the split table, added up once for every n and m.
  static const std::array<std::array<float, 27>, 27> kSums = [] {
    std::array<std::array<float, 27>, 27> t{};
    for (int nn = 2; nn <= 26; ++nn) {
      int first = kThreeStart[nn], end = kThreeStart[nn + 1];
      // The patterns of n cards are ordered by falling a, so the first entry has the longest
      // possible share and the last entry the shortest.
      int16_t minA = kThree[end - 1].a, maxA = kThree[first].a;
      for (int mm = 1; mm <= nn; ++mm) {
        float sum = 0.0f;
        // A limit at or above the longest share gets exactly 100 instead of a sum of rounded
        // values. A limit below the shortest share keeps 0: seven cards in three hands cannot all
        // lie in holdings of two or fewer.
        if (mm >= minA && mm >= maxA) {
          sum = 100.0f;
        } else if (mm >= minA) {
          for (int i = first; i < end; ++i) {
            if (kThree[i].a <= mm) sum += kThree[i].wkt;
          }
        }
        t[nn][mm] = sum;
      }
    }
    return t;
  }();
  return kSums[n][m];
}

namespace {

// Sum of the stored values of the named patterns (a, b, c) of n cards.
float SumOf(int16_t n, std::initializer_list<std::initializer_list<int16_t>> patterns) {
  float sum = 0.0f;
  for (auto& p : patterns) {
    const int16_t* v = p.begin();
    for (int i = kThreeStart[n]; i < kThreeStart[n + 1]; ++i) {
      if (kThree[i].a == v[0] && kThree[i].b == v[1] && kThree[i].c == v[2]) sum += kThree[i].wkt;
    }
  }
  return sum;
}

}  // namespace

// Selects patterns by the key n * 100 + m, so n = 4 and m = 2 gives 402 and counts 2-1-1 alone,
// where WktMaxNCards would add 2-2-0 as well. Pairs without a case fall back to WktMaxNCards.
float DopToolkitObj::WktMaxNCardsOnly1Player(int16_t n, int16_t m) {
  if (n == 1) return 100.0f;
  switch (n * 100 + m) {
    case 201: return 0.0f;
    case 202: return 100.0f;
    case 301: return 0.0f;
    case 302: return SumOf(3, {{2, 1, 0}, {1, 1, 1}});
    case 402: return SumOf(4, {{2, 1, 1}});
    case 502: return 0.0f;
    case 503: return SumOf(5, {{3, 1, 1}, {3, 2, 0}, {2, 2, 1}});
    case 602: return 0.0f;
    case 603: return SumOf(6, {{2, 2, 2}, {3, 2, 1}});
    case 703: return SumOf(7, {{3, 2, 2}});
    case 803: return 0.0f;
    case 804: return SumOf(8, {{4, 2, 2}, {4, 3, 1}, {3, 3, 2}});
    case 903: return 0.0f;
    case 904: return SumOf(9, {{3, 3, 3}, {4, 3, 2}});
    case 1004: return SumOf(10, {{4, 3, 3}});
    case 1005: return SumOf(10, {{5, 3, 2}, {5, 4, 1}, {4, 4, 2}, {4, 3, 3}});
    default: return WktMaxNCards(n, m);
  }
}

float DopToolkitObj::WktMaxNCardsBy2(int16_t n, int16_t m) {
  if (n < 1 || n > 24) {
    ProgError("Wkt 3");
    return -1.0f;
  }
  if (n == 1) return 100.0f;
  // The larger of two shares is at least half of n, rounded up. For n = 7 that is 4, so a limit of
  // 3 has chance 0.
  int16_t half = static_cast<int16_t>((n + 1) / 2);
  if (n <= 12) {
    if (m < 1 || m > n) {
      ProgError("Wkt 3");
      return -1.0f;
    }
    if (m < half) return 0.0f;
    if (m == n) return 100.0f;
    float sum = 0.0f;
    for (int i = kTwoStart[n]; i < kTwoStart[n + 1]; ++i) {
      if (kTwo[i].a <= m) sum += kTwo[i].wkt;
    }
    return sum;
  }
  if (m < half) return 0.0f;
  if (n == 13 && m > 13) {
    ProgError("Wkt 3");
    return -1.0f;
  }
  // A hand has at most 12 cards here, so a limit of 12 is met by every split.
  if (m >= 12) return 100.0f;
  // A split a-b of n cards mirrors the split (12 - b)-(12 - a) of 24 - n cards.
  int16_t k = static_cast<int16_t>(24 - n);
  float sum = 0.0f;
  // For n = 14 and m = 8, k is 10: the split 7-7 reads the entry with a = 5, and 8-6 the entry
  // with a = 6. For n = 23 and 24, half is already 12, so the returns above answer and the loop is
  // not reached.
  for (int16_t a = half; a <= 12 && a <= m; ++a) {
    int16_t b = static_cast<int16_t>(n - a);
    if (b > a) continue;
    int16_t ma = static_cast<int16_t>(12 - b);
    for (int i = kTwoStart[k]; i < kTwoStart[k + 1]; ++i) {
      if (kTwo[i].a == ma) sum += kTwo[i].wkt;
    }
  }
  return sum;
}
