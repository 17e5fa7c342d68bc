#pragma once

#include <climits>
#include <cstdint>

#include "engine/Component.h"

namespace verdant {

class BonusManager;
class Booster;
class Garden;
class Item;
class Plant;
class Player;

// Every number of the economy. Arithmetic is fixed: single-precision powers and products,
// truncation toward zero into 64-bit integers; past the 64-bit range results saturate at the
// largest value (CAPPED): such a price is never affordable and such an amount is capped.
class Formula {
 public:
  static constexpr int64_t CAPPED = INT64_MAX;
  // The highest level a save may carry: the last one whose L * (L + 10) fits in 32 bits.
  static constexpr int32_t MAX_LEVEL = 46335;

  // Caches the bonus totals, the player and the garden, each only if not cached yet (a cache
  // whose scene has gone counts as empty).
  static void ReferObject();

  // 1.4 ^ (L/5 + 8), truncated, times L * (L + 10).
  static int64_t BaseValue(int32_t playerLevel);
  // 1, 2, 3, 5, 7, 10 or 15 by level band.
  static int32_t TierFactor(int32_t n);
  static int64_t GetPlayerLevelUpExp(int32_t level);

  static void GetPlantPrice(Plant& plant);
  static void GetPlantBaseProfit(Plant& plant);
  // The base gold (and experience) per tick of plant `id` at `level`, as GetPlantBaseProfit sets it.
  static int64_t PlantBaseProfit(int32_t id, int32_t level);
  static void GetTotalGoldProfit(Plant& plant);
  static void GetTotalExpProfit(Plant& plant);
  // Sum of totalGold over the garden's planted slots; defaultValue when that is 0.
  static int64_t AllPlantProfits(int64_t defaultValue);
  static int64_t GetGoldLevelUpReward(int32_t level);
  static int32_t ButterflyFactor(int32_t playerLevel);
  static int64_t GetGoldenButterflyReward(const Player& player);
  static int64_t GetRubyButterflyReward();
  static int64_t GetExpandGardenPrice(int32_t cloudlandCount);
  // Whether gold pays the price: a capped price is never paid, whatever the gold.
  static bool CanAfford(int64_t gold, int64_t price);

  // Booster upgrade prices: each writes upgradeCost for the booster's level.
  static void GetFertilizerBoosterUpgradeCost(Booster& booster);
  static void GetPesticideBoosterUpgradeCost(Booster& booster);
  static void GetScarecrowBoosterUpgradeCost(Booster& booster);
  static void GetWateringBoosterUpgradeCost(Booster& booster);
  static int32_t GetBoosterPeriod(int32_t level);
  static int64_t GetBoosterGold(int32_t level);
  static int64_t GetBoosterIdleGold(int32_t level);

  // Writes ugradePrice = level / 5 + 1: the level-1 copies one upgrade from this level costs.
  static void GetUpgradedItemPrice(Item& item);
  // The level-1 copies an item of its level contains: itself plus every upgrade price paid
  // from level 1. Levels below 1 count as 1, so neither formula ever gives a count below one.
  static int32_t GetAllItemMaterials(const Item& item);

  static constexpr int32_t min = 60;  // first bound of the ruby butterfly draw
  static constexpr int32_t max = 40;  // second bound, used as max + 1

  static BonusManager* bm();
  static Player* player();
  static Garden* garden();

 private:
  static Ref<BonusManager> bm_;
  static Ref<Player> player_;
  static Ref<Garden> garden_;
};

}  // namespace verdant
