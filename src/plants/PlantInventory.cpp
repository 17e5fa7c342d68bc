#include "plants/PlantInventory.h"

namespace verdant {

bool PlantInventory::HasSpace() const {
  for (int32_t i = 0; i < SPACE && i < static_cast<int32_t>(plants.size()); ++i) {
    if (!plants[static_cast<size_t>(i)]) return true;
  }
  return false;
}

bool PlantInventory::AddPlant(const PlantPtr& plant) {
  for (int32_t i = 0; i < SPACE && i < static_cast<int32_t>(plants.size()); ++i) {
    if (!plants[static_cast<size_t>(i)]) {
      AddPlant(plant, i);
      return true;
    }
  }
  return false;
}

void PlantInventory::AddPlant(const PlantPtr& plant, int32_t slot) {
  if (slot < 0) return;
  // A slot beyond the list (a save with more slots than ours) grows the list instead of writing
  // past its end.
  if (static_cast<size_t>(slot) >= plants.size()) plants.resize(static_cast<size_t>(slot) + 1);
  plants[static_cast<size_t>(slot)] = plant;
  OnAddPlantCallback(plant, slot);
}

void PlantInventory::RemovePlant(int32_t slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= plants.size()) return;
  plants[static_cast<size_t>(slot)].reset();
  OnRemovePlantCallback(slot);
}

}  // namespace verdant
