#include "core/Player.h"

#include <climits>

#include "core/Formula.h"
#include "core/PlayerUI.h"
#include "engine/Math.h"
#include "items/ChestManager.h"
#include "plants/PlantShopSlotUI.h"
#include "plants/PlantShopUI.h"
#include "persistence/Statistics.h"

namespace verdant {

void Player::ReferObject() {
  plantShopUI = PlantShopUI::Instance();
  playerUI = PlayerUI::Instance();
}

void Player::RefreshPlayerUI() { OnUpdatePlayerUICallback(); }

void Player::SetRuby(int64_t v) {
  ruby = v;
  OnUpdateRubyUICallback();
  for (ChestManager* chest : chestManagers) {
    if (chest) chest->CheckRuby(ruby);
  }
}

void Player::GetGold(int64_t amount) {
  gold = Mathf::AddSat64(gold, amount);
  Statistics::Add(&StatisticsData::goldEarned, amount);
  OnUpdateGoldUICallback();
}

void Player::SubtractGold(int64_t amount) {
  gold = Mathf::SubSat64(gold, amount);
  OnUpdateGoldUICallback();
}

void Player::GetRuby(int64_t amount) {
  SetRuby(Mathf::AddSat64(ruby, amount));
  OnUpdateRubyUICallback();
}

void Player::GetExp(int64_t amount) {
  if (currentExp < levelUpExp) {
    currentExp = Mathf::AddSat64(currentExp, amount);  // the gain that fills the bar stays whole
    OnUpdateLevelSliderUICallback();
    return;
  }
  // The bar is full: the gain is lost, and the display offers the level-up.
  if (!PlayerUI::isMaxExp && playerUI) playerUI->ReadyLevelUp();
}

void Player::LevelUp() {
  if (level < INT32_MAX) level += 1;
  currentExp = 0;
  levelUpExp = Formula::GetPlayerLevelUpExp(level);
  OnUpdateLevelUICallback();
  OnUpdateLevelSliderUICallback();
  // Rows unlock by player level: every row redraws for the new level.
  if (!plantShopUI) return;
  for (PlantShopSlotUI* row : plantShopUI->plantShopSlotsUI) {
    if (row) row->UpdatePlantShopSlotUI();
  }
}

}  // namespace verdant
