/*
 * Stores the bonus totals and tells listeners when one is written. Item changes go kind by kind
 * through Total and SetTotal, and so through the same setters as direct writes: store, then Raise,
 * which calls at once or, inside a batch, sets a bit. Closing the outermost batch turns the bits
 * into calls. ReferObjects ties four of the callbacks to boosters.
 */
#include "items/BonusManager.h"

#include <algorithm>

#include "boosters/Booster.h"
#include "boosters/BoosterManager.h"
#include "items/Item.h"

namespace verdant {
namespace {

// Totals are 32-bit; sums are formed wide and kept in range rather than wrapping.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

void BonusManager::Raise(Delegate<>& callback, uint32_t bit) {
  if (batchDepth_ > 0) {
    pending_ |= bit;
    return;
  }
  callback();
}

void BonusManager::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  const uint32_t pending = pending_;
  // Cleared before any callback runs, so a batch that a callback opens and closes itself starts
  // with no bits left over from this one.
  pending_ = 0;
  // The position here must equal the bit each setter passes to Raise; calls go out in this order,
  // not in the order of the changes.
  Delegate<>* callbacks[] = {&OnGoldPercentChange,    &OnExpPercentChange,    &OnIdleGoldPercentChange,
                             &OnGetGoldPercentChange, &OnX3GoldPercentChange, &OnClickPerSecChange};
  for (uint32_t i = 0; i < 6; ++i) {
    if (pending & (1u << i)) (*callbacks[i])();
  }
}

void BonusManager::SetGoldPercent(int32_t v) {
  goldPercent = v;
  Raise(OnGoldPercentChange, 1u << 0);
}

void BonusManager::SetExpPercent(int32_t v) {
  expPercent = v;
  Raise(OnExpPercentChange, 1u << 1);
}

void BonusManager::SetIdleGoldPercent(int32_t v) {
  idleGoldPercent = v;
  Raise(OnIdleGoldPercentChange, 1u << 2);
}

void BonusManager::SetGetGoldPercent(int32_t v) {
  getGoldPercent = v;
  Raise(OnGetGoldPercentChange, 1u << 3);
}

void BonusManager::SetX3GoldPercent(int32_t v) {
  x3GoldPercent = v;
  Raise(OnX3GoldPercentChange, 1u << 4);
}

void BonusManager::SetClickPerSec(int32_t v) {
  clickPerSec = v;
  Raise(OnClickPerSecChange, 1u << 5);
}

// Shares bit 0 with the gold percent and the x3 flag, so a batch that writes all three raises the
// gold callback once.
void BonusManager::SetSpinReward(int32_t v) {
  spinReward = v;
  Raise(OnGoldPercentChange, 1u << 0);
}

void BonusManager::SetIsX3Gold(bool v) {
  isX3Gold = v;
  Raise(OnGoldPercentChange, 1u << 0);
}

int32_t BonusManager::Total(SkillKind kind) const {
  switch (kind) {
    case SkillKind::Exp: return expPercent;
    case SkillKind::Gold: return goldPercent;
    case SkillKind::IdleGold: return idleGoldPercent;
    case SkillKind::X3Gold: return x3GoldPercent;
    case SkillKind::GetGold: return getGoldPercent;
    case SkillKind::Click: return clickPerSec;
    case SkillKind::GoldOfButterfly: return goldOfButterflyPercent;
    case SkillKind::RubyOfButterfly: break;
  }
  return rubyOfButterflyPercent;
}

void BonusManager::SetTotal(SkillKind kind, int32_t v) {
  switch (kind) {
    case SkillKind::Exp: SetExpPercent(v); return;
    case SkillKind::Gold: SetGoldPercent(v); return;
    case SkillKind::IdleGold: SetIdleGoldPercent(v); return;
    case SkillKind::X3Gold: SetX3GoldPercent(v); return;
    case SkillKind::GetGold: SetGetGoldPercent(v); return;
    case SkillKind::Click: SetClickPerSec(v); return;
    case SkillKind::GoldOfButterfly: SetGoldOfButterflyPercent(v); return;
    case SkillKind::RubyOfButterfly: SetRubyOfButterflyPercent(v); return;
  }
}

void BonusManager::AddStatsWhenHangItem(const Item& item) {
  const Skill& s = item.Skill();
  for (SkillKind k : kSkillKinds) {
    if (s.IsEnabled(k)) SetTotal(k, Clamp32(int64_t{Total(k)} + s.Bonus(k)));
  }
}

// The amounts come from the skill as it is now, so a level change must already be in the totals
// through AddStatsWhenUpgradeItem; otherwise the wrong share comes off.
void BonusManager::SubtractStats(const Item& item) {
  const Skill& s = item.Skill();
  for (SkillKind k : kSkillKinds) {
    if (s.IsEnabled(k)) SetTotal(k, Clamp32(int64_t{Total(k)} - s.Bonus(k)));
  }
}

// With a bonus of 10 at level 2 and 15 at level 3, a total of 40 becomes 45 when the item reaches
// level 3. Call it once per level, since only the last step is added.
void BonusManager::AddStatsWhenUpgradeItem(const Item& item) {
  const Skill& s = item.Skill();
  const int32_t previous = s.Level() - 1;
  for (SkillKind k : kSkillKinds) {
    if (s.IsEnabled(k)) SetTotal(k, Clamp32(int64_t{Total(k)} + s.Bonus(k) - s.GetBonus(k, previous)));
  }
}

void BonusManager::ReferObjects() {
  boosterManager = BoosterManager::Instance();
  if (!boosterManager) return;
  const std::vector<Booster*>& list = boosterManager->boosters;
  const auto bind = [&list](Delegate<>& callback, size_t index) {
    // Binding only to an empty callback keeps a second call from adding a booster twice, but a
    // listener added earlier also blocks it; a missing or null booster is passed over.
    if (callback.Empty() && index < list.size() && list[index]) callback.Add(list[index], &Booster::OnBonusValueChange);
  };
  bind(OnClickPerSecChange, BoosterManager::WATERING);
  bind(OnX3GoldPercentChange, BoosterManager::FERTILIZER);
  bind(OnGetGoldPercentChange, BoosterManager::PESTICIDE);
  bind(OnIdleGoldPercentChange, BoosterManager::SCARECROW);
}

}  // namespace verdant
