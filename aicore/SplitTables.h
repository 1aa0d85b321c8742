// Constant split tables behind the card-split probabilities of DopToolkitObj.
#pragma once

#include <cstdint>

namespace split_tables {

struct SplitPattern3 {
  int16_t a, b, c;  // largest share first
  float wkt;        // percent
};
struct SplitPattern2 {
  int16_t a, b;
  float wkt;
};

// Patterns of n cards are kThree[kThreeStart[n] .. kThreeStart[n + 1] - 1]
// (n = 1..26), ordered by a descending, then b descending; likewise kTwo for
// n = 1..12.
extern const SplitPattern3 kThree[];
extern const int16_t kThreeStart[28];
extern const SplitPattern2 kTwo[];
extern const int16_t kTwoStart[14];

}  // namespace split_tables
