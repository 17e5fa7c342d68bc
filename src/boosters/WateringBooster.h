#pragma once

#include <cstdint>

#include "boosters/Booster.h"

namespace verdant {

// Taps every planted slot several times a second for a time that grows with its level (the use
// timer carries the taps out). Its tap rate is the base five plus the hung items' clicks.
class WateringBooster : public Booster {
 public:
  void GetBoosterUpgradeCost() override;
  // period = level + 9 seconds.
  void UpdateValue() override;
  void UpdateUI() override;
  // Taps every plant totalClick times a second for period seconds, spread over five sub-steps
  // a second (the first steps of each second take the remainder); a reset starts it over.
  Routine Use(BoosterTimer& timer) override;
  // totalClick = the items' clicks per second + click.
  void OnBonusValueChange() override;

  // Base taps per second. A start value, not a creation step: the game loads (and hangs the
  // saved items, which recompute totalClick) before this component's creation hook runs.
  int32_t click = 5;
  // Taps per second in use, bonus included; its first value is the scene's.
  int32_t totalClick = 5;
};

}  // namespace verdant
