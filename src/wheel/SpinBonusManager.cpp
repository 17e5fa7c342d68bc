/*
 * Forwards changed values to the bonus totals. SetBonus would accept a lower value too; the wheel
 * avoids that by comparing first.
 */
#include "wheel/SpinBonusManager.h"

#include "items/BonusManager.h"

namespace verdant {

void SpinBonusManager::OnCreate() { bonusManager = BonusManager::Instance(); }

void SpinBonusManager::SetBonus(int32_t value) {
  if (value == bonus) return;
  bonus = value;
  if (bonusManager) bonusManager->SetSpinReward(value);
}

}  // namespace verdant
