#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "items/ItemSceneFixture.h"

namespace verdant {
namespace {

struct ItemInventoryTest : ItemSceneFixture {
  int updates = 0;
  void SetUp() override {
    ItemSceneFixture::SetUp();
    NewGame();
    inventory->UpdateItemInventoryCallback.Add(DelegateKey::Tagged(this, 1), [this] { ++updates; });
  }
  ItemPtr Material(int32_t id) const { return inventory->FindMaterialItem(id); }
  size_t Count() const { return inventory->items.size(); }
  // The entries that are not material items, for one kind.
  std::vector<ItemPtr> Copies(int32_t id) const {
    std::vector<ItemPtr> v;
    for (const ItemPtr& e : inventory->items) {
      if (e->id == id && !ItemInventory::isMaterialItem(*e)) v.push_back(e);
    }
    return v;
  }
  // A copy of a kind already upgraded to `level` in the inventory, paid from fresh copies.
  ItemPtr Upgraded(int32_t id, int32_t level) {
    GiveCopies(id, 2);
    EXPECT_TRUE(inventory->UpgradeItem(Material(id)));
    ItemPtr copy = Copies(id).back();
    while (copy->level < level) {
      GiveCopies(id, copy->ugradePrice);
      EXPECT_TRUE(inventory->UpgradeItem(copy));
    }
    return copy;
  }
};

TEST_F(ItemInventoryTest, NewGameHasOneEmptyMaterialItemPerKind) {
  ASSERT_EQ(Count(), 18u);
  for (size_t i = 0; i < 18; ++i) {
    const ItemPtr& e = inventory->items[i];
    EXPECT_EQ(e->id, static_cast<int32_t>(17 - i)) << "made from the last template to the first";
    EXPECT_EQ(e->level, 1);
    EXPECT_EQ(e->amount, 0);
    EXPECT_FALSE(e->isHanging);
    EXPECT_EQ(e->MaterialItem(), e);
    EXPECT_EQ(e->ugradePrice, 1);
    EXPECT_NE(e, set->Template(e->id)) << "a copy, not the template";
  }
  NewGame();
  EXPECT_EQ(Count(), 18u) << "a kind never gets a second material item";
}

TEST_F(ItemInventoryTest, AChestOfLevelOneCopiesRaisesTheStockAndAddsNoEntry) {
  GiveCopies(4, 3);
  EXPECT_EQ(Material(4)->amount, 3);
  EXPECT_EQ(Count(), 18u);
  EXPECT_EQ(updates, 1);
}

TEST_F(ItemInventoryTest, UpgradingTheMaterialItemThenItsCopy) {
  GiveCopies(7, 5);
  ASSERT_TRUE(inventory->UpgradeItem(Material(7)));
  EXPECT_EQ(Material(7)->amount, 3);
  ASSERT_EQ(Copies(7).size(), 1u);
  ItemPtr copy = Copies(7)[0];
  EXPECT_EQ(copy->level, 2);
  EXPECT_EQ(copy->amount, 1);
  EXPECT_EQ(copy->ugradePrice, 1);
  EXPECT_EQ(copy->MaterialItem(), Material(7));
  EXPECT_EQ(copy->skill.bonusX3GoldPercent, 200) << "the Fountain's Fertilizer kind at level 2";
  ASSERT_TRUE(inventory->UpgradeItem(copy));
  EXPECT_EQ(Material(7)->amount, 2);
  EXPECT_EQ(copy->level, 3);
  EXPECT_EQ(set->Template(7)->level, 1) << "the template is never touched";
}

TEST_F(ItemInventoryTest, UpgradeCostsFollowTheLevel) {
  const std::pair<int32_t, int32_t> cases[] = {{4, 1}, {5, 2}, {9, 2}, {10, 3}, {15, 4}, {29, 6}};
  for (auto [level, spent] : cases) {
    ItemPtr copy = Upgraded(3, level);
    GiveCopies(3, spent + 1);
    const int32_t before = Material(3)->amount;
    ASSERT_TRUE(inventory->UpgradeItem(copy));
    EXPECT_EQ(before - Material(3)->amount, spent) << "from level " << level;
    EXPECT_EQ(copy->level, level + 1);
  }
}

TEST_F(ItemInventoryTest, UpgradesThatCannotBePaidOrGoPastTheTopAreRefused) {
  // A material item with one copy: that copy would have to become the new entry and pay too.
  GiveCopies(1, 1);
  updates = 0;
  EXPECT_FALSE(inventory->CanUpgrade(Material(1)));
  EXPECT_FALSE(inventory->UpgradeItem(Material(1)));
  EXPECT_EQ(Material(1)->amount, 1);
  EXPECT_EQ(Copies(1).size(), 0u);
  EXPECT_EQ(updates, 1) << "the screen still comes back to rest";
  GiveCopies(1, 1);
  EXPECT_TRUE(inventory->CanUpgrade(Material(1)));

  ItemPtr copy = Upgraded(5, 5);
  EXPECT_EQ(Material(5)->amount, 0);
  GiveCopies(5, 1);  // two are needed from level 5
  EXPECT_FALSE(inventory->UpgradeItem(copy));
  EXPECT_EQ(copy->level, 5);
  EXPECT_EQ(Material(5)->amount, 1);

  ItemPtr top = Upgraded(6, 30);
  GiveCopies(6, 50);
  EXPECT_FALSE(inventory->UpgradeItem(top));
  EXPECT_EQ(top->level, 30);
  EXPECT_EQ(Material(6)->amount, 50);
}

TEST_F(ItemInventoryTest, SplittingReturnsEveryCopyTheEntryCost) {
  const std::pair<int32_t, int32_t> cases[] = {{2, 2}, {6, 7}, {30, 105}};
  for (auto [level, returned] : cases) {
    ItemPtr copy = Upgraded(9, level);
    const int32_t before = Material(9)->amount;
    const size_t count = Count();
    const auto pos = std::find(inventory->items.begin(), inventory->items.end(), copy) - inventory->items.begin();
    inventory->RequestSplit(copy, static_cast<int32_t>(pos));
    EXPECT_EQ(inventory->splitAmount, returned);
    ASSERT_TRUE(inventory->SplitItem());
    EXPECT_EQ(Material(9)->amount - before, returned) << level;
    EXPECT_EQ(Count(), count - 1);
    EXPECT_EQ(std::find(inventory->items.begin(), inventory->items.end(), copy), inventory->items.end());
    EXPECT_FALSE(inventory->splitItem) << "nothing is left pending";
  }
}

// A confirmation that comes twice, or after the list moved, must not remove another entry.
TEST_F(ItemInventoryTest, ASplitRemovesOnlyItsOwnEntryAndOnlyOnce) {
  ItemPtr six = Upgraded(9, 6);
  ItemPtr three = Upgraded(12, 3);
  const auto pos = std::find(inventory->items.begin(), inventory->items.end(), six) - inventory->items.begin();
  inventory->RequestSplit(six, static_cast<int32_t>(pos));
  GiveCopies(0, 1);  // the list is sorted again; the chest's kind has a lower id, nothing moves
  std::swap(inventory->items.front(), inventory->items.back());  // and now it has moved
  ASSERT_TRUE(inventory->SplitItem());
  EXPECT_EQ(Material(9)->amount, 7);
  EXPECT_NE(std::find(inventory->items.begin(), inventory->items.end(), three), inventory->items.end());
  const size_t count = Count();
  EXPECT_FALSE(inventory->SplitItem());
  EXPECT_EQ(Count(), count);
  EXPECT_EQ(Material(9)->amount, 7);
}

TEST_F(ItemInventoryTest, HungEntriesAndMaterialItemsAreNeverSplit) {
  ItemPtr copy = Upgraded(10, 4);
  ASSERT_GE(Hang(copy), 0);
  inventory->RequestSplit(copy, 0);
  EXPECT_FALSE(inventory->SplitItem());
  EXPECT_TRUE(copy->isHanging);
  EXPECT_NE(std::find(inventory->items.begin(), inventory->items.end(), copy), inventory->items.end());
  GiveCopies(11, 3);
  inventory->RequestSplit(Material(11), 0);
  EXPECT_FALSE(inventory->SplitItem());
  EXPECT_EQ(Material(11)->amount, 3);
}

TEST_F(ItemInventoryTest, HangingFromAStackTakesOneCopy) {
  GiveCopies(2, 3);
  const int place = Hang(Material(2));
  ASSERT_GE(place, 0);
  ItemPtr hung = places[static_cast<size_t>(place)];
  EXPECT_EQ(Material(2)->amount, 2);
  EXPECT_NE(hung, Material(2));
  EXPECT_EQ(hung->amount, 1);
  EXPECT_TRUE(hung->isHanging);
  EXPECT_EQ(hung->MaterialItem(), Material(2));
  EXPECT_EQ(inventory->items.front(), hung) << "hung entries come first";
  EXPECT_EQ(bm->goldPercent, 50);
  // The last copy can hang too; after that the empty stock has nothing to give.
  ASSERT_GE(Hang(Material(2)), 0);
  ASSERT_GE(Hang(Material(2)), 0);
  EXPECT_EQ(Material(2)->amount, 0);
  EXPECT_LT(Hang(Material(2)), 0);
  EXPECT_EQ(Copies(2).size(), 3u);
  // A repeated success report appends nothing more.
  inventory->CommitHang(Material(2), hung);
  EXPECT_EQ(Copies(2).size(), 3u);
}

// The entry pressed may change between the place press and the garden's hang: the commit
// checks it again, and a copy it no longer gives comes down, so no copy is ever made.
TEST_F(ItemInventoryTest, AnEntryChangedBeforeTheHangIsCommittedMakesNoCopy) {
  enum class Between { Nothing, Upgrade, Split };
  struct Race {
    const char* name;
    int32_t stock;       // spare level-1 copies given
    bool placeUpgraded;  // place a level-2 entry instead of the stack
    Between between;
    bool stands;
  };
  const Race races[] = {
      {"a stack of two, nothing between", 2, false, Between::Nothing, true},
      {"a stack of two, upgraded: nothing left to hang", 2, false, Between::Upgrade, false},
      {"a stack of three, upgraded: one copy left to hang", 3, false, Between::Upgrade, true},
      {"an upgraded entry, split: it left the list", 0, true, Between::Split, false},
      {"an upgraded entry, upgraded again: it still hangs itself", 2, true, Between::Upgrade, true},
  };
  constexpr int32_t kind = 2;  // a gold bonus kind
  for (const Race& r : races) {
    SCOPED_TRACE(r.name);
    for (const ItemPtr& p : places) {
      if (p) p->SetIsHanging(false);  // the last race's hung copy takes its bonus with it
    }
    places.assign(places.size(), nullptr);
    inventory->items.clear();
    NewGame();
    int32_t given = r.stock;
    ItemPtr entry = Material(kind);
    if (r.placeUpgraded) {
      entry = Upgraded(kind, 2);
      given += 2;
    }
    if (r.stock > 0) GiveCopies(kind, r.stock);

    const ItemPtr hung = inventory->TakeCopyToHang(entry);
    ASSERT_NE(hung, nullptr);
    if (r.between == Between::Upgrade) {
      ASSERT_TRUE(inventory->UpgradeItem(entry));
    }
    if (r.between == Between::Split) {
      inventory->RequestSplit(entry, 0);
      ASSERT_TRUE(inventory->SplitItem());
    }
    // The garden hangs it, then reports; a copy that stands for nothing comes down again.
    hung->SetIsHanging(true);
    places[0] = hung;
    const bool stands = inventory->CommitHang(entry, hung);
    EXPECT_EQ(stands, r.stands);
    if (!stands) {
      hung->SetIsHanging(false);
      places[0].reset();
    }

    int32_t owned = 0;
    for (const ItemPtr& e : inventory->items) {
      if (e->id == kind) owned += ItemInventory::isMaterialItem(*e) ? e->amount : Formula::GetAllItemMaterials(*e);
      EXPECT_EQ(std::count(inventory->items.begin(), inventory->items.end(), e), 1);
    }
    EXPECT_EQ(owned, given) << "copies in, copies out";
    const bool listed = std::find(inventory->items.begin(), inventory->items.end(), hung) != inventory->items.end();
    EXPECT_EQ(listed, r.stands);
    EXPECT_EQ(bm->goldPercent > 0, r.stands) << "only a hung copy adds its bonus";
  }
}

TEST_F(ItemInventoryTest, AHungLevelOneCopyUpgradesFromTheSpareCopies) {
  GiveCopies(2, 2);
  ItemPtr hung = places[static_cast<size_t>(Hang(Material(2)))];
  EXPECT_TRUE(inventory->CanUpgrade(hung));
  ASSERT_TRUE(inventory->UpgradeItem(hung));
  EXPECT_EQ(hung->level, 2);
  EXPECT_TRUE(hung->isHanging);
  EXPECT_EQ(Material(2)->amount, 0);
  EXPECT_EQ(bm->goldPercent, 100);
}

TEST_F(ItemInventoryTest, TakingDownALevelOneCopyReturnsItToTheStock) {
  GiveCopies(4, 2);
  const int place = Hang(Material(4));
  std::vector<std::string> lines;
  auto previous = Log::SetSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
  ItemPtr item = TakeDown(static_cast<size_t>(place));
  Log::SetSink(previous);
  EXPECT_EQ(Material(4)->amount, 2);
  EXPECT_EQ(Copies(4).size(), 0u);
  EXPECT_EQ(bm->idleGoldPercent, 0);
  EXPECT_EQ(lines, std::vector<std::string>{"2"});
  // Handing the same copy back again adds nothing.
  inventory->PooledItem(item);
  EXPECT_EQ(Material(4)->amount, 2);
  // Nor does handing over the material item itself, or a copy that still hangs.
  inventory->PooledItem(Material(4));
  EXPECT_EQ(Material(4)->amount, 2);
  ItemPtr again = places[static_cast<size_t>(Hang(Material(4)))];
  inventory->PooledItem(again);
  EXPECT_EQ(Material(4)->amount, 1);
  EXPECT_EQ(Copies(4).size(), 1u);
}

TEST_F(ItemInventoryTest, TakingDownAnUpgradedCopyKeepsItAmongTheOthers) {
  ItemPtr copy = Upgraded(13, 3);
  ItemPtr other = Upgraded(14, 2);
  const int place = Hang(copy);
  ASSERT_GE(place, 0);
  EXPECT_EQ(inventory->items.front(), copy);
  TakeDown(static_cast<size_t>(place));
  EXPECT_FALSE(copy->isHanging);
  EXPECT_EQ(Copies(13).size(), 1u);
  // Not hung any more: among the Legendary kinds by id, so after kind 14.
  const auto at = [&](const ItemPtr& e) { return std::find(inventory->items.begin(), inventory->items.end(), e); };
  EXPECT_LT(at(other), at(copy));
  EXPECT_EQ(bm->goldPercent, 0);
}

TEST_F(ItemInventoryTest, SortOrderIsHangingRarityIdLevelAndStable) {
  inventory->items.clear();
  struct Row {
    int32_t id, level;
    bool hanging;
    int32_t tag;  // amount, used as a marker for the stable order
  };
  const Row rows[] = {{0, 1, false, 1}, {7, 2, false, 2}, {7, 5, false, 3}, {13, 1, false, 4}, {2, 3, true, 5},
                      {7, 2, false, 6}, {0, 9, false, 7}, {16, 4, true, 8}, {7, 5, false, 9}};
  for (const Row& r : rows) {
    ItemPtr e = set->Template(r.id)->GetClone();
    e->level = r.level;
    e->isHanging = r.hanging;
    e->amount = r.tag;
    inventory->items.push_back(e);
  }
  inventory->items.push_back(nullptr);
  inventory->SortInventory();
  std::vector<int32_t> order;
  for (const ItemPtr& e : inventory->items) order.push_back(e ? e->amount : 0);
  // Hung (Legendary 16, then Normal 2); Legendary 13; Epic 7 by level with ties in list order;
  // Normal 0 by level; the empty entry last.
  EXPECT_EQ(order, (std::vector<int32_t>{8, 5, 4, 3, 9, 2, 6, 7, 1, 0}));

  // A list long enough that an unstable sort reorders ties: 64 entries of four keys, mixed.
  // Every group of equal keys keeps the order in which its entries were listed.
  inventory->items.clear();
  const int32_t ids[] = {7, 0, 7, 0};
  const int32_t levels[] = {2, 1, 3, 1};
  for (int32_t k = 0; k < 64; ++k) {
    ItemPtr e = set->Template(ids[(k * 7) % 4])->GetClone();
    e->level = levels[(k * 7) % 4] + ((k * 5) % 4 == 0 ? 1 : 0);
    e->amount = k + 1;
    inventory->items.push_back(e);
  }
  inventory->SortInventory();
  ASSERT_EQ(inventory->items.size(), 64u);
  for (size_t i = 1; i < inventory->items.size(); ++i) {
    const ItemPtr& a = inventory->items[i - 1];
    const ItemPtr& b = inventory->items[i];
    if (a->id == b->id && a->level == b->level) {
      EXPECT_LT(a->amount, b->amount) << "ties of id " << a->id << " level " << a->level << " at " << i;
    }
  }
}

TEST_F(ItemInventoryTest, EveryChangeEndsWithTheUpdate) {
  GiveCopies(8, 4);
  EXPECT_EQ(updates, 1);
  inventory->UpgradeItem(Material(8));
  EXPECT_EQ(updates, 2);
  const int place = Hang(Material(8));
  EXPECT_EQ(updates, 3);
  TakeDown(static_cast<size_t>(place));
  EXPECT_EQ(updates, 4);
  inventory->RequestSplit(Copies(8)[0], 0);
  inventory->SplitItem();
  EXPECT_EQ(updates, 5);
  inventory->UpdateInventoryUI();
  EXPECT_EQ(updates, 6);
}

TEST_F(ItemInventoryTest, AKindWithoutAMaterialItemGetsOneBack) {
  // A damaged save lost kind 3's material item.
  std::erase(inventory->items, Material(3));
  inventory->AddItem(Copy(3));
  ASSERT_TRUE(Material(3));
  EXPECT_EQ(Material(3)->amount, 1);
  EXPECT_EQ(Material(3)->MaterialItem(), Material(3));

  std::erase(inventory->items, Material(5));
  ItemPtr upgraded = Copy(5, 4);
  inventory->AddItem(upgraded);
  ASSERT_TRUE(Material(5));
  EXPECT_EQ(Material(5)->amount, 0);
  EXPECT_EQ(upgraded->MaterialItem(), Material(5));
}

// A saved list comes back as plain entries; the links are rebuilt afterwards.
TEST_F(ItemInventoryTest, RestoringTheLinksOfALoadedList) {
  inventory->items.clear();
  const auto saved = [&](int32_t id, int32_t level, int32_t amount, bool hanging) {
    ItemPtr e = set->Template(id)->GetClone();
    e->SetItem(id, level, amount, hanging);
    inventory->items.push_back(e);
    return e;
  };
  ItemPtr hung = saved(2, 4, 1, true);  // hung items come back first
  ItemPtr stock = saved(2, 1, 6, false);
  ItemPtr upgraded = saved(9, 7, 3, false);  // a damaged count on a single copy
  ItemPtr twice = saved(9, 1, 2, false);
  ItemPtr again = saved(9, 1, 5, false);  // a second stock of the same kind
  inventory->items.push_back(nullptr);
  inventory->RestoreMaterialItems(set->itemSet);

  EXPECT_EQ(hung->MaterialItem(), stock);
  EXPECT_EQ(stock->MaterialItem(), stock);
  EXPECT_EQ(upgraded->MaterialItem(), twice);
  EXPECT_EQ(upgraded->amount, 1);
  EXPECT_EQ(twice->amount, 7);
  EXPECT_EQ(std::find(inventory->items.begin(), inventory->items.end(), again), inventory->items.end());
  EXPECT_EQ(Count(), 18u + 2u) << "one material item per kind plus the two single copies";
  for (int32_t id = 0; id < 18; ++id) {
    ASSERT_TRUE(Material(id)) << id;
    EXPECT_EQ(Material(id)->MaterialItem(), Material(id));
  }
  EXPECT_EQ(bm->goldPercent, 200) << "the hung Honey Pot at level 4";
}

// Copies of a kind with no stock and no catalogue entry (a catalogue that lost it) share one
// material item made for them, however long the list; nothing else is added.
TEST_F(ItemInventoryTest, CopiesOfAKindTheCatalogueLacksShareOneMadeMaterialItem) {
  inventory->items.clear();
  std::vector<ItemPtr> copies;
  for (int32_t i = 0; i < 40; ++i) {
    ItemPtr e = set->Template(9)->GetClone();
    e->SetItem(9, 2 + i % 5, 1, false);
    inventory->items.push_back(e);
    copies.push_back(e);
  }
  inventory->RestoreMaterialItems({});
  ASSERT_EQ(Count(), 41u);
  const ItemPtr made = Material(9);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->amount, 0);
  for (const ItemPtr& e : copies) EXPECT_EQ(e->MaterialItem(), made);
}

}  // namespace
}  // namespace verdant
