#include "platform/sdl/FramePacer.h"

#include <algorithm>

#include "engine/Log.h"

namespace verdant {
namespace {
constexpr int kProbeFrames = 60;
constexpr double kTooFast = 0.7;  // of the target interval
}  // namespace

double FramePacer::AfterFrame(double now, bool presented) {
  if (vsync_ && !distrusted_ && presented) {
    // Probe in windows of frames: vsync that paces gives intervals close to the refresh period.
    if (windowStart_ < 0.0) {
      windowStart_ = now;
      windowFrames_ = 0;
    } else if (++windowFrames_ == kProbeFrames) {
      const double mean = (now - windowStart_) / kProbeFrames;
      if (mean < kTooFast * target_) {
        distrusted_ = true;
        Log::Info("vsync does not pace frames here; holding 60 frames per second instead");
      }
      windowStart_ = now;
      windowFrames_ = 0;
    }
    if (!distrusted_) {
      deadline_ = -1.0;
      return 0.0;
    }
  }
  // Absolute deadlines: an early wake-up is made up for by the next sleep. A loop that fell more
  // than a frame behind starts afresh instead of racing to catch up.
  double next = deadline_ < 0.0 ? now + target_ : deadline_ + target_;
  if (next < now - target_) next = now;
  deadline_ = next;
  return std::max(0.0, next - now);
}

}  // namespace verdant
