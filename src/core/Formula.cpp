/*
 * Computes the game's prices, rewards and profits, most of them as multiples of one growth curve,
 * BaseProduct. Results are either returned or written into the plant, booster or item passed in.
 * Plant totals multiply baseGold and baseExp, so GetPlantBaseProfit has to run before them.
 * Integer products saturate, which puts an oversized price on CAPPED, where CanAfford refuses it.
 */
#include "core/Formula.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "boosters/Booster.h"
#include "core/Player.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "garden/Garden.h"
#include "garden/Plant.h"
#include "items/BonusManager.h"
#include "items/Item.h"

namespace verdant {

Ref<BonusManager> Formula::bm_;
Ref<Player> Formula::player_;
Ref<Garden> Formula::garden_;

namespace {
constexpr float k1_4 = 1.4f;
}

// The formulas read the caches without filling them: before this runs they see no bonuses and an
// empty garden, and fall back to 0 percent, a spin factor of 1 and the default profit.
void Formula::ReferObject() {
  if (!bm_) bm_ = BonusManager::Instance();
  if (!player_) player_ = Player::Instance();
  if (!garden_) garden_ = Garden::Instance();
}

BonusManager* Formula::bm() { return bm_.get(); }
Player* Formula::player() { return player_.get(); }
Garden* Formula::garden() { return garden_.get(); }

namespace {

// trunc(1.4 ^ (L/5 + 8)) * L * (L + 10), exactly, in 128 bits. L * (L + 10) is formed in 64 bits,
// so it never wraps; a power past the 64-bit range stands at the largest value, which still
// leaves every product and quotient taken from it past the range as well.
__int128 BaseProduct(int32_t L) {
  const float e = static_cast<float>(L) / 5.0f + 8.0f;
  // At level 1 the power is 1.4 ^ 8.2, about 15.79, cut to 15; times 1 * 11 that makes 165.
  const int64_t p = Mathf::TruncToInt64(Mathf::Pow(k1_4, e));
  const int64_t q = static_cast<int64_t>(L) * (static_cast<int64_t>(L) + 10);
  return static_cast<__int128>(p) * q;
}

int64_t Saturate(__int128 v) {
  if (v > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
  if (v < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

}  // namespace

int64_t Formula::BaseValue(int32_t L) { return Saturate(BaseProduct(L)); }

// Gold can itself stand at the largest value, where gold >= price alone would let a capped price
// through.
bool Formula::CanAfford(int64_t gold, int64_t price) { return price < CAPPED && gold >= price; }

int32_t Formula::TierFactor(int32_t n) {
  if (n <= 50) return 1;
  if (n <= 100) return 2;
  if (n <= 150) return 3;
  if (n <= 200) return 5;
  if (n <= 220) return 7;
  if (n <= 240) return 10;
  return 15;
}

int64_t Formula::GetPlayerLevelUpExp(int32_t level) { return Mathf::MulSat64(TierFactor(level), BaseValue(level)); }

void Formula::GetPlantPrice(Plant& plant) {
  const int32_t g = std::max(plant.generation, 1);
  const int32_t l = std::max(plant.level, 1);
  // The id picks the point on the curve: id 3 reads level 15. Id 0 reads level 1, because the
  // curve is 0 at level 0 and the plant would be free.
  const int32_t k = plant.id == 0 ? 1 : plant.id * 5;
  // Each generation weighs as much as 40 levels: generation 2 at level 1 gives 41.
  const int64_t bracket = (static_cast<int64_t>(g) - 1) * 40 + l;  // wide: no generation wraps it
  const int64_t c = Mathf::MulSat64(BaseValue(k), bracket);
  // The tenfold price tests the raw level, not the clamped l: plant 0 of generation 1 costs 1650
  // at level 0 and 165 at level 1.
  plant.upgradePrice = plant.level == 0 ? Mathf::MulSat64(c, 10) : c;
}

int64_t Formula::PlantBaseProfit(int32_t id, int32_t level) {
  // Five levels raise the exponent as much as one id: id 2 at level 6 gives 1.4 ^ 3 * 25 = 68.6,
  // cut to 68. Level 0 earns as level 1.
  const float e = static_cast<float>(std::max(level, 1) - 1) / 5.0f + static_cast<float>(id);
  const float v = Mathf::Pow(k1_4, e) * 25.0f;
  return Mathf::TruncToInt64(v);
}

void Formula::GetPlantBaseProfit(Plant& plant) {
  const int64_t base = PlantBaseProfit(plant.id, plant.level);
  plant.SetBaseGold(base);
  plant.SetBaseExp(base);
}

void Formula::GetTotalGoldProfit(Plant& plant) {
  BonusManager* b = bm();
  const int32_t goldPercent = b ? b->goldPercent : 0;
  const int32_t x3Percent = b ? b->x3GoldPercent : 0;
  const int32_t spin = b ? b->spinReward : 1;
  float f = static_cast<float>(goldPercent) / 100.0f + 1.0f;
  // The x3 part is added to the factor, not multiplied in: a 50 percent gold bonus gives 1.5, and
  // 3.5 with the mode on and no x3 bonus, so a base of 100 pays 350 before the spin factor.
  if (b && b->isX3Gold) f = f + (static_cast<float>(x3Percent) / 100.0f + 2.0f);
  const float total = f * static_cast<float>(plant.baseGold) * static_cast<float>(spin);
  plant.totalGold = Mathf::TruncToInt64(total);
}

void Formula::GetTotalExpProfit(Plant& plant) {
  BonusManager* b = bm();
  const int32_t expPercent = b ? b->expPercent : 0;
  const float f = static_cast<float>(expPercent) / 100.0f + 1.0f;
  plant.totalExp = Mathf::TruncToInt64(f * static_cast<float>(plant.baseExp));
}

int64_t Formula::AllPlantProfits(int64_t defaultValue) {
  const Garden* g = garden();
  const int64_t sum = g ? g->GoldPerSecond() : 0;
  // The default keeps rewards above zero when nothing is earning: with 25, a level-up still pays
  // 25 * 30 = 750.
  return sum == 0 ? defaultValue : sum;
}

int64_t Formula::GetGoldLevelUpReward(int32_t /*level*/) { return Mathf::MulSat64(AllPlantProfits(25), 30); }

int32_t Formula::ButterflyFactor(int32_t level) {
  if (level <= 50) return 25;
  if (level <= 100) return 24;
  if (level <= 150) return 23;
  if (level <= 200) return 22;
  if (level <= 220) return 20;
  if (level <= 240) return 18;
  return 15;
}

int64_t Formula::GetGoldenButterflyReward(const Player& p) {
  const int64_t b = Mathf::MulSat64(ButterflyFactor(p.level), AllPlantProfits(25));
  BonusManager* m = bm();
  const int32_t percent = m ? m->goldOfButterflyPercent : 0;
  // Only the bonus goes through single precision; the base is added as an exact integer. A base of
  // 625 with 10 percent gives 62.5, cut to 62, so 687 in all.
  const float bonus = static_cast<float>(b) * static_cast<float>(percent) / 100.0f;
  return Mathf::AddSat64(b, Mathf::TruncToInt64(bonus));
}

int64_t Formula::GetRubyButterflyReward() {
  // The bounds arrive as (60, 41): draw from the range they span, 41 to 60 inclusive.
  const int32_t lo = std::min(min, max + 1);
  const int32_t hi = std::max(min, max + 1);
  const int32_t r = Random::Shared().Range(lo, hi + 1);
  BonusManager* m = bm();
  const int32_t percent = m ? m->rubyOfButterflyPercent : 0;
  // Truncation drops small bonuses: at 1 percent even a draw of 60 gives 0.6 and adds nothing.
  const float bonus = static_cast<float>(r) * static_cast<float>(percent) / 100.0f;
  return r + Mathf::TruncToInt64(bonus);
}

int64_t Formula::GetExpandGardenPrice(int32_t cloudlandCount) {
  // Past the 32-bit range the level bound stands at the largest level, whose price is capped anyway.
  const auto n = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(cloudlandCount) * 20, 0, INT32_MAX));
  // Three cloudlands give n = 60, so tier 2 times 7, times the curve at 60, times 5. Zero
  // cloudlands give 0, as the curve does.
  int64_t r = Mathf::MulSat64(TierFactor(n), n / 10 + 1);
  r = Mathf::MulSat64(r, BaseValue(n));
  return Mathf::MulSat64(r, 5);
}

// The four costs differ only in their multiplier: at level 1, where the curve is 165, they are
// 8250, 2970, 5280 and 13200.
void Formula::GetFertilizerBoosterUpgradeCost(Booster& b) { b.upgradeCost = Mathf::MulSat64(BaseValue(b.level), 50); }
void Formula::GetPesticideBoosterUpgradeCost(Booster& b) { b.upgradeCost = Mathf::MulSat64(BaseValue(b.level), 18); }
void Formula::GetScarecrowBoosterUpgradeCost(Booster& b) { b.upgradeCost = Mathf::MulSat64(BaseValue(b.level), 32); }
void Formula::GetWateringBoosterUpgradeCost(Booster& b) { b.upgradeCost = Mathf::MulSat64(BaseValue(b.level), 80); }
int32_t Formula::GetBoosterPeriod(int32_t level) {
  return static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(level) + 9, INT32_MAX));
}
int64_t Formula::GetBoosterGold(int32_t level) { return Mathf::MulSat64(BaseValue(level), 12); }
// Divided before it is capped, so a base curve past the range still gives its exact share.
int64_t Formula::GetBoosterIdleGold(int32_t level) { return Saturate(BaseProduct(level) / 50); }

// The division is whole, so the price moves every five levels: 1 for levels 1 to 4, 2 for levels 5
// to 9.
void Formula::GetUpgradedItemPrice(Item& item) { item.ugradePrice = std::max(item.level, 1) / 5 + 1; }

int32_t Formula::GetAllItemMaterials(const Item& item) {
  // r * (q + 1) + q * (q + 1) * 5 / 2, formed wide so no level can overflow it.
  const int64_t L = std::max(item.level, 1);
  const int64_t q = L / 5;
  const int64_t r = L % 5;
  // Level 7 has q = 1 and r = 2: 2 * 2 + 5 = 9, which is the item itself plus prices 1, 1, 1, 1,
  // 2, 2. This sum must change along with GetUpgradedItemPrice.
  const int64_t total = r * (q + 1) + (q * (q + 1) * 5) / 2;
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

}  // namespace verdant
