#pragma once

#include <string>

#include "engine/HttpResponse.h"

namespace verdant {

// One GET, in flight or finished. The client that made it fills in the response during one of
// its polls; the caller watches IsDone() (a routine waits on it) and then reads Response().
// Dropping the last handle releases the request: a transfer still running is cancelled.
class HttpRequest {
 public:
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}

  const std::string& Url() const { return url_; }
  bool IsDone() const { return done_; }
  // Meaningful once IsDone(); before that an empty error response.
  const HttpResponse& Response() const { return response_; }

  // Called by the client, once; later calls are ignored.
  void Complete(HttpResponse response) {
    if (done_) return;
    response_ = std::move(response);
    done_ = true;
  }

 private:
  std::string url_;
  HttpResponse response_;
  bool done_ = false;
};

}  // namespace verdant
