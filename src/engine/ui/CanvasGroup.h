#pragma once

#include "engine/Component.h"
#include "engine/NotifyingFlag.h"

namespace verdant {

// Shows, hides and locks a whole branch of the interface at once. The game's convention: shown
// is alpha 1 with touches on, hidden is alpha 0 with touches off.
//   alpha           multiplies down the tree onto every graphic below (0..1);
//   blocksRaycasts  false lets presses fall through this branch to whatever lies below it; a
//                   blocking branch swallows presses on its graphics even at alpha 0;
//   interactable    false makes every button and slider below refuse input (still blocking).
// Buttons below are told when interactable, ignoreParentGroups or the group's own enabling
// changes, so their tint follows without anyone checking every frame.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  NotifyingFlag<CanvasGroup> interactable{this, &CanvasGroup::TellButtons, true};
  // Stops the alpha, blocking and interactable of enclosing groups at this one.
  NotifyingFlag<CanvasGroup> ignoreParentGroups{this, &CanvasGroup::TellButtons, false};

  // The convention's two states in one call.
  void Show() {
    alpha = 1.0f;
    blocksRaycasts = true;
    interactable = true;
  }
  void Hide() {
    alpha = 0.0f;
    blocksRaycasts = false;
  }

 protected:
  void OnCreate() override { TellButtons(); }  // a group added above existing buttons
  void OnEnable() override { TellButtons(); }
  void OnDisable() override { TellButtons(); }

 private:
  // Every button in this branch looks at its groups again.
  void TellButtons();
};

}  // namespace verdant
