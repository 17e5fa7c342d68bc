#pragma once

#include <cstdint>

namespace verdant {

// Rarity of an item kind: orders the inventory, tints names and is the unit of the chest draw.
enum class Rarity : int32_t { Normal = 0, Epic = 1, Legendary = 2, Mythical = 3 };

}  // namespace verdant
