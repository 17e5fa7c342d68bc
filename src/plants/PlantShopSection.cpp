/*
 * Saves and restores the shop's lines, where a line may share its plant object with the garden or
 * the inventory. Loading depends on order: Size empties the lines, plants loaded elsewhere claim
 * theirs through ClaimShopEntry, and Load then fills what is left from the save. FillShopOffers
 * comes last and gives remaining gaps a fresh offer, as it does for a new game.
 */
#include "plants/PlantShopSection.h"

#include <utility>

#include "core/Formula.h"
#include "core/GameController.h"
#include "garden/PlantSet.h"
#include "plants/PlantShop.h"

namespace verdant {

PlantShopData PlantShopData::From(const PlantShop& plantShop, const PlantSet& plantSet) {
  PlantShopData data;
  data.plantDatas.reserve(GameController::NUMBER_OF_PLANTS);
  for (int32_t i = 0; i < GameController::NUMBER_OF_PLANTS; ++i) {
    const auto index = static_cast<size_t>(i);
    if (index < plantShop.plants.size() && plantShop.plants[index]) {
      data.plantDatas.emplace_back(PlantData::From(*plantShop.plants[index]));
      continue;
    }
    // No entry at this index: the fresh offer a new game would have there (not put into the shop).
    const bool known = index < plantSet.plantSet.size() && plantSet.plantSet[index];
    data.plantDatas.emplace_back(PlantData{known ? plantSet.plantSet[index]->id : i, 1, 0, false, true, false});
  }
  return data;
}

void PlantShopSection::Save(const SaveManagers& live, GameData& out) {
  if (live.plantShop && live.plantSet) out.plantShopData = PlantShopData::From(*live.plantShop, *live.plantSet);
}

void PlantShopSection::Size(const SaveManagers& live, const GameData&) {
  GameController::InitNullList(live.plantShop->plants, GameController::NUMBER_OF_PLANTS);
}

void PlantShopSection::NewGame(const SaveManagers& live) {
  CreateShopPlantsDefaultData(live.plantShop->plants, live.plantSet->plantSet);
}

void PlantShopSection::CreateShopPlantsDefaultData(std::vector<PlantPtr>& shop,
                                                   const std::vector<PlantPtr>& catalogue) {
  GameController::InitNullList(shop, GameController::NUMBER_OF_PLANTS);
  FillShopOffers(shop, catalogue);
}

void PlantShopSection::FillShopOffers(std::vector<PlantPtr>& shop, const std::vector<PlantPtr>& catalogue) {
  for (size_t i = 0; i < shop.size() && i < catalogue.size(); ++i) {
    // Filled lines are kept, so this can run after a partial load; a gap in the catalogue leaves
    // its line empty.
    if (shop[i] || !catalogue[i]) continue;
    PlantPtr p = catalogue[i]->GetClone();
    p->SetGeneration(1);
    p->SetLevel(0);
    p->inGarden = false;
    p->inPlantShop = true;
    p->inPlantInventory = false;
    // Computed once generation and level are set, so the formulas see the offer in its final
    // state.
    Formula::GetPlantPrice(*p);
    Formula::GetPlantBaseProfit(*p);
    shop[i] = std::move(p);
  }
}

// The line stores the same shared plant, not a copy, so an upgrade bought in the shop also reaches
// the plant in its slot. The first claim wins; a later one, or an id outside the list, only loses
// its shop flag and the plant itself stays.
void PlantShopSection::ClaimShopEntry(PlantShop& plantShop, const PlantPtr& plant) {
  if (!plant->inPlantShop) return;
  std::vector<PlantPtr>& shop = plantShop.plants;
  const auto index = static_cast<size_t>(plant->id);
  if (plant->id < 0 || index >= shop.size() || shop[index]) {
    plant->inPlantShop = false;
    return;
  }
  shop[index] = plant;
}

void PlantShopSection::Load(const SaveManagers& live, const GameData& saved) {
  std::vector<PlantPtr>& shop = live.plantShop->plants;
  const auto& datas = saved.plantShopData.plantDatas;
  for (int32_t i = 0; i < GameController::NUMBER_OF_PLANTS; ++i) {
    const auto index = static_cast<size_t>(i);
    // A claimed line is skipped: rebuilding it would put a second, separate plant in the shop.
    if (index >= datas.size() || !datas[index] || shop[index]) continue;
    if (PlantPtr plant = PlantFromSave(*live.plantSet, i, *datas[index], 0)) {
      plant->inPlantShop = true;
      shop[index] = std::move(plant);
    }
  }
  FillShopOffers(shop, live.plantSet->plantSet);
}

}  // namespace verdant
