#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/SceneSingleton.h"
#include "garden/Plant.h"

namespace verdant {

class Image;
class Player;
class PlantShop;
class PlantShopSlotUI;

// How many levels one press of an upgrade button buys: one, ten, or as many as the gold pays
// for; never past the level that finishes the plant.
enum class BulkBuy : int32_t { One = 0, Ten = 1, Max = 2 };

// The shop screen: fifty rows, row index = plant id, and the choice of how many levels an
// upgrade press buys.
class PlantShopUI : public SceneSingleton<PlantShopUI> {
 public:
  static constexpr const char* kClassName = "PlantShopUI";

  BulkBuy Bulk() const { return bulk; }
  // Recolours the toggle and redraws every row's upgrade button for the new choice.
  void SetBulk(BulkBuy value);

  void Create();
  void PlantSuccess(int32_t id);
  void UpdatePlantShopSlotUI(int32_t row, const PlantPtr& plant);
  // Redraws row `id` for its current entry.
  void RefreshRow(int32_t id);
  PlantShopSlotUI* Row(int32_t id) const;
  // Every row redraws for the player's new level (rows unlock by level).
  void RedrawRowsForLevel();

  std::vector<PlantShopSlotUI*> plantShopSlotsUI;
  PlantShop* plantShop = nullptr;
  Player* player = nullptr;
  BulkBuy bulk = BulkBuy::One;
  std::array<Image*, 3> bulkToggle{};  // in BulkBuy order; set in the scene

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnStart() override;
};

}  // namespace verdant
