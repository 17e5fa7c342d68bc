/*
 * Hands the screen over from the footer to a side panel. Without that side's animator the footer
 * stays, since no panel would slide in to replace it.
 */
#include "ui/UIFooter.h"

#include "engine/Animator.h"
#include "engine/ui/CanvasGroup.h"

namespace verdant {

void UIFooter::OnClickLeftButton() {
  if (!animatorLeft) return;
  animatorLeft->SetTrigger("TriggerOn");
  if (canvasGroup) canvasGroup->Hide();
}

void UIFooter::OnClickRightButton() {
  if (!animatorRight) return;
  animatorRight->SetTrigger("TriggerOn");
  if (canvasGroup) canvasGroup->Hide();
}

}  // namespace verdant
