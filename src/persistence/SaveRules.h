#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "persistence/GameData.h"

namespace verdant {

// A field of a save that breaks one of the limits below, named by its path ("gardenData.itemDatas").
struct SaveRuleViolation {
  std::string path;
  std::string message;
};

// The shape every save the game writes keeps, which loading relies on: the garden's two slot
// lists equally long and whole rows, 20 inventory slots, 50 shop lines, at most ten rewards, at
// most one entry per booster, and plant and item ids that name catalogue entries (loading looks
// the templates up by them). A file outside it is refused rather than half loaded.
class SaveRules {
 public:
  static constexpr size_t GARDEN_ROW_SLOTS = 4;
  static constexpr size_t PLANT_INVENTORY_SPACE = 20;
  static constexpr size_t PLANT_SHOP_SIZE = 50;
  static constexpr size_t REWARD_SLOT_COUNT = 10;
  static constexpr size_t BOOSTER_COUNT = 4;
  static constexpr int32_t PLANT_KINDS = 50;
  static constexpr int32_t ITEM_KINDS = 18;

  static std::optional<SaveRuleViolation> Check(const GameData& gameData);
};

}  // namespace verdant
