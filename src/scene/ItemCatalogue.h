#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "items/Item.h"

namespace verdant {

// Reads the item catalogue from data/items.json: one template per kind, ids equal to list
// positions, six kinds per rarity from Normal to Legendary in id order, the Normal kinds' skills
// (and only theirs) marked isNormalItem, each skill enabling at least one kind. Anything else
// is a ContentError naming the file and the field.
class ItemCatalogue {
 public:
  static constexpr const char* kFile = "items.json";
  static constexpr int32_t kKindsPerRarity = 6;

  static std::vector<ItemPtr> Load(const std::string& dataFolder);
  static std::vector<ItemPtr> Parse(const nlohmann::json& document, const std::string& file = kFile);
};

}  // namespace verdant
