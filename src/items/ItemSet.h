#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/SceneSingleton.h"
#include "items/Item.h"

namespace verdant {

// The item catalogue: one template per item kind, indexed by id. Templates never change during
// play; the game works on their clones. The kinds of one rarity occupy a contiguous run of ids
// in rarity order, which the chest draw relies on.
class ItemSet : public SceneSingleton<ItemSet> {
 public:
  static constexpr const char* kClassName = "ItemSet";

  // Installs the templates (position = id) and derives the picture list and the last id of each
  // rarity from them.
  void SetCatalogue(std::vector<ItemPtr> templates);

  // The template of a kind, or null for an id the catalogue does not have (a damaged save).
  ItemPtr Template(int32_t id) const;

  std::vector<ItemPtr> itemSet;            // templates, indexed by id
  std::vector<std::string> itemSpriteSet;  // one picture per template, same order
  // One entry per rarity from Normal up to the rarest one present: the highest id of that
  // rarity. Rarity r covers ids (entry r - 1) + 1 (0 for r = 0) to entry r.
  std::vector<int32_t> lastIdOfEachItemType;
};

}  // namespace verdant
