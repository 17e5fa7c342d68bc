/*
 * Turns a booster's level into its price, values and row labels, and sells upgrades for gold.
 * Setting a level and buying one both run the kind's GetBoosterUpgradeCost and then UpdateValue. A
 * routine begun in OnStart rechecks the cost button against the player's gold. ReferObject must
 * come first: without a player, checks and presses return at once.
 */
#include "boosters/Booster.h"

#include "core/FormatNumber.h"
#include "core/Formula.h"
#include "core/Player.h"
#include "engine/FloatText.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "items/BonusManager.h"
#include "ui/AudioManager.h"
#include "persistence/Statistics.h"

namespace verdant {

std::string ShortestNumber(float value) { return FloatText::Format(value); }

void Booster::SetLevel(int32_t value) {
  level = value;
  GetBoosterUpgradeCost();
  UpdateValue();
}

void Booster::ReferObject() {
  player = Player::Instance();
  bonusManager = BonusManager::Instance();
  audioManager = AudioManager::Instance();
}

void Booster::OnCreate() {
  // CostButtonListener writes to the button only on a change, so the remembered state must start
  // out equal to the button's real one.
  if (costButton) costButtonInteractable = costButton->interactable;
}

void Booster::OnStart() { StartRoutine(CostCheck()); }

Routine Booster::Use(BoosterTimer&) { co_return; }

Routine Booster::CostCheck() {
  while (true) {
    CostButtonListener();
    co_await WaitForSeconds{COST_CHECK_PERIOD};
  }
}

void Booster::CostButtonListener() {
  if (!player) return;
  gold = player->gold;
  const bool wanted = Formula::CanAfford(gold, upgradeCost);
  if (wanted == costButtonInteractable) return;
  costButtonInteractable = wanted;
  if (costButton) costButton->interactable = wanted;
}

void Booster::OnClickUpgrade() {
  if (!player) return;
  if (!Formula::CanAfford(player->gold, upgradeCost)) {
    CostButtonListener();
    return;
  }
  // Paid before the level rises, because GetBoosterUpgradeCost then replaces upgradeCost with the
  // next level's price.
  player->SubtractGold(upgradeCost);
  if (level < INT32_MAX) level += 1;
  Statistics::Add(&StatisticsData::upgrades);
  GetBoosterUpgradeCost();
  UpdateValue();
  CostButtonListener();
  if (audioManager) audioManager->PlayAudio(AudioName::UpgradeBooster);
}

int64_t Booster::SetAmountWithBonus(int64_t base, int32_t percent) {
  amount = base;
  // With base 250 and percent 15 the extra is 37.5, truncated to 37, so the result is 287 while
  // amount stays 250.
  const float bonus = static_cast<float>(percent) / 100.0f * static_cast<float>(amount);
  return Mathf::AddSat64(amount, Mathf::TruncToInt64(bonus));
}

void Booster::DrawGoldLabels(int64_t value, const char* unit) {
  descSB.clear();
  descSB += "Receive ";
  descSB += FormatNumber::ToFormatName(value);
  descSB += unit;
  DrawLabels();
}

void Booster::DrawLabels() {
  nameSB.clear();
  nameSB += "Lv";
  nameSB += std::to_string(level);
  nameSB += ". ";
  nameSB += name;
  costSB.clear();
  costSB += FormatNumber::ToFormatName(upgradeCost);
  if (nameText) nameText->SetText(nameSB);
  if (descText) descText->SetText(descSB);
  if (costText) costText->SetText(costSB);
}

}  // namespace verdant
