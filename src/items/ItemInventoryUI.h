#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "items/ItemInventory.h"
#include "items/Item.h"

namespace verdant {

class ItemInventorySlotUI;
class SceneObject;

// The list of the item page: one row view per inventory entry, redrawn whenever the inventory
// announces a change. Rows are made on demand from the row template and never destroyed;
// rows beyond the list, and entries that stand for no copy, are put away.
class ItemInventoryUI : public Component {
 public:
  // Some entry stands for at least one copy.
  bool CheckItem() const;
  void UpdateInventory();
  void UpdateSlot(const ItemPtr& item, int32_t place);
  void CreateSlot(const ItemPtr& item);

  ObjectTemplate itemInventorySlotPrefab;
  std::vector<ItemInventorySlotUI*> itemInventorySlotUIs;
  ItemInventory* itemInventory = nullptr;
  // Shown while the player has no item at all; hidden for good once an entry has a copy.
  SceneObject* emptyItem = nullptr;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  Ref<ItemInventory> subscribed_;  // the inventory whose callback holds UpdateInventory
};

}  // namespace verdant
