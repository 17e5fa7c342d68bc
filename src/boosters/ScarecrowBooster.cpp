/*
 * Derives the gold per second of absence from level and bonus in one recomputation, which a change
 * of either one triggers.
 */
#include "boosters/ScarecrowBooster.h"

#include "core/FormatNumber.h"
#include "core/Formula.h"
#include "engine/Math.h"
#include "items/BonusManager.h"

namespace verdant {

void ScarecrowBooster::GetBoosterUpgradeCost() { Formula::GetScarecrowBoosterUpgradeCost(*this); }

void ScarecrowBooster::UpdateValue() { OnBonusValueChange(); }

void ScarecrowBooster::OnBonusValueChange() {
  amount = Formula::GetBoosterIdleGold(level);
  const int32_t percent = bonusManager ? bonusManager->IdleGoldPercent() : 0;
  // Divides in floating point, as whole-number division would turn percents below 100 into 0; 25
  // percent of 10 is 2.5, cut to 2, for a total of 12.
  const float bonus = static_cast<float>(percent) / 100.0f * static_cast<float>(amount);
  totalAmount = Mathf::AddSat64(amount, Mathf::TruncToInt64(bonus));
  UpdateUI();
}

void ScarecrowBooster::UpdateUI() {
  descSB.clear();
  descSB += "Receive ";
  descSB += FormatNumber::ToFormatName(totalAmount);
  descSB += " gold/s while far away";
  DrawLabels();
}

}  // namespace verdant
