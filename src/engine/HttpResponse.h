#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace verdant {

// What one GET brought back. A request that got no answer at all (refused, timed out, bad
// address) is an error with status 0 and no headers.
struct HttpResponse {
  bool isError = true;  // no answer, a transfer failure, or an HTTP status of 400 or more
  int status = 0;       // the HTTP status; 0 when no answer arrived
  std::string error;    // a short reason for the log ("timed out", "HTTP 500"); empty when fine
  std::vector<std::pair<std::string, std::string>> headers;  // in arrival order, names as sent
  std::string body;

  bool HasHeaders() const { return !headers.empty(); }
  // The first header of that name, compared without regard to case ("Date" finds HTTP/2's
  // "date"); null when there is none.
  const std::string* Header(std::string_view name) const;
};

}  // namespace verdant
