/*
 * Decides whether a decoded save is one the game could hold, reporting the path and reason of the
 * first violation, or nothing when the save passes. Check looks only at list sizes. CheckValues
 * begins with Check, then tests ids, the player, the garden's row count and the contents of the
 * remaining records; its later steps rely on sizes settled earlier. ValueCheck carries the first
 * failure through that sequence, and its methods do nothing once one is set, so the calls can
 * follow each other without tests in between.
 */
#include "persistence/SaveRules.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "core/Formula.h"

namespace verdant {

namespace {

template <class T>
std::optional<SaveRuleViolation> CheckIds(const char* path, const std::vector<std::optional<T>>& list, int32_t kinds,
                                          const char* what) {
  for (size_t i = 0; i < list.size(); ++i) {
    // Empty slots are skipped. Valid ids run from 0 to kinds - 1: with 4 kinds, id 3 passes, while
    // id 4 is refused with the range shown as 0..3.
    if (list[i] && (list[i]->id < 0 || list[i]->id >= kinds)) {
      return SaveRuleViolation{std::string(path) + "[" + std::to_string(i) + "].id",
                               std::string(what) + " id " + std::to_string(list[i]->id) +
                                   " is not in the catalogue (0.." + std::to_string(kinds - 1) + ")"};
    }
  }
  return std::nullopt;
}

// Walks the records of a save with the path of each, refusing the first impossible value.
class ValueCheck {
 public:
  // Set at most once by the methods below; code that assigns it directly must first check that it
  // is empty, or it would replace an earlier finding.
  std::optional<SaveRuleViolation> failure;

  void Range(const std::string& path, int64_t v, int64_t low, int64_t high, const char* what) {
    if (failure || (v >= low && v <= high)) return;
    // An upper bound of INT32_MAX or more is treated as no limit in the wording: generation 0 "is
    // below 1", whereas a level with a real maximum is reported as outside its range.
    const std::string where = high >= INT32_MAX ? " is below " + std::to_string(low)
                                                : " is outside " + std::to_string(low) + ".." + std::to_string(high);
    failure = SaveRuleViolation{path, std::string(what) + " " + std::to_string(v) + where};
  }
  void Amount(const std::string& path, int64_t v) {
    if (!failure && v < 0) failure = SaveRuleViolation{path, "negative amount " + std::to_string(v)};
  }
  // `lowestLevel` differs by list: garden and inventory plants start at level 1, shop lines at 0.
  void Plant(const std::string& path, const PlantData& p, int32_t lowestLevel) {
    Range(path + ".generation", p.generation, 1, INT32_MAX, "generation");
    Range(path + ".level", p.level, lowestLevel, SaveRules::MAX_PLANT_LEVEL, "level");
  }
  void Item(const std::string& path, const ItemData& i) {
    Range(path + ".level", i.level, 1, SaveRules::MAX_ITEM_LEVEL, "level");
    Amount(path + ".amount", i.amount);
  }
  template <class T, class F>
  void Each(const std::string& path, const std::vector<std::optional<T>>& list, F&& check) {
    // Stops at the first failure and passes over empty slots, so `check` receives only existing
    // records, each with its indexed path and position.
    for (size_t i = 0; i < list.size() && !failure; ++i) {
      if (list[i]) check(path + "[" + std::to_string(i) + "]", *list[i], i);
    }
  }
};

}  // namespace

// Always yields a usable level: a save without a player counts as level 1, a stored 0 or -5
// becomes 1, and anything above the maximum becomes the maximum.
int32_t SaveRules::SavedPlayerLevel(const GameData& gameData) {
  return gameData.playerData ? std::clamp(gameData.playerData->level, 1, Formula::MAX_LEVEL) : 1;
}

// The paths returned here name whole lists, which is what lets SaveFormat::Read look up a byte
// offset for them. Expected counts are spelled out in the messages, so they have to change
// together with the constants.
std::optional<SaveRuleViolation> SaveRules::Check(const GameData& gameData) {
  const size_t plants = gameData.gardenData.plantDatas.size();
  const size_t items = gameData.gardenData.itemDatas.size();
  // The first test is needed for an empty garden, since 0 also divides evenly. With four slots to
  // a row, 0 and 6 are refused and 8 passes.
  if (plants < GARDEN_ROW_SLOTS || plants % GARDEN_ROW_SLOTS != 0) {
    return SaveRuleViolation{
        "gardenData.plantDatas",
        std::to_string(plants) + " plant slots; expected a positive multiple of 4 (four per garden row)"};
  }
  if (items != plants) {
    return SaveRuleViolation{"gardenData.itemDatas", std::to_string(items) + " item slots for " +
                                                         std::to_string(plants) +
                                                         " plant slots; expected as many as plant slots"};
  }
  const size_t inventory = gameData.plantInventoryData.plantDatas.size();
  if (inventory != PLANT_INVENTORY_SPACE) {
    return SaveRuleViolation{"plantInventoryData.plantDatas", std::to_string(inventory) + " slots; expected 20"};
  }
  const size_t shop = gameData.plantShopData.plantDatas.size();
  if (shop != PLANT_SHOP_SIZE) {
    return SaveRuleViolation{"plantShopData.plantDatas", std::to_string(shop) + " entries; expected 50"};
  }
  const size_t rewards = gameData.rewardManagerData.rewardDatas.size();
  // Only an upper limit: a shorter or empty list is accepted, as it is for boosters below.
  if (rewards > REWARD_SLOT_COUNT) {
    return SaveRuleViolation{"rewardManagerData.rewardDatas",
                             std::to_string(rewards) + " rewards; expected at most 10"};
  }
  const size_t boosters = gameData.boosterListData.boosters.size();
  if (boosters > BOOSTER_COUNT) {
    return SaveRuleViolation{"boosterListData.boosters", std::to_string(boosters) + " boosters; expected at most 4"};
  }
  return std::nullopt;
}

}  // namespace verdant

