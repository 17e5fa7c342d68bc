#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/HttpRequest.h"

namespace verdant {

// Limits of one request, in seconds of real time.
struct HttpOptions {
  double connectTimeoutSeconds = 5.0;
  double totalTimeoutSeconds = 10.0;
};

// One request to send: a method, an address, extra headers and a body (empty for a GET).
struct HttpMessage {
  std::string method = "GET";  // GET, POST or PUT
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

// The web as the game sees it: requests that complete asynchronously. The engine polls the
// client once per frame, at the start of the frame; nothing ever blocks the frame loop. The
// platform provides it (libcurl on the desktop, a scripted fake in tests).
class HttpClient {
 public:
  virtual ~HttpClient() = default;

  // Starts a GET of `url` (http or https only). Returns at once; the request completes during a
  // later Poll, or is already complete with an error when the address is refused outright.
  virtual std::shared_ptr<HttpRequest> Get(std::string_view url, const HttpOptions& options = {}) = 0;
  // Starts any request, the same way: returns at once, completes during a later Poll. A method
  // other than GET, POST or PUT is refused at once.
  virtual std::shared_ptr<HttpRequest> Send(const HttpMessage& message, const HttpOptions& options = {}) = 0;
  std::shared_ptr<HttpRequest> Post(std::string url, std::string body,
                                    std::vector<std::pair<std::string, std::string>> headers = {},
                                    const HttpOptions& options = {}) {
    return Send(HttpMessage{"POST", std::move(url), std::move(headers), std::move(body)}, options);
  }
  std::shared_ptr<HttpRequest> Put(std::string url, std::string body,
                                   std::vector<std::pair<std::string, std::string>> headers = {},
                                   const HttpOptions& options = {}) {
    return Send(HttpMessage{"PUT", std::move(url), std::move(headers), std::move(body)}, options);
  }
  // Moves transfers on and completes those that ended. Never waits.
  virtual void Poll() = 0;
  // Requests started and not yet completed or released.
  virtual size_t Pending() const = 0;
};

}  // namespace verdant
