/*
 * Changes the player's totals and then raises the matching callbacks, so a listener reads the new
 * value. Nothing here tests whether a spend can be afforded; the caller decides that before
 * SubtractGold.
 */
#include "core/Player.h"

#include <climits>

#include "core/Formula.h"
#include "engine/Math.h"
#include "items/ChestManager.h"
#include "persistence/Statistics.h"

namespace verdant {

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
  // With 90 of 100, a gain of 50 is stored whole as 150, and the next gain finds the bar full.
  if (currentExp < levelUpExp) {
    currentExp = Mathf::AddSat64(currentExp, amount);  // the gain that fills the bar stays whole
    OnUpdateLevelSliderUICallback();
    return;
  }
  // The bar is full: the gain is lost, and the display offers the level-up.
  OnExpBarFullCallback();
}

void Player::LevelUp() {
  if (level < INT32_MAX) level += 1;
  // Experience beyond the threshold is not carried over: 150 of 100 also starts the next level at
  // 0.
  currentExp = 0;
  levelUpExp = Formula::GetPlayerLevelUpExp(level);
  OnUpdateLevelUICallback();
  OnUpdateLevelSliderUICallback();
  OnLevelUpCallback();
}

}  // namespace verdant
