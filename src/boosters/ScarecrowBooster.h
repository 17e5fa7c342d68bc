#pragma once

#include <cstdint>

#include "boosters/Booster.h"
#include "engine/SceneSingleton.h"

namespace verdant {

// The passive booster: no use button; its level sets the gold paid per second of absence,
// which the idle reward reads at the next start.
class ScarecrowBooster : public SceneSingleton<ScarecrowBooster, Booster> {
 public:
  static constexpr const char* kClassName = "ScarecrowBooster";

  int64_t TotalAmount() const { return totalAmount; }
  void SetTotalAmount(int64_t value) { totalAmount = value; }

  void GetBoosterUpgradeCost() override;
  void UpdateValue() override;
  void UpdateUI() override;
  // amount = the level's idle gold per second; totalAmount = amount plus its bonus part.
  void OnBonusValueChange() override;

  int64_t totalAmount = 0;  // gold per second of absence, bonus included
};

}  // namespace verdant
