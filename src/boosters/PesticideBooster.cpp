#include "boosters/PesticideBooster.h"

#include "boosters/BoosterTimer.h"
#include "core/FormatNumber.h"
#include "core/Formula.h"
#include "core/Player.h"
#include "engine/Math.h"
#include "items/BonusManager.h"

namespace verdant {

void PesticideBooster::GetBoosterUpgradeCost() { Formula::GetPesticideBoosterUpgradeCost(*this); }

void PesticideBooster::UpdateValue() { OnBonusValueChange(); }

void PesticideBooster::OnBonusValueChange() {
  amount = Formula::GetBoosterGold(level);
  const int32_t percent = bonusManager ? bonusManager->GetGoldPercent() : 0;
  const float bonus = static_cast<float>(percent) / 100.0f * static_cast<float>(amount);
  totalAmount = Mathf::AddSat64(amount, Mathf::TruncToInt64(bonus));
  UpdateUI();
}

Routine PesticideBooster::Use(BoosterTimer& timer) {
  if (timer.player) timer.player->GetGold(totalAmount);
  co_return;
}

void PesticideBooster::UpdateUI() {
  descSB.clear();
  descSB += "Receive ";
  descSB += FormatNumber::ToFormatName(totalAmount);
  descSB += " gold";
  DrawLabels();
}

}  // namespace verdant
