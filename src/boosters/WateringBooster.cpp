/*
 * Turns a click rate into taps on the whole garden, spread over the timer's sub-steps, and redraws
 * the label when the period or the rate changes.
 */
#include "boosters/WateringBooster.h"

#include <algorithm>

#include "boosters/BoosterTimer.h"
#include "core/Formula.h"
#include "garden/Garden.h"
#include "items/BonusManager.h"

namespace verdant {

void WateringBooster::GetBoosterUpgradeCost() { Formula::GetWateringBoosterUpgradeCost(*this); }

void WateringBooster::UpdateValue() {
  period = Formula::GetBoosterPeriod(level);
  UpdateUI();
}

void WateringBooster::OnBonusValueChange() {
  const int64_t bonus = bonusManager ? bonusManager->ClickPerSec() : 0;
  totalClick = static_cast<int32_t>(std::clamp<int64_t>(bonus + click, INT32_MIN, INT32_MAX));
  UpdateUI();
}

Routine WateringBooster::Use(BoosterTimer& timer) {
  constexpr int32_t perSecond = BoosterTimer::WATERING_STEPS_PER_SECOND;
  const int32_t total = BoosterTimer::Steps(period, perSecond);
  // Whole clicks go to each sub-step and the remainder to the first b of them: 7 clicks a second
  // give a = 1 and b = 2, tapped as 2, 2, 1, 1, 1.
  const int32_t a = totalClick / perSecond;
  const int32_t b = totalClick % perSecond;
  int32_t c = 1;
  int32_t i = total;
  while (i >= 1) {
    // A reset refills the step count but leaves c alone, so the remainder keeps its place in the
    // second.
    if (timer.TakeReset()) i = total;
    timer.garden->TapAllPlants(c <= b ? a + 1 : a);
    c = c == perSecond ? 1 : c + 1;
    timer.SetFill(static_cast<float>(i) / static_cast<float>(total));
    co_await timer.Step(1.0f / perSecond);
    --i;
  }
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
