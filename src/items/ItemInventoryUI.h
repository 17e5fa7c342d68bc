#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "items/ItemInventory.h"
#include "items/Item.h"

namespace verdant {

class ItemInventorySlotUI;
class RectTransform;
class SceneObject;
class ScrollView;

// The list of the item page: the entries that stand for at least one copy, one under the other
// in list order, redrawn whenever the inventory announces a change. Only the rows in view, and
// `marginRows` either side, exist as row views; they are made on demand from the row template,
// never destroyed, and given other entries as the list scrolls (surplus rows are put away). A
// row whose star animation is upgrading its entry keeps that entry until the upgrade is done.
// The object is the scroll view's content: its height is that of all the rows.
class ItemInventoryUI : public Component {
 public:
  // Some entry stands for at least one copy.
  bool CheckItem() const;
  void UpdateInventory();
  void UpdateSlot(const ItemPtr& item, int32_t place);
  void CreateSlot(const ItemPtr& item);

  ObjectTemplate itemInventorySlotPrefab;
  // The row views in being, in list order; each row's id is its entry's position in the inventory.
  std::vector<ItemInventorySlotUI*> itemInventorySlotUIs;
  ItemInventory* itemInventory = nullptr;
  // Shown while the player has no item at all; hidden for good once an entry has a copy.
  SceneObject* emptyItem = nullptr;

  // Layout, in reference pixels (set in the scene).
  Vec2 rowSize{920.0f, 200.0f};
  float rowGap = 12.0f;
  float paddingTop = 6.0f;
  int32_t marginRows = 3;  // rows kept beyond each edge of the view

  // Positions in the inventory of the entries that have a row, in list order.
  const std::vector<int32_t>& ShownEntries() const { return shown_; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  // The rows [first, last) of ShownEntries that the view and its margins cover.
  void Window(int32_t& first, int32_t& last) const;
  // Gives the rows of the window their entries: rows that already show one keep it.
  void Bind(bool redraw);
  void Place(ItemInventorySlotUI* row, int32_t index) const;

  Ref<ItemInventory> subscribed_;  // the inventory whose callback holds UpdateInventory
  ScrollView* scroll_ = nullptr;
  std::vector<int32_t> shown_;
  int32_t first_ = 0, last_ = 0;  // the window the rows were last bound for
};

}  // namespace verdant
