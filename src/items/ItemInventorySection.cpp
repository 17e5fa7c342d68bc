#include "items/ItemInventorySection.h"

#include "items/ItemInventory.h"
#include "items/ItemSet.h"

namespace verdant {

ItemInventoryData ItemInventoryData::From(const ItemInventory& itemInventory) {
  return {SaveEntries<ItemData>(itemInventory.items)};
}

void ItemInventorySection::Save(const SaveManagers& live, GameData& out) {
  if (live.itemInventory) out.itemInventoryData = ItemInventoryData::From(*live.itemInventory);
}

void ItemInventorySection::NewGame(const SaveManagers& live) {
  ItemInventory::CreateItemInventoryDefaultData(live.itemInventory->Items(), live.itemSet->itemSet);
}

void ItemInventorySection::Load(const SaveManagers& live, const GameData& saved) {
  ItemInventory& inventory = *live.itemInventory;
  for (const std::optional<ItemData>& d : saved.itemInventoryData.itemDatas) {
    if (!d || d->isHanging) continue;  // hung items came back with the garden
    ItemPtr item = ItemFromSave(*live.itemSet, *d);
    if (!item) continue;
    item->SetItem(item->id, item->level, item->amount, false);
    inventory.Items().push_back(item);
  }
  // Material links over the whole list, hung items included; a damaged list is mended on the way.
  inventory.RestoreMaterialItems(live.itemSet->itemSet);
}

}  // namespace verdant
