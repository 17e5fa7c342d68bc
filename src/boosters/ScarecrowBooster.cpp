/*
 * Works out the idle gold per second from the level and the idle bonus; UpdateValue and a bonus
 * change share one path, so amount and label are refreshed together.
 */
#include "boosters/ScarecrowBooster.h"

#include "core/Formula.h"
#include "items/BonusManager.h"

namespace verdant {

void ScarecrowBooster::GetBoosterUpgradeCost() { Formula::GetScarecrowBoosterUpgradeCost(*this); }

void ScarecrowBooster::UpdateValue() { OnBonusValueChange(); }

void ScarecrowBooster::OnBonusValueChange() {
  totalAmount =
      SetAmountWithBonus(Formula::GetBoosterIdleGold(level), bonusManager ? bonusManager->IdleGoldPercent() : 0);
  UpdateUI();
}

void ScarecrowBooster::UpdateUI() { DrawGoldLabels(totalAmount, " gold/s while far away"); }

}  // namespace verdant
