/*
 * Slides the right panel away, either back to the garden or into placing a plant. Going back
 * returns only the footer after DELAY, and schedules nothing without one; placing sets the
 * garden's mode at once and leaves the screen change to the delayed step.
 */
#include "ui/UIRightFeature.h"

#include "engine/Animator.h"
#include "garden/Garden.h"

namespace verdant {

void UIRightFeature::OnCreate() { garden = Garden::Instance(); }

void UIRightFeature::OnStart() {
  parts.tabIndex = 0;
  parts.unselectColor = SidePanelParts::UNSELECT_COLOR;
}

bool UIRightFeature::IsOpen() const { return animator && animator->IsInState("Open"); }

void UIRightFeature::OnClickBack() {
  if (!animator) return;
  animator->SetTrigger("TriggerOn");
  if (parts.footerCG) Invoke([this] { parts.DisplayFooter(); }, DELAY);
}

void UIRightFeature::PrepareToPutPlant(int32_t id) {
  if (!animator) return;
  animator->SetTrigger("TriggerOn");
  Invoke([this] { parts.FinishStartPlacing(garden); }, DELAY);
  if (garden) garden->ChangeToPutPlantMode(id);
}

}  // namespace verdant
