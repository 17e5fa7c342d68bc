#pragma once

#include <cstdint>
#include <string>

namespace verdant {

// The two text forms in which the game shows numbers.
class FormatNumber {
 public:
  // Three significant digits (cut, not rounded) with a magnitude suffix: 1.23K, 45.6M, 7Tri.
  // Amounts under 1000, zero and negatives are written whole with thousands separators.
  static std::string ToFormatName(int64_t num);
  // Minutes and seconds, each at least two digits: 04:05, 100:00.
  static std::string ToTimeFormat(int32_t time);
  // "#,0": whole number with thousands separators.
  static std::string WithSeparators(int64_t num);
};

}  // namespace verdant
