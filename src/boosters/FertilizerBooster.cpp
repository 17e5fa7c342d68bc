/*
 * Computes the effect's length from the level and the gold factor from the bonus, on separate
 * paths that both redraw the row.
 */
#include "boosters/FertilizerBooster.h"

#include "core/Formula.h"
#include "items/BonusManager.h"

namespace verdant {

void FertilizerBooster::GetBoosterUpgradeCost() { Formula::GetFertilizerBoosterUpgradeCost(*this); }

void FertilizerBooster::UpdateValue() {
  period = Formula::GetBoosterPeriod(level);
  UpdateUI();
}

void FertilizerBooster::OnBonusValueChange() {
  const int32_t bonus = bonusManager ? bonusManager->X3GoldPercent() : 0;
  // A bonus of 50 percent gives 2 + 0.5, shown as "x2.5".
  totalTime = time + static_cast<float>(bonus) / 100.0f;
  UpdateUI();
}

void FertilizerBooster::UpdateUI() {
  descSB.clear();
  descSB += "x";
  descSB += ShortestNumber(totalTime);
  descSB += " gold in ";
  descSB += std::to_string(period);
  descSB += "s";
  DrawLabels();
}

}  // namespace verdant
