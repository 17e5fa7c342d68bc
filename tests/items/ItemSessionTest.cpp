#include "ItemPageFixture.h"

#include "items/BonusManager.h"

namespace verdant {
namespace {

// A short session on the item page, played with presses and taps only: two chests bought,
// the reveal watched, an item upgraded and hung in the garden, another upgraded and split back.
struct ItemSessionTest : ItemPageFixture {
  // The chest's draws: every rarity roll 1 (Normal), then the kinds in the order given.
  void Rig(ChestManager* chest, std::vector<int32_t> kinds) {
    chest->randomRange = [kinds, next = size_t{0}](int32_t low, int32_t high) mutable {
      return high == 101 ? low : kinds.at(next++);
    };
  }
  void BuyAndWatch(ChestManager* chest) {
    ASSERT_TRUE(Press(chest->buyButton));
    ASSERT_TRUE(opening->IsOpen());
    host.RunFor(0.5 * static_cast<double>(chest->chest.itemNumber) + 1.1);
    ASSERT_TRUE(Shown(opening->okCG));
    ASSERT_TRUE(Press(okButton));
    ASSERT_FALSE(opening->IsOpen());
  }
};

TEST_F(ItemSessionTest, BuyHangUpgradeAndSplit) {
  constexpr int32_t honeyPot = 2, hourglass = 4, compass = 5;
  ASSERT_EQ(player->ruby, 100);
  OpenItemPage();
  EXPECT_TRUE(list->emptyItem->ActiveSelf());

  // The first chest: two Honey Pots and an Hourglass.
  Rig(Chest(0), {honeyPot, honeyPot, hourglass});
  BuyAndWatch(Chest(0));
  EXPECT_EQ(player->ruby, 70);
  EXPECT_EQ(Text(playerUI->ruby), "70");
  EXPECT_FALSE(list->emptyItem->ActiveSelf());
  ASSERT_EQ(Rows().size(), 2u);
  ItemPtr pots = Material(honeyPot);
  EXPECT_EQ(Text(RowOf(pots)->price), "2/1");
  EXPECT_TRUE(RowOf(pots)->upgradeButton->interactable);

  // Upgrade the Honey Pot: both copies go into one level-2 Honey Pot.
  ASSERT_TRUE(PressOnRow(RowOf(pots), RowOf(pots)->upgradeButton));
  host.RunFor(0.7);
  EXPECT_EQ(pots->amount, 0);
  EXPECT_EQ(RowOf(pots), nullptr) << "no spare copy: no row";
  ItemPtr pot;
  for (const ItemPtr& e : items->items) {
    if (e->id == honeyPot && e->level == 2) pot = e;
  }
  ASSERT_TRUE(pot);
  EXPECT_EQ(Text(RowOf(pot)->name), "Lv 2. Honey Pot");

  // Hang it in the first place: the entry itself hangs and plant gold rises by its bonus.
  HangFromRow(RowOf(pot), 0);
  ASSERT_EQ(garden->items[0], pot);
  EXPECT_TRUE(pot->isHanging);
  EXPECT_EQ(BonusManager::Instance()->GoldPercent(), 100) << "a Normal gold item at level 2";
  EXPECT_EQ(garden->gardenMode, GardenMode::NORMAL);

  // A second chest: three Compasses; upgrade one, then split it back.
  Rig(Chest(0), {compass, compass, compass});
  OpenItemPage();
  BuyAndWatch(Chest(0));
  EXPECT_EQ(player->ruby, 40);
  ItemPtr compasses = Material(compass);
  ASSERT_TRUE(PressOnRow(RowOf(compasses), RowOf(compasses)->upgradeButton));
  host.RunFor(0.7);
  EXPECT_EQ(compasses->amount, 1);
  ItemPtr upgraded;
  for (const ItemPtr& e : items->items) {
    if (e->id == compass && e->level == 2) upgraded = e;
  }
  ASSERT_TRUE(upgraded);
  ItemInventorySlotUI* row = RowOf(upgraded);
  ASSERT_TRUE(PressOnRow(row, RowButton(row, "Split")));
  ASSERT_TRUE(Press(dialogOK));

  // The end state.
  EXPECT_EQ(player->ruby, 40);
  EXPECT_EQ(compasses->amount, 3);
  EXPECT_EQ(Material(hourglass)->amount, 1);
  EXPECT_EQ(std::count(items->items.begin(), items->items.end(), upgraded), 0);
  EXPECT_EQ(items->items.front(), pot) << "hung entries first";
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->item, pot);
  EXPECT_EQ(rows[0]->hungCG->alpha, 1.0f);
  EXPECT_TRUE(Hidden(rows[0]->placeButtonCG));
  EXPECT_EQ(rows[1]->item, compasses);
  EXPECT_EQ(Text(rows[1]->price), "3/1");
  EXPECT_EQ(rows[2]->item, Material(hourglass));
  EXPECT_EQ(Text(rows[2]->price), "1/1");
  EXPECT_FALSE(rows[2]->upgradeButton->interactable);
  EXPECT_FALSE(ItemInventory::isUpgrading);
  EXPECT_FALSE(opening->IsOpen());
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Chest(i)->buyButton->interactable, Chest(i)->chest.price <= 40);
}

}  // namespace
}  // namespace verdant
