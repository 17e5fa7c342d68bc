#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace verdant {

class Animator;
class CanvasGroup;
class SceneObject;

// Calls for attention now and then: every `countDown` seconds it fires "TriggerOn" on each of
// its animators that is on screen, i.e. whose canvas group (on the animated object or its
// nearest parent with one) stands at alpha exactly 1. An animator without any canvas group
// above it, or one that has gone, is left alone; the others carry on.
class AnimationManager : public Component {
 public:
  static constexpr const char* TRIGGER = "TriggerOn";

  Routine Attention();

  // The canvas group on `object` or its nearest parent that has one; null when none has.
  static CanvasGroup* FindGroup(const SceneObject& object);

  // Set in the scene.
  float countDown = 4.0f;  // seconds of game time between two calls
  std::vector<Ref<Animator>> anims1;

  // One per animator, in the same order; filled when it starts (null: no group, never fired).
  std::vector<Ref<CanvasGroup>> anim1sCG;

 protected:
  void OnStart() override;
};

}  // namespace verdant
