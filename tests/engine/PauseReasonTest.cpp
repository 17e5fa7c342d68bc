/*
 * Checks that game time stands still while at least one pause reason is held, and that real time
 * does not. The fixture loads a scene with one component whose routine counts elapsed seconds of
 * game time on a headless host running 60 frames a second. Each test pauses or resumes the clock,
 * runs a fixed number of frames and compares the clock with the value it had before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "platform/headless/HeadlessHost.h"

namespace verdant {
namespace {

class Ticker : public Component {
 public:
  int ticks = 0;
  Routine EverySecond() {
    while (true) {
      co_await WaitForSeconds{1.0f};
      ++ticks;
    }
  }
};

struct PauseReasonTest : ::testing::Test {
  HeadlessHost host{60.0f};
  Ticker* ticker = nullptr;
  void SetUp() override {
    host.engine().LoadScene("test", [&](Scene& s) { ticker = s.CreateObject("t")->AddComponent<Ticker>(); });
    ticker->StartRoutine(ticker->EverySecond());
  }
  Time& time() { return host.engine().GetTime(); }
};

// Each step is an operation on the clock, then whether game time should move afterwards.
struct Step {
  std::string op;  // "+ad", "-ad", "+debug", "-debug"
  bool moves;
};

TEST_F(PauseReasonTest, EachReasonHoldsTimeUntilItAloneIsReleased) {
  // The pause state carries over from row to row, so the order matters: after the first two rows
  // both reasons are held, and "-ad" in the third still leaves the debug freeze.
  const std::vector<Step> steps = {
      {"+ad", false},    {"+debug", false}, {"-ad", false},    // the freeze still holds
      {"-debug", true},  {"+ad", false},    {"+ad", false},    // twice is the same as once
      {"-ad", true},     {"-ad", true},     {"-debug", true},  // releasing what is not held: nothing
      {"+debug", false}, {"-ad", false},    {"-debug", true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << "step " << (&s - steps.data()) << " (" << s.op << ")");
    const PauseReason r = s.op.substr(1) == "ad" ? PauseReason::Advertisement : PauseReason::DebugFreeze;
    if (s.op[0] == '+') time().Pause(r);
    else time().Resume(r);
    const double before = time().time;
    const int ticksBefore = ticker->ticks;
    // 120 frames at 60 a second are 2 s, so a running clock gains 2.0 and the routine ticks twice.
    host.Frames(120);
    EXPECT_EQ(time().IsPaused(), !s.moves) << s.op;
    if (s.moves) {
      EXPECT_NEAR(time().time - before, 2.0, 1e-6) << s.op;
      EXPECT_EQ(ticker->ticks - ticksBefore, 2) << s.op;
    } else {
      // Exact equality is meant: a paused frame adds nothing at all, not merely a small amount.
      EXPECT_EQ(time().time, before) << s.op;
      EXPECT_EQ(time().deltaTime, 0.0f) << s.op;
      EXPECT_EQ(ticker->ticks, ticksBefore) << s.op;
    }
  }
}

TEST_F(PauseReasonTest, APauseKeepsTheChosenSpeedAndRealTimeRuns) {
  time().timeScale = 2.0f;
  time().Pause(PauseReason::Advertisement);
  EXPECT_TRUE(time().IsPausedFor(PauseReason::Advertisement));
  EXPECT_FALSE(time().IsPausedFor(PauseReason::DebugFreeze));
  const double real = time().unscaledTime;
  host.Frames(60);
  EXPECT_NEAR(time().unscaledTime - real, 1.0, 1e-4);
  EXPECT_EQ(time().EffectiveScale(), 0.0f);
  time().Resume(PauseReason::Advertisement);
  EXPECT_EQ(time().timeScale, 2.0f);
  const double before = time().time;
  host.Frames(60);
  // 60 frames of 1/60 s at the kept scale of 2 make 2 s of game time.
  EXPECT_NEAR(time().time - before, 2.0, 1e-4);
}

}  // namespace
}  // namespace verdant
