/*
 * Flips the garden between normal and modify mode, swapping the footer for the add-to-inventory
 * button and back. The click handler picks the direction from isOpen and then inverts it.
 */
#include "ui/RightPanelUI.h"

#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "garden/Garden.h"
#include "garden/GardenUI.h"

namespace verdant {

void RightPanelUI::OnCreate() {
  gardenUI = GardenUI::Instance();
  garden = Garden::Instance();
}

void RightPanelUI::OnClickModifyGarden() {
  if (isOpen) DisableModifyMode();
  else EnableModifyMode();
  if (garden) {
    garden->clickNumber = 1;
    if (garden->highlight) garden->highlight->SetActive(false);
  }
  // Flipped here and not in EnableModifyMode or DisableModifyMode, so calling those directly
  // leaves isOpen out of step with the garden's mode.
  isOpen = !isOpen;
}

void RightPanelUI::EnableModifyMode() {
  DisableFooter();
  EnableAddToInventory();
  // Set before the two gardenUI calls, which receive no argument saying which mode was chosen.
  if (garden) garden->gardenMode = GardenMode::MODIFY;
  if (gardenUI) {
    gardenUI->ChangePlantMask();
    gardenUI->ChangeItemMark();
  }
}

void RightPanelUI::DisableModifyMode() {
  EnableFooter();
  DisableAddToInventory();
  if (garden) garden->gardenMode = GardenMode::NORMAL;
  if (gardenUI) {
    gardenUI->ChangePlantMask();
    gardenUI->ChangeItemMark();
  }
}

void RightPanelUI::EnableFooter() {
  if (footerCG) footerCG->Show();
}
void RightPanelUI::DisableFooter() {
  if (footerCG) footerCG->Hide();
}
void RightPanelUI::EnableAddToInventory() {
  if (addToInventoryCG) addToInventoryCG->Show();
}
void RightPanelUI::DisableAddToInventory() {
  if (addToInventoryCG) addToInventoryCG->Hide();
}

}  // namespace verdant
