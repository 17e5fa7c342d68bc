/*
 * Keeps a list of row views in step with the inventory's entries, matched by position. Creation
 * subscribes UpdateInventory to the inventory's callback; each announcement then redraws the rows
 * there are, makes missing ones and hides the surplus. The code relies on row p showing entry p.
 */
#include "items/ItemInventoryUI.h"

#include "engine/SceneObject.h"
#include "items/ItemInventory.h"
#include "items/ItemInventorySlotUI.h"

namespace verdant {

void ItemInventoryUI::OnCreate() {
  itemInventory = ItemInventory::Instance();
  if (!itemInventory) return;
  itemInventory->UpdateItemInventoryCallback.Add(this, &ItemInventoryUI::UpdateInventory);
  subscribed_ = itemInventory;
}

void ItemInventoryUI::OnDestroy() {
  // Goes through subscribed_, which is set only after subscribing, so a view that found no
  // inventory removes nothing.
  if (ItemInventory* inv = subscribed_.get()) inv->UpdateItemInventoryCallback.Remove(this, &ItemInventoryUI::UpdateInventory);
}

void ItemInventoryUI::OnStart() {
  if (emptyItem) emptyItem->SetActive(!CheckItem());
}

bool ItemInventoryUI::CheckItem() const {
  if (!itemInventory) return false;
  for (const ItemPtr& e : itemInventory->items) {
    if (e && e->amount > 0) return true;
  }
  return false;
}

void ItemInventoryUI::UpdateInventory() {
  if (!itemInventory) return;
  // The list may change while rows redraw (a row put away settles its upgrade): walk a copy.
  const std::vector<ItemPtr> items = itemInventory->items;
  for (size_t p = 0; p < items.size(); ++p) {
    // With 2 rows and 4 entries, positions 0 and 1 are redrawn, 2 and 3 created.
    if (p < itemInventorySlotUIs.size()) UpdateSlot(items[p], static_cast<int32_t>(p));
    else CreateSlot(items[p]);
    if (emptyItem && emptyItem->ActiveSelf() && items[p] && items[p]->amount > 0) emptyItem->SetActive(false);
  }
  for (size_t p = items.size(); p < itemInventorySlotUIs.size(); ++p) {
    ItemInventorySlotUI* row = itemInventorySlotUIs[p];
    if (row && row->gameObject().ActiveSelf()) row->gameObject().SetActive(false);
  }
  // Runs last so that rows created above get their position too.
  for (size_t p = 0; p < itemInventorySlotUIs.size(); ++p) {
    if (itemInventorySlotUIs[p]) itemInventorySlotUIs[p]->id = static_cast<int32_t>(p);
  }
}

void ItemInventoryUI::UpdateSlot(const ItemPtr& item, int32_t place) {
  if (ItemInventorySlotUI* row = itemInventorySlotUIs[static_cast<size_t>(place)]) row->SetItem(item);
}

void ItemInventoryUI::CreateSlot(const ItemPtr& item) {
  SceneObject* o = scene().Instantiate(itemInventorySlotPrefab, {0.0f, 0.0f, 0.0f}, &gameObject());
  auto* row = o ? o->GetComponent<ItemInventorySlotUI>() : nullptr;
  // A failed creation still takes its position, as null; otherwise later entries would land one
  // row too early.
  itemInventorySlotUIs.push_back(row);
  if (row) row->SetItem(item);
}

}  // namespace verdant
