#pragma once

#include "engine/Component.h"

namespace verdant {

// Shows, hides and locks a whole branch of the interface at once. The game's convention: shown
// is alpha 1 with touches on, hidden is alpha 0 with touches off.
//   alpha           multiplies down the tree onto every graphic below (0..1);
//   blocksRaycasts  false lets presses fall through this branch to whatever lies below it; a
//                   blocking branch swallows presses on its graphics even at alpha 0;
//   interactable    false makes every button and slider below refuse input (still blocking).
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool interactable = true;
  // Stops the alpha, blocking and interactable of enclosing groups at this one.
  bool ignoreParentGroups = false;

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
};

}  // namespace verdant
