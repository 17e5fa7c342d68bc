#include "core/GameController.h"

#include <algorithm>
#include <optional>
#include <string>

#include "boosters/Booster.h"
#include "boosters/BoosterManager.h"
#include "core/Formula.h"
#include "core/Player.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameServicesSdk.h"
#include "engine/Log.h"
#include "engine/Storage.h"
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
#include "persistence/GameData.h"
#include "persistence/Login.h"
#include "persistence/SaveRules.h"
#include "persistence/SaveSystem.h"
#include "rewards/RewardManager.h"
#include "rewards/RewardSet.h"
#include "services/LinkCodeUI.h"
#include "plants/NewPlantIntroduction.h"
#include "ui/AccessibilityUI.h"
#include "ui/DialogManager.h"
#include "ui/Policy.h"
#include "ui/ReportUI.h"
#include "ui/SaveTools.h"
#include "ui/SettingManager.h"
#include "ui/StatisticsUI.h"
#include "ui/UILeftFeatures.h"
#include "ui/UIRightFeature.h"
#include "wheel/SpinManager.h"

namespace verdant {

void GameController::OnCreate() {
  if (Storage* storage = engine().storage) {
    storage->SetWriteWatcher(this, [this](bool written) { OnWriteResult(written); });
  }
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
  spinManager = SpinManager::Instance();
  report = ReportUI::Instance();
  login = Login::Instance();
  // 2. Let them cache their references.
  Formula::ReferObject();
  garden->ReferObject();
  gardenUI->ReferObject();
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
  std::optional<GameData> saved = SaveSystem::LoadGame();
  if (saved) {
    const GameData& g = *saved;
    // The slot lists get their final length and the rows their views before anything is
    // placed; planted and stored plants claim their shop index before the shop is filled; hung
    // items enter the item list before the others.
    LoadCount(g);
    gardenUI->DrawCloudLands();
    gardenUI->InitGardenSlotsUI();
    LoadPlayerData(g);
    LoadPlantGardenDatas(g);
    LoadItemGardenDatas(g);
    LoadPlantInventoryDatas(g);
    LoadPlantShopDatas(g);
    LoadItemInventoryData(g);
    LoadRewardData(g);
    LoadBoosterData(g);
    LoadSpinData(g);
    LoadLoginData(g);
  } else {
    DefaultGameData::CreateGardenPlantsDefaultData(*gardenPlants);
    DefaultGameData::CreateGardenItemsDefaultData(*gardenItems);
    DefaultGameData::CreatePlayerDefaultData(*player);
    DefaultGameData::CreateShopPlantsDefaultData(*shopPlants, plantSet->plantSet);
    DefaultGameData::CreateItemInventoryDefaultData(*inventoryItems, itemSet->itemSet);
    DefaultGameData::CreateDefaultBoostersData(*boosterManager);
    rewardManager->CreateDefaultRewardData();  // the reward slots start empty
    login->lastTimestamp = 0.0;  // no time away to pay for on a first start
    gardenUI->DrawCloudLands();
    gardenUI->InitGardenSlotsUI();
    spinManager->SetJackpotPrize(0);
  }
  // A controller without the scene's catalogues (a bare one the accessor made) holds no real
  // game: a save from it would replace the player's file with an empty garden.
  loaded_ = !plantSet->plantSet.empty() && !itemSet->itemSet.empty();
  if (!loaded_) Log::Error("the plant and item catalogues are missing; this run will not save");
}

void GameController::LoadCount(const GameData& g) {
  // A garden can only have the rows its player's level has bought; a longer one (an edited or
  // hostile file) keeps those, and the plants and items of the rows beyond go with them.
  const size_t allowed = SaveRules::AllowedGardenRows(SaveRules::SavedPlayerLevel(g)) * SaveRules::GARDEN_ROW_SLOTS;
  const auto& plants = g.gardenData.plantDatas;
  const auto& items = g.gardenData.itemDatas;
  if (plants.size() > allowed || items.size() > allowed) {
    const auto present = [allowed](const auto& list) {
      size_t n = 0;
      for (size_t i = allowed; i < list.size(); ++i) n += list[i].has_value() ? 1 : 0;
      return n;
    };
    Log::Warning("the save has " + std::to_string(plants.size() / SaveRules::GARDEN_ROW_SLOTS) +
                 " garden rows, more than level " + std::to_string(SaveRules::SavedPlayerLevel(g)) + " allows (" +
                 std::to_string(allowed / SaveRules::GARDEN_ROW_SLOTS) + "); dropped with them: " +
                 std::to_string(present(plants)) + " plants and " + std::to_string(present(items)) + " hung items");
  }
  InitNullList(*gardenPlants, static_cast<int32_t>(std::min(plants.size(), allowed)));
  InitNullList(*gardenItems, static_cast<int32_t>(std::min(items.size(), allowed)));
  InitNullList(*shopPlants, NUMBER_OF_PLANTS);
}

void GameController::LoadPlayerData(const GameData& g) {
  if (!g.playerData) {
    DefaultGameData::CreatePlayerDefaultData(*player);
    return;
  }
  const PlayerData& d = *g.playerData;
  // A hostile file's impossible values are made sound: no level below 1 or past the economy's
  // last level, no negative amount.
  player->level = std::clamp(d.level, 1, Formula::MAX_LEVEL);
  player->currentExp = std::max<int64_t>(d.currentExp, 0);
  player->gold = std::max<int64_t>(d.gold, 0);
  player->power = std::max<int64_t>(d.power, 0);
  player->levelUpExp = Formula::GetPlayerLevelUpExp(player->level);
  player->SetRuby(std::max<int64_t>(d.ruby, 0));
}

PlantPtr GameController::MakeSavedPlant(int32_t templateId, const PlantData& d, int32_t lowestLevel) const {
  const auto index = static_cast<size_t>(templateId);
  if (templateId < 0 || index >= plantSet->plantSet.size() || !plantSet->plantSet[index]) {
    Log::Warning("the save names plant " + std::to_string(templateId) + ", which the catalogue does not have");
    return nullptr;
  }
  PlantPtr plant = plantSet->plantSet[index]->GetClone();
  plant->SetGeneration(std::max(d.generation, 1));
  plant->SetLevel(std::clamp(d.level, lowestLevel, MAX_PLANT_LEVEL));
  plant->inGarden = d.inGarden;
  plant->inPlantShop = d.inPlantShop;
  plant->inPlantInventory = d.inPlantInventory;
  Formula::GetPlantPrice(*plant);
  Formula::GetPlantBaseProfit(*plant);
  return plant;
}

void GameController::ClaimShopEntry(const PlantPtr& plant) {
  if (!plant->inPlantShop) return;
  const auto index = static_cast<size_t>(plant->id);
  // Only one plant can be its line's shop entry; a second claim (a damaged file) is dropped.
  if (plant->id < 0 || index >= shopPlants->size() || (*shopPlants)[index]) {
    plant->inPlantShop = false;
    return;
  }
  (*shopPlants)[index] = plant;
}

void GameController::LoadPlantGardenDatas(const GameData& g) {
  const auto& datas = g.gardenData.plantDatas;
  for (size_t p = 0; p < std::min(datas.size(), gardenPlants->size()); ++p) {
    if (!datas[p]) continue;
    PlantPtr plant = MakeSavedPlant(datas[p]->id, *datas[p], 1);
    if (!plant) continue;
    garden->PlantPlant(plant, static_cast<int32_t>(p));
    ClaimShopEntry(plant);
  }
}

ItemPtr GameController::MakeSavedItem(const ItemData& d) const {
  ItemPtr kind = itemSet->Template(d.id);
  if (!kind) {
    Log::Warning("the save names item " + std::to_string(d.id) + ", which the catalogue does not have");
    return nullptr;
  }
  ItemPtr item = kind->GetClone();
  item->SetLevel(d.level);  // kept within 1 to ITEM_MAX_LEVELS
  item->amount = std::max(d.amount, 0);
  return item;
}

void GameController::LoadItemGardenDatas(const GameData& g) {
  const auto& datas = g.gardenData.itemDatas;
  // The planted plants and the boosters hear of the new totals once, when every item hangs.
  if (bonusManager) bonusManager->BeginBatch();
  for (size_t p = 0; p < std::min(datas.size(), gardenItems->size()); ++p) {
    if (!datas[p]) continue;
    ItemPtr item = MakeSavedItem(*datas[p]);
    if (!item) continue;
    item->SetIsHanging(true);  // adds its bonuses
    garden->HangItem(item, static_cast<int32_t>(p));
    inventoryItems->push_back(item);
  }
  if (bonusManager) bonusManager->EndBatch();
}

void GameController::LoadPlantInventoryDatas(const GameData& g) {
  const auto& datas = g.plantInventoryData.plantDatas;
  for (size_t s = 0; s < datas.size(); ++s) {
    if (!datas[s]) continue;
    PlantPtr plant = MakeSavedPlant(datas[s]->id, *datas[s], 1);
    if (!plant) continue;
    plantInventory->AddPlant(plant, static_cast<int32_t>(s));
    ClaimShopEntry(plant);
  }
}

void GameController::LoadPlantShopDatas(const GameData& g) {
  const auto& datas = g.plantShopData.plantDatas;
  for (int32_t i = 0; i < NUMBER_OF_PLANTS; ++i) {
    const auto index = static_cast<size_t>(i);
    if (index >= datas.size() || !datas[index] || (*shopPlants)[index]) continue;
    // The line's plant is rebuilt from the catalogue entry at the index, not the saved id.
    if (PlantPtr plant = MakeSavedPlant(i, *datas[index], 0)) {
      plant->inPlantShop = true;
      (*shopPlants)[index] = std::move(plant);
    }
  }
  // A line the file left empty (a damaged file) gets its fresh offer, so every line has a plant.
  DefaultGameData::FillShopOffers(*shopPlants, plantSet->plantSet);
}

void GameController::LoadItemInventoryData(const GameData& g) {
  for (const std::optional<ItemData>& d : g.itemInventoryData.itemDatas) {
    if (!d || d->isHanging) continue;  // hung items came back with the garden
    ItemPtr item = MakeSavedItem(*d);
    if (!item) continue;
    item->SetItem(item->id, item->level, item->amount, false);
    inventoryItems->push_back(item);
  }
  // Material links over the whole list, hung items included; a damaged list is mended on the way.
  itemInventory->RestoreMaterialItems(itemSet->itemSet);
}

void GameController::LoadBoosterData(const GameData& data) { boosterManager->LoadBoosterData(data.boosterListData); }

void GameController::LoadSpinData(const GameData& data) {
  // A hostile file's negative jackpot would take rubies away when won: it counts as none.
  spinManager->SetJackpotPrize(data.spinData ? std::max(data.spinData->jackpotPrize, 0) : 0);
}

void GameController::LoadLoginData(const GameData& data) {
  login->lastTimestamp = data.loginData ? data.loginData->lastTimeStamp : 0.0;
}

void GameController::LoadRewardData(const GameData& data) {
  rewardManager->LoadRewardData(data.rewardManagerData, *rewardSet);
}

void GameController::OnStart() {
  const std::string notice = SaveSystem::LoadNotice();
  if (report && !notice.empty()) report->ShowReport(notice);
  player->RefreshPlayerUI();
  itemInventory->SortInventory();
  itemInventory->UpdateInventory();
  StartRoutine(AutoSave());
  if (saveWhenStarted_) {
    saveWhenStarted_ = false;
    SaveSystem::SaveGame(*this);
  }
}

void GameController::StartNewGame() {
  if (!SaveSystem::SetAsideForNewGame()) {
    if (report) report->ShowReport(NEW_GAME_FAILED_NOTICE);
    return;
  }
  saveWhenStarted_ = true;
  // From a routine, which runs inside a frame, so the scene is rebuilt at the frame's end and
  // never under the button or dialog that asked for it.
  StartRoutine([](Engine& e) -> Routine {
    co_await NextFrame{};
    e.ReloadScene();
  }(engine()));
}

void GameController::OnDestroy() {
  if (Storage* storage = engine().storage) storage->ClearWriteWatcher(this);
}

void GameController::OnWriteResult(bool written) {
  if (written) {
    saveFailureShown_ = false;
    return;
  }
  if (saveFailureShown_) return;
  saveFailureShown_ = true;
  if (report) report->ShowReport(SAVE_FAILED_NOTICE);
}

bool GameController::CloseTopmost() {
  // From the top of the screen down: the game service's leaderboard over everything, the new
  // plant card, the policy and accessibility pages, the dialog, the save tools, statistics
  // and link-code pages (drawn beneath the dialog), the further settings page, a placing in progress, then an
  // open side panel.
  if (GameServicesSdk* services = engine().gameServices; services && services->CloseOnBack()) return true;
  if (NewPlantIntroduction* card = NewPlantIntroduction::Find(); card && card->IsShown()) {
    card->HideDialog();
    return true;
  }
  if (Policy* policy = Policy::Find(); policy && policy->CloseOnBack()) return true;
  if (AccessibilityUI* page = AccessibilityUI::Find(); page && page->CloseOnBack()) return true;
  // An open dialog takes the press even when it has nothing to close with: it must be answered.
  if (DialogManager* dialog = DialogManager::Find(); dialog && dialog->IsOpen()) {
    dialog->CloseOnBack();
    return true;
  }
  if (SaveTools* tools = SaveTools::Find(); tools && tools->CloseOnBack()) return true;
  if (StatisticsUI* stats = StatisticsUI::Find(); stats && stats->CloseOnBack()) return true;
  if (LinkCodeUI* linkCode = LinkCodeUI::Find(); linkCode && linkCode->CloseOnBack()) return true;
  if (SettingManager* settings = SettingManager::Find(); settings && settings->IsMoreShown()) {
    settings->OnClickCloseMore();
    return true;
  }
  UILeftFeatures* left = UILeftFeatures::Find();
  if (garden && left) {
    const GardenMode m = garden->Mode();
    if (m == GardenMode::PLANT || m == GardenMode::PUTPLANT || m == GardenMode::HANGITEM) {
      left->OnClickCancelPlant();
      return true;
    }
  }
  if (left && left->IsOpen()) {
    left->OnClickBack();
    return true;
  }
  if (UIRightFeature* right = UIRightFeature::Find(); right && right->IsOpen()) {
    right->OnClickBack();
    return true;
  }
  return false;
}

void GameController::OnUpdate() {
  if (!engine().GetInput().BackReleased()) return;
  if (CloseTopmost()) return;
  if (isBackPressed) {
    if (engine().canQuit) {
      SaveAndQuit();
      return;
    }
    // Nothing to quit to (a browser page): the second press saves, and the game stays.
    isBackPressed = false;
    const bool saved = SaveSystem::SaveGame(*this);
    if (report && saved) report->ShowReport("Your progress is saved");
    return;
  }
  isBackPressed = true;
  StartRoutine(ResetBackPressedCount());
  if (report) report->ShowReport(engine().canQuit ? "Press Back again to quit" : "Press Back again to save");
}

void GameController::SaveAndQuit() {
  ShowLoadingUI();
  SaveSystem::SaveGame(*this);  // a failing save is silent; quitting goes ahead
  engine().Quit();
}

void GameController::SaveInBackground() { SaveSystem::SaveGame(*this); }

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

void GameController::SaveSoon() {
  if (saveSoonPending_) return;  // the save already coming takes this change too
  saveSoonPending_ = true;
  const double now = engine().GetTime().unscaledTime;
  const double wait = std::max<double>(SAVE_SOON_DELAY, lastSoonSave_ + SAVE_SOON_SPACING - now);
  StartRoutine(SaveSoonRoutine(static_cast<float>(wait)));
}

void GameController::SaveSoonIfRunning() {
  if (GameController* controller = Find(); controller && controller->IsLoaded()) controller->SaveSoon();
}

Routine GameController::SaveSoonRoutine(float wait) {
  co_await WaitForSecondsRealtime{wait};
  saveSoonPending_ = false;
  lastSoonSave_ = engine().GetTime().unscaledTime;
  SaveSystem::SaveGame(*this);
}

void GameController::OnSaveGame() { StartRoutine(SaveGame()); }

Routine GameController::SaveGame() {
  SaveSystem::SaveGame(*this);
  co_await NextFrame{};
}

}  // namespace verdant
