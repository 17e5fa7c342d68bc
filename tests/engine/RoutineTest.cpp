/*
 * Exercises routines and delayed calls on a clock that moves only when a test runs frames, so
 * times can be checked as exact frame numbers at 60 frames a second. A test has the fixture build
 * a scene with one component, starts a routine or a delayed call on it, runs frames, and then
 * looks at what the component recorded. The components differ in what they record: frame numbers,
 * a log of phases, or a counter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/headless/HeadlessHost.h"

namespace verdant {
namespace {

// A component whose routines record the frame on which each phase ran.
class Recorder : public Component {
 public:
  std::vector<int64_t> frames;
  int64_t Frame() const { return time().frameCount; }

  Routine WaitOnce(float seconds) {
    // Recorded before the first wait, so this entry appears while StartRoutine is still running.
    frames.push_back(Frame());
    co_await WaitForSeconds{seconds};
    frames.push_back(Frame());
  }
  Routine Realtime(float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    frames.push_back(Frame());
  }
  Routine EveryFrame(int count) {
    for (int i = 0; i < count; ++i) {
      co_await NextFrame{};
      frames.push_back(Frame());
    }
  }
  // The flag is passed by address so the condition sees later changes; it must outlive the wait.
  Routine Until(const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    frames.push_back(Frame());
  }
  Routine Forever() {
    while (true) {
      co_await WaitForSeconds{1.0f};
      frames.push_back(Frame());
    }
  }
  // A wait of zero must still give up the frame. If it completed at once, this loop would never
  // return.
  Routine ZeroWaits() {
    while (true) {
      co_await WaitForSeconds{0.0f};
      frames.push_back(Frame());
    }
  }
};

// Counts live frames of an inner routine through a guard local to it.
struct Guard {
  int* live;
  explicit Guard(int* l) : live(l) { ++*live; }
  // Runs when the routine finishes and also when its suspended frame is destroyed, so the count
  // exposes a frame that was leaked.
  ~Guard() { --*live; }
};

class Nesting : public Component {
 public:
  std::vector<std::string> log;
  int innerLive = 0;
  Routine Inner() {
    Guard g(&innerLive);
    log.push_back("inner start");
    co_await WaitForSeconds{0.5f};
    log.push_back("inner end");
  }
  Routine Outer() {
    log.push_back("outer start");
    co_await Inner();
    log.push_back("outer resumed");
  }
};

class SelfStopper : public Component {
 public:
  // The test fills this in after StartRoutine returns. The body waits one frame before using it,
  // because its first phase runs before the handle exists.
  RoutineHandle handle;
  int after = 0;
  Routine Body() {
    co_await NextFrame{};
    StopRoutine(handle);
    ++after;  // runs on until the next wait
    co_await NextFrame{};
    ++after;  // never reached
  }
};

struct Fixture : ::testing::Test {
  HeadlessHost host{60.0f};
  SceneObject* obj = nullptr;
  template <class T>
  T* Make() {
    // The setup function runs inside LoadScene, so both pointers are set when it returns. Each
    // call makes a new scene and points obj at the new object.
    T* c = nullptr;
    host.engine().LoadScene("test", [&](Scene& s) {
      obj = s.CreateObject("thing");
      c = obj->AddComponent<T>();
    });
    return c;
  }
  void SetScale(float s) { host.engine().GetTime().timeScale = s; }
};

using RoutineTest = Fixture;

TEST_F(RoutineTest, FirstPhaseRunsInsideStartAndOneSecondResumesOnFirstFrameAtTarget) {
  auto* r = Make<Recorder>();
  host.Frames(3);
  r->StartRoutine(r->WaitOnce(1.0f));
  ASSERT_EQ(r->frames.size(), 1u);  // before any further frame
  EXPECT_EQ(r->frames[0], 3);
  host.Frames(59);  // game time 62/60 s: target is 63/60... not reached
  EXPECT_EQ(r->frames.size(), 1u);
  host.Frame();  // frame 63: exactly 1 s after frame 3
  ASSERT_EQ(r->frames.size(), 2u);
  EXPECT_EQ(r->frames[1], 63);
}

TEST_F(RoutineTest, WaitsStandStillAtTimeScaleZeroAndResumeAfterward) {
  auto* r = Make<Recorder>();
  r->StartRoutine(r->WaitOnce(1.0f));
  host.Frames(30);  // half a second of game time
  SetScale(0.0f);
  host.Frames(600);  // ten real seconds frozen
  EXPECT_EQ(r->frames.size(), 1u);
  EXPECT_NEAR(host.engine().GetTime().time, 0.5, 1e-6);
  SetScale(1.0f);
  // 30 frames ran before the freeze. 29 more bring game time to 59/60 s, just short of the target,
  // and the next frame reaches it.
  host.Frames(29);
  EXPECT_EQ(r->frames.size(), 1u);
  host.Frame();
  ASSERT_EQ(r->frames.size(), 2u);
  // The frame counter goes on through the freeze although game time does not, hence the 600 in the
  // sum.
  EXPECT_EQ(r->frames[1], 30 + 600 + 30);
}

// Game time freezes by the time scale or by a held pause reason (an advertisement plays, the
// debug freeze): every routine of game time stands still either way, next-frame ones included.
TEST_F(RoutineTest, FrozenTimeStopsEveryKindButRealtimeWaits) {
  struct Freeze {
    const char* name;
    std::function<void(Time&, bool)> hold;
  };
  // Turns a pause reason into the same on/off function as the time scale case, so one loop body
  // serves all three freezes.
  const auto reason = [](PauseReason why) { return [why](Time& t, bool on) { on ? t.Pause(why) : t.Resume(why); }; };
  const Freeze freezes[] = {
      {"time scale 0", [](Time& t, bool on) { t.timeScale = on ? 0.0f : 1.0f; }},
      {"advertisement pause", reason(PauseReason::Advertisement)},
      {"debug freeze", reason(PauseReason::DebugFreeze)},
  };
  for (const Freeze& f : freezes) {
    SCOPED_TRACE(f.name);
    auto* r = Make<Recorder>();
    Time& time = host.engine().GetTime();
    // The cases share one engine and its frame counter, so frames are counted from here and not
    // from zero.
    const int64_t start = time.frameCount;
    bool flag = false;
    f.hold(time, true);
    r->StartRoutine(r->EveryFrame(1));
    r->StartRoutine(r->Until(&flag));
    r->StartRoutine(r->WaitOnce(0.0f));
    r->frames.clear();  // WaitOnce's first phase
    int calls = 0;
    r->Invoke([&] { ++calls; }, 0.0f);
    r->StartRoutine(r->Realtime(0.5f));
    host.Frames(20);
    // The condition becomes true in the middle of the freeze, so the second 20 frames show that a
    // fulfilled WaitUntil is held back too.
    flag = true;
    host.Frames(20);
    ASSERT_EQ(r->frames.size(), 1u) << "only the real-time wait may resume";
    // 0.5 s of real time is 30 frames, ten frames after the flag was set and still inside the
    // freeze.
    EXPECT_EQ(r->frames[0], start + 30);
    EXPECT_EQ(calls, 0);
    f.hold(time, false);
    host.Frame();
    // The real-time entry plus one each from the next-frame, condition and zero-second waits,
    // which all resume on the first frame that moves again.
    EXPECT_EQ(r->frames.size(), 4u);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(RoutineTest, ZeroWaitResumesOncePerFrameNeverSpins) {
  auto* r = Make<Recorder>();
  r->StartRoutine(r->ZeroWaits());
  host.Frames(5);
  EXPECT_EQ(r->frames, (std::vector<int64_t>{1, 2, 3, 4, 5}));
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutinesButNotDelayedCallsOnDeactivation) {
  auto* r = Make<Recorder>();
  RoutineHandle h = r->StartRoutine(r->Forever());
  int calls = 0;
  r->Invoke([&] { ++calls; }, 2.0f);
  host.Frames(60);
  // One tick after 60 frames. The delayed call is due at 2 s, frame 120, which falls after the
  // object has been switched off and on.
  EXPECT_EQ(r->frames.size(), 1u);
  obj->SetActive(false);
  // The routine ends inside SetActive itself; no frame has to run first.
  EXPECT_FALSE(r->IsRoutineRunning(h));
  obj->SetActive(true);
  host.Frames(120);
  EXPECT_EQ(r->frames.size(), 1u) << "a stopped routine does not come back on reactivation";
  EXPECT_EQ(calls, 1) << "a delayed call survives deactivation";

  r->StartRoutine(r->Forever());
  r->Invoke([&] { ++calls; }, 0.5f);
  // Both were just scheduled, and the call would have been due after 30 frames. The 120 frames
  // below give it ample time to fire if it were not cancelled.
  obj->scene().Destroy(obj);
  host.Frames(120);
  EXPECT_EQ(calls, 1) << "destroying the object cancels its delayed calls";
  EXPECT_EQ(host.engine().ActiveScene()->Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, RoutineOnInactiveObjectDoesNotStart) {
  auto* r = Make<Recorder>();
  obj->SetActive(false);
  RoutineHandle h = r->StartRoutine(r->WaitOnce(1.0f));
  EXPECT_FALSE(h.Valid());
  // Not even the first phase ran, which would have recorded a frame.
  EXPECT_TRUE(r->frames.empty());
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndOuterResumesWhenItEnds) {
  auto* n = Make<Nesting>();
  n->StartRoutine(n->Outer());
  // Awaiting a routine runs its first phase inside the same StartRoutine call.
  EXPECT_EQ(n->log, (std::vector<std::string>{"outer start", "inner start"}));
  host.Frames(30);
  // 30 frames are the inner 0.5 s. The outer one goes on in the frame in which the inner one ends,
  // without waiting for another.
  EXPECT_EQ(n->log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer resumed"}));
  EXPECT_EQ(n->innerLive, 0);
}

TEST_F(RoutineTest, StoppingOuterDestroysTheInnerFrame) {
  auto* n = Make<Nesting>();
  RoutineHandle h = n->StartRoutine(n->Outer());
  EXPECT_EQ(n->innerLive, 1);
  n->StopRoutine(h);
  // The inner frame dies during the stop, not at some later frame. The log keeps its two start
  // lines.
  EXPECT_EQ(n->innerLive, 0);
  host.Frames(60);
  EXPECT_EQ(n->log.size(), 2u);
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
  auto* s = Make<SelfStopper>();
  s->handle = s->StartRoutine(s->Body());
  host.Frames(5);
  EXPECT_EQ(s->after, 1);
  EXPECT_FALSE(s->IsRoutineRunning(s->handle));
}

TEST_F(RoutineTest, DelayedCallsFireInWakeOrderAndCancel) {
  auto* r = Make<Recorder>();
  std::vector<int> order;
  // Scheduled out of order on purpose: the result follows the due time, not the order of the
  // calls. The cancelled one, at 0.4 s, would have fired between the other two.
  r->Invoke([&] { order.push_back(2); }, 0.5f);
  r->Invoke([&] { order.push_back(1); }, 0.25f);
  RoutineHandle c = r->Invoke([&] { order.push_back(3); }, 0.4f);
  r->CancelInvoke(c);
  host.Frames(60);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace verdant
