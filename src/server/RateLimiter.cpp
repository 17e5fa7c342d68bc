#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace verdant::server {

int RateLimiter::Take(const std::string& key, double now) {
  std::lock_guard lock(mutex_);
  // Full buckets say nothing: forget them now and then, so the table stays small.
  if (now - lastSweep_ > 60) {
    std::erase_if(buckets_,
                  [&](const auto& kv) { return kv.second.tokens + (now - kv.second.at) * perSecond_ >= burst_; });
    lastSweep_ = now;
  }
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& b = it->second;
  if (!fresh) {
    b.tokens = std::min(burst_, b.tokens + std::max(0.0, now - b.at) * perSecond_);
    b.at = now;
  }
  if (b.tokens >= 1) {
    b.tokens -= 1;
    return 0;
  }
  return std::max(1, static_cast<int>(std::ceil((1 - b.tokens) / perSecond_)));
}

}  // namespace verdant::server
