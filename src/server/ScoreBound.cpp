#include "server/ScoreBound.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "persistence/GameData.h"

// How the bound is built.
//
// Gold comes from the plants: every planted slot pays its plant's gold once a second and again
// on every tap (by hand, or by the Watering can's taps). Everything else is a multiple of that
// income or small beside it: a level-up pays thirty seconds of the garden's income, a golden
// butterfly twenty-five, the Pesticide a lump of the base curve, the Scarecrow a trickle while
// the game is closed, and rewards waiting in the reward slots (at most tripled by an advert).
//
// What caps the income is the player's level, and the level is earned with experience, which
// the same plants pay at the same base rate (without the Fertilizer's or the wheel's gold
// factors). So the bound walks the levels from the starting one: at each level it takes the
// best garden that level allows, and the time that level lasts is at least the experience the
// next level needs divided by the experience that garden can earn a second (and never less than
// a quarter of a second: a level-up is a button and a dialog). Over that time the garden earns
// at most its gold rate. Every step is generous:
//   - rows: one more every twenty levels, every slot planted;
//   - plants: the best line the level unlocks (line id = level / 5), already at level 40;
//   - item bonuses: every owned item counts as if it were a rare one (twice the table value)
//     enabling every bonus at once, for gold, experience and the Fertilizer alike; new items
//     come only from chests paid in rubies, which the time window can hardly buy;
//   - the Fertilizer always on, the wheel at its highest prize (x10 is above any sector);
//   - taps: the tick, ten taps a second by hand, and the Watering can's five a second plus
//     every item's click bonus, all at once, for the whole time;
//   - the experience the player already has is taken as a full level.
// The result is far above what a person plays; it refuses only scores that no game could
// reach, which is what it is for.

namespace verdant::server {
namespace {

constexpr int kMaxPlantLine = 49;  // fifty plant lines
constexpr int kMaxPlantLevel = 40;
constexpr double kHandTapsPerSecond = 10.0;
constexpr double kWateringTapsPerSecond = 5.0;
constexpr double kBestWheelPrize = 10.0;
constexpr double kShortestLevelUp = 0.25;  // seconds: the level-up button and its dialog
constexpr int kLevelCap = 5000;            // the curve is far past 64 bits long before this

// The base curve: trunc(1.4 ^ (L / 5 + 8)) × L × (L + 10), in single precision as the game does.
double BaseValue(int level) {
  const float e = static_cast<float>(level) / 5.0f + 8.0f;
  const double p = std::trunc(static_cast<double>(std::pow(1.4f, e)));
  return p * static_cast<double>(level) * static_cast<double>(level + 10);
}

int TierFactor(int n) {
  if (n <= 50) return 1;
  if (n <= 100) return 2;
  if (n <= 150) return 3;
  if (n <= 200) return 5;
  if (n <= 220) return 7;
  if (n <= 240) return 10;
  return 15;
}

// A plant line's gold (and experience) per tick at plant level 40, before bonuses.
double BestPlantProfit(int line) {
  const float e = static_cast<float>(kMaxPlantLevel - 1) / 5.0f + static_cast<float>(line);
  return std::trunc(static_cast<double>(std::pow(1.4f, e) * 25.0f));
}

// The item tables at an item level: the gold, experience and Fertilizer percentages, and the
// click bonus.
double ItemPercent(int level) {
  level = std::clamp(level, 1, 35);
  return level <= 20 ? 50.0 * level : 1000.0 + 100.0 * (level - 20);
}

}  // namespace

ScoreBound::Start ScoreBound::FromSave(const GameData& save) {
  Start start;
  if (save.playerData) {
    start.level = std::max(save.playerData->level, 1);
    start.gold = std::max<int64_t>(save.playerData->gold, 0);
  } else {
    start.gold = 0;
  }
  for (const auto& reward : save.rewardManagerData.rewardDatas) {
    if (reward && reward->rewardType == RewardType::Gold && reward->amount > 0) {
      start.storedRewardGold =
          std::min(start.storedRewardGold + reward->amount, std::numeric_limits<int64_t>::max() / 4);
    }
  }
  for (const auto& item : save.itemInventoryData.itemDatas) {
    // The kinds the inventory keeps as upgrade material (no copy held) give no bonus.
    if (item && (item->amount > 0 || item->isHanging)) start.itemLevels.push_back(item->level);
  }
  return start;
}

int64_t ScoreBound::MaxGold(const Start& start, double seconds) {
  constexpr double kMax = static_cast<double>(std::numeric_limits<int64_t>::max());
  if (!(seconds > 0)) seconds = 0;
  double percent = 0, clicks = 0;  // every owned item, doubled, counted for every bonus
  for (int32_t level : start.itemLevels) {
    percent += 2 * ItemPercent(level);
    clicks += 2.0 * std::clamp(level, 1, 30);
  }
  double gold = static_cast<double>(start.gold) + 3.0 * static_cast<double>(start.storedRewardGold);
  double elapsed = 0;
  for (int level = std::max(start.level, 1); elapsed < seconds && level < kLevelCap && gold < kMax; ++level) {
    const double rows = level / 20 + 1;
    const double slots = 4 * rows;
    const double profit = BestPlantProfit(std::min(level / 5, kMaxPlantLine));
    const double taps = 1 + kHandTapsPerSecond + kWateringTapsPerSecond + clicks;
    const double fertilizer = (percent / 100 + 1) + (percent / 100 + 2);
    const double tickGold = slots * profit * fertilizer * kBestWheelPrize;  // one payment of the garden
    const double goldRate = tickGold * taps;
    const double expRate = slots * profit * (percent / 100 + 1) * taps;
    const double levelNeed = TierFactor(level) * BaseValue(level);
    const double lasts = std::min(std::max(levelNeed / expRate, kShortestLevelUp), seconds - elapsed);
    // Beside the income: the level-up's thirty ticks, a golden butterfly (twenty-five ticks,
    // plus its bonus) every second, the Pesticide's lump and the Scarecrow's gold each second.
    const double lumps = 30 * tickGold;
    const double butterflies = 25 * tickGold * (1 + percent / 100);
    const double boosters = BaseValue(level) * 12 * (1 + percent / 100) + BaseValue(level) / 50 * (1 + percent / 100);
    gold += lumps + (goldRate + butterflies + boosters) * lasts;
    elapsed += lasts;
  }
  return gold >= kMax ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(gold);
}

}  // namespace verdant::server
