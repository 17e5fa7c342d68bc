/*
 * Copies the garden's two slot lists between the live model and the save data. On loading, Size
 * goes first and gives the live lists their length. The Load loops then stop at the shorter of the
 * saved and the live list, so entries beyond the allowed rows are left out without a further
 * check. A new game takes NewGame instead and starts with one empty row.
 */
#include "garden/GardenSection.h"

#include <algorithm>
#include <string>

#include "core/GameController.h"
#include "engine/Log.h"
#include "garden/Garden.h"
#include "items/BonusManager.h"
#include "items/ItemInventory.h"
#include "persistence/SaveRules.h"
#include "plants/PlantShopSection.h"

namespace verdant {

GardenData GardenData::From(const Garden& garden) {
  return {SaveEntries<PlantData>(garden.plants), SaveEntries<ItemData>(garden.items)};
}

void GardenSection::Save(const SaveManagers& live, GameData& out) {
  if (live.garden) out.gardenData = GardenData::From(*live.garden);
}

void GardenSection::Size(const SaveManagers& live, const GameData& saved) {
  // A garden can only have the rows its player's level has bought; a longer one (an edited or
  // hostile file) keeps those, and the plants and items of the rows beyond go with them.
  const int32_t level = SaveRules::SavedPlayerLevel(saved);
  // Rows times slots per row: 3 allowed rows of four slots make 12, so a save with 20 plant
  // entries keeps the first 12 and is reported as 5 rows against 3.
  const size_t allowed = SaveRules::AllowedGardenRows(level) * SaveRules::GARDEN_ROW_SLOTS;
  const auto& plants = saved.gardenData.plantDatas;
  const auto& items = saved.gardenData.itemDatas;
  if (plants.size() > allowed || items.size() > allowed) {
    // Counts only the occupied entries past the limit, for the warning. A list that is within the
    // limit never enters the loop and counts 0, so it doesn't matter which of the two was too
    // long.
    const auto present = [allowed](const auto& list) {
      size_t n = 0;
      for (size_t i = allowed; i < list.size(); ++i) n += list[i].has_value() ? 1 : 0;
      return n;
    };
    Log::Warning("the save has " + std::to_string(plants.size() / SaveRules::GARDEN_ROW_SLOTS) +
                 " garden rows, more than level " + std::to_string(level) + " allows (" +
                 std::to_string(allowed / SaveRules::GARDEN_ROW_SLOTS) + "); dropped with them: " +
                 std::to_string(present(plants)) + " plants and " + std::to_string(present(items)) + " hung items");
  }
  GameController::InitNullList(live.garden->plants, static_cast<int32_t>(std::min(plants.size(), allowed)));
  GameController::InitNullList(live.garden->items, static_cast<int32_t>(std::min(items.size(), allowed)));
}

void GardenSection::NewGame(const SaveManagers& live) {
  CreateGardenPlantsDefaultData(live.garden->plants);
  CreateGardenItemsDefaultData(live.garden->items);
}

void GardenSection::CreateGardenPlantsDefaultData(std::vector<PlantPtr>& plants) {
  GameController::InitNullList(plants, static_cast<int32_t>(Garden::ROW_SLOTS));
}

void GardenSection::CreateGardenItemsDefaultData(std::vector<ItemPtr>& items) {
  GameController::InitNullList(items, static_cast<int32_t>(Garden::ROW_SLOTS));
}

void GardenSection::Load(const SaveManagers& live, const GameData& saved) {
  LoadPlantGardenDatas(live, saved);
  LoadItemGardenDatas(live, saved);
}

void GardenSection::LoadPlantGardenDatas(const SaveManagers& live, const GameData& saved) {
  Garden& garden = *live.garden;
  const auto& datas = saved.gardenData.plantDatas;
  for (size_t p = 0; p < std::min(datas.size(), garden.plants.size()); ++p) {
    // An empty entry leaves its slot null. Entries aren't packed together: the index in the save
    // is the slot id in the garden.
    if (!datas[p]) continue;
    PlantPtr plant = PlantFromSave(*live.plantSet, datas[p]->id, *datas[p], 1);
    if (!plant) continue;
    // Planted through the garden rather than written into its list, so the views hear of it as
    // they do in play.
    garden.PlantPlant(plant, static_cast<int32_t>(p));
    PlantShopSection::ClaimShopEntry(*live.plantShop, plant);
  }
}

void GardenSection::LoadItemGardenDatas(const SaveManagers& live, const GameData& saved) {
  Garden& garden = *live.garden;
  const auto& datas = saved.gardenData.itemDatas;
  // The planted plants and the boosters hear of the new totals once, when every item hangs.
  if (live.bonusManager) live.bonusManager->BeginBatch();
  for (size_t p = 0; p < std::min(datas.size(), garden.items.size()); ++p) {
    if (!datas[p]) continue;
    ItemPtr item = ItemFromSave(*live.itemSet, *datas[p]);
    if (!item) continue;
    item->SetIsHanging(true);  // adds its bonuses
    garden.HangItem(item, static_cast<int32_t>(p));
    // The garden and the inventory get the same item pointer, and an item that couldn't be built
    // from the save reaches neither.
    live.itemInventory->Items().push_back(item);
  }
  // The skips in the loop use continue, not return, so the batch is closed whatever the save
  // holds.
  if (live.bonusManager) live.bonusManager->EndBatch();
}

}  // namespace verdant
