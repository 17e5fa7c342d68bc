/*
 * Opens and closes the panel through one canvas group, whose alpha and touch blocking are the only
 * record of whether it is shown.
 */
#include "ui/Policy.h"

#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace verdant {

void Policy::OnStart() {
  // A group set in the scene stays in use when this object has none of its own.
  if (auto* own = gameObject().GetComponent<CanvasGroup>()) policyCG = own;
}

void Policy::ShowPolicy() {
  if (!policyCG) return;
  policyCG->alpha = 1.0f;
  policyCG->blocksRaycasts = true;
  policyCG->interactable = true;
}

void Policy::HidePolicy() {
  if (policyCG) policyCG->Hide();
}

bool Policy::IsShown() const { return policyCG && policyCG->blocksRaycasts && policyCG->alpha > 0.0f; }

bool Policy::CloseOnBack() {
  if (!IsShown()) return false;
  HidePolicy();
  return true;
}

}  // namespace verdant
