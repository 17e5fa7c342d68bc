#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/Log.h"
#include "core/MConstant.h"
#include "engine/Random.h"
#include "items/ItemSceneFixture.h"
#include "support/ItemRules.h"

namespace verdant {
namespace {

// Thousands of seeded random chests, hangs, take-downs, upgrades and splits, including the
// misuses a careless caller could make; after every step the inventory and the totals must
// still describe the same garden.
struct ItemInventorySequenceTest : ItemSceneFixture {
  Random random{20240611};
  int64_t copiesGiven = 0;  // level-1 copies the chests have handed out so far

  // Level-1 copies the player owns: spare copies plus what every other entry is made of. No
  // operation but a chest may change it.
  int64_t CopiesOwned() const {
    int64_t n = 0;
    for (const ItemPtr& e : inventory->items) {
      n += e->level == 1 && !e->isHanging ? e->amount : CopiesIn(e->level);
    }
    return n;
  }

  ::testing::AssertionResult Consistent() const {
    // Each total is the sum over the hung items.
    for (SkillKind k : kSkillKinds) {
      int64_t sum = 0;
      for (const ItemPtr& p : places) {
        if (p && p->skill.IsEnabled(k)) sum += p->skill.Bonus(k);
      }
      if (sum != bm->Total(k)) {
        return ::testing::AssertionFailure() << "total of kind " << static_cast<int>(k) << " is " << bm->Total(k)
                                             << ", the hung items sum to " << sum;
      }
    }
    // Hung entries are exactly the items in the places, each the same object.
    for (const ItemPtr& p : places) {
      if (!p) continue;
      if (!p->isHanging) return ::testing::AssertionFailure() << "a placed item does not hang";
      if (std::count(inventory->items.begin(), inventory->items.end(), p) != 1) {
        return ::testing::AssertionFailure() << "a placed item is not in the inventory exactly once";
      }
    }
    std::map<int32_t, int> materials;
    for (const ItemPtr& e : inventory->items) {
      if (!e) return ::testing::AssertionFailure() << "an empty entry";
      if (e->level < 1 || e->level > MConstant::ITEM_MAX_LEVELS) {
        return ::testing::AssertionFailure() << "level " << e->level;
      }
      if (e->isHanging && std::find(places.begin(), places.end(), e) == places.end()) {
        return ::testing::AssertionFailure() << "an entry hangs nowhere";
      }
      if (ItemInventory::isMaterialItem(*e)) {
        ++materials[e->id];
        if (e->MaterialItem() != e) return ::testing::AssertionFailure() << "material of kind " << e->id << " not self";
        if (e->amount < 0) return ::testing::AssertionFailure() << "negative stock of kind " << e->id;
      } else {
        if (e->amount != 1) return ::testing::AssertionFailure() << "a single copy with amount " << e->amount;
        ItemPtr m = e->MaterialItem();
        if (!m || m->id != e->id || !ItemInventory::isMaterialItem(*m)) {
          return ::testing::AssertionFailure() << "a copy of kind " << e->id << " without its material item";
        }
      }
      if (e->ugradePrice != e->level / 5 + 1) return ::testing::AssertionFailure() << "stale upgrade price";
    }
    for (int32_t id = 0; id < MConstant::ITEM_INVENTORY_COUNT; ++id) {
      if (materials[id] != 1) return ::testing::AssertionFailure() << materials[id] << " material items of kind " << id;
    }
    if (materials.size() != static_cast<size_t>(MConstant::ITEM_INVENTORY_COUNT)) {
      return ::testing::AssertionFailure() << "material items of unknown kinds";
    }
    if (CopiesOwned() != copiesGiven) {
      return ::testing::AssertionFailure() << "copies owned " << CopiesOwned() << ", given " << copiesGiven;
    }
    // Sorted: hanging, rarity, id, level, each descending.
    const auto before = [](const ItemPtr& a, const ItemPtr& b) {
      if (a->isHanging != b->isHanging) return a->isHanging;
      if (a->rarity != b->rarity) return a->rarity > b->rarity;
      if (a->id != b->id) return a->id > b->id;
      return a->level > b->level;
    };
    const bool sorted = std::is_sorted(inventory->items.begin(), inventory->items.end(), before);
    if (!sorted) return ::testing::AssertionFailure() << "the list is not sorted";
    return ::testing::AssertionSuccess();
  }

  static int32_t UpgradeCost(int32_t level) { return item_rules::UpgradeCost(level); }
  static int32_t CopiesIn(int32_t level) { return item_rules::CopiesIn(level); }
  // The kind's spare-copy entry: the one at level 1 that does not hang.
  ItemPtr StockOf(int32_t kind) const {
    for (const ItemPtr& e : inventory->items) {
      if (e->id == kind && e->level == 1 && !e->isHanging) return e;
    }
    ADD_FAILURE() << "no spare-copy entry of kind " << kind;
    return nullptr;
  }

