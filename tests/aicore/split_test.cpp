// Card-split probabilities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "aicore/DopToolkitObj.h"
#include "aicore/SplitTables.h"
#include "platform/MessageSink.h"

namespace {

// Each step of the product is itself a binomial coefficient, so multiplying before dividing keeps
// every intermediate a whole number: Choose(12, 2) runs 1, 11, 66. A k outside 0..n gives 0, so a
// hand that would need more than 12 cards adds no ways.
double Choose(int n, int k) {
  if (k < 0 || k > n) return 0.0;
  double r = 1.0;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

// The law the tables come from: the pattern's ways over its distinct orders.
double ThreeHands(int a, int b, int c) {
  int v[3] = {a, b, c};
  // next_permutation stops after the highest order, so it must start from the lowest. It visits
  // equal counts once only, so 2-2-0 contributes three orders, not six.
  std::sort(v, v + 3);
  double ways = 0.0;
  do {
    // For 2-1-0 of three cards each of the six orders has 66 * 12 * 1 = 792 ways; 4752 over
    // Choose(36, 3) = 7140 gives 66.55 percent.
    ways += Choose(12, v[0]) * Choose(12, v[1]) * Choose(12, v[2]);
  } while (std::next_permutation(v, v + 3));
  return 100.0 * ways / Choose(36, a + b + c);
}

double TwoHands(int a, int b) {
  // Unequal counts can lie either way round, hence the factor 2. For four cards, 3-1 has 220 * 12
  // * 2 = 5280 ways of 10626, or 49.69 percent, and 2-2 has 66 * 66 = 4356, or 40.99.
  double ways = Choose(12, a) * Choose(12, b) * (a == b ? 1 : 2);
  return 100.0 * ways / Choose(24, a + b);
}

double Rounded(double v) { return std::floor(v * 100.0 + 0.5) / 100.0; }

// Both patterns, 5-3-2 of 10 and 10-9-7 of 26, come to about 27.14501 by the law, which rounds to
// 27.15, while the table holds 27.14. They are therefore compared with that literal; the third
// count follows from n, a and b.
bool IsOwnValue(int n, int a, int b) {
  return (n == 10 && a == 5 && b == 3) || (n == 26 && a == 10 && b == 9);
}

TEST(SplitTables, EveryStoredValueFollowsTheLaw) {
  using namespace split_tables;
  for (int n = 1; n <= 26; ++n) {
    // The rows of n cards run from kThreeStart[n] up to but not including kThreeStart[n + 1], so
    // the start array needs an entry for 27 as well.
    for (int i = kThreeStart[n]; i < kThreeStart[n + 1]; ++i) {
      const SplitPattern3& p = kThree[i];
      ASSERT_EQ(p.a + p.b + p.c, n);
      ASSERT_TRUE(p.a >= p.b && p.b >= p.c && p.a <= 12);
      // The first row of a block is skipped because its predecessor belongs to n - 1. The strict
      // order, falling by a and then by b, also rules out duplicate rows.
      if (i > kThreeStart[n]) {
        const SplitPattern3& q = kThree[i - 1];
        EXPECT_TRUE(q.a > p.a || (q.a == p.a && q.b > p.b)) << "order, n = " << n;
      }
      if (IsOwnValue(n, p.a, p.b)) {
        EXPECT_FLOAT_EQ(p.wkt, 27.14f);
      } else {
        // Both sides are multiples of a hundredth, so the tolerance absorbs float noise but still
        // fails an entry that is off by 0.01.
        EXPECT_NEAR(p.wkt, Rounded(ThreeHands(p.a, p.b, p.c)), 0.0051)
            << n << ": " << p.a << "-" << p.b << "-" << p.c;
      }
    }
  }
  for (int n = 1; n <= 12; ++n) {
    for (int i = kTwoStart[n]; i < kTwoStart[n + 1]; ++i) {
      const SplitPattern2& p = kTwo[i];
      ASSERT_EQ(p.a + p.b, n);
      EXPECT_NEAR(p.wkt, Rounded(TwoHands(p.a, p.b)), 0.0051) << n << ": " << p.a;
    }
  }
  // The tables of 15 to 18 cards lack their tiny patterns.
  struct {
    // The third count is left out because it is n - a - b: {15, 12, 2} stands for 12-2-1.
    int n, a, b;
  } lacking[] = {{15, 12, 3}, {15, 12, 2}, {15, 11, 4}, {15, 11, 3}, {15, 11, 2},
                 {16, 12, 4}, {16, 12, 3}, {16, 12, 2}, {17, 12, 5}, {17, 12, 4},
                 {17, 12, 3}, {18, 12, 6}, {18, 12, 5}, {18, 12, 4}, {18, 12, 3}};
  // The loop over stored rows can't notice a missing or an extra legal one, so the gaps are pinned
  // here. They matter to the sums: without them the highest first count of 15 cards is 10, and of
  // 18 cards 11.
  for (auto& l : lacking) {
    for (int i = kThreeStart[l.n]; i < kThreeStart[l.n + 1]; ++i)
      EXPECT_FALSE(kThree[i].a == l.a && kThree[i].b == l.b) << l.n << ": " << l.a << "-" << l.b;
  }
  // Every other pattern is there: 12-6-1 of 19 and 11-5-0 of 16 for instance.
  DopToolkitObj o;
  EXPECT_FLOAT_EQ(o.VerteilN(19, 12, 6, 1), 0.0f);  // stored (0.00), not -1
  // 11-5-0 has 6 * 12 * 792 = 57024 ways of 7307872110, about 0.0008 percent, so it is stored as
  // 0.00. A result of -1 would mean that no row was found.
  EXPECT_FLOAT_EQ(o.VerteilN(16, 11, 5, 0), 0.0f);
}

TEST(SplitTables, TellingRows) {
  DopToolkitObj o;
  struct {
    int n, a, b, c;
    float wkt;
  } three[] = {{3, 3, 0, 0, 9.24f},  {3, 2, 1, 0, 66.55f}, {3, 1, 1, 1, 24.20f},
               {4, 4, 0, 0, 2.52f},  {4, 3, 1, 0, 26.89f}, {4, 2, 2, 0, 22.18f},
               {4, 2, 1, 1, 48.40f}, {12, 4, 4, 4, 9.69f}, {12, 5, 4, 3, 41.34f},
               {26, 9, 9, 8, 28.28f}, {10, 5, 3, 2, 27.14f}, {26, 10, 9, 7, 27.14f}};
  for (auto& t : three) {
    EXPECT_FLOAT_EQ(o.VerteilN(static_cast<int16_t>(t.n), static_cast<int16_t>(t.a),
                               static_cast<int16_t>(t.b), static_cast<int16_t>(t.c)),
                    t.wkt)
        << t.n << ": " << t.a << "-" << t.b << "-" << t.c;
  }
  struct {
    int n, a;
    float wkt;
  } two[] = {{2, 2, 47.83f},  {2, 1, 52.17f},  {4, 4, 9.32f},   {4, 3, 49.69f},
             {4, 2, 40.99f},  {12, 12, 0.00f}, {12, 11, 0.01f}, {12, 10, 0.32f},
             {12, 9, 3.58f},  {12, 8, 18.12f}, {12, 7, 46.39f}, {12, 6, 31.57f}};
  for (auto& t : two) {
    // The second count is passed as 0 although the other hand holds n - a cards; with two hands
    // the first count alone settles the row.
    EXPECT_FLOAT_EQ(o.VerteilBy2N(static_cast<int16_t>(t.n), static_cast<int16_t>(t.a), 0), t.wkt)
        << t.n << ": " << t.a;
  }
}

TEST(SplitTables, LookUpsSelectByFirstCountThenSecond) {
  DopToolkitObj o;
  EXPECT_FLOAT_EQ(o.Verteil4(2, 2, 0), 22.18f);
  EXPECT_FLOAT_EQ(o.Verteil4(2, 1, 1), 48.40f);
  // -1 marks a first count that no row has, here five of four cards. It differs from a stored
  // 0.00.
  EXPECT_FLOAT_EQ(o.Verteil4(5, 0, 0), -1.0f);
  EXPECT_FLOAT_EQ(o.Verteil4(3, 7, 7), 26.89f);  // a alone decides, b ignored
  EXPECT_FLOAT_EQ(o.Verteil26(9, 0, 0), 28.28f);
  EXPECT_FLOAT_EQ(o.Verteil15(12, 3, 0), -1.0f);
  // With a single card there is only one pattern, so the arguments don't matter.
  EXPECT_FLOAT_EQ(o.Verteil1(5, 5, 5), 100.0f);
  EXPECT_FLOAT_EQ(o.Verteil1(7, 7), 100.0f);
  EXPECT_FLOAT_EQ(o.Verteil4(3, 99), 49.69f);
  // The first count has to be the larger one: 3-1 is found under 3, and asking for 1 finds
  // nothing.
  EXPECT_FLOAT_EQ(o.Verteil4(1, 3), -1.0f);
}

TEST(SplitProbabilities, ThreeHands) {
  ScopedRecordingSink sink;
  DopToolkitObj o;
  struct {
    int16_t n, m;
    float wkt;
  } cases[] = {{3, 2, 90.75f},  {6, 3, 75.88f},   {12, 6, 90.55f}, {18, 9, 98.24f},
               {18, 11, 100.0f}, {15, 10, 100.0f}, {15, 11, 100.0f}, {1, 0, 100.0f},
               {4, 1, 0.0f},    {4, 4, 100.0f}};
  // The answer adds the stored, rounded rows: at most two of three cards is 66.55 + 24.20 = 90.75,
  // not 100 - 9.24 = 90.76. Four cards with limit 1 give 0, since some hand must hold two.
  for (auto& c : cases) EXPECT_NEAR(o.WktMaxNCards(c.n, c.m), c.wkt, 0.005) << c.n << "," << c.m;
  EXPECT_TRUE(sink.boxes.empty());
}

// The three-hand sums are added up once and then read: every one read (also
// read again) is the sum of its patterns in the table, to the last bit.
TEST(SplitProbabilities, ThreeHandSumsReadAreThoseOfTheTable) {
  ScopedRecordingSink sink;
  DopToolkitObj o;
  for (int pass = 0; pass < 2; ++pass) {
    for (int16_t n = 2; n <= 26; ++n) {
      int first = split_tables::kThreeStart[n], end = split_tables::kThreeStart[n + 1];
      // Rows fall by first count, so the block's first row has the highest and its last row the
      // lowest. Both tests below depend on that order.
      int16_t lowest = split_tables::kThree[end - 1].a, highest = split_tables::kThree[first].a;
      for (int16_t m = 1; m <= n; ++m) {
        float sum = 0.0f;
        // From the highest first count upwards the answer is a flat 100, not a sum, because
        // rounded rows need not reach it: those of three cards add up to 99.99.
        if (m >= highest) {
          sum = 100.0f;
        } else if (m >= lowest) {
          // Float addition depends on order, and the comparison below is exact. The rows must be
          // added in table order here, as a different order could change the last bit.
          for (int i = first; i < end; ++i)
            if (split_tables::kThree[i].a <= m) sum += split_tables::kThree[i].wkt;
        }
        EXPECT_EQ(o.WktMaxNCards(n, m), sum) << n << "," << m << " pass " << pass;
      }
    }
  }
  EXPECT_TRUE(sink.boxes.empty());
}

TEST(SplitProbabilities, MisuseShowsTheProgrammingErrorBox) {
  DopToolkitObj o;
  struct {
    int16_t n, m;
    bool by2;
    const char* tag;
  } cases[] = {{5, 6, false, "Wkt 2"}, {27, 3, false, "Wkt 2"}, {0, 1, false, "Wkt 2"},
               {4, 0, false, "Wkt 2"}, {25, 3, true, "Wkt 3"},  {5, 6, true, "Wkt 3"},
               {13, 14, true, "Wkt 3"}};
  for (auto& c : cases) {
    // A new sink for each case makes the count of one box refer to this call alone.
    ScopedRecordingSink sink;
    float w = c.by2 ? o.WktMaxNCardsBy2(c.n, c.m) : o.WktMaxNCards(c.n, c.m);
    EXPECT_FLOAT_EQ(w, -1.0f) << c.n << "," << c.m;
    ASSERT_EQ(sink.boxes.size(), 1u) << c.n << "," << c.m;
    EXPECT_NE(sink.boxes[0].text.find(std::string("Programierungsfehler: ") + c.tag), std::string::npos)
        << sink.boxes[0].text;
  }
  // Passed on with its alert by the single-hand form.
  ScopedRecordingSink sink;
  // Thirty cards exceed the 26 of three hands. The single-hand form must hand on -1 unchanged and
  // raise no second box of its own.
  EXPECT_FLOAT_EQ(o.WktMaxNCardsOnly1Player(30, 2), -1.0f);
  EXPECT_EQ(sink.boxes.size(), 1u);
}

TEST(SplitProbabilities, TwoHands) {
  ScopedRecordingSink sink;
  DopToolkitObj o;
  struct {
    int16_t n, m;
    float wkt;
  } cases[] = {{4, 3, 90.68f},  {11, 7, 90.05f},  {12, 8, 96.08f}, {13, 7, 58.64f},
               {14, 8, 78.62f}, {23, 11, 0.0f},   {5, 2, 0.0f},    {14, 12, 100.0f},
               {14, 0, 0.0f},   {14, 15, 100.0f}, {1, 9, 100.0f},  {24, 12, 100.0f},
               {4, 4, 100.0f},  {13, 13, 100.0f}};
  // Four cards with limit 3 give 49.69 + 40.99 = 90.68. With 23 cards one hand must hold 12, so
  // limit 11 gives 0.
  for (auto& c : cases) EXPECT_NEAR(o.WktMaxNCardsBy2(c.n, c.m), c.wkt, 0.005) << c.n << "," << c.m;
  EXPECT_TRUE(sink.boxes.empty());
}

TEST(SplitProbabilities, TwoHandsAboveTwelveMirrorTheSmallTables) {
  DopToolkitObj o;
  // n + k = 24: "neither hand above m" of n cards equals, over the patterns,
  // the mirrored patterns of 24 - n cards; the full range sums to 100.
  for (int16_t n = 13; n <= 23; ++n) {
    float all = o.WktMaxNCardsBy2(n, 11);
    double direct = 0.0;
    // Starting at the larger half counts each pattern once, and stopping at 11 leaves out a full
    // hand of 12. For 23 cards the loop starts at 12 and does not run, matching the expected 0.
    // The tolerance of 0.02 allows for several rounded rows being added.
    for (int a = (n + 1) / 2; a <= 11; ++a) direct += TwoHands(a, n - a);
    EXPECT_NEAR(all, direct, 0.02) << n;
  }
}

TEST(SplitProbabilities, OnlyOneHandAtTheLimit) {
  ScopedRecordingSink sink;
  DopToolkitObj o;
  EXPECT_NEAR(o.WktMaxNCardsOnly1Player(3, 2), 90.75f, 0.005);
  // 75.88 for at most three cards, less 7.45 for 3-3-0 where two hands reach the limit, leaves
  // 68.43.
  EXPECT_NEAR(o.WktMaxNCardsOnly1Player(6, 3), 68.43f, 0.005);
  EXPECT_FLOAT_EQ(o.WktMaxNCardsOnly1Player(11, 5), o.WktMaxNCards(11, 5));
  // Only 1-1-0 keeps within one card each, and there two hands hold one, so nothing remains.
  EXPECT_FLOAT_EQ(o.WktMaxNCardsOnly1Player(2, 1), 0.0f);
  EXPECT_FLOAT_EQ(o.WktMaxNCardsOnly1Player(2, 2), 100.0f);
  EXPECT_FLOAT_EQ(o.WktMaxNCardsOnly1Player(1, 0), 100.0f);
  EXPECT_NEAR(o.WktMaxNCardsOnly1Player(4, 2), 48.40f, 0.005);
  EXPECT_NEAR(o.WktMaxNCardsOnly1Player(10, 4), o.Verteil10(4, 3, 3), 0.005);
  EXPECT_FLOAT_EQ(o.GetWktforRest(1, 2, 3, 4), -1.0f);
  EXPECT_TRUE(sink.boxes.empty());
}

}  // namespace
