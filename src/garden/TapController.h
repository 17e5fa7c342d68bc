#pragma once

#include "engine/Component.h"

namespace verdant {

class Animator;
class Pool;

// The ring that flashes where the finger tapped. Parks itself back on the pool's stack when its
// animation ends.
class TapController : public Component {
 public:
  // Bound to the event at the end of the tap animation.
  void OnAnimationCompleted();

  SceneObject* parent = nullptr;  // the root of this effect
  Pool* pool = nullptr;
  Animator* animator = nullptr;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace verdant
