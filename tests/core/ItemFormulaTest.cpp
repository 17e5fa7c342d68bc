/*
 * Checks how an item's level turns into its upgrade price and its material count, using plain Item
 * values without a scene. The price is written into the item's ugradePrice field, while the count
 * is returned.
 */
#include <gtest/gtest.h>

#include "core/Formula.h"
#include "items/Item.h"

namespace verdant {
namespace {

Item AtLevel(int32_t level) {
  Item item;
  item.level = level;
  return item;
}

TEST(ItemFormulaTest, UpgradePriceRisesEveryFifthLevel) {
  // The price is 1 plus a fifth of the level, cut: 29 / 5 gives 5, so 6.
  const std::pair<int32_t, int32_t> cases[] = {{1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {14, 3}, {29, 6}};
  for (auto [level, price] : cases) {
    Item item = AtLevel(level);
    Formula::GetUpgradedItemPrice(item);
    EXPECT_EQ(item.ugradePrice, price) << level;
  }
}

TEST(ItemFormulaTest, MaterialsOfAnItem) {
  const std::pair<int32_t, int32_t> cases[] = {{1, 1}, {2, 2}, {5, 5}, {6, 7}, {10, 15}, {11, 18}, {30, 105}};
  for (auto [level, copies] : cases) EXPECT_EQ(Formula::GetAllItemMaterials(AtLevel(level)), copies) << level;
}

// One plus the upgrade prices paid on the way up: what a split must give back.
TEST(ItemFormulaTest, MaterialsAreOnePlusEveryPricePaid) {
  int32_t paid = 1;
  // The sum is compared before the current level's price is added, so level 6 is checked against 1
  // + 4 x 1 + 2 = 7.
  for (int32_t level = 1; level <= 30; ++level) {
    EXPECT_EQ(Formula::GetAllItemMaterials(AtLevel(level)), paid) << level;
    Item item = AtLevel(level);
    Formula::GetUpgradedItemPrice(item);
    paid += item.ugradePrice;
  }
}

TEST(ItemFormulaTest, LevelsBelowOneCountAsOne) {
  Item item = AtLevel(-7);
  // Without a lower bound, 1 + (-7 / 5) would make the price 0.
  Formula::GetUpgradedItemPrice(item);
  EXPECT_EQ(item.ugradePrice, 1);
  EXPECT_EQ(Formula::GetAllItemMaterials(AtLevel(0)), 1);
  EXPECT_EQ(Formula::GetAllItemMaterials(AtLevel(-40)), 1);
  EXPECT_EQ(Formula::GetAllItemMaterials(AtLevel(INT32_MAX)), INT32_MAX);
}

}  // namespace
}  // namespace verdant
