#pragma once

#include <cstdint>

namespace verdant::item_rules {

// What an item's upgrades cost in level-1 copies of its kind, written out from the item rules
// rather than taken from the game's own formula, so that tests can check the formula against it.

// The copies one upgrade step from `level` costs: 1 from levels 1 to 4, one more every fifth level.
inline int32_t UpgradeCost(int32_t level) { return level / 5 + 1; }

// The level-1 copies an item of `level` is made of: itself plus every step paid to get there.
inline int32_t CopiesIn(int32_t level) {
  int32_t n = 1;
  for (int32_t l = 1; l < level; ++l) n += UpgradeCost(l);
  return n;
}

}  // namespace verdant::item_rules
