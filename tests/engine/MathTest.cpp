/*
 * Checks the integer helpers at the edges of the 64-bit range, where plain casts and arithmetic
 * would be undefined, and the random ranges for bounds and repeatability.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Math.h"
#include "engine/Random.h"

namespace verdant {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Values outside the range stop at the nearest bound, NaN gives 0, and fractions are dropped
// toward zero.
TEST(MathTest, TruncationTowardZeroSaturatesAtTheInt64Bounds) {
  struct Case {
    double in;
    int64_t out;
  };
  const Case cases[] = {
      {1.99, 1},
      {-1.99, -1},
      {static_cast<double>(9.223372e18f), kMax},  // the float nearest 2^63 is 2^63 itself
      {1e30, kMax},
      {-1e30, kMin},
      {-9223372036854775808.0, kMin},
      {std::numeric_limits<double>::infinity(), kMax},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {4611686018427387904.0, 4611686018427387904LL},
  };
  for (const Case& c : cases) EXPECT_EQ(Mathf::TruncToInt64(c.in), c.out) << c.in;
  EXPECT_EQ(Mathf::TruncToInt64(3e19f), kMax);
}

TEST(MathTest, SaturatingProductsAndSums) {
  // 3037000500 is the smallest integer whose square exceeds the largest int64 value.
  EXPECT_EQ(Mathf::MulSat64(3037000500LL, 3037000500LL), kMax);
  EXPECT_EQ(Mathf::MulSat64(-3037000500LL, 3037000500LL), kMin);
  EXPECT_EQ(Mathf::MulSat64(-4, 5), -20);
  EXPECT_EQ(Mathf::AddSat64(kMax, 1), kMax);
  EXPECT_EQ(Mathf::SubSat64(kMin, 1), kMin);
}

TEST(RandomTest, BoundsAndDeterminism) {
  Random a(42), b(42);
  bool sawLow = false, sawHighMinusOne = false;
  for (int i = 0; i < 10000; ++i) {
    const int32_t v = a.Range(3, 7);
    ASSERT_EQ(v, b.Range(3, 7));
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    sawLow |= v == 3;
    sawHighMinusOne |= v == 6;
    const float f = a.Range(0.25f, 0.75f);
    // The second generator draws and discards the same float to stay in step with the first.
    b.Range(0.25f, 0.75f);
    ASSERT_GE(f, 0.25f);
    ASSERT_LE(f, 0.75f);
  }
  EXPECT_TRUE(sawLow && sawHighMinusOne);
  // An empty range returns its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
  // The width of this range does not fit in a signed 32-bit integer, yet the upper bound must stay
  // excluded.
  EXPECT_EQ(a.Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()) <
                std::numeric_limits<int32_t>::max(),
            true);
}

}  // namespace
}  // namespace verdant
