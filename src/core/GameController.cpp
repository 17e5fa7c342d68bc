#include "core/GameController.h"

#include "boosters/Booster.h"
#include "boosters/BoosterManager.h"
#include "core/Formula.h"
#include "core/Player.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "garden/Garden.h"
#include "garden/GardenUI.h"
#include "garden/PlantSet.h"
#include "items/ItemInventory.h"
#include "items/ItemSet.h"
#include "plants/PlantInventory.h"
#include "plants/PlantShop.h"
#include "items/BonusManager.h"
#include "persistence/DefaultGameData.h"
#include "persistence/SaveSystem.h"
#include "rewards/RewardManager.h"
#include "rewards/RewardSet.h"
#include "ui/ReportUI.h"

namespace verdant {

void GameController::OnCreate() {
  // 1. Resolve the managers.
  plantSet = PlantSet::Instance();
  itemSet = ItemSet::Instance();
  garden = Garden::Instance();
  gardenUI = GardenUI::Instance();
  player = Player::Instance();
  plantInventory = PlantInventory::Instance();
  plantShop = PlantShop::Instance();
  itemInventory = ItemInventory::Instance();
  boosterManager = BoosterManager::Instance();
  rewardManager = RewardManager::Instance();
  rewardSet = RewardSet::Instance();
  bonusManager = BonusManager::Instance();
  report = ReportUI::Instance();
  // 2. Let them cache their references.
  Formula::ReferObject();
  garden->ReferObject();
  gardenUI->ReferObject();
  player->ReferObject();
  plantInventory->ReferObject();
  bonusManager->ReferObjects();
  rewardManager->ReferObjects();
  // 3. Alias the lists.
  gardenPlants = &garden->plants;
  gardenItems = &garden->items;
  inventoryItems = &itemInventory->Items();
  shopPlants = &plantShop->plants;
  inventoryPlants = &plantInventory->plants;
  boosters = &boosterManager->boosters;
  // 4. Every booster caches its references.
  for (Booster* b : *boosters) {
    if (b) b->ReferObject();
  }
  // 5. The plant inventory's twenty slots, for new and saved games alike.
  DefaultGameData::CreatePlantInventoryDefaultData(*inventoryPlants);
  // 6. Load.
  LoadGame();
}

void GameController::LoadGame() {
  // No saved game is read back yet: set up a new one.
  DefaultGameData::CreateGardenPlantsDefaultData(*gardenPlants);
  DefaultGameData::CreateGardenItemsDefaultData(*gardenItems);
  DefaultGameData::CreatePlayerDefaultData(*player);
  DefaultGameData::CreateShopPlantsDefaultData(*shopPlants, plantSet->plantSet);
  DefaultGameData::CreateItemInventoryDefaultData(*inventoryItems, itemSet->itemSet);
  DefaultGameData::CreateDefaultBoostersData(*boosterManager);
  rewardManager->CreateDefaultRewardData();
  gardenUI->DrawCloudLands();
  gardenUI->InitGardenSlotsUI();
}

void GameController::LoadBoosterData(const GameData& data) { boosterManager->LoadBoosterData(data.boosterListData); }

void GameController::LoadRewardData(const GameData& data) {
  rewardManager->LoadRewardData(data.rewardManagerData, *rewardSet);
}

void GameController::OnStart() {
  player->RefreshPlayerUI();
  itemInventory->SortInventory();
  itemInventory->UpdateInventory();
  StartRoutine(AutoSave());
}

void GameController::OnUpdate() {
  if (!engine().GetInput().BackReleased()) return;
  if (isBackPressed) {
    SaveAndQuit();
    return;
  }
  isBackPressed = true;
  StartRoutine(ResetBackPressedCount());
  if (report) report->ShowReport("Press Back again to quit");
}

void GameController::SaveAndQuit() {
  ShowLoadingUI();
  SaveSystem::SaveGame(*this);  // a failing save is silent; quitting goes ahead
  engine().Quit();
}

void GameController::ShowLoadingUI() {
  if (loadingCG) loadingCG->alpha = 1.0f;
  if (loadingAnimator) loadingAnimator->SetTrigger("TriggerOn");
}

Routine GameController::ResetBackPressedCount() {
  co_await WaitForSeconds{BACK_PRESS_WINDOW};
  isBackPressed = false;
}

Routine GameController::AutoSave() {
  co_await WaitForSeconds{AUTOSAVE_FIRST};
  while (true) {
    SaveSystem::SaveGame(*this);
    co_await WaitForSeconds{AUTOSAVE_PERIOD / 2.0f};
    co_await WaitForSeconds{AUTOSAVE_PERIOD / 2.0f};
  }
}

void GameController::OnSaveGame() { StartRoutine(SaveGame()); }

Routine GameController::SaveGame() {
  SaveSystem::SaveGame(*this);
  co_await NextFrame{};
}

}  // namespace verdant
