#pragma once

#include <ctime>
#include <string>

namespace verdant {

// The Date text a web server sends for `stamp` (whole seconds since 1970, UTC), in the usual
// form ("Tue, 14 Nov 2023 22:13:20 GMT"): what a scripted web answers for a network time.
inline std::string HttpDateText(double stamp) {
  const std::time_t t = static_cast<std::time_t>(stamp);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
  return buf;
}

}  // namespace verdant
