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
// lists equally long and whole rows, 20 inventory slots, 50 shop lines, at most ten rewards and
// at most one entry per booster. A file outside it is refused rather than half loaded. Values
// inside records are the loader's business: it checks ids against the catalogues it has and
// makes impossible levels and amounts sound.
//
// CheckValues is the stricter rule for saves made by hand (verdant-save import): it also
// refuses every value no game could hold.
class SaveRules {
 public:
  static constexpr size_t GARDEN_ROW_SLOTS = 4;
  static constexpr size_t GARDEN_ROW_LEVELS = 20;  // player levels between one row and the next
  static constexpr size_t PLANT_INVENTORY_SPACE = 20;
  static constexpr size_t PLANT_SHOP_SIZE = 50;
  static constexpr size_t REWARD_SLOT_COUNT = 10;
  static constexpr size_t BOOSTER_COUNT = 4;
  static constexpr int32_t PLANT_KINDS = 50;
  static constexpr int32_t ITEM_KINDS = 18;

  static constexpr int32_t MAX_PLANT_LEVEL = 40;
  static constexpr int32_t MAX_ITEM_LEVEL = 30;
  // Latest time stamp a save may carry: 2100-01-01 00:00 UTC.
  static constexpr double LATEST_TIME_STAMP = 4102444800.0;

  // Garden rows a player of `level` can have bought: row n + 1 needs level GARDEN_ROW_LEVELS * n.
  static size_t AllowedGardenRows(int32_t level) {
    return static_cast<size_t>(level < 1 ? 1 : level) / GARDEN_ROW_LEVELS + 1;
  }
  // The level a save's player is loaded with: its own, kept within 1 and the economy's last
  // level, or a new game's 1.
  static int32_t SavedPlayerLevel(const GameData& gameData);

  static std::optional<SaveRuleViolation> Check(const GameData& gameData);
  // Check, then: ids of the shipped catalogues (50 plants, 18 items), levels within their
  // ranges (player and booster levels up to Formula::MAX_LEVEL), no more garden rows than the
  // player's level allows, no negative amount, a time stamp of 0 or a date before 2100, a shop line at every
  // index holding that index's plant.
  static std::optional<SaveRuleViolation> CheckValues(const GameData& gameData);
};

}  // namespace verdant
