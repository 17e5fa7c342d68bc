#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/Formula.h"
#include "engine/Animator.h"
#include "engine/ui/ScrollView.h"
#include "garden/GardenItemSlotUI.h"
#include "garden/TopCloud.h"
#include "items/ChestManager.h"
#include "items/ItemInventoryUI.h"
#include "items/ItemInventorySlotUI.h"
#include "items/ItemSet.h"
#include "items/ItemStar.h"
#include "items/ItemStarSlot.h"
#include "items/OpeningChestUI.h"
#include "items/SlotInChestUI.h"
#include "plants/ShopSceneFixture.h"
#include "support/ItemRules.h"

namespace verdant {

// The real main scene of a new game with the item page at hand: the chest shop's three chests,
// the list of item rows, the chest-opening panel. Presses go to the on-screen buttons; rows are
// scrolled into view first, as a finger would.
struct ItemPageFixture : ShopSceneFixture {
  ItemInventory* items = nullptr;
  ItemInventoryUI* list = nullptr;
  ItemSet* itemSet = nullptr;
  OpeningChestUI* opening = nullptr;
  Button* okButton = nullptr;  // the opening panel's OK

  void SetUp() override {
    ShopSceneFixture::SetUp();
    if (HasFatalFailure()) return;
    items = ItemInventory::Instance();
    list = scene->FindComponent<ItemInventoryUI>();
    itemSet = ItemSet::Instance();
    opening = OpeningChestUI::Instance();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(opening, nullptr);
    okButton = ButtonAt(&opening->gameObject(), "OK");
    ASSERT_NE(okButton, nullptr);
    for (ChestManager* c : player->chestManagers) ASSERT_NE(c, nullptr);
  }

  ChestManager* Chest(size_t i) const { return player->chestManagers.at(i); }

  // --- the page --------------------------------------------------------------------------------
  bool PanelOpen() const { return Shown(LeftPanelGroup()); }
  void OpenItemPage() {
    if (!PanelOpen()) {
      ASSERT_TRUE(Press(footerLeftButton));
      host.RunFor(0.5);
    }
    if (left->parts.tabIndex != 2) {
      ASSERT_TRUE(Press(leftTabs[2]));
    }
  }

  // Active rows in list order.
  std::vector<ItemInventorySlotUI*> Rows() const {
    std::vector<ItemInventorySlotUI*> out;
    for (ItemInventorySlotUI* r : list->itemInventorySlotUIs) {
      if (r && r->gameObject().ActiveSelf()) out.push_back(r);
    }
    return out;
  }
  ItemInventorySlotUI* RowOf(const ItemPtr& entry) const {
    for (ItemInventorySlotUI* r : Rows()) {
      if (r->item == entry) return r;
    }
    return nullptr;
  }
  // Scrolls the list so the row stands fully in view.
  void ScrollTo(const ItemInventorySlotUI* row) {
    host.Render();  // the list's height follows its rows at layout
    auto* scroll = list->gameObject().Parent()->GetComponent<ScrollView>();
    const auto rows = Rows();
    ASSERT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << "row not shown";
    // Where its entry stands among the entries that have rows (only those near the view exist).
    const std::vector<int32_t>& shown = list->ShownEntries();
    const auto at = std::find(shown.begin(), shown.end(), row->id);
    ASSERT_NE(at, shown.end()) << "entry not listed";
    const float top = 6.0f + static_cast<float>(at - shown.begin()) * 212.0f;
    scroll->SetScrollPosition(top - 20.0f);
    host.Render();
  }
  // Presses a row's button on screen (the item page must be open).
  bool PressOnRow(ItemInventorySlotUI* row, Button* button) {
    ScrollTo(row);
    if (HasFatalFailure()) return false;
    return Press(button);
  }
  static Button* RowButton(ItemInventorySlotUI* row, const char* name) { return ButtonAt(&row->gameObject(), name); }

  // --- the inventory --------------------------------------------------------------------------
  ItemPtr Material(int32_t kind) const { return items->FindMaterialItem(kind); }
  // Spare level-1 copies of a kind, as a chest gives them.
  void Give(int32_t kind, int32_t count) {
    std::vector<ItemPtr> prize;
    for (int32_t i = 0; i < count; ++i) prize.push_back(itemSet->Template(kind)->GetClone());
    items->AddItems(prize);
  }
  // An upgraded copy of a kind at a level, as if upgraded from the kind's spare copies.
  ItemPtr GiveUpgraded(int32_t kind, int32_t level) {
    ItemPtr copy = itemSet->Template(kind)->GetClone();
    copy->amount = 1;
    copy->SetLevel(level);
    copy->SetMaterialItem(Material(kind));
    items->AddItem(copy);
    items->UpdateInventory();
    return copy;
  }
  // Copies of a kind the player owns: spare ones plus everything bound in its other entries, by the
  // item rules' costs.
  int32_t CopiesOf(int32_t kind) const {
    int32_t n = 0;
    for (const ItemPtr& e : items->items) {
      if (!e || e->id != kind) continue;
      n += e->level == 1 && !e->isHanging && e->MaterialItem() == e ? e->amount : item_rules::CopiesIn(e->level);
    }
    return n;
  }
  int32_t HungOfKind(int32_t kind) const {
    int32_t n = 0;
    for (const ItemPtr& p : garden->items) n += p && p->id == kind ? 1 : 0;
    return n;
  }
  int32_t FreePlace() const {
    for (size_t i = 0; i < garden->items.size(); ++i) {
      if (!garden->items[i]) return static_cast<int32_t>(i);
    }
    return -1;
  }
  // Place pressed on the row, the panel slides away, then the garden place is tapped.
  void HangFromRow(ItemInventorySlotUI* row, int32_t place) {
    OpenItemPage();
    ASSERT_TRUE(PressOnRow(row, RowButton(row, "Place")));
    host.RunFor(0.6);
    ASSERT_TRUE(TapPlace(place)) << "place " << place;
  }
  // A second garden row: eight item places.
  void ExpandGarden() {
    player->level = 20;
    player->gold = 1'000'000'000;
    gardenUI->topCloud->ExpandGarden();
    ASSERT_EQ(garden->items.size(), 8u);
  }
};

}  // namespace verdant
