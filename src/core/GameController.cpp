#include "core/GameController.h"

#include <algorithm>
#include <optional>
#include <string>

#include "boosters/Booster.h"
#include "boosters/BoosterManager.h"
#include "boosters/BoosterSection.h"
#include "core/Formula.h"
#include "core/Player.h"
#include "core/PlayerSection.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameServicesSdk.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/ui/CanvasGroup.h"
#include "garden/Garden.h"
#include "garden/GardenSection.h"
#include "garden/GardenUI.h"
#include "garden/PlantSet.h"
#include "items/ItemInventory.h"
#include "items/ItemInventorySection.h"
#include "items/ItemSet.h"
#include "plants/PlantInventory.h"
#include "plants/PlantInventorySection.h"
#include "plants/PlantShop.h"
#include "plants/PlantShopSection.h"
#include "items/BonusManager.h"
#include "persistence/GameData.h"
#include "persistence/Login.h"
#include "persistence/LoginSection.h"
#include "persistence/SaveSystem.h"
#include "rewards/RewardManager.h"
#include "rewards/RewardSection.h"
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
#include "wheel/SpinSection.h"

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
  bonusManager->ReferObjects();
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
  PlantInventorySection::CreatePlantInventoryDefaultData(*inventoryPlants);
  // 6. Load.
  LoadGame();
}

void GameController::LoadGame() {
  const SaveManagers managers = Managers();
  std::optional<GameData> saved = SaveSystem::LoadGame();
  if (saved) {
    // The slot lists get their final length and the rows their views before anything is
    // placed; then the sections load in file order, so planted and stored plants claim their
    // shop index before the shop is filled, and hung items enter the item list before the others.
    LoadCount(*saved);
    gardenUI->DrawCloudLands();
    gardenUI->InitGardenSlotsUI();
    for (const SaveSection& section : SaveSections()) section.load(managers, *saved);
  } else {
    for (const SaveSection& section : SaveSections()) {
      if (section.newGame) section.newGame(managers);
    }
    gardenUI->DrawCloudLands();
    gardenUI->InitGardenSlotsUI();
  }
  // A controller without the scene's catalogues (a bare one the accessor made) holds no real
  // game: a save from it would replace the player's file with an empty garden.
  loaded_ = !plantSet->plantSet.empty() && !itemSet->itemSet.empty();
  if (!loaded_) Log::Error("the plant and item catalogues are missing; this run will not save");
}

SaveManagers GameController::Managers() const {
  return {.player = player,
          .garden = garden,
          .plantInventory = plantInventory,
          .plantShop = plantShop,
          .plantSet = plantSet,
          .itemInventory = itemInventory,
          .itemSet = itemSet,
          .rewardManager = rewardManager,
          .rewardSet = rewardSet,
          .boosterManager = boosterManager,
          .bonusManager = bonusManager,
          .spinManager = spinManager,
          .login = login};
}

void GameController::LoadCount(const GameData& g) {
  const SaveManagers managers = Managers();
  for (const SaveSection& section : SaveSections()) {
    if (section.size) section.size(managers, g);
  }
}

void GameController::LoadPlayerData(const GameData& g) { PlayerSection::Load(Managers(), g); }
void GameController::LoadPlantGardenDatas(const GameData& g) { GardenSection::LoadPlantGardenDatas(Managers(), g); }
void GameController::LoadItemGardenDatas(const GameData& g) { GardenSection::LoadItemGardenDatas(Managers(), g); }
void GameController::LoadPlantInventoryDatas(const GameData& g) { PlantInventorySection::Load(Managers(), g); }
void GameController::LoadPlantShopDatas(const GameData& g) { PlantShopSection::Load(Managers(), g); }
void GameController::LoadItemInventoryData(const GameData& g) { ItemInventorySection::Load(Managers(), g); }
void GameController::LoadRewardData(const GameData& g) { RewardSection::Load(Managers(), g); }
void GameController::LoadBoosterData(const GameData& g) { BoosterSection::Load(Managers(), g); }
void GameController::LoadSpinData(const GameData& g) { SpinSection::Load(Managers(), g); }
void GameController::LoadLoginData(const GameData& g) { LoginSection::Load(Managers(), g); }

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
