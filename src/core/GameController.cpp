#include "core/GameController.h"

#include "core/Formula.h"
#include "core/Player.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "garden/Garden.h"
#include "items/BonusManager.h"
#include "persistence/DefaultGameData.h"
#include "persistence/SaveSystem.h"
#include "ui/ReportUI.h"

namespace verdant {

void GameController::OnCreate() {
  // 1. Resolve the managers.
  garden = Garden::Instance();
  player = Player::Instance();
  bonusManager = BonusManager::Instance();
  report = ReportUI::Instance();
  // 2. Let them cache their references.
  Formula::ReferObject();
  player->ReferObject();
  bonusManager->ReferObjects();
  // 3. Alias the lists.
  gardenPlants = &garden->plants;
  // 6. Load.
  LoadGame();
}

void GameController::LoadGame() {
  // No saved game can be read back yet: set up a new one.
  DefaultGameData::CreatePlantGardenDefaultData(*garden);
  DefaultGameData::CreatePlayerDefaultData(*player);
}

void GameController::OnStart() {
  player->RefreshPlayerUI();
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
