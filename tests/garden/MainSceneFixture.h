#pragma once

#include <cstdint>

#include "support/SceneFixture.h"

namespace verdant {

// The shared main-scene fixture as the garden tests use it: started with its first frame only,
// under the names the garden tests know its managers by, and with purchases made straight
// through the garden's plant mode rather than the shop's buttons.
struct MainSceneFixture : SceneFixture {
  PlantInventory*& plantInventory = inventory;
  UILeftFeatures*& leftFeatures = left;
  RightPanelUI*& rightPanel = modifyToggle;

  // The shipped data this fixture's scene was built from.
  const GameContent& Content() const { return content; }

  // Buys the shop entry of `plantId` as the shop does (PLANT mode), then taps the empty slot.
  // Gold is topped up first so the purchase cannot be refused. Returns the planted plant.
  PlantPtr BuyAndPlant(int32_t plantId, int32_t slot) {
    PlantPtr entry = shop->plants.at(static_cast<size_t>(plantId));
    if (player->gold < entry->upgradePrice) player->gold = entry->upgradePrice;
    garden->ChangeToPlantMode(entry);
    TapPlantSlot(slot);
    return garden->plants.at(static_cast<size_t>(slot));
  }
};

}  // namespace verdant
