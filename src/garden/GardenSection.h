#pragma once

#include <vector>

#include "persistence/SaveSection.h"

namespace verdant {

// The garden's part of the save: its slots, four plant slots and four item places per row, with
// the plants standing in them and the items hung there.
class GardenSection {
 public:
  static void Save(const SaveManagers& live, GameData& out);
  // The slot lists take the saved length (no more rows than the player's level has bought).
  static void Size(const SaveManagers& live, const GameData& saved);
  static void NewGame(const SaveManagers& live);
  // Plants first, then items.
  static void Load(const SaveManagers& live, const GameData& saved);

  // Each saved plant is planted in its slot; one that is its line's shop entry takes the shop index.
  static void LoadPlantGardenDatas(const SaveManagers& live, const GameData& saved);
  // Each saved item is hung in its place and joins the item inventory.
  static void LoadItemGardenDatas(const SaveManagers& live, const GameData& saved);

  // One garden row: four empty plant slots, four empty item places.
  static void CreateGardenPlantsDefaultData(std::vector<PlantPtr>& plants);
  static void CreateGardenItemsDefaultData(std::vector<ItemPtr>& items);
};

}  // namespace verdant
