/*
 * Turns the state of a running game into estimates of gold per second for plants, boosters, items
 * and chests. The constructor copies the bonus totals and booster levels once, while the gain
 * methods also read live shop, item and chest data through game_. Chest value is built up from
 * CopyGain, which rests on ItemGain, which sums SkillGain. The copied totals do not follow the
 * game, so a model built before a purchase is out of date after it.
 */
#include "IncomeModel.h"

#include <algorithm>

#include "SimGame.h"
#include "boosters/Booster.h"
#include "boosters/BoosterManager.h"
#include "boosters/WateringBooster.h"
#include "core/Formula.h"
#include "core/Player.h"
#include "garden/Garden.h"
#include "items/BonusManager.h"
#include "items/ChestManager.h"
#include "items/ChestSet.h"
#include "items/Item.h"
#include "items/ItemSet.h"
#include "plants/PlantShop.h"

namespace verdant {
namespace {

// Share of the time an effect of `period` seconds runs when used whenever ready.
double Uptime(double period) { return period / (period + IncomeModel::COOLDOWN); }

}  // namespace

IncomeModel::IncomeModel(const SimGame& game, double butterflyGoldPerSecond, double awaySeconds, double awayCycle,
                         bool useWatering, bool useFertilizer, bool usePesticide)
    : game_(game),
      butterflyGold_(butterflyGoldPerSecond),
      watering_(useWatering),
      fertilizer_(useFertilizer),
      pesticide_(usePesticide) {
  const BonusManager* bm = game.M().bonus;
  const double spin = bm->SpinReward();
  for (const PlantPtr& p : game_.M().garden->plants) baseGold_ += p ? static_cast<double>(p->baseGold) * spin : 0.0;
  goldPercent_ = bm->GoldPercent();
  x3Percent_ = bm->X3GoldPercent();
  getGoldPercent_ = bm->GetGoldPercent();
  idlePercent_ = bm->IdleGoldPercent();
  const auto& boosters = game.M().boosters->boosters;
  // A null booster counts as level 1; an entry past the end of the list leaves its level at 0.
  for (size_t i = 0; i < 4 && i < boosters.size(); ++i) levels_[i] = boosters[i] ? boosters[i]->level : 1;
  const auto* watering = boosters.empty() ? nullptr : dynamic_cast<const WateringBooster*>(boosters[0]);
  clicks_ = watering ? watering->totalClick : 5.0;
  // At most 36000 seconds of an absence count: 50400 seconds away in a cycle of 86400 gives 36000
  // / 86400, about 0.42. Without absences the share stays 0 and the division is never reached.
  if (awayCycle > 0.0 && awaySeconds > 0.0) idleShare_ = std::min(awaySeconds, 36000.0) / awayCycle;
  // Has to come last, because Multiplier() reads the percentages, levels and clicks set above.
  multiplier_ = Multiplier();
}

// The parts add up and do not compound. With a 50 percent gold bonus, both uptimes at 0.09, no x3
// bonus and 5 clicks, it is 1.5 + 0.18 + 0.45 = 2.13. BoosterGain and SkillGain use the same
// terms, so a change here must be made there too.
double IncomeModel::Multiplier() const {
  double m = 1.0 + goldPercent_ / 100.0;
  if (fertilizer_) m += Uptime(Formula::GetBoosterPeriod(levels_[1]) + 0.1) * (2.0 + x3Percent_ / 100.0);
  if (watering_) m += Uptime(Formula::GetBoosterPeriod(levels_[0])) * clicks_;
  return m;
}

double IncomeModel::PlantGain(int32_t plantId) const {
  const auto& plants = game_.M().shop->plants;
  if (plantId < 0 || static_cast<size_t>(plantId) >= plants.size() || !plants[plantId]) return 0.0;
  const PlantPtr& entry = plants[static_cast<size_t>(plantId)];
  const int64_t next = Formula::PlantBaseProfit(entry->id, entry->level + 1);
  // An entry at level 0 earns nothing yet, so the whole base profit of its first level counts as
  // gain.
  const double before = entry->level == 0 ? 0.0 : static_cast<double>(entry->baseGold);
  const double spin = game_.M().bonus->SpinReward();
  return (static_cast<double>(next) - before) * spin * multiplier_;
}

// Each case is the difference between the next level and the present one. If watering uptime rises
// from 0.09 to 0.10 with 5 clicks and a base of 1000, the gain is 50 gold per second.
double IncomeModel::BoosterGain(int32_t index) const {
  const int32_t level = levels_[index];
  switch (index) {
    case 0: {
      if (!watering_) return 0.0;
      const double du = Uptime(Formula::GetBoosterPeriod(level + 1)) - Uptime(Formula::GetBoosterPeriod(level));
      return du * clicks_ * baseGold_;
    }
    case 1: {
      if (!fertilizer_) return 0.0;
      const double du =
          Uptime(Formula::GetBoosterPeriod(level + 1) + 0.1) - Uptime(Formula::GetBoosterPeriod(level) + 0.1);
      return du * (2.0 + x3Percent_ / 100.0) * baseGold_;
    }
    case 2: {
      if (!pesticide_) return 0.0;
      // This booster pays a lump sum and has no running time, so it is spread over the cooldown
      // alone: 910 more gold per use is 10 per second.
      const double d = static_cast<double>(Formula::GetBoosterGold(level + 1) - Formula::GetBoosterGold(level));
      return d * (1.0 + getGoldPercent_ / 100.0) / COOLDOWN;
    }
    case 3: {
      const double d = static_cast<double>(Formula::GetBoosterIdleGold(level + 1) - Formula::GetBoosterIdleGold(level));
      return d * (1.0 + idlePercent_ / 100.0) * idleShare_;
    }
    default: return 0.0;
  }
}

// Answers 0 for a bonus whose booster the player does not use, so chests are not bought for it.
double IncomeModel::SkillGain(SkillKind kind, int32_t amount) const {
  const double a = amount;
  switch (kind) {
    case SkillKind::Gold: return baseGold_ * a / 100.0;
    case SkillKind::X3Gold:
      return fertilizer_ ? baseGold_ * Uptime(Formula::GetBoosterPeriod(levels_[1]) + 0.1) * a / 100.0 : 0.0;
    case SkillKind::Click: return watering_ ? baseGold_ * Uptime(Formula::GetBoosterPeriod(levels_[0])) * a : 0.0;
    case SkillKind::GetGold:
      return pesticide_ ? static_cast<double>(Formula::GetBoosterGold(levels_[2])) * a / 100.0 / COOLDOWN : 0.0;
    case SkillKind::IdleGold:
      return static_cast<double>(Formula::GetBoosterIdleGold(levels_[3])) * a / 100.0 * idleShare_;
    case SkillKind::GoldOfButterfly: return butterflyGold_ * a / 100.0;
    case SkillKind::Exp:
    case SkillKind::RubyOfButterfly: return 0.0;
  }
  return 0.0;
}

double IncomeModel::ItemGain(int32_t itemId, int32_t level) const {
  const auto& set = game_.M().itemSet->itemSet;
  if (itemId < 0 || static_cast<size_t>(itemId) >= set.size() || !set[itemId]) return 0.0;
  const Skill& skill = set[static_cast<size_t>(itemId)]->Skill();
  double gain = 0.0;
  for (SkillKind kind : kSkillKinds) {
    if (skill.IsEnabled(kind)) gain += SkillGain(kind, skill.GetBonus(kind, level));
  }
  return gain;
}

double IncomeModel::CopyGain(int32_t itemId) const {
  int32_t hungOfKind = 0;
  int32_t bestLevel = 0;
  for (const ItemPtr& i : game_.M().garden->items) {
    if (!i || i->id != itemId) continue;
    ++hungOfKind;
    bestLevel = std::max(bestLevel, i->level);
  }
  // A free place gives a new copy its full level 1 value, but only while fewer than four of the
  // item hang.
  if (game_.FreeItemSlots() > 0 && hungOfKind < 4) return ItemGain(itemId, 1);
  if (bestLevel == 0) return 0.0;
  // Integer division comes first: level 4 takes 1 copy, level 5 takes 2. Each copy is credited
  // with an equal share of the upgrade's gain.
  const double copies = bestLevel / 5 + 1;  // the copies one upgrade from this level takes
  return (ItemGain(itemId, bestLevel + 1) - ItemGain(itemId, bestLevel)) / copies;
}

double IncomeModel::ChestGainPerRuby(int32_t chest) const {
  const auto& managers = game_.M().player->chestManagers;
  if (chest < 0 || chest >= static_cast<int32_t>(ChestSet::CHESTS) || !managers[static_cast<size_t>(chest)]) return 0.0;
  const Chest& c = managers[static_cast<size_t>(chest)]->chest;
  const auto& lastIds = game_.M().itemSet->lastIdOfEachItemType;
  double expected = 0.0;
  for (size_t r = 0; r < c.itemProbability.size() && r < lastIds.size(); ++r) {
    // The ids of one type run on from the last id of the type before: last ids 9 and 19 make type
    // 1 the ids 10 to 19.
    const int32_t low = r == 0 ? 0 : lastIds[r - 1] + 1;
    const int32_t high = lastIds[r];
    if (high < low || c.itemProbability[r].itemProbability <= 0) continue;
    double sum = 0.0;
    for (int32_t id = low; id <= high; ++id) sum += CopyGain(id);
    // Chance times the average gain of the type: 20 percent with a sum of 50 over 10 items adds
    // 1.0.
    expected += c.itemProbability[r].itemProbability / 100.0 * sum / (high - low + 1);
  }
  return c.price > 0 ? expected * c.itemNumber / c.price : 0.0;
}

}  // namespace verdant
