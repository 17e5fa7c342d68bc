#include "items/ItemSet.h"

namespace verdant {

void ItemSet::SetCatalogue(std::vector<ItemPtr> templates) {
  itemSet = std::move(templates);
  itemSpriteSet.clear();
  lastIdOfEachItemType.clear();
  for (const ItemPtr& t : itemSet) {
    itemSpriteSet.push_back(t ? t->sprite : std::string());
    if (!t) continue;
    const auto r = static_cast<size_t>(t->rarity);
    // A rarity with no kind of its own ends where the one before it ends (an empty run).
    while (lastIdOfEachItemType.size() <= r) {
      lastIdOfEachItemType.push_back(lastIdOfEachItemType.empty() ? -1 : lastIdOfEachItemType.back());
    }
    if (t->id > lastIdOfEachItemType[r]) lastIdOfEachItemType[r] = t->id;
  }
}

ItemPtr ItemSet::Template(int32_t id) const {
  if (id < 0 || static_cast<size_t>(id) >= itemSet.size()) return nullptr;
  return itemSet[static_cast<size_t>(id)];
}

}  // namespace verdant
