#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "items/Chest.h"
#include "items/ChestSet.h"
#include "items/Item.h"

namespace verdant {

// Reads the chest shop's three chests from data/chests.json. Each chest has a name, a type, a
// picture, a description, at least one item per purchase (at most MAX_ITEMS), a price above 0
// rubies and a rarity table of exactly four entries, Normal to Mythical in order, none negative,
// adding up to 100; a rarity with a chance above 0 must have kinds in the item catalogue.
// Anything else is a ContentError naming the file and the field.
class ChestCatalogue {
 public:
  static constexpr const char* kFile = "chests.json";
  static constexpr int32_t MAX_ITEMS = 100;
  static constexpr int64_t MAX_PRICE = 1000000000;

  static std::array<Chest, ChestSet::CHESTS> Load(const std::string& dataFolder, const std::vector<ItemPtr>& itemSet);
  static std::array<Chest, ChestSet::CHESTS> Parse(const nlohmann::json& document, const std::vector<ItemPtr>& itemSet,
                                                   const std::string& file = kFile);
};

}  // namespace verdant
