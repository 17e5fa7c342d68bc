#pragma once

#include <vector>

#include "engine/Delegate.h"
#include "engine/SceneSingleton.h"
#include "garden/Plant.h"

namespace verdant {

// Twenty slots for plants taken out of the garden; a stored plant keeps its identity (it may
// still be its line's shop entry). Slots fill by index; the list has at least 20 entries.
class PlantInventory : public SceneSingleton<PlantInventory> {
 public:
  static constexpr const char* kClassName = "PlantInventory";
  static constexpr int32_t SPACE = 20;

  std::vector<PlantPtr>& Plants() { return plants; }

  // Puts the plant into the first empty slot of 0..19; false (and no change) when all are full.
  bool AddPlant(const PlantPtr& plant);
  // Stores the plant at `slot`, replacing whatever was there.
  void AddPlant(const PlantPtr& plant, int32_t slot);
  void RemovePlant(int32_t slot);
  bool HasSpace() const;

  std::vector<PlantPtr> plants;
  Delegate<const PlantPtr&, int32_t> OnAddPlantCallback;
  Delegate<int32_t> OnRemovePlantCallback;
};

}  // namespace verdant
