#pragma once

#include <optional>
#include <string_view>

namespace verdant {

// Reads the time a web server sends in its Date header. Accepts the three forms HTTP allows:
//   Sun, 06 Nov 1994 08:49:37 GMT     (the usual one)
//   Sunday, 06-Nov-94 08:49:37 GMT    (two-digit years: 70-99 are 19xx, 00-69 are 20xx)
//   Sun Nov  6 08:49:37 1994          (C's asctime layout)
// Surrounding spaces, tabs and a trailing CR are ignored; names are English and matched exactly
// as written (first letter capital). A weekday that does not fit the date, an impossible date
// or time, or anything else in the text makes the whole value unreadable.
class HttpDate {
 public:
  // Seconds since 1970-01-01 00:00 UTC, whole; nullopt when the text is not an HTTP-date.
  static std::optional<double> Parse(std::string_view text);
  // Days since 1970-01-01 of a proleptic Gregorian date (month 1-12).
  static long long DaysFromCivil(long long year, int month, int day);
};

}  // namespace verdant
