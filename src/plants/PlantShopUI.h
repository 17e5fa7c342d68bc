#pragma once

#include <vector>

#include "engine/SceneSingleton.h"
#include "garden/Plant.h"

namespace verdant {

class PlantShop;
class PlantShopSlotUI;

// The shop screen: fifty rows, row index = plant id.
class PlantShopUI : public SceneSingleton<PlantShopUI> {
 public:
  static constexpr const char* kClassName = "PlantShopUI";

  void Create();
  void PlantSuccess(int32_t id);
  void UpdatePlantShopSlotUI(int32_t row, const PlantPtr& plant);
  // Redraws row `id` for its current entry.
  void RefreshRow(int32_t id);
  PlantShopSlotUI* Row(int32_t id) const;

  std::vector<PlantShopSlotUI*> plantShopSlotsUI;
  PlantShop* plantShop = nullptr;

 protected:
  void OnStart() override;
};

}  // namespace verdant
