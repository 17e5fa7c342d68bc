// A long item list: only the rows near the view exist, and they follow the list as it scrolls.
// The rows in view show the entries whose places they stand in, and an upgrade pressed on a
// row lands on that row's entry however far the list scrolls during its star animation.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "items/ItemPageFixture.h"

namespace verdant {
namespace {

struct ItemListScrollTest : ItemPageFixture {
  ScrollView* Scroll() const { return list->gameObject().Parent()->GetComponent<ScrollView>(); }

  // Every row in being shows the entry at its id, stands in that entry's place of the list, and
  // together they cover every place the view shows.
  void ExpectRowsMatchTheView() {
    const std::vector<int32_t>& shown = list->ShownEntries();
    std::map<int32_t, ItemInventorySlotUI*> byPlace;
    for (ItemInventorySlotUI* row : Rows()) {
      ASSERT_EQ(row->item, items->items.at(static_cast<size_t>(row->id)));
      const auto at = std::find(shown.begin(), shown.end(), row->id);
      ASSERT_NE(at, shown.end());
      const auto k = static_cast<int32_t>(at - shown.begin());
      EXPECT_FLOAT_EQ(
          row->gameObject().GetComponent<RectTransform>()->AnchoredPosition().y,
          -(list->paddingTop + static_cast<float>(k) * (list->rowSize.y + list->rowGap) + list->rowSize.y * 0.5f));
      EXPECT_EQ(row->name->Text(), "Lv " + std::to_string(row->item->level) + ". " + row->item->name);
      byPlace[k] = row;
    }
    const float pitch = list->rowSize.y + list->rowGap;
    const float top = Scroll()->ScrollPosition();
    const auto firstSeen = static_cast<int32_t>((top - list->paddingTop) / pitch);
    const auto lastSeen =
        std::min(static_cast<int32_t>((top + 750.0f) / pitch), static_cast<int32_t>(shown.size()) - 1);
    for (int32_t k = std::max(firstSeen, 0); k <= lastSeen; ++k) EXPECT_TRUE(byPlace.count(k)) << "place " << k;
  }
};

TEST_F(ItemListScrollTest, AThousandEntriesScrollAndAnUpgradeLandsOnThePressedEntry) {
  for (int32_t kind = 0; kind < 18; ++kind) Give(kind, 40);  // spare copies pay the upgrades
  for (int i = 0; i < 1000; ++i) {
    ItemPtr copy = itemSet->Template(i % 18)->GetClone();
    copy->amount = 1;
    copy->SetLevel(2 + i % 27);
    copy->SetMaterialItem(Material(i % 18));
    items->AddItem(copy);
  }
  items->UpdateInventory();
  OpenItemPage();
  host.RunFor(0.5);
  host.Render();
  ASSERT_EQ(list->ShownEntries().size(), 1018u);
  EXPECT_LT(list->itemInventorySlotUIs.size(), 40u) << "rows exist only near the view";
  const float end = Scroll()->MaxScroll();
  ASSERT_GT(end, 1000.0f * 200.0f);
  for (const float at : {0.0f, end * 0.37f, end * 0.81f, end}) {
    SCOPED_TRACE("scrolled to " + std::to_string(at));
    Scroll()->SetScrollPosition(at);
    host.Frame();
    host.Render();
    ExpectRowsMatchTheView();
  }

  // An upgrade pressed in the middle of the list, then the list flung on while the stars play.
  Scroll()->SetScrollPosition(end * 0.5f);
  host.Frame();
  host.Render();
  const std::vector<ItemInventorySlotUI*> inView = Rows();
  ItemInventorySlotUI* row = inView.at(inView.size() / 2);
  for (size_t i = inView.size() / 2; row->item->level < 2 && i < inView.size(); ++i) row = inView[i];
  ASSERT_GE(row->item->level, 2) << "an upgraded copy, upgraded in place";
  const ItemPtr pressed = row->item;
  std::map<const Item*, int32_t> levels;
  for (const ItemPtr& e : items->items) levels[e.get()] = e->level;
  ASSERT_TRUE(PressOnRow(row, row->upgradeButton));
  ASSERT_TRUE(ItemInventory::isUpgrading);
  for (int f = 0; f < 240 && ItemInventory::isUpgrading; ++f) {
    Scroll()->SetScrollPosition(Scroll()->ScrollPosition() + (f < 120 ? 400.0f : -700.0f));
    host.Frame();
    host.Render();
  }
  EXPECT_FALSE(ItemInventory::isUpgrading);
  for (const ItemPtr& e : items->items) {
    if (!levels.count(e.get())) continue;  // the upgrade of a material item makes a new copy
    EXPECT_EQ(e->level, levels[e.get()] + (e == pressed ? 1 : 0)) << e->name;
  }
  EXPECT_LT(list->itemInventorySlotUIs.size(), 40u);
  ExpectRowsMatchTheView();
}

}  // namespace
}  // namespace verdant
