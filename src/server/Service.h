#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/RateLimiter.h"
#include "server/Store.h"

namespace httplib {
class Server;
}

namespace verdant::server {

// The service's API under /v1 on an HTTP server: devices and their tokens, linking a second
// device, boards, cloud saves and health. Answers are JSON (a save's bytes excepted); every
// refusal is a JSON object with a short "error" word and a "message" for people.
class Service {
 public:
  struct Options {
    double addressPerSecond = 20;  // requests from one address
    double addressBurst = 120;
    double tokenPerSecond = 5;  // requests with one token
    double tokenBurst = 60;
    bool behindProxy = false;              // the client's address is the last of X-Forwarded-For
    std::vector<std::string> corsOrigins;  // pages of other origins allowed to call; "*" for any
    std::function<double()> now;           // seconds since 1970 UTC; the system clock when empty
    // How long an answer for a board's top is served again (a post through this server renews
    // it at once; one through another server sharing the database shows after at most this).
    double topCacheSeconds = 1.0;
  };

  static constexpr size_t kMaxSaveBytes = 1024 * 1024;
  static constexpr size_t kReadSaveBytes = 2 * kMaxSaveBytes;  // read to answer 413; more is cut off
  static constexpr size_t kMaxBodyBytes = 4 * 1024;
  static constexpr size_t kMaxNameBytes = 32;
  static constexpr size_t kMaxBoardBytes = 64;
  static constexpr int kMaxTop = 100;
  static constexpr int kAroundEachSide = 5;
  static constexpr double kLinkCodeSeconds = 600;

  Service(Store& store, Options options);
  ~Service();

  // Routes the API on `server` and sets its body limit.
  void Mount(httplib::Server& server);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace verdant::server
