/*
 * Wires an engine to headless devices and steps it by hand. The clock moves by 1 / fps before the
 * engine steps, so code that reads it during a frame sees that frame's time. Only Frame feeds
 * scripted input; a skipped frame takes none.
 */
#include "platform/headless/HeadlessHost.h"

#include <cmath>

namespace verdant {

HeadlessHost::HeadlessHost(float fps) : fps_(fps), storage_(folder_.Path()), prefs_(&storage_) {
  engine_.renderer = &renderer_;
  engine_.audio = &audio_;
  engine_.storage = &storage_;
  engine_.prefs = &prefs_;
  engine_.clock = &clock_;
  engine_.SetScreenSize(renderer_.OutputSize());
}

void HeadlessHost::Frame() {
  script_.Feed(engine_.GetTime().frameCount + 1, engine_.GetInput());
  const float dt = 1.0f / fps_;
  clock_.Advance(dt);
  engine_.Step(dt);
}

void HeadlessHost::SkipFrame() {
  const float dt = 1.0f / fps_;
  clock_.Advance(dt);
  engine_.SkipStep(dt);
}

void HeadlessHost::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

// Rounds up to whole frames: at 60 fps, 0.51 s is 30.6 and runs 31. The 1e-6 keeps a rounding
// error such as 30.0000000001 from adding a frame.
void HeadlessHost::RunFor(double seconds) {
  const auto frames = static_cast<int>(std::ceil(seconds * static_cast<double>(fps_) - 1e-6));
  Frames(frames);
}

}  // namespace verdant
