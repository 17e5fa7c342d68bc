#include "persistence/SaveRules.h"

namespace verdant {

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
  return std::nullopt;
}

}  // namespace verdant