  ItemPtr AnyEntry() {
    const auto n = static_cast<int32_t>(inventory->items.size());
    return inventory->items[static_cast<size_t>(random.Range(0, n))];
  }
  int32_t PositionOf(const ItemPtr& e) const {
    const auto it = std::find(inventory->items.begin(), inventory->items.end(), e);
    return static_cast<int32_t>(it - inventory->items.begin());
  }
};

TEST_F(ItemInventorySequenceTest, RandomPlayKeepsTheTotalsAndTheStockConsistent) {
  auto quiet = Log::SetSink([](Log::Level, std::string_view) {});
  NewGame();
  inventory->UpdateInventory();
  ASSERT_TRUE(Consistent());
  std::map<std::string, int> done;
  for (int step = 0; step < 6000; ++step) {
    const int32_t op = random.Range(0, 100);
    std::string what;
    if (op < 15) {
      what = "chest";
      std::vector<ItemPtr> prize;
      const int32_t n = random.Range(1, 6);
      for (int32_t i = 0; i < n; ++i) prize.push_back(Copy(random.Range(0, MConstant::ITEM_INVENTORY_COUNT)));
      copiesGiven += n;
      inventory->AddItems(prize);
    } else if (op < 35) {
      ItemPtr e = AnyEntry();
      // A free place takes a spare copy of a kind that has one, or an upgraded copy itself; an
      // entry that already hangs cannot hang twice.
      const bool room = std::find(places.begin(), places.end(), nullptr) != places.end();
      const bool can = room && !e->isHanging && (e->level >= 2 || e->amount >= 1);
      const int32_t hungBefore = HungOfKind(e->id);
      const bool hung = Hang(e) >= 0;
      ASSERT_EQ(hung, can) << "step " << step << ": level " << e->level << " x" << e->amount;
      ASSERT_EQ(HungOfKind(e->id), hungBefore + (hung ? 1 : 0)) << "step " << step;
      what = hung ? "hang" : "hang refused";
    } else if (op < 50) {
      what = "take down";
      const auto place = static_cast<size_t>(random.Range(0, static_cast<int32_t>(places.size())));
      ItemPtr item = TakeDown(place);
      if (item && random.Range(0, 4) == 0) {
        inventory->PooledItem(item);  // handed back twice
        what = "take down twice";
      }
    } else if (op < 80) {
      ItemPtr e = AnyEntry();
      ItemPtr stock = StockOf(e->id);
      const int32_t level = e->level;
      const int32_t stockBefore = stock->amount;
      const size_t entries = inventory->items.size();
      // The copies a step costs; a spare level-1 entry also turns one of its own copies into the
      // upgraded item, and nothing goes past level 30.
      const bool spareEntry = level == 1 && !e->isHanging;
      const bool can = level < 30 && stockBefore - (spareEntry ? 1 : 0) >= UpgradeCost(level);
      const bool ok = inventory->UpgradeItem(e);
      ASSERT_EQ(ok, can) << "step " << step << ": level " << level << ", " << stockBefore << " spare";
      if (!ok) {
        ASSERT_EQ(e->level, level) << "step " << step;
        ASSERT_EQ(stock->amount, stockBefore) << "step " << step;
        ASSERT_EQ(inventory->items.size(), entries) << "step " << step;
      } else if (spareEntry) {
        ASSERT_EQ(stock->amount, stockBefore - UpgradeCost(1) - 1) << "step " << step;
        ASSERT_EQ(inventory->items.size(), entries + 1) << "a level-2 copy joins the list";
      } else {
        ASSERT_EQ(e->level, level + 1) << "step " << step;
        ASSERT_EQ(stock->amount, stockBefore - UpgradeCost(level)) << "step " << step;
      }
      what = ok ? "upgrade" : "upgrade refused";
    } else if (op < 95) {
      ItemPtr e = AnyEntry();
      ItemPtr stock = StockOf(e->id);
      const int32_t stockBefore = stock->amount;
      const size_t entries = inventory->items.size();
      // Only an upgraded copy that does not hang splits, back into everything it cost.
      const bool can = e->level >= 2 && !e->isHanging;
      // Sometimes the stored position is stale.
      inventory->RequestSplit(e, random.Range(0, 3) == 0 ? random.Range(-1, 40) : PositionOf(e));
      ASSERT_EQ(inventory->SplitItem(), can) << "step " << step << ": level " << e->level;
      if (can) {
        ASSERT_EQ(stock->amount, stockBefore + CopiesIn(e->level)) << "step " << step;
        ASSERT_EQ(inventory->items.size(), entries - 1) << "step " << step;
        ASSERT_EQ(PositionOf(e), static_cast<int32_t>(inventory->items.size())) << "the split copy is gone";
      } else {
        ASSERT_EQ(stock->amount, stockBefore) << "step " << step;
        ASSERT_EQ(inventory->items.size(), entries) << "step " << step;
      }
      what = can ? "split" : "split refused";
      if (can && random.Range(0, 4) == 0) {
        ASSERT_FALSE(inventory->SplitItem());
        what = "split confirmed twice";
      }
    } else {
      what = "pooled stray";
      inventory->PooledItem(AnyEntry());  // a material item, a hung or an upgraded copy: no change
      inventory->UpdateInventory();
    }
    ++done[what];
    ASSERT_TRUE(Consistent()) << "after step " << step << " (" << what << ")";
  }
  Log::SetSink(quiet);
  // The sequence reached every kind of step, successes included.
  for (const char* what : {"chest", "hang", "hang refused", "take down", "take down twice", "upgrade",
                           "upgrade refused", "split", "split refused", "split confirmed twice", "pooled stray"}) {
    EXPECT_GT(done[what], 0) << what;
  }
  // Take everything down: every total returns to zero.
  for (size_t i = 0; i < places.size(); ++i) TakeDown(i);
  ASSERT_TRUE(Consistent());
  for (SkillKind k : kSkillKinds) EXPECT_EQ(bm->Total(k), 0) << static_cast<int>(k);
}

}  // namespace
}  // namespace verdant
