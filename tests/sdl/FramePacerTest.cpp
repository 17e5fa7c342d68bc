#include "platform/sdl/FramePacer.h"

#include <gtest/gtest.h>

namespace verdant {
namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(FramePacerTest, WithoutVsyncHoldsSixtyFramesAgainstAbsoluteDeadlines) {
  FramePacer pacer;
  double now = 0.0;
  EXPECT_NEAR(pacer.AfterFrame(now, true), kStep, 1e-9);
  now += kStep + 0.004;  // overslept by 4 ms: the next sleep is shorter by as much
  EXPECT_NEAR(pacer.AfterFrame(now, true), kStep - 0.004, 1e-9);
  now = 2 * kStep + 0.010;  // a frame that took long but is still within a frame of its deadline
  EXPECT_NEAR(pacer.AfterFrame(now, true), 3 * kStep - now, 1e-9);
  now = 1.0;  // a long stall: start afresh, do not race
  EXPECT_NEAR(pacer.AfterFrame(now, true), 0.0, 1e-9);
  EXPECT_NEAR(pacer.AfterFrame(now + 0.001, true), kStep - 0.001, 1e-9);
}

TEST(FramePacerTest, TrustsVsyncThatPacesAndDistrustsVsyncThatDoesNot) {
  FramePacer paced;
  paced.SetVsync(true);
  double now = 0.0;
  for (int i = 0; i < 200; ++i, now += kStep) EXPECT_EQ(paced.AfterFrame(now, true), 0.0);
  EXPECT_FALSE(paced.Capping());

  FramePacer racing;
  racing.SetVsync(true);
  now = 0.0;
  for (int i = 0; i < 61; ++i, now += 0.001) racing.AfterFrame(now, true);
  EXPECT_TRUE(racing.VsyncDistrusted());
  EXPECT_GT(racing.AfterFrame(now, true), 0.01);

  // A minimised window presents nothing, so vsync cannot pace it.
  FramePacer hidden;
  hidden.SetVsync(true);
  EXPECT_GT(hidden.AfterFrame(0.0, false), 0.01);
  EXPECT_FALSE(hidden.VsyncDistrusted());
}

}  // namespace
}  // namespace verdant
