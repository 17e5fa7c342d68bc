#include "core/FormatNumber.h"

#include <cmath>
#include <cstdio>

#include "engine/Math.h"

namespace verdant {

std::string FormatNumber::WithSeparators(int64_t num) {
  // Work on the magnitude as unsigned so that the most negative amount is written correctly.
  const bool negative = num < 0;
  uint64_t mag = negative ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
  std::string digits = std::to_string(mag);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (negative) out += '-';
  const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out.append(digits, 0, lead);
  for (size_t i = lead; i < digits.size(); i += 3) {
    out += ',';
    out.append(digits, i, 3);
  }
  return out;
}

std::string FormatNumber::ToFormatName(int64_t num) {
  // Step size: 10^(digits - 3) computed in single precision, as the number is cut to three digits.
  const float x = Mathf::Log10(static_cast<float>(num));
  const float y = x - 2.0f;
  const float m = (std::isnan(y) || y < 0.0f) ? 0.0f : y;
  const auto k = static_cast<int32_t>(m);
  const int64_t t = Mathf::TruncToInt64(Mathf::Pow(10.0f, static_cast<float>(k)));
  const int64_t v = t > 0 ? (num / t) * t : num;
  if (v < 1000) return WithSeparators(v);

  struct Step {
    double divisor;
    const char* suffix;
  };
  static constexpr Step kSteps[] = {{1e18, "Qui"}, {1e15, "Qua"}, {1e12, "Tri"}, {1e9, "B"}, {1e6, "M"}, {1e3, "K"}};
  static constexpr int64_t kBounds[] = {1000000000000000000LL, 1000000000000000LL, 1000000000000LL, 1000000000LL,
                                        1000000LL, 1000LL};
  size_t i = 0;
  while (v < kBounds[i]) ++i;
  const double q = static_cast<double>(v) / kSteps[i].divisor;
  // "0.##": two decimals at most, rounded, trailing zeros and point dropped.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", q);
  std::string s = buf;
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s + kSteps[i].suffix;
}

std::string FormatNumber::ToTimeFormat(int32_t time) {
  const int32_t minutes = time / 60;
  const int32_t seconds = time % 60;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
  return buf;
}

}  // namespace verdant
