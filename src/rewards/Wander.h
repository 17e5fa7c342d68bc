#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace verdant {

class Butterfly;
class Random;
class SceneObject;
class Transform;

// The flight of one butterfly: it waits beyond the left or right edge of the play area, then
// flies straight legs from side to side until its time is up, leaves by the left or right edge
// and starts again beyond the opposite one. Everything runs on game time, so it stands still
// while the time scale is 0. Off screen it flies twice as fast.
class Wander : public Component {
 public:
  static constexpr float b = 0.5f;             // margin beyond an edge at which a side counts as reached
  static constexpr int EXIT_STEPS = 50;        // frames of game time in which it leaves the area
  static constexpr float LEG_EPSILON = 1e-4f;  // a shorter leg counts as reached at once

  Wander() { receivesVisibility = true; }

  // The butterfly was caught: a new flight starts at once.
  void Finish();

  // Helpers of the flight, public for tests.
  void GetCorners();
  Vec2 RandomPosition(int32_t side) const;
  bool IfAchieve(int32_t side) const;
  int32_t RandomSecondSide() const;
  int32_t RandomLeftOrRightSide(int32_t other) const;
  void TurnPicture();
  double GetTime() const;
  Routine ButterflyWander();
  // The current leg is too short to fly (the corner markers coincide).
  bool DegenerateLeg() const;

  float speed = 1.0f;  // world units per second: 1 seen, 2 unseen
  SceneObject* topLeft = nullptr;
  SceneObject* bottomRight = nullptr;
  Transform* butterflyTrans = nullptr;
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
  int32_t firstSide = -1;
  int32_t secondSide = -1;
  Vec2 firstPosition;
  Vec2 secondPosition;
  Vec2 direction;
  float triggerTime = 0.0f;
  double timeout = 0.0;     // game time at which the wandering ends
  float period = 15.0f;     // seconds of wandering after the wait
  Vec2 range{5.0f, 10.0f};  // bounds of triggerTime
  SceneObject* tail = nullptr;
  RoutineHandle wanderCo;
  Butterfly* butterfly = nullptr;
  Random* random = nullptr;  // the shared source unless a test sets its own

  // Where the flight is, for tests and the debug view.
  enum class Phase { Waiting, Flying, Exiting };
  Phase phase = Phase::Waiting;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnVisible() override { speed = 1.0f; }
  void OnInvisible() override { speed = 2.0f; }

 private:
  Random& Rng() const;
  void Aim(Vec2 from, Vec2 to);
  void Step();
};

}  // namespace verdant
