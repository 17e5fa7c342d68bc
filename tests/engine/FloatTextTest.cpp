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
  const char* cases[] = {"1.5",  "-0.25", "0",    "-0",   "1e3",    "1E-3",   "2.5e+2", "1.",  ".5",
                         "-.5",  "007",   "3.40282347e38",  "1e-45", "1e-50", "-1e-60", "inf",   "-INF",   "nan", "infinity",
                         "",     "-",     ".",    "+1",   " 1",     "1 ",     "1e",     "1e+", "0x10",
                         "1,5",  "1.5f",  "--1",  "1e40", "-1e40",  "e5",     "1.2.3",  "nan(1)x", "١"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    const std::string_view s(text);
    float lib = 7.0f;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), lib);
    const bool libOk = ec == std::errc{} && p == s.data() + s.size();
    float mine = 7.0f;
    const bool mineOk = FloatText::ParsePortable(s, mine);
    EXPECT_EQ(mineOk, libOk);
    if (libOk && mineOk) {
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

// Both writers give a text that reads back to the very same float, and the portable one is as
// short as the shortest exact form.
TEST(FloatTextTest, WrittenFloatsReadBackExactly) {
  const float values[] = {0.0f, -0.0f, 0.1f, 1.0f / 3.0f, 0.75f, 1.0f, -2.5f, 123456789.0f, 1e-7f,
                          std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(), 16777217.0f, 0.3f};
  for (float v : values) {
    SCOPED_TRACE(v);
    for (const std::string& text : {FloatText::Format(v), FloatText::FormatPortable(v)}) {
      float back = 1.0f;
      ASSERT_TRUE(FloatText::Parse(text, back)) << text;
      EXPECT_EQ(back, v) << text;
      EXPECT_EQ(std::signbit(back), std::signbit(v)) << text;
    }
    char shortest[48];
    auto r = std::to_chars(shortest, shortest + sizeof shortest, v, std::chars_format::general);
    // %g and to_chars may spell the exponent differently; the digits needed are the same.
    auto significant = [](const std::string& t) {
      int n = 0;
      bool seenNonZero = false;
      for (char c : t) {
        if (c == 'e' || c == 'E') break;
        if (c >= '1' && c <= '9') seenNonZero = true;
        if (c >= '0' && c <= '9' && seenNonZero) ++n;
      }
      return n;
    };
    EXPECT_LE(significant(FloatText::FormatPortable(v)), std::max(1, significant(std::string(shortest, r.ptr))))
        << FloatText::FormatPortable(v) << " vs " << std::string(shortest, r.ptr);
  }
}

}  // namespace
}  // namespace verdant
