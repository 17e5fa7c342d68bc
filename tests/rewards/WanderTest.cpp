/*
 * Flies one butterfly in a small scene built by hand and checks its flights frame by frame. A
 * flight waits beyond an edge, flies one or more legs between sides, and leaves by the left or
 * right once its time is up. Sides are numbered 1 right, 2 bottom, 3 left and 4 top. Build has to
 * run first in each test, since it creates the butterfly, and the tests then compare the phase
 * with that of the previous frame to find where a flight begins or ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "platform/headless/HeadlessHost.h"
#include "rewards/Butterfly.h"
#include "rewards/Wander.h"

namespace verdant {
namespace {

// One butterfly alone in a play area 10 units wide and 6 high around the origin, seen by a
// camera that shows about 5.6 x 10 units, with its own seeded random source.
struct WanderFixture : ::testing::Test {
  HeadlessHost host;
  Random random{7};
  // Null until Build has run; the scene owns both objects, and the fixture only points at them.
  Wander* w = nullptr;
  SceneObject* tail = nullptr;

  // Takes the play area as two corners, with y growing upwards, so the top left has the larger y.
  void Build(Vec2 topLeft, Vec2 bottomRight, float period, Vec2 range) {
    host.engine().LoadScene("flight", [&](Scene& s) {
      SceneObject* camObj = s.CreateObject("Camera");
      camObj->transform().SetLocalPosition({0, 0, -10});
      auto* cam = camObj->AddComponent<Camera>();
      cam->orthographicSize = 5.0f;
      s.SetMainCamera(cam);
      SceneObject* tl = s.CreateObject("TopLeft");
      tl->transform().SetLocalPosition({topLeft.x, topLeft.y, 0});
      SceneObject* br = s.CreateObject("BottomRight");
      br->transform().SetLocalPosition({bottomRight.x, bottomRight.y, 0});
      SceneObject* fly = s.CreateObject("Butterfly");
      fly->transform().SetLocalPosition({-100, 0, 0});
      auto* pic = fly->AddComponent<SpriteRenderer>();
      pic->sprite = "butterfly/gold";
      // Half the diagonal of this square, about 0.354, is how far the picture can reach from its
      // centre when turned. The speed test allows for it at the edges of the view.
      pic->size = {0.5f, 0.5f};
      tail = s.CreateObject("Tail", fly);
      fly->AddComponent<Butterfly>();
      w = fly->AddComponent<Wander>();
      w->topLeft = tl;
      w->bottomRight = br;
      w->butterflyTrans = &fly->transform();
      w->tail = tail;
      w->period = period;
      w->range = range;
      // Drawing from the fixture's seeded source gives the same flights on every run, which the
      // tests that count rare cases need.
      w->random = &random;
    });
  }
  Vec2 Pos() const { return w->transform().Position().XY(); }
  double Now() { return host.engine().GetTime().time; }
};

// A fifth of the 10-unit width is 2, so flights start at x = 7 or -7. The middle three fifths of
// the 6-unit height run from -1.8 to 1.8.
TEST_F(WanderFixture, FlightsStartTwoUnitsBeyondTheLeftOrRightEdgeInTheMiddleThreeFifths) {
  Build({-5, 3}, {5, -3}, 2.0f, {0.5f, 1.0f});
  std::set<int32_t> firstSides;
  int flights = 0;
  // Any phase but waiting will do here, so that a flight already waiting after the first frame is
  // counted.
  Wander::Phase last = Wander::Phase::Exiting;
  // Stops at forty flights, or after 36,000 frames, which is ten minutes at 60 a second.
  for (int frame = 0; frame < 60 * 600 && flights < 40; ++frame) {
    host.Frame();
    if (w->phase == Wander::Phase::Waiting && last != Wander::Phase::Waiting) {
      ++flights;
      const Vec2 p = Pos();
      firstSides.insert(w->firstSide);
      ASSERT_TRUE(w->firstSide == 1 || w->firstSide == 3);
      EXPECT_NEAR(p.x, w->firstSide == 1 ? 7.0f : -7.0f, 1e-4f);
      EXPECT_GE(p.y, -1.8f - 1e-4f);
      EXPECT_LE(p.y, 1.8f + 1e-4f);
      EXPECT_TRUE(tail->ActiveSelf());
    }
    last = w->phase;
  }
  EXPECT_GE(flights, 40);
  EXPECT_EQ(firstSides, (std::set<int32_t>{1, 3}));
}

// Watches many flights for two rules: a flight that left by one side is followed by one starting
// at the other, and a leg chosen after the time is up goes left or right. The previous leg is
// remembered because a change of leg does not change the phase.
TEST_F(WanderFixture, TheNextFlightStartsBeyondTheEdgeOppositeTheExitAndTimeUpHeadsLeftOrRight) {
  Build({-5, 3}, {5, -3}, 3.0f, {0.2f, 0.6f});
  std::set<int32_t> exits;
  int headingTopAtTimeout = 0;
  int lastExitSide = -1;
  Wander::Phase last = w->phase;
  int32_t legSide = -1;
  Vec2 legStart{};
  bool timedOutLegSeen = false;
  for (int frame = 0; frame < 60 * 1500; ++frame) {
    host.Frame();
    const Wander::Phase phase = w->phase;
    if (phase == Wander::Phase::Exiting && last == Wander::Phase::Flying) {
      ASSERT_TRUE(w->secondSide == 1 || w->secondSide == 3) << "leaves only by the left or right edge";
      EXPECT_GE(Now(), w->timeout - 1e-9);
      lastExitSide = w->secondSide;
      exits.insert(lastExitSide);
    }
    // The first flight has no exit before it, so it is left out until lastExitSide has been set.
    if (phase == Wander::Phase::Waiting && last != Wander::Phase::Waiting && lastExitSide != -1) {
      EXPECT_EQ(w->firstSide, lastExitSide == 1 ? 3 : 1);
      timedOutLegSeen = false;
    }
    if (phase == Wander::Phase::Flying) {
      // A leg counts as new when its target side or the x of its start differs from the frame
      // before.
      const bool newLeg = w->secondSide != legSide || w->firstPosition.x != legStart.x;
      if (newLeg && last == Wander::Phase::Flying) {
        // A leg chosen after the time is up heads for the left or right edge; the leg it
        // replaced had reached its side.
        if (w->firstSide == 4 && timedOutLegSeen) {
          EXPECT_GT(Pos().y, 3.0f + Wander::b);
          ++headingTopAtTimeout;
        }
        if (Now() >= w->timeout) {
          EXPECT_TRUE(w->secondSide == 1 || w->secondSide == 3) << w->secondSide;
        }
      }
      // Notes that the butterfly was still heading for the top after its time ran out. Once the
      // next leg is chosen, the target side no longer tells this.
      if (Now() >= w->timeout && w->secondSide == 4) timedOutLegSeen = true;
      // Stored after the checks, so that in the next frame they still describe the leg before.
      legSide = w->secondSide;
      legStart = w->firstPosition;
    }
    last = phase;
  }
  EXPECT_EQ(exits, (std::set<int32_t>{1, 3}));
  // Without such a flight the check of the height reached would never run, and the test would pass
  // without proving it.
  EXPECT_GT(headingTopAtTimeout, 0) << "the seed must give a flight whose time ran out on the way up";
}

// Compares the distance covered in a single frame: 1/60 of a unit on screen and 2/60 off it.
TEST_F(WanderFixture, OffScreenItFliesTwiceAsFast) {
  Build({-5, 3}, {5, -3}, 30.0f, {0.1f, 0.1f});
  int offSeen = 0, onSeen = 0;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    const Vec2 before = Pos();
    const Wander::Phase phase = w->phase;
    host.Frame();
    // A frame that changes phase may include a jump to a new start, so only frames flying at both
    // ends are measured.
    if (phase != Wander::Phase::Flying || w->phase != Wander::Phase::Flying) continue;
    const Vec2 d = Pos() - before;
    const float step = std::sqrt(d.x * d.x + d.y * d.y);
    if (step == 0.0f) continue;  // a new leg was chosen this frame
    // The view is 5.625 x 10 units; a turned picture's bounds are the circle around it (0.36).
    const bool onScreen = std::fabs(before.x) < 2.81f - 0.4f && std::fabs(before.y) < 5.0f - 0.4f;
    // The margin of 0.4 is wider than the picture's reach of 0.354. Frames where it straddles an
    // edge of the view belong to neither group and are skipped.
    const bool offScreen = std::fabs(before.x) > 2.82f + 0.4f || std::fabs(before.y) > 5.0f + 0.4f;
    if (onScreen) {
      EXPECT_NEAR(step, 1.0f / 60.0f, 1e-4f) << before.x << "," << before.y << " frame " << frame;
      ++onSeen;
    } else if (offScreen) {
      EXPECT_NEAR(step, 2.0f / 60.0f, 1e-4f) << before.x << "," << before.y << " frame " << frame;
      ++offSeen;
    }
  }
  EXPECT_GT(onSeen, 30);
  EXPECT_GT(offSeen, 30);
}

TEST_F(WanderFixture, NothingMovesWhileGameTimeIsHeld) {
  Build({-5, 3}, {5, -3}, 3.0f, {0.5f, 1.0f});
  std::set<Wander::Phase> heldIn;
  for (int round = 0; round < 40; ++round) {
    // An odd step of 37 frames lets the forty holds fall at different points of the flights.
    host.Frames(37);
    host.engine().GetTime().Pause(PauseReason::Advertisement);
    const Vec2 p = Pos();
    const Wander::Phase phase = w->phase;
    const int32_t side = w->secondSide;
    // In 90 frames a flying butterfly would cover at least 1.5 units, so any movement during the
    // hold would be plain.
    host.Frames(90);
    EXPECT_EQ(Pos(), p);
    EXPECT_EQ(w->phase, phase);
    EXPECT_EQ(w->secondSide, side);
    heldIn.insert(phase);
    host.engine().GetTime().Resume(PauseReason::Advertisement);
  }
  EXPECT_EQ(heldIn.size(), 3u) << "held while waiting, flying and leaving";
}

// An area without width or height lets start and target fall together, where dividing by a
// distance of zero would give NaN.
TEST_F(WanderFixture, CoincidingCornerMarkersGiveNoNaNAndTheFlightsGoOn) {
  Build({0, 0}, {0, 0}, 1.0f, {0.2f, 0.4f});
  int flights = 0;
  Wander::Phase last = w->phase;
  for (int frame = 0; frame < 60 * 120; ++frame) {
    host.Frame();
    const Vec2 p = Pos();
    // Fatal on purpose: once a position is not finite, the frames after it would most likely
    // repeat the same failure.
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "frame " << frame;
    ASSERT_TRUE(std::isfinite(w->transform().LocalRotation()));
    if (w->phase == Wander::Phase::Waiting && last != Wander::Phase::Waiting) ++flights;
    last = w->phase;
  }
  EXPECT_GT(flights, 10) << "every flight ends and the next begins";
}

TEST_F(WanderFixture, SideHelpersFollowTheRules) {
  Build({-5, 3}, {5, -3}, 3.0f, {0.5f, 1.0f});
  host.Frame();
  // A random other side: never the same, each of the three others drawn.
  for (int32_t first = 1; first <= 4; ++first) {
    w->firstSide = first;
    std::set<int32_t> seen;
    // With three sides to draw from, 300 draws make it practically impossible to miss one by
    // chance.
    for (int i = 0; i < 300; ++i) {
      const int32_t s = w->RandomSecondSide();
      ASSERT_NE(s, first);
      ASSERT_TRUE(s >= 1 && s <= 4);
      seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 3u);
  }
  EXPECT_EQ(w->RandomLeftOrRightSide(1), 3);
  EXPECT_EQ(w->RandomLeftOrRightSide(3), 1);
  // Reached: half a unit beyond the edge.
  struct Case {
    Vec2 at;
    int32_t side;
    bool reached;
  };
  // The right edge is at 5, so the limit is 5.5: 5.6 has reached it and 5.4 has not. The last case
  // lies beyond two edges but names side 7, which does not exist and so is never reached.
  for (const Case& c : std::vector<Case>{{{5.6f, 0}, 1, true},
                                         {{5.4f, 0}, 1, false},
                                         {{0, -3.6f}, 2, true},
                                         {{0, -3.4f}, 2, false},
                                         {{-5.6f, 0}, 3, true},
                                         {{0, 3.6f}, 4, true},
                                         {{0, 3.4f}, 4, false},
                                         {{9, 9}, 7, false}}) {
    w->transform().SetPosition({c.at.x, c.at.y, 0});
    EXPECT_EQ(w->IfAchieve(c.side), c.reached) << c.side << " at " << c.at.x << "," << c.at.y;
  }
  // The picture faces the target: straight up is 0 degrees, to the right -90.
  w->transform().SetPosition({0, 0, 0});
  w->secondPosition = {0, 4};
  w->TurnPicture();
  EXPECT_NEAR(w->transform().LocalRotation(), 0.0f, 1e-4f);
  w->secondPosition = {4, 0};
  w->TurnPicture();
  // Zero degrees points up and angles grow anticlockwise, so a target to the right needs a quarter
  // turn the other way.
  EXPECT_NEAR(w->transform().LocalRotation(), -90.0f, 1e-4f);
}

}  // namespace
}  // namespace verdant
