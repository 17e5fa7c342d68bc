/*
 * Turns the three HTTP date layouts into seconds since 1970 in UTC. Parse trims the text and hands
 * it to one function per layout, each with its own Reader starting at the first character, so a
 * failed try does not affect the next. A match must be exact in letter case and cover the whole
 * text. Stamp then checks the ranges and the weekday before converting through DaysFromCivil.
 */
#include "persistence/HttpDate.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace verdant {
namespace {

// Sunday comes first in both day tables because Stamp compares their index with a weekday counted
// from Sunday as 0.
constexpr std::array<std::string_view, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 7> kLongDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A left-to-right reader over the text; every step fails without moving on a mismatch.
struct Reader {
  std::string_view s;
  size_t pos = 0;

  bool Literal(std::string_view lit) {
    // Near the end substr returns a shorter piece, which differs from `lit`. It would throw for a
    // position past the end, but `pos` only advances over text that matched.
    if (s.substr(pos, lit.size()) != lit) return false;
    pos += lit.size();
    return true;
  }
  // Exactly `count` decimal digits.
  bool Digits(size_t count, int& value) {
    if (pos + count > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < count; ++i) {
      const char c = s[pos + i];
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    // Stored only after every digit was accepted, so a failure leaves both `value` and `pos` as
    // they were.
    value = v;
    pos += count;
    return true;
  }
  // Yields the table position, so "Nov" gives 10 and callers add 1 to get the month.
  template <size_t N>
  bool Name(const std::array<std::string_view, N>& names, int& index) {
    for (size_t i = 0; i < N; ++i) {
      if (Literal(names[i])) {
        index = static_cast<int>(i);
        return true;
      }
    }
    return false;
  }
  bool Time(int& h, int& m, int& sec) {
    return Digits(2, h) && Literal(":") && Digits(2, m) && Literal(":") && Digits(2, sec);
  }
  bool AtEnd() const { return pos == s.size(); }
};

// Century years need to divide by 400: 2000 is a leap year, 1900 is not.
bool IsLeap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(long long year, int month) {
  static constexpr std::array<int, 12> kLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kLengths[static_cast<size_t>(month - 1)];
}

std::optional<double> Stamp(int weekday, long long year, int month, int day, int h, int m, int sec) {
  // The month is tested first because DaysInMonth uses it as an array index.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (h > 23 || m > 59 || sec > 60) return std::nullopt;  // 60: a leap second
  const long long days = HttpDate::DaysFromCivil(year, month, day);
  // 1970-01-01 was a Thursday (index 4).
  const long long dayOfWeek = ((days % 7) + 7 + 4) % 7;
  // 6 November 1994 is day 9075: 9075 % 7 is 3, and (3 + 7 + 4) % 7 is 0, a Sunday. The added 7
  // keeps days before 1970, whose remainder is negative, inside 0 to 6.
  if (dayOfWeek != weekday) return std::nullopt;
  return static_cast<double>(days * 86400LL + h * 3600LL + m * 60LL + sec);
}

// Sun, 06 Nov 1994 08:49:37 GMT
std::optional<double> FixDate(std::string_view text) {
  Reader r{text};
  int wd = 0, d = 0, mon = 0, y = 0, h = 0, m = 0, s = 0;
  if (!(r.Name(kDays, wd) && r.Literal(", ") && r.Digits(2, d) && r.Literal(" ") && r.Name(kMonths, mon) &&
        r.Literal(" ") && r.Digits(4, y) && r.Literal(" ") && r.Time(h, m, s) && r.Literal(" GMT") && r.AtEnd())) {
    return std::nullopt;
  }
  return Stamp(wd, y, mon + 1, d, h, m, s);
}

// Sunday, 06-Nov-94 08:49:37 GMT
std::optional<double> Rfc850Date(std::string_view text) {
  Reader r{text};
  int wd = 0, d = 0, mon = 0, yy = 0, h = 0, m = 0, s = 0;
  if (!(r.Name(kLongDays, wd) && r.Literal(", ") && r.Digits(2, d) && r.Literal("-") && r.Name(kMonths, mon) &&
        r.Literal("-") && r.Digits(2, yy) && r.Literal(" ") && r.Time(h, m, s) && r.Literal(" GMT") && r.AtEnd())) {
    return std::nullopt;
  }
  // Two-digit years run from 1970 to 2069: 94 becomes 1994, 69 becomes 2069.
  return Stamp(wd, yy < 70 ? 2000 + yy : 1900 + yy, mon + 1, d, h, m, s);
}

// Sun Nov  6 08:49:37 1994
std::optional<double> AscTimeDate(std::string_view text) {
  Reader r{text};
  int wd = 0, d = 0, mon = 0, y = 0, h = 0, m = 0, s = 0;
  if (!(r.Name(kDays, wd) && r.Literal(" ") && r.Name(kMonths, mon) && r.Literal(" "))) return std::nullopt;
  // A second space means a padded one-digit day, as in "Nov  6"; otherwise two digits are
  // required.
  if (r.Literal(" ")) {
    if (!r.Digits(1, d)) return std::nullopt;
  } else if (!r.Digits(2, d)) {
    return std::nullopt;
  }
  if (!(r.Literal(" ") && r.Time(h, m, s) && r.Literal(" ") && r.Digits(4, y) && r.AtEnd())) return std::nullopt;
  return Stamp(wd, y, mon + 1, d, h, m, s);
}

}  // namespace

long long HttpDate::DaysFromCivil(long long year, int month, int day) {
  // Howard Hinnant's days_from_civil.
  year -= month <= 2 ? 1 : 0;
  // Years are counted from March, which puts a leap day last, and grouped into eras of 400 years
  // or 146097 days. For 1970-01-01 the year becomes 1969, era 4, yoe 369, doy 306 and doe 135080;
  // 584388 + 135080 - 719468 is 0. Subtracting 399 makes the division round down for negative
  // years.
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yoe = year - era * 400;
  const long long mp = (month + 9) % 12;
  const long long doy = (153 * mp + 2) / 5 + day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

std::optional<double> HttpDate::Parse(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // The longest accepted layout has 33 characters, so this turns away no valid date.
  if (text.size() > 64) return std::nullopt;
  if (auto t = FixDate(text)) return t;
  if (auto t = Rfc850Date(text)) return t;
  // At most one layout can fit, since they already differ right after the day name, so the order
  // of the tries does not change the result.
  return AscTimeDate(text);
}

}  // namespace verdant
