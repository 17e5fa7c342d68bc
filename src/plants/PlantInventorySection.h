#pragma once

#include <vector>

#include "persistence/SaveSection.h"

namespace verdant {

// The plant inventory's part of the save: its twenty slots. The slots themselves are made when
// the main scene starts, for a new game and a saved one alike (CreatePlantInventoryDefaultData),
// so a new game has nothing more to set here.
class PlantInventorySection {
 public:
  static void Save(const SaveManagers& live, GameData& out);
  // Each saved plant goes back into its slot; one that is its line's shop entry takes the shop index.
  static void Load(const SaveManagers& live, const GameData& saved);

  // Twenty empty slots (PLANT_INVENTORY_SPACE).
  static void CreatePlantInventoryDefaultData(std::vector<PlantPtr>& plants);
};

}  // namespace verdant
