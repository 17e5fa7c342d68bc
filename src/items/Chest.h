#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "items/Rarity.h"

namespace verdant {

// What kind of chest it is; a description only, no rule reads it.
enum class ChestType : int32_t { Normal = 0, Epic = 1, Legendary = 2 };

// One entry of a chest's rarity table: the chance, in percent, of drawing that rarity. The draw
// goes by the entry's position in the table, which lists the rarities in order.
struct ItemProbability {
  Rarity itemRarity = Rarity::Normal;
  int32_t itemProbability = 0;  // percent
};

// A chest the shop sells for rubies: how many items one purchase gives and the chance of each
// rarity per item. Authored in data/chests.json.
struct Chest {
  static constexpr size_t RARITIES = 4;  // one table entry per rarity, Normal to Mythical

  std::string name;  // title of its information dialog
  ChestType chestType = ChestType::Normal;
  std::string desc;        // text of its information dialog; "\n" becomes a line break
  int32_t itemNumber = 1;  // items per purchase
  int32_t price = 0;       // rubies
  std::array<ItemProbability, RARITIES> itemProbability{
      {{Rarity::Normal, 0}, {Rarity::Epic, 0}, {Rarity::Legendary, 0}, {Rarity::Mythical, 0}}};
  std::string sprite;  // picture of the chest
};

}  // namespace verdant
