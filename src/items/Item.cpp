#include "items/Item.h"

#include <algorithm>

#include "core/Formula.h"
#include "core/MConstant.h"
#include "items/BonusManager.h"

namespace verdant {

BonusManager* Item::LinkBonusManager() {
  if (!bm) bm = Formula::bm();
  // Before the controller has filled the formula's cache, the scene's own totals still count:
  // a hang that went unrecorded would later be subtracted from totals that never had it.
  if (!bm) bm = BonusManager::Instance();
  return bm.get();
}

void Item::SetLevel(int32_t v) {
  BonusManager* b = LinkBonusManager();
  v = std::clamp(v, 1, MConstant::ITEM_MAX_LEVELS);
  const bool oneStepUp = v == level + 1;
  if (isHanging && b && !oneStepUp) b->SubtractStats(*this);
  level = v;
  skill.SetLevel(v);
  if (isHanging && b) {
    if (oneStepUp) {
      b->AddStatsWhenUpgradeItem(*this);
    } else {
      b->AddStatsWhenHangItem(*this);
    }
  }
  Formula::GetUpgradedItemPrice(*this);
}

void Item::SetIsHanging(bool v) {
  BonusManager* b = LinkBonusManager();
  if (b) {
    if (!isHanging && v) b->AddStatsWhenHangItem(*this);
    if (isHanging && !v) b->SubtractStats(*this);
  }
  isHanging = v;
}

void Item::SetItem(int32_t savedId, int32_t savedLevel, int32_t savedAmount, bool savedIsHanging) {
  id = savedId;
  SetLevel(savedLevel);
  amount = std::max(savedAmount, 0);  // a damaged save never yields a negative stock
  SetIsHanging(savedIsHanging);
}

std::shared_ptr<Item> Item::GetClone() const {
  auto copy = std::make_shared<Item>(*this);
  copy->skill = skill.GetClone();
  copy->isHanging = false;
  return copy;
}

}  // namespace verdant
