/*
 * Holds FloatText's portable number reader and writer to the C++ library's behaviour, for float
 * and for double. Texts go through ParsePortable and std::from_chars side by side, comparing
 * acceptance and value; numbers go through the writers and back through a reader, which must
 * return the same value.
 */
#include "engine/FloatText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace verdant {
namespace {

// The portable reader (the browser build's) takes exactly what the C++ library's from_chars
// takes, with the same value.
TEST(FloatTextTest, PortableReaderAgreesWithTheLibrary) {
  // The table states no expected results; the library's answer decides each case. It mixes range
  // limits, special words, signs, blanks and trailing characters.
  const char* cases[] = {
      "1.5",   "-0.25", "0",      "-0",   "1e3",  "1E-3", "2.5e+2",   "1.",   ".5",    "-.5", "007",   "3.40282347e38",
      "1e-45", "1e-50", "-1e-60", "inf",  "-INF", "nan",  "infinity", "",     "-",     ".",   "+1",    " 1",
      "1 ",    "1e",    "1e+",    "0x10", "1,5",  "1.5f", "--1",      "1e40", "-1e40", "e5",  "1.2.3", "nan(1)x",
      "١"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    const std::string_view s(text);
    float lib = 7.0f;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), lib);
    // Success requires the whole text to be used. For "1.5f" from_chars reads 1.5 without error
    // but stops at the f, so the case counts as refused.
    const bool libOk = ec == std::errc{} && p == s.data() + s.size();
    float mine = 7.0f;
    const bool mineOk = FloatText::ParsePortable(s, mine);
    EXPECT_EQ(mineOk, libOk);
    if (libOk && mineOk) {
      // NaN never equals itself, so it needs its own check. The sign is compared separately below
      // because -0 == 0 would hide a lost minus.
      if (std::isnan(lib)) {
        EXPECT_TRUE(std::isnan(mine));
      } else {
        EXPECT_EQ(mine, lib);
        EXPECT_EQ(std::signbit(mine), std::signbit(lib));
      }
    }
    if (!mineOk) {
      EXPECT_EQ(mine, 7.0f);  // untouched on refusal
    }
  }
}

// The same for doubles (the leaderboard's time stamps).
TEST(FloatTextTest, PortableDoubleReaderAgreesWithTheLibrary) {
  // Covers the edges of double: 1e309 lies above the largest value, 4.9e-324 is the smallest
  // subnormal and 1e-400 lies below it.
  const char* cases[] = {
      "1766500000", "-0.5", "1e308", "1e309", "4.9e-324", "1e-400", "0.1",   "2.5E+3",
      "nan",        "",     "+2",    "1e",    " 3",       "3 ",     "0x1p3", "1.7976931348623157e308"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    const std::string_view s(text);
    double lib = 7.0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), lib);
    const bool libOk = ec == std::errc{} && p == s.data() + s.size();
    double mine = 7.0;
    EXPECT_EQ(FloatText::ParsePortable(s, mine), libOk);
    if (libOk && !std::isnan(lib)) {
      EXPECT_EQ(mine, lib);
    }
  }
  for (double v : {0.0, 0.1, 1766500000.0, -2.5e-7, 1.0 / 3.0, std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::denorm_min()}) {
    // Starts at a value absent from the list, so the first read has to write it. Writers and
    // readers are crossed: portable text goes to Parse, then Format's text to ParsePortable.
    double back = 1.0;
    ASSERT_TRUE(FloatText::Parse(FloatText::FormatPortable(v), back)) << FloatText::FormatPortable(v);
    EXPECT_EQ(back, v);
    ASSERT_TRUE(FloatText::ParsePortable(FloatText::Format(v), back)) << FloatText::Format(v);
    EXPECT_EQ(back, v);
  }
  // The portable writer spells numbers as the library does (time stamps as plain digits).
  for (double v : {1766500000.0, 0.1, 1e-7, 2.5e-7, 1e22, 123.25, -0.0, 1e300}) {
    EXPECT_EQ(FloatText::FormatPortable(v), FloatText::Format(v)) << v;
  }
  // Pins the literal text, since the comparison above would also pass if both writers chose
  // 1.7665e+09, which is just as long.
  EXPECT_EQ(FloatText::FormatPortable(1766500000.0), "1766500000");
}

// Both writers give a text that reads back to the very same float, and the portable one spells
// it as the library does (the shortest exact form).
TEST(FloatTextTest, WrittenFloatsReadBackExactly) {
  // Includes the limits of the type and numbers a float cannot hold exactly: 16777217 is 2^24 + 1
  // and is already rounded to 16777216 here, so that is the value which must come back.
  const float values[] = {0.0f,
                          -0.0f,
                          0.1f,
                          1.0f / 3.0f,
                          0.75f,
                          1.0f,
                          -2.5f,
                          123456789.0f,
                          1e-7f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          16777217.0f,
                          0.3f};
  for (float v : values) {
    SCOPED_TRACE(v);
    for (const std::string& text : {FloatText::Format(v), FloatText::FormatPortable(v)}) {
      float back = 1.0f;
      ASSERT_TRUE(FloatText::Parse(text, back)) << text;
      EXPECT_EQ(back, v) << text;
      EXPECT_EQ(std::signbit(back), std::signbit(v)) << text;
    }
    EXPECT_EQ(FloatText::FormatPortable(v), FloatText::Format(v)) << "spelled as the library spells it";
  }
}

}  // namespace
}  // namespace verdant
