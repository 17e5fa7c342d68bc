#pragma once

#include <vector>

#include "engine/SceneSingleton.h"
#include "garden/Plant.h"

namespace verdant {

class PlantInventory;
class PlantInventorySlotUI;

// The plant inventory page of the right panel: twenty slot views drawn from the model's
// callbacks.
class PlantInventoryUI : public SceneSingleton<PlantInventoryUI> {
 public:
  static constexpr const char* kClassName = "PlantInventoryUI";

  void AddPlant(const PlantPtr& plant, int32_t slot);
  void RemovePlant(int32_t slot);

  std::vector<PlantInventorySlotUI*> slots;
  PlantInventory* plantInventory = nullptr;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void EnsureSlots();
};

}  // namespace verdant
