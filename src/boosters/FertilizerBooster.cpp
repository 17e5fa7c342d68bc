/*
 * Keeps the label's two numbers, period from the level and totalTime from the bonus, and runs the
 * timed gold mode; Use reads period once, so a change during an effect counts from the next use.
 */
#include "boosters/FertilizerBooster.h"

#include "boosters/BoosterTimer.h"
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
  totalTime = time + static_cast<float>(bonus) / 100.0f;
  UpdateUI();
}

Routine FertilizerBooster::Use(BoosterTimer& timer) {
  constexpr int32_t perSecond = BoosterTimer::FERTILIZER_STEPS_PER_SECOND;
  timer.SetX3Gold(true);
  const int32_t total = BoosterTimer::Steps(period, perSecond);
  int32_t i = total;
  // Counting down to 0 inclusive, 10 seconds make 101 steps, the last with an empty icon. The body
  // runs even when total is 0, hence the guard on the division.
  do {
    if (timer.TakeReset()) i = total;
    timer.SetFill(total > 0 ? static_cast<float>(i) / static_cast<float>(total) : 0.0f);
    co_await timer.Step(1.0f / perSecond);
    --i;
  } while (i >= 0);
  timer.SetX3Gold(false);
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
