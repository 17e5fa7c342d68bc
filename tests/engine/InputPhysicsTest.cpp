/*
 * Checks how queued input is spread over frames, and how screen points become world points and
 * collider hits. Input events wait in a queue until BeginFrame turns them into the state of one
 * frame, so each test queues first and then steps. The camera test places its objects so that
 * expected positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessHost.h"

namespace verdant {
namespace {

// A quick tap can arrive whole between two frames. The release is held back one frame so that game
// code sees the press, while the move is applied at once.
TEST(InputTest, PressAndReleaseQueuedTogetherLandInSeparateFrames) {
  Input in;
  in.QueuePointerDown({10, 10});
  in.QueuePointerMove({12, 10});
  in.QueuePointerUp({12, 10});
  in.BeginFrame();
  EXPECT_TRUE(in.GetPointerDown());
  EXPECT_TRUE(in.GetPointer());
  EXPECT_FALSE(in.GetPointerUp());
  EXPECT_EQ(in.PointerPosition(), (Vec2{12, 10}));
  in.BeginFrame();
  EXPECT_FALSE(in.GetPointerDown());
  EXPECT_FALSE(in.GetPointer());
  EXPECT_TRUE(in.GetPointerUp());
  in.BeginFrame();
  EXPECT_FALSE(in.GetPointerUp());
}

TEST(InputTest, FirstTouchPhasesAndBackKey) {
  Input in;
  in.QueueTouch(TouchPhase::Began, {5, 5});
  in.QueueBackReleased();
  in.BeginFrame();
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.BackReleased());
  in.BeginFrame();
  // With no new event, a held touch turns from Began to Stationary.
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(in.BackReleased());
  in.QueueTouch(TouchPhase::Moved, {5, 9});
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  // The delta is the distance from the last position: 9 - 5 = 4 in y.
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{0, 4}));
  in.QueueTouch(TouchPhase::Ended, {5, 9});
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch is reported for one frame and then disappears.
  in.BeginFrame();
  EXPECT_EQ(in.TouchCount(), 0);
}

TEST(CameraPhysicsTest, ScreenToWorldAndPointQueriesInDepthOrder) {
  HeadlessHost host;  // 540 x 960
  Camera* cam = nullptr;
  BoxCollider2D* plant = nullptr;
  CircleCollider2D* butterfly = nullptr;
  host.engine().LoadScene("s", [&](Scene& s) {
    SceneObject* c = s.CreateObject("cam");
    c->transform().SetLocalPosition({0, 2, -10});
    cam = c->AddComponent<Camera>();
    SceneObject* p = s.CreateObject("plant");
    p->transform().SetLocalPosition({1, 2, 0});
    plant = p->AddComponent<BoxCollider2D>();
    SceneObject* b = s.CreateObject("butterfly");
    b->transform().SetLocalPosition({1.2f, 2, -1});
    butterfly = b->AddComponent<CircleCollider2D>();
    butterfly->radius = 0.3f;
  });
  // Centre of the screen is the camera's position; 960 px span 10 world units.
  const Vec3 centre = cam->ScreenToWorldPoint({270, 480});
  EXPECT_FLOAT_EQ(centre.x, 0);
  EXPECT_FLOAT_EQ(centre.y, 2);
  const Vec3 topLeft = cam->ScreenToWorldPoint({0, 0});
  // 96 px make one unit, so the left edge is 270 / 96 = 2.8125 from the centre, and the top is 5
  // above the camera's 2.
  EXPECT_FLOAT_EQ(topLeft.x, -2.8125f);
  EXPECT_FLOAT_EQ(topLeft.y, 7);
  const Vec2 back = cam->WorldToScreenPoint({1, 2});
  EXPECT_FLOAT_EQ(back.x, 270 + 96);
  EXPECT_FLOAT_EQ(back.y, 480);

  Scene& s = *host.engine().ActiveScene();
  // The circle covers x from 0.9 to 1.5, so 1.1 lies in both colliders and 0.6 only in the box.
  // The butterfly at z -1 is nearer to the camera at z -10 than the plant at 0.
  auto hits = Physics2D::OverlapPointAll(s, {1.1f, 2});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0], butterfly) << "nearer to the camera first";
  EXPECT_EQ(hits[1], plant);
  EXPECT_EQ(Physics2D::OverlapPointAll(s, {0.6f, 2}).size(), 1u);
  butterfly->gameObject().SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPointAll(s, {1.1f, 2}).size(), 1u) << "inactive colliders are not hit";
  EXPECT_TRUE(Physics2D::OverlapPointAll(s, {5, 5}).empty());
}

}  // namespace
}  // namespace verdant
