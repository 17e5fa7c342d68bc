/*
 * Builds the starting state of a new game, section by section. Most steps write straight into the
 * list or player they are given, while items and boosters are handed to their own subsystems. The
 * shop is first emptied and then filled by FillShopOffers, which also works alone on a partly
 * filled shop.
 */
#include "persistence/DefaultGameData.h"

#include "boosters/BoosterManager.h"
#include "core/Formula.h"
#include "core/GameController.h"
#include "core/Player.h"
#include "garden/Garden.h"
#include "items/ItemInventory.h"

namespace verdant {

void DefaultGameData::CreateGardenPlantsDefaultData(std::vector<PlantPtr>& plants) {
  GameController::InitNullList(plants, static_cast<int32_t>(Garden::ROW_SLOTS));
}

void DefaultGameData::CreateGardenItemsDefaultData(std::vector<ItemPtr>& items) {
  GameController::InitNullList(items, static_cast<int32_t>(Garden::ROW_SLOTS));
}

void DefaultGameData::CreatePlantInventoryDefaultData(std::vector<PlantPtr>& plants) {
  GameController::InitNullList(plants, GameController::PLANT_INVENTORY_SPACE);
}

void DefaultGameData::CreatePlayerDefaultData(Player& player) {
  player.level = 1;
  player.currentExp = 0;
  // The threshold belongs to the level set above, so the two must change together.
  player.levelUpExp = Formula::GetPlayerLevelUpExp(1);
  player.gold = NEW_GAME_GOLD;
  player.SetRuby(100);
  player.power = 0;
}

void DefaultGameData::CreateShopPlantsDefaultData(std::vector<PlantPtr>& shop, const std::vector<PlantPtr>& catalogue) {
  GameController::InitNullList(shop, GameController::NUMBER_OF_PLANTS);
  FillShopOffers(shop, catalogue);
}

void DefaultGameData::FillShopOffers(std::vector<PlantPtr>& shop, const std::vector<PlantPtr>& catalogue) {
  for (size_t i = 0; i < shop.size() && i < catalogue.size(); ++i) {
    if (shop[i] || !catalogue[i]) continue;
    PlantPtr p = catalogue[i]->GetClone();
    p->SetGeneration(1);
    p->SetLevel(0);
    p->inGarden = false;
    p->inPlantShop = true;
    p->inPlantInventory = false;
    // Runs after generation and level are set, because both calls receive the plant itself.
    Formula::GetPlantPrice(*p);
    Formula::GetPlantBaseProfit(*p);
    shop[i] = std::move(p);
  }
}

void DefaultGameData::CreateItemInventoryDefaultData(std::vector<ItemPtr>& items, const std::vector<ItemPtr>& catalogue) {
  ItemInventory::CreateItemInventoryDefaultData(items, catalogue);
}

}  // namespace verdant

namespace verdant {

void DefaultGameData::CreateDefaultBoostersData(BoosterManager& boosters) { boosters.CreateDefaultBoostersData(); }

}  // namespace verdant
