#include "items/BonusManager.h"

namespace verdant {

void BonusManager::SetGoldPercent(int32_t v) {
  goldPercent = v;
  OnGoldPercentChange();
}

void BonusManager::SetExpPercent(int32_t v) {
  expPercent = v;
  OnExpPercentChange();
}

void BonusManager::SetIdleGoldPercent(int32_t v) {
  idleGoldPercent = v;
  OnIdleGoldPercentChange();
}

void BonusManager::SetGetGoldPercent(int32_t v) {
  getGoldPercent = v;
  OnGetGoldPercentChange();
}

void BonusManager::SetX3GoldPercent(int32_t v) {
  x3GoldPercent = v;
  OnX3GoldPercentChange();
}

void BonusManager::SetClickPerSec(int32_t v) {
  clickPerSec = v;
  OnClickPerSecChange();
}

void BonusManager::SetSpinReward(int32_t v) {
  spinReward = v;
  OnGoldPercentChange();
}

void BonusManager::SetIsX3Gold(bool v) {
  isX3Gold = v;
  OnGoldPercentChange();
}

void BonusManager::ReferObjects() {
  // The boosters bind their bonus callbacks here once the booster manager exists.
}

}  // namespace verdant
