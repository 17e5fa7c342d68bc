#pragma once

namespace verdant {

// Decides how long the frame loop sleeps after each frame. With working vsync presenting
// blocks and no sleep is needed; without it (software renderer, minimised window, a driver
// that ignores vsync) frames are held to a fixed rate against absolute deadlines, so the loop
// neither spins nor drifts. Vsync that turns out not to block (frames much faster than the
// target for a second) is no longer trusted.
class FramePacer {
 public:
  explicit FramePacer(double targetSeconds = 1.0 / 60.0) : target_(targetSeconds) {}

  void SetVsync(bool vsync) { vsync_ = vsync; }
  // Whether the pacer sleeps (true) or leaves the pace to vsync (false).
  bool Capping() const { return !vsync_ || distrusted_; }
  bool VsyncDistrusted() const { return distrusted_; }

  // Called at the end of each frame with the clock's time; `presented` is false for frames that
  // drew nothing. Returns the seconds to sleep before the next frame.
  double AfterFrame(double now, bool presented);

 private:
  double target_;
  bool vsync_ = false;
  bool distrusted_ = false;
  double deadline_ = -1.0;
  double windowStart_ = -1.0;
  int windowFrames_ = 0;
};

}  // namespace verdant
