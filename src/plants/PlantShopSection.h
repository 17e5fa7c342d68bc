#pragma once

#include <vector>

#include "persistence/SaveSection.h"

namespace verdant {

class PlantShop;

// The plant shop's part of the save: its fifty lines, one per plant kind, by shop index.
class PlantShopSection {
 public:
  static void Save(const SaveManagers& live, GameData& out);
  // Fifty empty lines, which the plants loaded into the garden and the inventory may claim.
  static void Size(const SaveManagers& live, const GameData& saved);
  static void NewGame(const SaveManagers& live);
  // Every line no loaded plant has claimed gets its saved plant, rebuilt from the catalogue
  // entry at its index (not the saved id); a line the file left empty gets its fresh offer.
  static void Load(const SaveManagers& live, const GameData& saved);

  // A loaded plant that is its line's shop entry takes the shop index. Only one plant can be;
  // a second claim (a damaged file) is dropped.
  static void ClaimShopEntry(PlantShop& plantShop, const PlantPtr& plant);

  // Fifty first-generation offers at level 0, one per catalogue plant.
  static void CreateShopPlantsDefaultData(std::vector<PlantPtr>& shop, const std::vector<PlantPtr>& catalogue);
  // Gives every empty shop line its fresh offer: generation 1, level 0, in the shop only.
  static void FillShopOffers(std::vector<PlantPtr>& shop, const std::vector<PlantPtr>& catalogue);
};

}  // namespace verdant
