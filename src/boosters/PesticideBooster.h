#pragma once

#include <cstdint>

#include "boosters/Booster.h"

namespace verdant {

// Pays a lump of gold that grows with its level, once per use.
class PesticideBooster : public Booster {
 public:
  void GetBoosterUpgradeCost() override;
  void UpdateValue() override;
  void UpdateUI() override;
  // Pays totalAmount at once.
  Routine Use(BoosterTimer& timer) override;
  // amount = the level's booster gold; totalAmount = amount plus its bonus part.
  void OnBonusValueChange() override;

  int64_t totalAmount = 0;  // gold paid by one use, bonus included
};

}  // namespace verdant
