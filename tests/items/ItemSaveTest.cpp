// A chest bought and an item upgraded on the item page come back after the game is closed and
// opened again.
#include "persistence/SaveSceneFixture.h"

#include "engine/ui/ScrollView.h"
#include "items/ChestManager.h"
#include "items/ItemInventoryUI.h"
#include "items/ItemInventorySlotUI.h"
#include "items/OpeningChestUI.h"

namespace verdant {
namespace {

struct ItemSaveTest : SaveSceneFixture {
  ItemInventoryUI* List() const { return scene->FindComponent<ItemInventoryUI>(); }
  // Inactive rows are skipped even if they still refer to the entry, so null means that no visible
  // row shows it.
  ItemInventorySlotUI* RowOf(const ItemPtr& entry) const {
    for (ItemInventorySlotUI* r : List()->itemInventorySlotUIs) {
      if (r->gameObject().ActiveSelf() && r->item == entry) return r;
    }
    return nullptr;
  }
  // Finds an unhung entry by kind and level, or null. The level-2 item is a new entry, so the
  // pointer to the stock cannot lead to it.
  ItemPtr Entry(int32_t kind, int32_t level) const {
    for (const ItemPtr& e : items()->items) {
      if (e->id == kind && e->level == level && !e->isHanging) return e;
    }
    return nullptr;
  }
};

TEST_F(ItemSaveTest, AChestBoughtAndAnItemUpgradedSurviveARestart) {
  constexpr int32_t mirror = 9;
  ChestManager* wooden = player->chestManagers[0];
  // The chest's draws: Normal rolls turned into three Mirrors.
  wooden->randomRange = [](int32_t low, int32_t high) { return high == 101 ? 80 : (low == 6 ? mirror : low); };
  ASSERT_TRUE(Press(footerLeftButton));
  host.RunFor(0.5);
  ASSERT_TRUE(Press(leftTabs[2]));
  ASSERT_TRUE(Press(wooden->buyButton));
  // Lets the reveal of the three copies finish, so that OK can be pressed.
  host.RunFor(3.0);
  ASSERT_TRUE(Press(ButtonAt(&OpeningChestUI::Instance()->gameObject(), "OK")));
  ASSERT_EQ(player->ruby, 70);
  ItemPtr stock = items()->FindMaterialItem(mirror);
  ASSERT_EQ(stock->amount, 3) << "every roll of 80 gives Epic, every Epic draw a Mirror";
  host.Render();
  ItemInventorySlotUI* row = RowOf(stock);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(Press(row->upgradeButton));
  host.RunFor(1.0);
  ASSERT_TRUE(Entry(mirror, 2));
  // Three copies minus two: one became the level-2 Mirror and one paid for it.
  ASSERT_EQ(stock->amount, 1);
  // Taken once the upgrade has settled, so the saved state has no animation pending.
  const GamePicture before = Picture();

  ASSERT_TRUE(Save());
  Reopen();

  EXPECT_EQ(player->ruby, 70);
  // Entries are looked up afresh after Reopen; stock, row and wooden belong to the earlier scene
  // and are not used again.
  ItemPtr upgraded = Entry(mirror, 2);
  ASSERT_TRUE(upgraded);
  EXPECT_EQ(items()->FindMaterialItem(mirror)->amount, 1);
  // Compares identity, not just equal contents: the loaded item must draw on the very entry the
  // inventory holds, or upgrades would spend from a detached pile.
  EXPECT_EQ(upgraded->MaterialItem(), items()->FindMaterialItem(mirror));
  const GamePicture after = Picture();
  EXPECT_EQ(after.items, before.items);
  // The page shows them again, and the chests follow the loaded rubies.
  ItemInventorySlotUI* again = RowOf(upgraded);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Text(again->name), "Lv 2. " + upgraded->name);
  EXPECT_EQ(Text(again->price), "1/1");
  EXPECT_FALSE(List()->emptyItem->ActiveSelf());
  // The 70 rubies left cover the first chest but neither of the other two.
  EXPECT_TRUE(player->chestManagers[0]->buyButton->interactable);
  EXPECT_FALSE(player->chestManagers[1]->buyButton->interactable);
  EXPECT_FALSE(player->chestManagers[2]->buyButton->interactable);
}

}  // namespace
}  // namespace verdant
