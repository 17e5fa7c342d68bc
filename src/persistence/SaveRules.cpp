#include "persistence/SaveRules.h"

#include <vector>

namespace verdant {

namespace {

template <class T>
std::optional<SaveRuleViolation> CheckIds(const char* path, const std::vector<std::optional<T>>& list, int32_t kinds,
                                          const char* what) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] && (list[i]->id < 0 || list[i]->id >= kinds)) {
      return SaveRuleViolation{std::string(path) + "[" + std::to_string(i) + "].id",
                               std::string(what) + " id " + std::to_string(list[i]->id) + " is not in the catalogue (0.." +
                                   std::to_string(kinds - 1) + ")"};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<SaveRuleViolation> SaveRules::Check(const GameData& gameData) {
  const size_t plants = gameData.gardenData.plantDatas.size();
  const size_t items = gameData.gardenData.itemDatas.size();
  if (plants < GARDEN_ROW_SLOTS || plants % GARDEN_ROW_SLOTS != 0) {
    return SaveRuleViolation{"gardenData.plantDatas", std::to_string(plants) +
                                                          " plant slots; expected a positive multiple of 4 (four per garden row)"};
  }
  if (items != plants) {
    return SaveRuleViolation{"gardenData.itemDatas", std::to_string(items) + " item slots for " + std::to_string(plants) +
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
  if (rewards > REWARD_SLOT_COUNT) {
    return SaveRuleViolation{"rewardManagerData.rewardDatas", std::to_string(rewards) + " rewards; expected at most 10"};
  }
  const size_t boosters = gameData.boosterListData.boosters.size();
  if (boosters > BOOSTER_COUNT) {
    return SaveRuleViolation{"boosterListData.boosters", std::to_string(boosters) + " boosters; expected at most 4"};
  }
  if (auto v = CheckIds("gardenData.plantDatas", gameData.gardenData.plantDatas, PLANT_KINDS, "plant")) return v;
  if (auto v = CheckIds("gardenData.itemDatas", gameData.gardenData.itemDatas, ITEM_KINDS, "item")) return v;
  if (auto v = CheckIds("plantInventoryData.plantDatas", gameData.plantInventoryData.plantDatas, PLANT_KINDS, "plant")) {
    return v;
  }
  if (auto v = CheckIds("plantShopData.plantDatas", gameData.plantShopData.plantDatas, PLANT_KINDS, "plant")) return v;
  if (auto v = CheckIds("itemInventoryData.itemDatas", gameData.itemInventoryData.itemDatas, ITEM_KINDS, "item")) {
    return v;
  }
  return std::nullopt;
}

}  // namespace verdant
