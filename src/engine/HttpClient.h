#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/HttpRequest.h"

namespace verdant {

// Limits of one request, in seconds of real time.
struct HttpOptions {
  double connectTimeoutSeconds = 5.0;
  double totalTimeoutSeconds = 10.0;
};

// The web as the game sees it: GET requests that complete asynchronously. The engine polls the
// client once per frame, at the start of the frame; nothing ever blocks the frame loop. The
// platform provides it (libcurl on the desktop, a scripted fake in tests).
class HttpClient {
 public:
  virtual ~HttpClient() = default;

  // Starts a GET of `url` (http or https only). Returns at once; the request completes during a
  // later Poll, or is already complete with an error when the address is refused outright.
  virtual std::shared_ptr<HttpRequest> Get(std::string_view url, const HttpOptions& options = {}) = 0;
  // Moves transfers on and completes those that ended. Never waits.
  virtual void Poll() = 0;
  // Requests started and not yet completed or released.
  virtual size_t Pending() const = 0;
};

}  // namespace verdant
