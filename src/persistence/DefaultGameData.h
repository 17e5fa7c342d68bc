#pragma once

#include <vector>

#include "garden/Plant.h"
#include "items/Item.h"

namespace verdant {

class BoosterManager;
class Player;

// The new-game set-up, one step per save section; each step fills the list or object it is
// given. A section added to the save brings its step here (the boosters' CreateDefaultBoostersData).
class DefaultGameData {
 public:
  static constexpr int64_t NEW_GAME_GOLD = 2000;  // a new player's gold

  // One garden row: four empty plant slots, four empty item places.
  static void CreateGardenPlantsDefaultData(std::vector<PlantPtr>& plants);
  static void CreateGardenItemsDefaultData(std::vector<ItemPtr>& items);
  static void CreatePlantInventoryDefaultData(std::vector<PlantPtr>& plants);
  // Level 1, no experience, 2000 gold, 100 rubies (through the property), no power.
  static void CreatePlayerDefaultData(Player& player);
  // Fifty first-generation offers at level 0, one per catalogue plant.
  static void CreateShopPlantsDefaultData(std::vector<PlantPtr>& shop, const std::vector<PlantPtr>& catalogue);
  // Gives every empty shop line its fresh offer: generation 1, level 0, in the shop only.
  static void FillShopOffers(std::vector<PlantPtr>& shop, const std::vector<PlantPtr>& catalogue);
  static void CreateItemInventoryDefaultData(std::vector<ItemPtr>& items, const std::vector<ItemPtr>& catalogue);
  // Every booster at level 1.
  static void CreateDefaultBoostersData(BoosterManager& boosters);
};

}  // namespace verdant
