/*
 * Works out a gold lump from the level and the gold bonus and stores it; Use pays the stored
 * totalAmount, not a fresh one.
 */
#include "boosters/PesticideBooster.h"

#include "boosters/BoosterTimer.h"
#include "core/Formula.h"
#include "core/Player.h"
#include "items/BonusManager.h"

namespace verdant {

void PesticideBooster::GetBoosterUpgradeCost() { Formula::GetPesticideBoosterUpgradeCost(*this); }

void PesticideBooster::UpdateValue() { OnBonusValueChange(); }

void PesticideBooster::OnBonusValueChange() {
  totalAmount = SetAmountWithBonus(Formula::GetBoosterGold(level), bonusManager ? bonusManager->GetGoldPercent() : 0);
  UpdateUI();
}

Routine PesticideBooster::Use(BoosterTimer& timer) {
  timer.player->GetGold(totalAmount);
  // No step is awaited here, so the timer goes straight on to its cooldown.
  co_return;
}

void PesticideBooster::UpdateUI() { DrawGoldLabels(totalAmount, " gold"); }

}  // namespace verdant
