/*
 * Runs one tap effect's cycle: enabling it triggers the animation, the animation's end deactivates
 * the root, and the disable that follows pushes the effect on the pool's stack and moves it to the
 * parking place.
 */
#include "garden/TapController.h"

#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "garden/Pool.h"

namespace verdant {

void TapController::OnCreate() {
  pool = Pool::Instance();
  parent = gameObject().Parent() ? gameObject().Parent() : &gameObject();
  if (!animator) animator = gameObject().GetComponent<Animator>();
}

void TapController::OnEnable() {
  if (animator) animator->SetTrigger("TriggerOn");
}

void TapController::OnAnimationCompleted() {
  if (parent) parent->SetActive(false);
}

void TapController::OnDisable() {
  if (pool) pool->tapStack.push_back(this);
  if (parent) parent->transform().SetPosition(Pool::PARKING);
}

}  // namespace verdant
