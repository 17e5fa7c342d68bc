/*
 * Shows a long inventory through a small set of reused rows. An inventory change runs
 * UpdateInventory, which lists the entries to show, sizes the content and calls Bind with a
 * redraw. Scrolling is noticed in OnLateUpdate, which calls Bind without one when the window has
 * moved. Bind matches rows to entries by pointer, so a row can keep its entry through a re-sort.
 * Two kinds of index are in use: a place among the shown entries, and a position in the inventory
 * list.
 */
#include "items/ItemInventoryUI.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "items/ItemInventory.h"
#include "items/ItemInventorySlotUI.h"
#include "items/ItemStar.h"

namespace verdant {

void ItemInventoryUI::OnCreate() {
  if (SceneObject* parent = gameObject().Parent()) scroll_ = parent->GetComponent<ScrollView>();
  itemInventory = ItemInventory::Instance();
  if (!itemInventory) return;
  itemInventory->UpdateItemInventoryCallback.Add(this, &ItemInventoryUI::UpdateInventory);
  subscribed_ = itemInventory;
}

// Unsubscribes through the Ref, which is tested first, since the inventory may be gone before this
// list is.
void ItemInventoryUI::OnDestroy() {
  if (ItemInventory* inv = subscribed_.get())
    inv->UpdateItemInventoryCallback.Remove(this, &ItemInventoryUI::UpdateInventory);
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
  shown_.clear();
  const std::vector<ItemPtr>& items = itemInventory->items;
  for (size_t p = 0; p < items.size(); ++p) {
    if (!items[p] || items[p]->amount <= 0) continue;
    // Amounts of 2, 0 and 5 give shown_ = {0, 2}: the third entry is at place 1 but keeps
    // inventory position 2.
    shown_.push_back(static_cast<int32_t>(p));
    if (emptyItem && emptyItem->ActiveSelf()) emptyItem->SetActive(false);
  }
  // The content is as tall as every row: the scroll range is the whole list's.
  if (auto* rt = gameObject().GetComponent<RectTransform>()) {
    const auto n = static_cast<float>(shown_.size());
    // With the default layout three rows need 6 + 3 * 200 + 2 * 12 = 630; an empty list leaves
    // only the top padding.
    rt->sizeDelta = {rt->sizeDelta.x, paddingTop + (n > 0 ? n * rowSize.y + (n - 1) * rowGap : 0.0f)};
  }
  Bind(true);
}

void ItemInventoryUI::OnLateUpdate() {
  int32_t first = 0, last = 0;
  Window(first, last);
  if (first != first_ || last != last_) Bind(false);
}

// Turns the scroll offset into a half-open range of places. With the default layout, an offset of
// 1000 and a view 800 high, the rows in view are floor(994 / 212) = 4 up to ceil(1794 / 212) = 9,
// and the margins widen that to [1, 12), cut to the list's length. Without a scroll view it
// assumes four row heights from the top.
void ItemInventoryUI::Window(int32_t& first, int32_t& last) const {
  const auto n = static_cast<int32_t>(shown_.size());
  const float pitch = rowSize.y + rowGap;
  float top = 0.0f, height = rowSize.y * 4.0f;
  if (scroll_) {
    top = scroll_->ScrollPosition();
    if (auto* view = scroll_->gameObject().GetComponent<RectTransform>()) height = view->sizeDelta.y;
  }
  const auto seenFirst = static_cast<int32_t>(std::floor(std::max(top - paddingTop, 0.0f) / pitch));
  const auto seenLast = static_cast<int32_t>(std::ceil(std::max(top + height - paddingTop, 0.0f) / pitch));
  first = std::clamp(seenFirst - marginRows, 0, n);
  last = std::clamp(seenLast + marginRows, first, n);
}

void ItemInventoryUI::Place(ItemInventorySlotUI* row, int32_t index) const {
  auto* rt = row->gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  rt->anchorMin = {0.5f, 1.0f};
  rt->anchorMax = {0.5f, 1.0f};
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = rowSize;
  // The pivot is the row's centre, hence the half height: by default row 0 sits at -106 and row 1
  // at -318.
  rt->SetAnchoredPosition({0.0f, -(paddingTop + static_cast<float>(index) * (rowSize.y + rowGap) + rowSize.y * 0.5f)});
}

void ItemInventoryUI::Bind(bool redraw) {
  if (!itemInventory) return;
  // Stores the new window, so OnLateUpdate does not bind again until it moves.
  Window(first_, last_);
  // The list may change while rows redraw (a row put away settles its upgrade): work on copies.
  const std::vector<ItemPtr> items = itemInventory->items;
  const std::vector<int32_t> shown = shown_;
  std::unordered_map<const Item*, int32_t> place;  // entry -> its place among the shown
  for (size_t k = 0; k < shown.size(); ++k) place[items[static_cast<size_t>(shown[k])].get()] = static_cast<int32_t>(k);
  // The places that get a row: the window's, and that of a row animating an upgrade, which
  // keeps its entry wherever the list has scrolled to until the upgrade is done.
  std::vector<int32_t> wanted;
  for (int32_t k = first_; k < last_; ++k) wanted.push_back(k);
  std::unordered_map<const Item*, ItemInventorySlotUI*> keeping;
  std::vector<ItemInventorySlotUI*> freeRows;
  for (ItemInventorySlotUI* row : itemInventorySlotUIs) {
    if (!row) continue;
    const auto at = row->item && row->gameObject().ActiveSelf() ? place.find(row->item.get()) : place.end();
    const bool pinned = at != place.end() && row->itemStar && row->itemStar->HasPendingUpgrade();
    // If two rows hold the same entry, the first keeps it and the other becomes free.
    if (at != place.end() && (pinned || (at->second >= first_ && at->second < last_)) &&
        !keeping.count(row->item.get())) {
      keeping[row->item.get()] = row;
      if (at->second < first_ || at->second >= last_) wanted.push_back(at->second);
    } else {
      freeRows.push_back(row);
    }
  }
  // Pinned places were appended out of order; sorting keeps the bound rows in list order.
  std::sort(wanted.begin(), wanted.end());
  itemInventorySlotUIs.clear();
  for (const int32_t k : wanted) {
    const auto p = shown[static_cast<size_t>(k)];
    const ItemPtr& entry = items[static_cast<size_t>(p)];
    ItemInventorySlotUI* row = nullptr;
    bool fresh = true;
    if (auto it = keeping.find(entry.get()); it != keeping.end()) {
      row = it->second;
      fresh = false;
    } else if (!freeRows.empty()) {
      row = freeRows.back();
      freeRows.pop_back();
    } else if (SceneObject* o = scene().Instantiate(itemInventorySlotPrefab, {0.0f, 0.0f, 0.0f}, &gameObject())) {
      row = o->GetComponent<ItemInventorySlotUI>();
    }
    if (!row) continue;
    // Set for kept rows too, since a re-sort changes an entry's position without changing its row.
    row->id = p;
    Place(row, k);
    // On a plain scroll, kept rows are not redrawn, so a running star animation is not reset to
    // rest.
    if (fresh || redraw) row->SetItem(entry);
    itemInventorySlotUIs.push_back(row);
  }
  // Rows beyond the window are put away, and kept for when the list scrolls or grows.
  for (ItemInventorySlotUI* row : freeRows) {
    if (row->gameObject().ActiveSelf()) row->gameObject().SetActive(false);
    itemInventorySlotUIs.push_back(row);
  }
}

void ItemInventoryUI::UpdateSlot(const ItemPtr& item, int32_t place) {
  for (ItemInventorySlotUI* row : itemInventorySlotUIs) {
    // Rows put away keep their old id, so the active test stops a stale one from matching.
    if (row && row->id == place && row->gameObject().ActiveSelf()) row->SetItem(item);
  }
}

void ItemInventoryUI::CreateSlot(const ItemPtr& item) {
  SceneObject* o = scene().Instantiate(itemInventorySlotPrefab, {0.0f, 0.0f, 0.0f}, &gameObject());
  auto* row = o ? o->GetComponent<ItemInventorySlotUI>() : nullptr;
  if (!row) return;
  itemInventorySlotUIs.push_back(row);
  row->SetItem(item);
}

}  // namespace verdant
