/*
 * Mirrors one stored plant as an icon and passes clicks on to the right panel. An empty slot keeps
 * its icon at zero alpha and ignores clicks.
 */
#include "plants/PlantInventorySlotUI.h"

#include "engine/ui/Image.h"
#include "garden/Garden.h"
#include "ui/AudioManager.h"
#include "ui/UIRightFeature.h"

namespace verdant {

void PlantInventorySlotUI::OnCreate() {
  garden = Garden::Instance();
  rightFeature = UIRightFeature::Instance();
  audioManager = AudioManager::Instance();
}

void PlantInventorySlotUI::AddPlant(const PlantPtr& p) {
  plant = p;
  if (!icon || !p) return;
  icon->sprite = p->CurrentPicture();
  icon->color.a = 1.0f;
}

void PlantInventorySlotUI::RemovePlant() {
  plant.reset();
  if (!icon) return;
  icon->sprite.clear();
  icon->color.a = 0.0f;
}

void PlantInventorySlotUI::OnClickSlot() {
  if (!plant) return;
  if (audioManager) audioManager->PlayAudio(AudioName::ClickAnyButton);
  // Only the slot index is passed on; the plant stays here until RemovePlant is called.
  if (rightFeature) rightFeature->PrepareToPutPlant(id);
}

}  // namespace verdant
