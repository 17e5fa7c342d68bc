#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

namespace verdant::server {

// Requests allowed per key (an address, a token): a bucket of `burst` requests that refills at
// `perSecond`. A request that finds the bucket empty is refused with the seconds until one
// request is allowed again.
class RateLimiter {
 public:
  RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

  // 0 when the request may go ahead; else the whole seconds to wait (at least 1).
  int Take(const std::string& key, double now);

 private:
  struct Bucket {
    double tokens = 0;
    double at = 0;
  };
  double perSecond_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  double lastSweep_ = 0;
};

}  // namespace verdant::server
