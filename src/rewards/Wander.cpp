/*
 * Moves one butterfly through endless flights with a coroutine. ButterflyWander picks a starting
 * side and a target, waits, then flies by Step until IfAchieve reports the target side and aims
 * again from there. Once the timeout has passed, a leg ending at the left or right closes the
 * flight, and the exit steps carry it further out. Sides are numbered 1 right, 2 bottom, 3 left, 4
 * top.
 */
#include "rewards/Wander.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "rewards/Butterfly.h"

namespace verdant {

void Wander::OnCreate() {
  butterfly = gameObject().GetComponent<Butterfly>();
  speed = 1.0f;
}

void Wander::OnStart() {
  // The camera reports changes only: a butterfly that starts unseen has to know it.
  auto* picture = gameObject().GetComponent<SpriteRenderer>();
  speed = picture && picture->IsVisible() ? 1.0f : 2.0f;
  GetCorners();
  wanderCo = StartRoutine(ButterflyWander());
}

// The sides outlive the routine: a flight caught on its way to side 1 is followed by one that
// starts at side 3.
void Wander::Finish() {
  if (tail) tail->SetActive(false);
  StopRoutine(wanderCo);
  wanderCo = StartRoutine(ButterflyWander());
}

Random& Wander::Rng() const { return random ? *random : Random::Shared(); }

double Wander::GetTime() const { return time().time; }

void Wander::GetCorners() {
  if (!topLeft || !bottomRight) return;
  const Vec3 tl = topLeft->transform().Position();
  const Vec3 br = bottomRight->transform().Position();
  left = tl.x;
  right = br.x;
  top = tl.y;
  bottom = br.y;
}

// The point lies a fifth of the area beyond the edge: with left -10 and right 10, w is 4 and side
// 1 gives x 14, while IfAchieve reports it from just above 10.5.
Vec2 Wander::RandomPosition(int32_t side) const {
  const float w = std::fabs(left - right) / 5.0f;
  const float h = std::fabs(top - bottom) / 5.0f;
  switch (side) {
    case 1: return {right + w, Rng().Range(bottom + h, top - h)};
    case 2: return {Rng().Range(left + w, right - w), bottom - h};
    case 3: return {left - w, Rng().Range(bottom + h, top - h)};
    case 4: return {Rng().Range(left + w, right - w), top + h};
    default: return transform().Position().XY();
  }
}

bool Wander::IfAchieve(int32_t side) const {
  const Vec2 p = transform().Position().XY();
  switch (side) {
    case 1: return p.x > right + b;
    case 2: return p.y < bottom - b;
    case 3: return p.x < left - b;
    case 4: return p.y > top + b;
    default: return false;
  }
}

int32_t Wander::RandomSecondSide() const {
  int32_t s = Rng().Range(1, 5);
  if (s == firstSide) {
    const int32_t r = Rng().Range(1, 4);
    // An offset of 1 to 3 can't lead back to firstSide: from side 3 they give 4, 1 and 2, where
    // the remainder 0 stands for side 4.
    s = (firstSide + r) % 4;
    if (s == 0) s = 4;
  }
  return s;
}

int32_t Wander::RandomLeftOrRightSide(int32_t other) const {
  if (other == 1) return 3;
  if (other == 3) return 1;
  return Rng().Range(0, 2) == 0 ? 1 : 3;
}

void Wander::TurnPicture() {
  if (!butterflyTrans) return;
  const Vec2 d = secondPosition - transform().Position().XY();
  if (std::fabs(d.x) < LEG_EPSILON && std::fabs(d.y) < LEG_EPSILON) return;  // no way to face
  // Radians to degrees, less 90: a leg straight up gives rotation 0 and one to the right -90, so
  // the picture is taken to face up.
  butterflyTrans->SetLocalRotation(std::atan2(d.y, d.x) * 57.29578f - 90.0f);
}

bool Wander::DegenerateLeg() const { return direction.x == 0.0f && direction.y == 0.0f; }

void Wander::Aim(Vec2 from, Vec2 to) {
  firstPosition = from;
  secondPosition = to;
  const Vec2 d = to - from;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Coinciding markers give legs of no length: no direction, and the leg counts as flown.
  direction = len < LEG_EPSILON ? Vec2{0.0f, 0.0f} : Vec2{d.x / len, d.y / len};
}

void Wander::Step() {
  const float dt = time().deltaTime;
  transform().Translate({direction.x * speed * dt, direction.y * speed * dt, 0.0f});
}

Routine Wander::ButterflyWander() {
  while (true) {
    // Set-up of a flight.
    phase = Phase::Waiting;
    triggerTime = Rng().Range(range.x, range.y);
    // The wait is part of it: 6 s of waiting and a period of 15 s put the timeout 21 s from now.
    timeout = GetTime() + static_cast<double>(triggerTime) + static_cast<double>(period);
    GetCorners();
    firstSide = RandomLeftOrRightSide(secondSide);
    secondSide = RandomSecondSide();
    Aim(RandomPosition(firstSide), RandomPosition(secondSide));
    transform().SetPosition({firstPosition.x, firstPosition.y, 0.0f});
    TurnPicture();
    if (tail) tail->SetActive(true);
    if (butterfly) butterfly->InitReward();
    co_await WaitForSeconds{triggerTime};

    // Flying, once per frame.
    phase = Phase::Flying;
    bool firstFrame = true;
    while (true) {
      const bool reached = IfAchieve(secondSide) || DegenerateLeg();
      // Time running out on the way to the top or bottom doesn't end the flight; the next leg goes
      // left or right, and its end does.
      if ((firstFrame || reached) && GetTime() >= timeout && (secondSide == 1 || secondSide == 3)) break;
      firstFrame = false;
      if (reached) {
        GetCorners();
        firstSide = secondSide;
        secondSide = GetTime() < timeout ? RandomSecondSide() : RandomLeftOrRightSide(firstSide);
        Aim(transform().Position().XY(), RandomPosition(secondSide));
        TurnPicture();
      } else {
        Step();
      }
      co_await NextFrame{};
    }

    // Exit: 50 steps along the last direction, counted only in frames where game time moved.
    phase = Phase::Exiting;
    for (int steps = 0; steps < EXIT_STEPS;) {
      if (time().deltaTime > 0.0f) {
        Step();
        ++steps;
      }
      if (steps < EXIT_STEPS) co_await NextFrame{};
    }
    if (tail) tail->SetActive(false);
    co_await NextFrame{};
  }
}

}  // namespace verdant
