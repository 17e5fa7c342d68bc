/*
 * Keeps the effect's length, set by the level, apart from the tap rate, set by the bonus; both end
 * in a redraw.
 */
#include "boosters/WateringBooster.h"

#include <algorithm>

#include "core/Formula.h"
#include "items/BonusManager.h"

namespace verdant {

void WateringBooster::GetBoosterUpgradeCost() { Formula::GetWateringBoosterUpgradeCost(*this); }

void WateringBooster::UpdateValue() {
  period = Formula::GetBoosterPeriod(level);
  UpdateUI();
}

void WateringBooster::OnBonusValueChange() {
  const int64_t bonus = bonusManager ? bonusManager->ClickPerSec() : 0;
  // Summed in 64 bits, then clamped to fit: 3 from items plus the base 5 gives 8.
  totalClick = static_cast<int32_t>(std::clamp<int64_t>(bonus + click, INT32_MIN, INT32_MAX));
  UpdateUI();
}

void WateringBooster::UpdateUI() {
  descSB.clear();
  descSB += std::to_string(totalClick);
  descSB += " click/s in ";
  descSB += std::to_string(period);
  descSB += "s";
  DrawLabels();
}

}  // namespace verdant
