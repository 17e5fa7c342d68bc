/*
 * Slides the left panel away and switches the garden screen between normal and placing. The three
 * placing entries share StartPlacing, then set the garden's mode at once, while the footer and
 * bars change only DELAY later. Cancelling restores both immediately.
 */
#include "ui/UILeftFeatures.h"

#include "engine/Animator.h"
#include "garden/Garden.h"

namespace verdant {

void UILeftFeatures::OnStart() {
  parts.tabIndex = 0;
  parts.unselectColor = SidePanelParts::UNSELECT_COLOR;
  garden = Garden::Instance();
}

bool UILeftFeatures::IsOpen() const { return animator && animator->IsInState("Open"); }

void UILeftFeatures::OnClickBack() {
  if (!animator) return;
  animator->SetTrigger("TriggerOn");
  Invoke([this] { parts.ShowLeftRightBottomUI(); }, DELAY);
}

// Needs a non-null `animator`; each caller returns first when there is none, so neither the screen
// nor the garden's mode changes.
void UILeftFeatures::StartPlacing() {
  animator->SetTrigger("TriggerOn");
  Invoke([this] { parts.FinishStartPlacing(garden); }, DELAY);
}

void UILeftFeatures::ChangeUIForPlant(const PlantPtr& plant) {
  if (!animator) return;
  StartPlacing();
  if (garden) garden->ChangeToPlantMode(plant);
}

void UILeftFeatures::ChangeUIForItem() {
  if (!animator) return;
  StartPlacing();
  if (garden) garden->ChangeToHangItemMode();
}

void UILeftFeatures::PrepareToPutPlant(int32_t id) {
  if (!animator) return;
  StartPlacing();
  if (garden) garden->ChangeToPutPlantMode(id);
}

void UILeftFeatures::OnClickCancelPlant() {
  parts.ShowLeftRightBottomUI();
  parts.HideCancelPlantButton();
  if (garden) garden->ChangeToNormalMode();
}

}  // namespace verdant
