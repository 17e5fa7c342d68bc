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

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

// The grammar std::from_chars reads in its general format.
bool WellFormed(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  const std::string_view rest = s.substr(i);
  if (EqualsNoCase(rest, "inf") || EqualsNoCase(rest, "infinity") || EqualsNoCase(rest, "nan")) return true;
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
    if (exp == 0) return false;
  }
  return i == s.size();
}
}  // namespace

std::string FloatText::FormatPortable(float value) {
  char buf[48];
  // The fewest significant digits that read back to the same float (nine always do).
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value || value != value) break;
  }
  return buf;
}

bool FloatText::ParsePortable(std::string_view text, float& out) {
  if (text.empty() || text.size() > 64 || !WellFormed(text)) return false;
  const std::string copy(text);
  errno = 0;
  char* end = nullptr;
  const float v = std::strtof(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  // Out of range means too large, or so small it became zero; a tiny (subnormal) value is fine.
  if (errno == ERANGE && (v == 0.0f || !std::isfinite(v))) return false;
  out = v;
  return true;
}

#if defined(__cpp_lib_to_chars)
std::string FloatText::Format(float value) {
  char buf[48];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

bool FloatText::Parse(std::string_view text, float& out) {
  float v = 0.0f;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || p != text.data() + text.size()) return false;
  out = v;
  return true;
}
#else
std::string FloatText::Format(float value) { return FormatPortable(value); }
bool FloatText::Parse(std::string_view text, float& out) { return ParsePortable(text, out); }
#endif

}  // namespace verdant
