#include "ItemPageFixture.h"

namespace verdant {
namespace {

// The upgrade, the hang and the one-upgrade-at-a-time flag stay with the entry the player
// pressed, whatever the list does between the press and the moment they take effect.
struct ItemPageFaultTest : ItemPageFixture {
  ItemPtr A, B, C;  // kind 7 at levels 3 and 2; kind 8 at level 2

  // A list where removing C moves every later entry one row up.
  void MakeList() {
    A = GiveUpgraded(7, 3);
    B = GiveUpgraded(7, 2);
    Give(7, 3);
    C = GiveUpgraded(8, 2);
    OpenItemPage();
  }
  void SplitOnScreen(const ItemPtr& entry) {
    ItemInventorySlotUI* row = RowOf(entry);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(PressOnRow(row, RowButton(row, "Split")));
    ASSERT_TRUE(dialog->IsOpen());
    ASSERT_TRUE(Press(dialogOK));
  }
};

TEST_F(ItemPageFaultTest, UpgradeStaysWithTheEntryPressedThroughASplit) {
  MakeList();
  ItemInventorySlotUI* row = RowOf(A);
  ASSERT_TRUE(PressOnRow(row, row->upgradeButton));
  SplitOnScreen(C);  // every entry after C moves up a place
  EXPECT_EQ(row->item, A) << "the row keeps the entry it was pressed on";
  host.RunFor(1.0);
  EXPECT_EQ(A->level, 4);
  EXPECT_EQ(B->level, 2);
  EXPECT_EQ(Material(7)->amount, 2) << "one copy paid for level 3 to 4";
  EXPECT_EQ(CopiesOf(7), 3 + 2 + 3);
  EXPECT_EQ(Material(8)->amount, 2);
  EXPECT_FALSE(ItemInventory::isUpgrading);
}

TEST_F(ItemPageFaultTest, UpgradeOfAnEntrySplitMeanwhileSpendsNothing) {
  MakeList();
  ItemInventorySlotUI* row = RowOf(C);
  ASSERT_TRUE(PressOnRow(row, row->upgradeButton));
  SplitOnScreen(C);
  host.RunFor(1.0);
  EXPECT_EQ(Material(8)->amount, 2);
  EXPECT_EQ(CopiesOf(8), 2);
  EXPECT_EQ(CopiesOf(7), 3 + 2 + 3);
  EXPECT_EQ(A->level, 3);
  EXPECT_EQ(B->level, 2);
  EXPECT_FALSE(ItemInventory::isUpgrading);
}

TEST_F(ItemPageFaultTest, RowPutAwayMidAnimationSettlesTheUpgrade) {
  MakeList();
  Give(0, 3);  // kind 0 sorts last: its stock has the last row
  ItemPtr last = Material(0);
  ASSERT_EQ(items->items.back(), last);
  ItemInventorySlotUI* lastRow = RowOf(last);
  ASSERT_NE(lastRow, nullptr);
  ASSERT_TRUE(PressOnRow(lastRow, lastRow->upgradeButton));
  SplitOnScreen(C);  // the list is one shorter; the animating row stays with its entry
  ASSERT_EQ(lastRow->item, last);
  lastRow->gameObject().SetActive(false);  // put away mid-animation (the list's page closing)
  host.Frame();
  // Settled by the next frame, its stars at rest rather than stuck in the animation they were
  // put away in.
  for (const ItemStarSlot* star : lastRow->itemStar->itemStarSlots) EXPECT_FALSE(star->animator->IsInState("Star"));
  EXPECT_FALSE(ItemInventory::isUpgrading);
  EXPECT_EQ(last->amount, 1) << "the pressed upgrade is settled: one copy became level 2, one paid";
  host.RunFor(1.0);
  EXPECT_EQ(last->amount, 1) << "and only once";
  EXPECT_EQ(CopiesOf(0), 3);
  // The next upgrade press animates again instead of saying "Upgrading".
  ItemInventorySlotUI* row = RowOf(A);
  ASSERT_TRUE(PressOnRow(row, row->upgradeButton));
  EXPECT_NE(Text(report->report), "Upgrading");
  host.RunFor(1.0);
  EXPECT_EQ(A->level, 4);
  EXPECT_FALSE(ItemInventory::isUpgrading);
}

TEST_F(ItemPageFaultTest, StarStillPlayingSettlesAtOnce) {
  MakeList();
  ItemInventorySlotUI* row = RowOf(B);
  ItemStarSlot* next = row->itemStar->itemStarSlots[2];  // level 2: the third star fills next
  next->animator->Play("Star");                          // as if its animation still ran
  ASSERT_TRUE(PressOnRow(row, row->upgradeButton));
  EXPECT_EQ(B->level, 3) << "nothing to animate: the upgrade is done at once";
  EXPECT_FALSE(ItemInventory::isUpgrading);
  host.RunFor(1.0);
  EXPECT_EQ(B->level, 3);
  EXPECT_EQ(Material(7)->amount, 2);
  EXPECT_EQ(CopiesOf(7), 3 + 2 + 3) << "what the upgrade spent is now bound in the copy";
  EXPECT_FALSE(ItemInventory::isUpgrading);
}

TEST_F(ItemPageFaultTest, HangStaysWithTheEntryPressedThroughAResort) {
  Give(7, 2);
  ItemPtr stock = Material(7);
  OpenItemPage();
  ItemInventorySlotUI* row = RowOf(stock);
  ASSERT_TRUE(PressOnRow(row, RowButton(row, "Place")));
  host.RunFor(0.6);
  ASSERT_EQ(garden->gardenMode, GardenMode::HANGITEM);
  // While the player picks a place, an upgraded copy of a rarer kind arrives and the list is
  // sorted again: every later entry moves a row down, so the row pressed shows another entry.
  ItemPtr prize = GiveUpgraded(15, 4);
  EXPECT_EQ(row->item, stock) << "the row keeps its entry in its new place";
  ASSERT_TRUE(TapPlace(1));
  ASSERT_TRUE(garden->items[1]);
  EXPECT_EQ(garden->items[1]->id, 7);
  EXPECT_EQ(stock->amount, 1) << "the copy came from the stock pressed";
  EXPECT_FALSE(prize->isHanging);
  EXPECT_EQ(CopiesOf(7), 2);
  EXPECT_EQ(std::count(items->items.begin(), items->items.end(), garden->items[1]), 1);
}

TEST_F(ItemPageFaultTest, PlacingWaitsForAnUpgradeUnderWay) {
  Give(7, 2);
  ItemPtr stock = Material(7);
  OpenItemPage();
  ItemInventorySlotUI* row = RowOf(stock);
  ASSERT_TRUE(PressOnRow(row, row->upgradeButton));
  ASSERT_TRUE(Press(RowButton(row, "Place")));
  EXPECT_EQ(Text(report->report), "Upgrading");
  EXPECT_EQ(garden->gardenMode, GardenMode::NORMAL);
  host.RunFor(1.0);
  EXPECT_EQ(stock->amount, 0) << "both copies went into the level-2 copy";
  EXPECT_EQ(CopiesOf(7), 2);
  EXPECT_EQ(HungOfKind(7), 0);
}

TEST_F(ItemPageFaultTest, ASceneClosedMidAnimationLeavesNoUpgradePending) {
  MakeList();
  ItemInventorySlotUI* row = RowOf(A);
  ASSERT_TRUE(PressOnRow(row, row->upgradeButton));
  ASSERT_TRUE(ItemInventory::isUpgrading);
  host.engine().LoadScene("Main", [this](Scene& s) { BuildMainScene(s, content); });
  host.Frame();
  EXPECT_FALSE(ItemInventory::isUpgrading) << "the next scene's first upgrade press must not say \"Upgrading\"";
}

}  // namespace
}  // namespace verdant
