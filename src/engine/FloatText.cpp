/*
 * Turns floats and doubles into short text that reads back to the same value, and parses text
 * strictly, accepting it only when the whole string is a number. Where the standard library offers
 * floating-point to_chars and from_chars, Format and Parse use them; elsewhere they fall back to
 * the portable versions, which are built on snprintf and strtod. The portable pair is compiled in
 * both cases and follows the same grammar and choice of form.
 */
#include "engine/FloatText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace verdant {
namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only `a` is lowered, so `b` must already be lower case. The cast matters because tolower is
// undefined for negative char values.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

// The grammar std::from_chars reads in its general format.
bool WellFormed(std::string_view s) {
  // A leading '+', spaces and hexadecimal are refused here, although strtod would take them.
  size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  const std::string_view rest = s.substr(i);
  if (EqualsNoCase(rest, "inf") || EqualsNoCase(rest, "infinity") || EqualsNoCase(rest, "nan")) return true;
  // Counts digits on both sides of the point together, so "5." and ".5" pass while "." fails.
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exp = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exp;
    // An exponent mark needs digits after it: "1e" and "1e+" are refused.
    if (exp == 0) return false;
  }
  return i == s.size();
}
template <class T>
bool ReadsBack(const char* text, T value) {
  if constexpr (sizeof(T) == sizeof(float)) {
    return std::strtof(text, nullptr) == value;
  } else {
    return std::strtod(text, nullptr) == value;
  }
}

// As to_chars writes it: the shorter of the fewest-digit exponent form and the fewest-digit
// plain form that read back exactly, the plain one on a tie.
template <class T>
std::string FormatShortest(T value) {
  // Handled first because NaN never equals itself, so ReadsBack could not succeed for it.
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;  // always enough to read back
  const double v = static_cast<double>(value);
  char exp[48];
  for (int digits = 1; digits <= kMaxDigits; ++digits) {
    // The precision counts digits after the point, so digits - 1 gives `digits` significant ones.
    // The loop leaves the first text that reads back in `exp`.
    std::snprintf(exp, sizeof exp, "%.*e", digits - 1, v);
    if (ReadsBack(exp, value)) break;
  }
  std::string best = exp;
  const double magnitude = std::fabs(v);
  // Outside this range the plain form cannot win: 1e22 already takes 23 characters, more than the
  // longest exponent form of that size. The limit also keeps the plain text within its buffer.
  if (magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e22)) {
    char plain[64];
    for (int decimals = 0; decimals <= 30; ++decimals) {
      std::snprintf(plain, sizeof plain, "%.*f", decimals, v);
      if (ReadsBack(plain, value)) {
        // 1000 becomes "1000" rather than "1e+03"; 10000 ties at five characters and stays plain;
        // 100000 becomes "1e+05".
        if (std::string_view(plain).size() <= best.size()) best = plain;
        break;
      }
    }
  }
  return best;
}

template <class T>
bool ParseStrict(std::string_view text, T& out) {
  if (text.empty() || text.size() > 400 || !WellFormed(text)) return false;
  // strtof and strtod need a terminating zero, which a string_view does not promise.
  const std::string copy(text);
  // The conversion sets errno only on an error, so a leftover ERANGE would be mistaken for its
  // own.
  errno = 0;
  char* end = nullptr;
  T v;
  if constexpr (sizeof(T) == sizeof(float)) {
    v = std::strtof(copy.c_str(), &end);
  } else {
    v = std::strtod(copy.c_str(), &end);
  }
  if (end != copy.c_str() + copy.size()) return false;
  // Out of range means too large, or so small it became zero; a tiny (subnormal) value is fine.
  if (errno == ERANGE && (v == T(0) || !std::isfinite(v))) return false;
  out = v;
  return true;
}

#if defined(__cpp_lib_to_chars)
template <class T>
std::string LibraryFormat(T value) {
  // The shortest form of a double needs at most 24 characters, so the result code is not checked.
  char buf[48];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

template <class T>
bool LibraryParse(std::string_view text, T& out) {
  T v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Trailing characters count as failure, and `out` keeps its old value on failure, as in
  // ParseStrict.
  if (ec != std::errc{} || p != text.data() + text.size()) return false;
  out = v;
  return true;
}
#endif
}  // namespace

std::string FloatText::FormatPortable(float value) { return FormatShortest(value); }
std::string FloatText::FormatPortable(double value) { return FormatShortest(value); }
bool FloatText::ParsePortable(std::string_view text, float& out) { return ParseStrict(text, out); }
bool FloatText::ParsePortable(std::string_view text, double& out) { return ParseStrict(text, out); }

#if defined(__cpp_lib_to_chars)
std::string FloatText::Format(float value) { return LibraryFormat(value); }
std::string FloatText::Format(double value) { return LibraryFormat(value); }
bool FloatText::Parse(std::string_view text, float& out) { return LibraryParse(text, out); }
bool FloatText::Parse(std::string_view text, double& out) { return LibraryParse(text, out); }
#else
std::string FloatText::Format(float value) { return FormatPortable(value); }
std::string FloatText::Format(double value) { return FormatPortable(value); }
bool FloatText::Parse(std::string_view text, float& out) { return ParsePortable(text, out); }
bool FloatText::Parse(std::string_view text, double& out) { return ParsePortable(text, out); }
#endif

}  // namespace verdant
