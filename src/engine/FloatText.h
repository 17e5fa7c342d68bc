#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace verdant {

// Floating-point numbers as text for the game's own small files (preferences, input scripts,
// the local leaderboard): the shortest form that reads back to the same value, and a strict
// reader that takes the whole text or nothing, whatever the locale. std::to_chars/from_chars do
// this where the C++ library has them for floating point; the browser build's library does not,
// so a portable form stands in there.
class FloatText {
 public:
  static std::string Format(float value);
  static std::string Format(double value);
  // False (and `out` untouched) unless all of `text` is one number: an optional '-', digits
  // with an optional fraction and exponent, or inf / nan; no spaces, no '+', no hex.
  static bool Parse(std::string_view text, float& out);
  static bool Parse(std::string_view text, double& out);

  // The portable forms, always built so the desktop tests check them against the library's.
  static std::string FormatPortable(float value);
  static std::string FormatPortable(double value);
  static bool ParsePortable(std::string_view text, float& out);
  static bool ParsePortable(std::string_view text, double& out);
};

// The whole of `s` as one number: floating point as FloatText::Parse reads it, integers in
// plain decimal with nothing before or after.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    return FloatText::Parse(s, out);
  } else {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
  }
}

}  // namespace verdant