namespace verdant {

std::optional<SaveRuleViolation> SaveRules::CheckValues(const GameData& g) {
  // Must come first: the row count below is meaningful only for whole rows, and the shop loop
  // expects the full number of lines.
  if (std::optional<SaveRuleViolation> shape = Check(g)) return shape;
  // Ids in all five lists are checked before any other value, so a bad id in the item inventory is
  // reported ahead of a bad player level.
  if (auto v = CheckIds("gardenData.plantDatas", g.gardenData.plantDatas, PLANT_KINDS, "plant")) return v;
  if (auto v = CheckIds("gardenData.itemDatas", g.gardenData.itemDatas, ITEM_KINDS, "item")) return v;
  if (auto v = CheckIds("plantInventoryData.plantDatas", g.plantInventoryData.plantDatas, PLANT_KINDS, "plant")) {
    return v;
  }
  if (auto v = CheckIds("plantShopData.plantDatas", g.plantShopData.plantDatas, PLANT_KINDS, "plant")) return v;
  if (auto v = CheckIds("itemInventoryData.itemDatas", g.itemInventoryData.itemDatas, ITEM_KINDS, "item")) return v;
  ValueCheck c;
  // A save without player data is allowed and skips these checks.
  if (g.playerData) {
    const PlayerData& p = *g.playerData;
    c.Range("playerData.level", p.level, 1, Formula::MAX_LEVEL, "level");
    c.Amount("playerData.currentExp", p.currentExp);
    c.Amount("playerData.gold", p.gold);
    c.Amount("playerData.ruby", p.ruby);
    c.Amount("playerData.power", p.power);
  }
  // This block assigns the failure directly, so it must not run after the player checks have found
  // one.
  if (!c.failure) {
    const int32_t level = SavedPlayerLevel(g);
    // Check has ensured an exact division: 12 slots make 3 rows, compared with what the player's
    // level allows.
    const size_t rows = g.gardenData.plantDatas.size() / GARDEN_ROW_SLOTS;
    if (rows > AllowedGardenRows(level)) {
      c.failure = SaveRuleViolation{"gardenData.plantDatas", std::to_string(rows) + " garden rows; level " +
                                                                 std::to_string(level) + " allows at most " +
                                                                 std::to_string(AllowedGardenRows(level))};
    }
  }
  c.Each("gardenData.plantDatas", g.gardenData.plantDatas,
         [&](const std::string& path, const PlantData& p, size_t) { c.Plant(path, p, 1); });
  c.Each("gardenData.itemDatas", g.gardenData.itemDatas,
         [&](const std::string& path, const ItemData& i, size_t) { c.Item(path, i); });
  c.Each("plantInventoryData.plantDatas", g.plantInventoryData.plantDatas,
         [&](const std::string& path, const PlantData& p, size_t) { c.Plant(path, p, 1); });
  const auto& shop = g.plantShopData.plantDatas;
  // Written out because Each would skip a null entry, and here a null entry is itself a violation.
  for (size_t i = 0; i < shop.size() && !c.failure; ++i) {
    const std::string path = "plantShopData.plantDatas[" + std::to_string(i) + "]";
    if (!shop[i]) {
      c.failure = SaveRuleViolation{path, "the shop has a line at every index; this one is null"};
      break;
    }
    if (shop[i]->id != static_cast<int32_t>(i)) {
      c.failure = SaveRuleViolation{path + ".id", "shop line " + std::to_string(i) + " holds plant " +
                                                      std::to_string(shop[i]->id) + "; each line holds its own plant"};
      break;
    }
    c.Plant(path, *shop[i], 0);
  }
  c.Each("itemInventoryData.itemDatas", g.itemInventoryData.itemDatas,
         [&](const std::string& path, const ItemData& i, size_t) { c.Item(path, i); });
  c.Each("rewardManagerData.rewardDatas", g.rewardManagerData.rewardDatas,
         [&](const std::string& path, const RewardData& r, size_t) {
           c.Amount(path + ".amount", r.amount);
           c.Amount(path + ".bonusPercent", r.bonusPercent);
         });
  c.Each("boosterListData.boosters", g.boosterListData.boosters,
         [&](const std::string& path, const BoosterData& b, size_t) {
           // Boosters share the level ceiling of the player.
           c.Range(path + ".level", b.level, 1, Formula::MAX_LEVEL, "level");
         });
  if (g.spinData) c.Amount("spinData.jackpotPrize", g.spinData->jackpotPrize);
  // Needs its own test for an earlier failure because it assigns directly; the jackpot line above
  // relies on Amount for that.
  if (g.loginData && !c.failure) {
    const double t = g.loginData->lastTimeStamp;
    // Phrased as a negated range so that NaN is refused: both comparisons are false for it. 0 and
    // the latest time stamp itself pass.
    if (!(t >= 0.0 && t <= LATEST_TIME_STAMP)) {
      c.failure = SaveRuleViolation{"loginData.lastTimeStamp",
                                    "time stamp " + std::to_string(t) + " is not 0 or a date between 1970 and 2100"};
    }
  }
  return c.failure;
}

}  // namespace verdant
