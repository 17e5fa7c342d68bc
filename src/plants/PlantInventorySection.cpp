/*
 * Copies the inventory slots into the save and rebuilds them by index; the shop list must already
 * be sized and the claimed lines still empty, or a loaded plant loses its place as shop entry.
 */
#include "plants/PlantInventorySection.h"

#include "core/GameController.h"
#include "plants/PlantInventory.h"
#include "plants/PlantShopSection.h"

namespace verdant {

PlantInventoryData PlantInventoryData::From(const PlantInventory& plantInventory) {
  return {SaveEntries<PlantData>(plantInventory.plants)};
}

void PlantInventorySection::Save(const SaveManagers& live, GameData& out) {
  if (live.plantInventory) out.plantInventoryData = PlantInventoryData::From(*live.plantInventory);
}

void PlantInventorySection::CreatePlantInventoryDefaultData(std::vector<PlantPtr>& plants) {
  GameController::InitNullList(plants, GameController::PLANT_INVENTORY_SPACE);
}

void PlantInventorySection::Load(const SaveManagers& live, const GameData& saved) {
  const auto& datas = saved.plantInventoryData.plantDatas;
  for (size_t s = 0; s < datas.size(); ++s) {
    if (!datas[s]) continue;
    PlantPtr plant = PlantFromSave(*live.plantSet, datas[s]->id, *datas[s], 1);
    // A record that gives no plant leaves its slot empty, and later plants keep their own slot
    // numbers.
    if (!plant) continue;
    live.plantInventory->AddPlant(plant, static_cast<int32_t>(s));
    PlantShopSection::ClaimShopEntry(*live.plantShop, plant);
  }
}

}  // namespace verdant
