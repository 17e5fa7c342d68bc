/*
 * Keeps the slash in step with the mute state by redrawing on the change callback from
 * Accessibility, so OnClick only toggles and draws nothing itself.
 */
#include "ui/MuteButton.h"

#include "engine/ui/CanvasGroup.h"
#include "ui/Accessibility.h"

namespace verdant {

void MuteButton::OnCreate() {
  accessibility = Accessibility::Instance();
  if (accessibility) accessibility->OnChangedCallback.Add(this, &MuteButton::Redraw);
  Redraw();
}

void MuteButton::OnDestroy() {
  // Find, unlike Instance, creates nothing during teardown.
  if (Accessibility* a = Accessibility::Find()) a->OnChangedCallback.RemoveTarget(this);
}

void MuteButton::OnClick() {
  if (accessibility) accessibility->ToggleMute();
}

void MuteButton::Redraw() {
  if (!slashCG) return;
  const bool muted = accessibility && accessibility->Muted();
  slashCG->alpha = muted ? 1.0f : 0.0f;
  slashCG->blocksRaycasts = false;  // the press is the button's
}

}  // namespace verdant
