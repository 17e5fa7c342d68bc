/*
 * Plays small clips on a headless host and checks what Animator and AnimationCurve make of them:
 * curve values, trigger transitions, event timing, time scale, re-enabling and off-screen
 * catch-up. Most cases call the fixture's Build, which loads a one-label scene and fills the
 * pointers that are null until then, then set a trigger, step frames, and read the state name, the
 * recorded event times and the animated values. Setting a trigger changes no state by itself; a
 * later frame takes the transition. The parameterised case at the end builds its own scene with
 * two labels, so that one can serve as the reference for the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "platform/headless/HeadlessHost.h"

namespace verdant {
namespace {

TEST(AnimationCurveTest, PresetsAndHermiteKeys) {
  const AnimationCurve lin = AnimationCurve::Linear(0, 10, 2, 30);
  EXPECT_FLOAT_EQ(lin.Evaluate(1), 20);
  EXPECT_FLOAT_EQ(lin.Evaluate(-1), 10) << "held before the first key";
  EXPECT_FLOAT_EQ(lin.Evaluate(5), 30) << "held after the last key";

  // Expected values follow 3t² - 2t³: at 0.1 that is 0.03 - 0.002 = 0.028, and 0.9 mirrors it as 1
  // - 0.028 = 0.972.
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_NEAR(ease.Evaluate(0.1f), 0.028f, 1e-6f) << "slow out of the start";
  EXPECT_NEAR(ease.Evaluate(0.9f), 0.972f, 1e-6f) << "slow into the end";

  // The last argument is how far the curve passes its end value: it peaks at 1 + 0.2 = 1.2 at time
  // 0.7, then settles to 1. The loop checks that it rises strictly on the way to the peak.
  const AnimationCurve back = AnimationCurve::Overshoot(0, 0, 1, 1, 0.2f);
  EXPECT_FLOAT_EQ(back.Evaluate(0.7f), 1.2f);
  EXPECT_GT(back.Evaluate(0.8f), 1.0f);
  EXPECT_FLOAT_EQ(back.Evaluate(1.0f), 1.0f);
  for (float t = 0.0f; t < 0.7f; t += 0.05f) EXPECT_LT(back.Evaluate(t), back.Evaluate(t + 0.05f));

  // Hermite with given tangents: p(s) = h00 p0 + h10 dt m0 + h01 p1 + h11 dt m1.
  AnimationCurve c;
  // Key fields are time, value, incoming tangent, outgoing tangent. Only the tangents facing the
  // segment count, here 2 leaving the first key and 1 arriving at the second.
  c.AddKey({0, 0, 0, 2});
  c.AddKey({2, 1, 1, 0});
  // Time 0.5 on a segment two long gives s = 0.25. Then h10 = 0.140625, h01 = 0.15625 and h11 =
  // -0.046875, so the sum is 0.5625 + 0.15625 - 0.09375 = 0.625. The h00 term drops out because
  // the first value is 0.
  const float s = 0.25f;
  const float h10 = s * s * s - 2 * s * s + s, h01 = -2 * s * s * s + 3 * s * s, h11 = s * s * s - s * s;
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), h10 * 2 * 2 + h01 * 1 + h11 * 2 * 1);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0) << "an empty curve is zero";
}

// A pop-up label: Idle, then "Show" (tag "1") on TriggerOn, back to Idle at the clip's end.
struct AnimatorFixture : ::testing::Test {
  HeadlessHost host;
  SceneObject* label = nullptr;
  Animator* animator = nullptr;
  CanvasGroup* group = nullptr;
  // Holds both kinds of event, told apart by sign: the start marker is stored as -1 - time, the
  // halfway event as its plain time. A start at time 0 would otherwise be 0 and count as a halfway
  // event.
  std::vector<float> eventTimes;

  // The event callbacks capture the fixture, so the controller must not be played after the
  // fixture is gone. A looping Show gets no exit transition and therefore stays in Show until
  // something else moves it.
  std::shared_ptr<AnimatorController> Controller(bool loop = false) {
    AnimationClip show("Show", 1.0f, loop);
    show.Animate(AnimProperty::Alpha, AnimationCurve::Linear(0, 0, 0.5f, 1))
        .Animate("text", AnimProperty::PositionY, AnimationCurve::Linear(0, 0, 1, 100))
        .Event(0.0f, [this](Animator& a) { eventTimes.push_back(-1 - a.StateTime()); })  // start marker
        .Event(0.5f, [this](Animator& a) { eventTimes.push_back(a.StateTime()); });
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle").AddState("Show", std::move(show), "1").AnyStateOnTrigger("Show", "TriggerOn");
    if (!loop) c->OnExit("Show", "Idle");
    return c;
  }
  // The scene callback has run by the time LoadScene returns, so tests may use the pointers
  // straight after Build. Alpha starts at 0, which makes a later value of 1 proof that the clip
  // wrote it.
  void Build(bool loop = false) {
    host.engine().LoadScene("anim", [&](Scene& s) {
      label = s.CreateObject("label");
      group = label->AddComponent<CanvasGroup>();
      group->alpha = 0;
      s.CreateObject("text", label);
      animator = label->AddComponent<Animator>();
      animator->SetController(Controller(loop));
    });
  }
  SceneObject* Text() { return label->FindChild("text"); }
  // Counts start markers when starts is true and halfway events when it is false, by adding 1
  // wherever the sign matches the request.
  int Count(bool starts) const {
    int n = 0;
    for (float t : eventTimes) n += (t < 0) == starts;
    return n;
  }
};

TEST_F(AnimatorFixture, ATriggerIsConsumedOnceByTheTransitionItFires) {
  Build();
  host.Frame();
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  animator->SetTrigger("TriggerOn");
  EXPECT_TRUE(animator->IsTriggerSet("TriggerOn"));
  host.Frame();
  EXPECT_EQ(animator->CurrentStateName(), "Show");
  EXPECT_TRUE(animator->IsInStateWithTag("1"));
  EXPECT_EQ(animator->CurrentStateTag(), "1");
  EXPECT_FALSE(animator->IsTriggerSet("TriggerOn")) << "consumed";
  EXPECT_EQ(Count(true), 1) << "the event at 0 fires on entry";
  // 1.1 s runs past the one-second clip and leaves a few frames in Idle, where a trigger that had
  // not been consumed would start Show again.
  host.RunFor(1.1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle") << "one play, then back at the clip's end";
  EXPECT_FALSE(animator->IsInStateWithTag("1"));
  EXPECT_EQ(Count(true), 1) << "not replayed: the trigger was used up";
  EXPECT_FLOAT_EQ(Text()->transform().LocalPosition().y, 100) << "the last pose stays";
}

TEST_F(AnimatorFixture, ATriggerWaitsUntilATransitionCanTakeItOrItIsReset) {
  Build();
  // Replaces the fixture's controller with one whose only transition leaves Open, so a trigger set
  // in Closed finds no taker and stays pending.
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Closed").AddState("Open").OnTrigger("Open", "Closed", "TriggerOn");
  animator->SetController(c);
  animator->SetTrigger("TriggerOn");
  host.Frames(5);
  EXPECT_EQ(animator->CurrentStateName(), "Closed");
  EXPECT_TRUE(animator->IsTriggerSet("TriggerOn")) << "nothing leaves Closed on it";
  animator->Play("Open");
  host.Frame();
  EXPECT_EQ(animator->CurrentStateName(), "Closed") << "the waiting trigger fired at once";
  // Set and reset before any frame runs, so no transition sees it. Open then holds for three
  // frames, where the pending trigger above had closed it within one.
  animator->SetTrigger("TriggerOn");
  animator->ResetTrigger("TriggerOn");
  animator->Play("Open");
  host.Frames(3);
  EXPECT_EQ(animator->CurrentStateName(), "Open");
}

TEST_F(AnimatorFixture, EventsFireOnceWhenTheClipReachesTheirTime) {
  Build();
  host.Frame();
  animator->SetTrigger("TriggerOn");
  host.Frame();  // enters Show
  // 0.45 s stops short of the event at 0.5 s and the next 0.1 s crosses it. The callback sees the
  // time of the frame that crossed, not exactly 0.5, hence the one-frame window below.
  host.RunFor(0.45);
  EXPECT_EQ(Count(false), 0);
  host.RunFor(0.1);
  ASSERT_EQ(Count(false), 1);
  EXPECT_GE(eventTimes.back(), 0.5f);
  EXPECT_LT(eventTimes.back(), 0.5f + 1.0f / 60 + 1e-4f) << "in the frame that crossed 0.5 s";
  EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "the group's alpha is animated";
  host.RunFor(2);
  EXPECT_EQ(Count(false), 1);
}

TEST_F(AnimatorFixture, ALoopingClipFiresItsEventsOncePerLoop) {
  Build(true);
  host.Frame();
  animator->SetTrigger("TriggerOn");
  host.Frame();
  // Halfway events fall at 0.5, 1.5 and 2.5 s, making three; starts fall at entry and at 1, 2 and
  // 3 s, making four. A quarter into the fourth loop the text stands near 25, and the 100 / 60
  // allows for one more frame of movement.
  host.RunFor(3.25);  // loops 1, 2, 3 and a quarter of the fourth
  EXPECT_EQ(Count(false), 3);
  EXPECT_EQ(Count(true), 4) << "entry, then each loop's start";
  EXPECT_NEAR(Text()->transform().LocalPosition().y, 25 + 100.0f / 60, 2.0f);
}

TEST_F(AnimatorFixture, TimeScaleZeroFreezesGameAnimatorsButNotUnscaledOnes) {
  Build();
  SceneObject* other = host.engine().ActiveScene()->CreateObject("interface");
  // This object has a sprite and no CanvasGroup, so the same Alpha property lands on the sprite's
  // colour. It starts transparent, and half a second of the one-second fade should bring it to
  // about 0.5.
  auto* sprite = other->AddComponent<SpriteRenderer>();
  sprite->color = Color(1, 1, 1, 0);
  auto* realtime = other->AddComponent<Animator>();
  realtime->useUnscaledTime = true;
  AnimationClip fade("Fade", 1.0f);
  fade.Animate(AnimProperty::Alpha, AnimationCurve::Linear(0, 0, 1, 1));
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Idle").AddState("Fade", std::move(fade)).AnyStateOnTrigger("Fade", "TriggerOn");
  realtime->SetController(c);
  host.Frame();

  host.engine().GetTime().timeScale = 0.0f;
  animator->SetTrigger("TriggerOn");
  realtime->SetTrigger("TriggerOn");
  host.RunFor(0.5);
  EXPECT_EQ(animator->CurrentStateName(), "Idle") << "stands still: the trigger waits";
  EXPECT_TRUE(animator->IsTriggerSet("TriggerOn"));
  EXPECT_EQ(realtime->CurrentStateName(), "Fade");
  EXPECT_GT(sprite->color.a, 0.4f) << "a sprite's colour alpha when there is no group";

  host.engine().GetTime().timeScale = 1.0f;
  host.Frame();
  EXPECT_EQ(animator->CurrentStateName(), "Show") << "moves on when time does";
}

TEST_F(AnimatorFixture, ReenablingRestartsTheDefaultStateAndKeepsTriggers) {
  Build();
  host.Frame();
  animator->SetTrigger("TriggerOn");
  host.Frame();
  ASSERT_EQ(animator->CurrentStateName(), "Show");
  // The state is checked before any frame runs, so the return to Idle must happen on activation
  // itself. The trigger set while inactive has to survive that restart, or the next frame would
  // not enter Show.
  label->SetActive(false);
  animator->SetTrigger("TriggerOn");  // a pooled effect is armed before it is shown again
  label->SetActive(true);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  host.Frame();
  EXPECT_EQ(animator->CurrentStateName(), "Show");
  EXPECT_LT(animator->StateTime(), 0.05f) << "replayed from its start";
}

TEST_F(AnimatorFixture, NamedEventsReachTheHandlersOfThisAnimator) {
  Build();
  int done = 0;
  AnimationClip tap("Tap", 0.3f);
  // The event sits exactly on the clip's end, the spot most easily missed when the last step
  // overshoots. The clip carries just a name; the function to call is looked up on the animator.
  tap.NamedEvent(0.3f, "OnAnimationCompleted");
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Tap", std::move(tap));
  // The handler switches off the very object whose animator is calling it, so the update must cope
  // with being deactivated halfway through. The count shows that the event still arrives just
  // once.
  animator->SetEventHandler("OnAnimationCompleted", [&] {
    label->SetActive(false);
    ++done;
  });
  animator->SetController(c);
  host.RunFor(0.5);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(label->ActiveSelf());
}

TEST_F(AnimatorFixture, BadlyAuthoredControllersAreHarmless) {
  Build();
  auto c = std::make_shared<AnimatorController>();
  // Adding A twice leaves one A, which is why two states are counted once B is in.
  c->AddState("A").AddState("A").OnExit("A", "Missing").SetDefault("Nowhere");
  AnimationClip empty("Empty", 0.0f);
  empty.Animate("no/such/child", AnimProperty::Rotation, AnimationCurve::Linear(0, 0, 1, 90));
  c->AddState("B", std::move(empty)).OnExit("A", "B").OnExit("B", "A");  // a zero-time loop
  animator->SetController(c);
  // Returning from these frames is part of the test: A and B exit into each other and B takes no
  // time, so following exits without a bound would hang here. Which state it ends in is left open.
  host.Frames(3);
  EXPECT_EQ(c->States().size(), 2u);
  EXPECT_FALSE(animator->CurrentStateName().empty());
}

// An element's horizontal anchor follows its curve (both ends of the anchor span together), and
// an object without a RectTransform ignores the curve.
TEST_F(AnimatorFixture, AnAnchorCurveMovesTheElementsHorizontalAnchor) {
  Build();
  auto* rect = Text()->AddComponent<RectTransform>();
  rect->SetAnchors({0.2f, 0.3f}, {0.4f, 0.7f});
  AnimationClip slide("Slide", 1.0f);
  slide.Animate("text", AnimProperty::AnchorX, AnimationCurve::Linear(0, 0, 1, 1))
      .Animate(AnimProperty::AnchorX, AnimationCurve::Linear(0, 0, 1, 1));  // the label has no rect
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Slide", std::move(slide));
  animator->SetController(c);
  host.Frame();
  // Play must write the first pose at once, as no frame runs before the checks. Both x anchors go
  // to the same 0 although they began apart at 0.2 and 0.4.
  animator->Play("Slide");
  EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.0f) << "the first pose on entry";
  EXPECT_FLOAT_EQ(rect->anchorMax.x, 0.0f);
  host.RunFor(2.0);
  EXPECT_FLOAT_EQ(rect->anchorMin.x, 1.0f) << "the last pose stays";
  EXPECT_FLOAT_EQ(rect->anchorMax.x, 1.0f);
  EXPECT_FLOAT_EQ(rect->anchorMin.y, 0.3f) << "y is not animated";
  EXPECT_FLOAT_EQ(rect->anchorMax.y, 0.7f);
  EXPECT_EQ(label->GetComponent<RectTransform>(), nullptr);
}

// An animator off screen takes no frame steps yet resumes as if it had: the same label played
// on screen and off screen (given the same triggers) is in the same state, at the same point of
// its clip (to within a frame) and has fired the same events whenever it is looked at.
struct OffScreenCase {
  const char* name;
  std::vector<int> triggerFrames;
  // Off screen from offFrom up to, but not including, offTo: the switch back comes before that
  // frame is stepped.
  int offFrom, offTo;  // frames off screen
};
// Lets GoogleTest print a case by its name instead of dumping its bytes.
void PrintTo(const OffScreenCase& c, std::ostream* os) { *os << c.name; }

class AnimatorOffScreenTest : public ::testing::TestWithParam<OffScreenCase> {};

TEST_P(AnimatorOffScreenTest, ResumesInTheStateItWouldHaveHad) {
  const OffScreenCase& c = GetParam();
  HeadlessHost host;
  struct Label {
    SceneObject* object = nullptr;
    Animator* animator = nullptr;
    int halfway = 0;  // events at 0.5 s
  };
  Label on, off;
  host.engine().LoadScene("anim", [&](Scene& s) {
    for (Label* l : {&on, &off}) {
      AnimationClip show("Show", 1.0f);
      // The callback copies the pointer l, not the loop variable, so each clip counts on its own
      // label.
      show.Animate("text", AnimProperty::PositionY, AnimationCurve::Linear(0, 0, 1, 100)).Event(0.5f, [l](Animator&) {
        ++l->halfway;
      });
      auto ctrl = std::make_shared<AnimatorController>();
      ctrl->AddState("Idle")
          .AddState("Show", std::move(show), "1")
          .AnyStateOnTrigger("Show", "TriggerOn")
          .OnExit("Show", "Idle");
      l->object = s.CreateObject("label");
      s.CreateObject("text", l->object);
      l->animator = l->object->AddComponent<Animator>();
      l->animator->SetController(ctrl);
    }
  });
  // Also called while one label is still off screen, so merely asking for its state must give the
  // caught-up answer. Times may differ by one frame, with a little room for rounding.
  auto same = [&](int frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(off.animator->CurrentStateName(), on.animator->CurrentStateName());
    // (A state that has played out keeps no time worth comparing: it is not stepped.)
    if (on.animator->IsInState("Show")) {
      EXPECT_NEAR(off.animator->StateTime(), on.animator->StateTime(), 1.01f / 60.0f);
    }
    EXPECT_EQ(off.halfway, on.halfway);
  };
  for (int f = 0; f < 400; ++f) {
    if (f == c.offFrom) off.animator->SetOffScreen(true);
    if (f == c.offTo) off.animator->SetOffScreen(false);
    // Both labels get the trigger on the same frame, after any change of visibility and before the
    // step, so being off screen is the only difference between them.
    if (std::find(c.triggerFrames.begin(), c.triggerFrames.end(), f) != c.triggerFrames.end()) {
      on.animator->SetTrigger("TriggerOn");
      off.animator->SetTrigger("TriggerOn");
    }
    host.Frame();
    if (f % 25 == 0 || f == c.offTo) same(f);
  }
  EXPECT_FALSE(off.animator->OffScreen());
  const float y = off.object->FindChild("text")->transform().LocalPosition().y;
  EXPECT_NEAR(y, on.object->FindChild("text")->transform().LocalPosition().y, 100.0f / 60.0f + 0.01f);
  // Holds because plays never overlap: the closest triggers, at frames 60 and 130, are 70 frames
  // apart and the clip lasts about 60. The last one, at 170, is over well before frame 400.
  EXPECT_EQ(off.halfway, static_cast<int>(c.triggerFrames.size())) << "every play reached its middle once";
}

// The cases differ in what is missed: the end of a play begun at frame 5, one whole play, two
// whole plays, and the first half of a play begun at 170 and rejoined at 200. Names become test
// names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Table, AnimatorOffScreenTest,
                         ::testing::Values(OffScreenCase{"PlayingWhenItLeaves", {5}, 20, 200},
                                           OffScreenCase{"TriggeredWhileAway", {100}, 20, 200},
                                           OffScreenCase{"TriggeredTwiceWhileAway", {60, 130}, 20, 300},
                                           OffScreenCase{"BackMidPlay", {170}, 20, 200}),
                         [](const ::testing::TestParamInfo<OffScreenCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace verdant
