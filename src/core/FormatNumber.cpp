#include "core/FormatNumber.h"

#include <cmath>
#include <string>
#include <utility>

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

namespace {

// "0.##" of a count of hundredths: two decimals at most, trailing zeros and point dropped.
std::string Hundredths(int64_t hundredths) {
  std::string s = std::to_string(hundredths / 100);
  const int cents = static_cast<int>(hundredths % 100);
  if (cents != 0) {
    s += '.';
    s += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) s += static_cast<char>('0' + cents % 10);
  }
  return s;
}

int64_t PowerOfTen(int e) {
  int64_t p = 1;
  while (e-- > 0) p *= 10;
  return p;
}

// An amount of 1000 or more, already cut to three digits, as a power of ten: the exponent and
// the three leading digits as hundredths of it (100..999). The cut may land a hair under a power
// of ten (the step is a single-precision power), which the rounding of the digits absorbs.
std::pair<int, int64_t> Mantissa(int64_t v) {
  int e = 0;
  for (int64_t m = v; m >= 10; m /= 10) ++e;
  int64_t digits = std::llround(static_cast<double>(v) / static_cast<double>(PowerOfTen(e - 2)));
  if (digits >= 1000) {
    digits /= 10;
    ++e;
  }
  return {e, digits};
}

}  // namespace

Notation FormatNumber::NotationFrom(int32_t stored) {
  switch (stored) {
    case static_cast<int32_t>(Notation::Scientific): return Notation::Scientific;
    case static_cast<int32_t>(Notation::Engineering): return Notation::Engineering;
    default: return Notation::Short;
  }
}

std::string FormatNumber::ToFormatName(int64_t num) { return ToFormatName(num, notation_); }

std::string FormatNumber::ToFormatName(int64_t num, Notation notation) {
  // Step size: 10^(digits - 3) computed in single precision, as the number is cut to three digits.
  const float x = Mathf::Log10(static_cast<float>(num));
  const float y = x - 2.0f;
  const float m = (std::isnan(y) || y < 0.0f) ? 0.0f : y;
  const auto k = static_cast<int32_t>(m);
  const int64_t t = Mathf::TruncToInt64(Mathf::Pow(10.0f, static_cast<float>(k)));
  const int64_t v = t > 0 ? (num / t) * t : num;
  if (v < 1000) return WithSeparators(v);

  if (notation != Notation::Short) {
    const auto [e, digits] = Mantissa(v);
    if (notation == Notation::Scientific) return Hundredths(digits) + "e" + std::to_string(e);
    const int e3 = e - e % 3;
    return Hundredths(digits * PowerOfTen(e - e3)) + "e" + std::to_string(e3);
  }

  struct Step {
    double divisor;
    const char* suffix;
  };
  static constexpr Step kSteps[] = {{1e18, "Qui"}, {1e15, "Qua"}, {1e12, "Tri"}, {1e9, "B"}, {1e6, "M"}, {1e3, "K"}};
  static constexpr int64_t kBounds[] = {1000000000000000000LL, 1000000000000000LL, 1000000000000LL,
                                        1000000000LL,          1000000LL,          1000LL};
  size_t i = 0;
  while (v < kBounds[i]) ++i;
  // "0.##": two decimals at most, rounded, trailing zeros and point dropped. The amount has
  // three significant digits, so it is a whole number of hundredths of the step.
  return Hundredths(std::llround(static_cast<double>(v) / (kSteps[i].divisor / 100.0))) + kSteps[i].suffix;
}

std::string FormatNumber::ToTimeFormat(int32_t time) {
  const int32_t minutes = time / 60;
  const int32_t seconds = time % 60;
  // "%02d:%02d", negative times included.
  // "%02d": at least two characters, the sign counted among them.
  auto two = [](int32_t n) {
    std::string out = std::to_string(n);
    if (out.size() < 2) out.insert(0, 1, '0');
    return out;
  };
  return two(minutes) + ':' + two(seconds);
}

}  // namespace verdant
