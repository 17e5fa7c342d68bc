#pragma once

#include "boosters/Booster.h"

namespace verdant {

// Switches the garden into x3-gold mode for a time that grows with its level (the use timer
// turns the mode on and off).
class FertilizerBooster : public Booster {
 public:
  void GetBoosterUpgradeCost() override;
  // period = level + 9 seconds.
  void UpdateValue() override;
  void UpdateUI() override;
  // Turns the x3-gold mode on for period seconds in 0.1 s steps, then off; a reset starts the
  // time over.
  Routine Use(BoosterTimer& timer) override;
  // totalTime = time + the x3-gold bonus / 100, in single precision.
  void OnBonusValueChange() override;

  float time = 2.0f;       // the gold factor the x3-gold mode adds
  float totalTime = 2.0f;  // the factor shown: time plus the bonus
};

}  // namespace verdant
