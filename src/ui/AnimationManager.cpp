/*
 * Looks up each animator's canvas group once at start, then an endless routine reads the groups'
 * current alpha to decide which animators to trigger.
 */
#include "ui/AnimationManager.h"

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace verdant {

CanvasGroup* AnimationManager::FindGroup(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    if (auto* g = o->GetComponent<CanvasGroup>()) return g;
  }
  return nullptr;
}

void AnimationManager::OnStart() {
  anim1sCG.clear();
  anim1sCG.reserve(anims1.size());
  for (const Ref<Animator>& a : anims1) {
    CanvasGroup* g = a ? FindGroup(a->gameObject()) : nullptr;
    if (a && !g) Log::Info("Attention: " + a->gameObject().Name() + " has no canvas group and is left alone");
    // Added even when null, so index i means the same animator in both lists.
    anim1sCG.emplace_back(g);
  }
  StartRoutine(Attention());
}

Routine AnimationManager::Attention() {
  while (true) {
    co_await WaitForSeconds{countDown};
    for (size_t i = 0; i < anims1.size() && i < anim1sCG.size(); ++i) {
      Animator* a = anims1[i].get();
      CanvasGroup* g = anim1sCG[i].get();
      // A group still fading, say at 0.99, is passed over until the next round.
      if (a && g && g->alpha == 1.0f) a->SetTrigger(TRIGGER);
    }
  }
}

}  // namespace verdant
