#include "MainSceneFixture.h"

#include "plants/PlantShopSlotUI.h"
#include "plants/PlantShopUI.h"

namespace verdant {
namespace {

// Buying through PLANT mode and upgrading through the shop row, with the slot's picture.
struct GardenPlantTest : MainSceneFixture {
  PlantShopSlotUI* Row(int32_t id) { return PlantShopUI::Instance()->plantShopSlotsUI.at(static_cast<size_t>(id)); }
  // Presses the row's upgrade action until the entry it shows reaches `level`.
  // Stops when the row moves on to the line's next generation.
  void UpgradeTo(int32_t id, int32_t level) {
    const PlantPtr p = Row(id)->plant;
    while (p->level < level && Row(id)->plant == p) {
      const int32_t before = p->level;
      player->gold = INT64_C(1) << 60;
      Row(id)->OnClickUpgradePlant();
      ASSERT_EQ(p->level, before + 1);
    }
  }
};

TEST_F(GardenPlantTest, BuyingPlantsTheShopEntryItselfOnceAndReturnsToNormal) {
  PlantPtr entry = shop->plants[3];
  ASSERT_EQ(entry->level, 0);
  const int64_t price = entry->upgradePrice;
  player->gold = price + 7;
  garden->ChangeToPlantMode(entry);
  EXPECT_EQ(garden->gardenMode, GardenMode::PLANT);
  EXPECT_EQ(SlotPicture(2), PlantSlot(2)->plantMark);  // an empty slot shows where to plant

  TapPlantSlot(2);

  EXPECT_EQ(garden->plants[2], entry);  // the very object, not a copy
  EXPECT_EQ(PlantSlot(2)->plant, entry);
  EXPECT_EQ(shop->plants[3], entry);
  EXPECT_EQ(entry->level, 1);
  EXPECT_EQ(player->gold, 7);
  EXPECT_EQ(garden->gardenMode, GardenMode::NORMAL);
  EXPECT_EQ(garden->plantNeedPlanting, nullptr);
  EXPECT_TRUE(garden->IsSubscribed(entry.get()));
  EXPECT_TRUE(PlantSlot(2)->IsTicking());
  EXPECT_EQ(SlotPicture(1), "");  // back in normal mode the marks are gone

  // A second tap in normal mode taps the plant and buys nothing more.
  TapPlantSlot(3);
  EXPECT_EQ(garden->plants[3], nullptr);
  EXPECT_EQ(entry->level, 1);
}

TEST_F(GardenPlantTest, PlantModeTapOnAnOccupiedSlotBuysNothing) {
  PlantPtr first = BuyAndPlant(0, 0);
  PlantPtr second = shop->plants[1];
  player->gold = second->upgradePrice;
  garden->ChangeToPlantMode(second);
  TapPlantSlot(0);
  EXPECT_EQ(garden->plants[0], first);
  EXPECT_EQ(second->level, 0);
  EXPECT_EQ(player->gold, second->upgradePrice);
  EXPECT_EQ(garden->gardenMode, GardenMode::PLANT);
}

TEST_F(GardenPlantTest, UpgradingInTheShopChangesThePlantedPlantAndItsPicture) {
  PlantPtr planted = BuyAndPlant(0, 1);
  const auto& pics = planted->Sprite();
  struct Case {
    int32_t level;
    int stage;
  };
  const Case cases[] = {{9, 0}, {10, 1}, {19, 1}, {20, 2}, {39, 3}, {40, 4}};
  for (const Case& c : cases) {
    UpgradeTo(0, c.level);
    SCOPED_TRACE(c.level);
    if (c.level < 40) {
      ASSERT_EQ(Row(0)->plant, planted);  // still one object until the line is finished
    }
    EXPECT_EQ(planted->level, c.level);
    EXPECT_EQ(SlotPicture(1), pics[static_cast<size_t>(c.stage)]);
  }
  // Level 40 finished the line: the shop offers the next generation as a new object, and
  // upgrading it leaves the planted plant alone.
  PlantPtr next = shop->plants[0];
  ASSERT_NE(next, planted);
  EXPECT_EQ(next->generation, planted->generation + 1);
  EXPECT_FALSE(planted->inPlantShop);
  EXPECT_EQ(garden->plants[1], planted);
  const int64_t goldBefore = planted->totalGold;
  player->gold = next->upgradePrice;
  garden->ChangeToPlantMode(next);
  TapPlantSlot(2);
  ASSERT_EQ(garden->plants[2], next);
  UpgradeTo(0, 12);
  EXPECT_EQ(planted->level, 40);
  EXPECT_EQ(planted->totalGold, goldBefore);
  EXPECT_EQ(SlotPicture(1), pics[4]);
  EXPECT_EQ(SlotPicture(2), next->Sprite()[1]);
}

TEST_F(GardenPlantTest, PlacedPlantsShowTheirGrowthStage) {
  struct Case {
    int32_t level;
    int stage;
  };
  const Case cases[] = {{1, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {29, 2}, {30, 3}, {39, 3}, {40, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlantPtr p = MakePlant(5, c.level);
    Place(p, 0);
    EXPECT_EQ(SlotPicture(0), p->Sprite()[static_cast<size_t>(c.stage)]);
  }
}

TEST_F(GardenPlantTest, MarksTouchOnlyEmptySlots) {
  PlantPtr p = BuyAndPlant(0, 0);
  const std::string planted = SlotPicture(0);
  garden->ChangeToPlantMode(shop->plants[1]);
  EXPECT_EQ(SlotPicture(0), planted);
  for (int32_t i = 1; i < 4; ++i) EXPECT_EQ(SlotPicture(i), PlantSlot(i)->plantMark);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(ItemSlot(i)->sprite->sprite, "");  // only the plant marks change
  garden->ChangeToNormalMode();
  EXPECT_EQ(SlotPicture(0), planted);
  for (int32_t i = 1; i < 4; ++i) EXPECT_EQ(SlotPicture(i), "");
}

}  // namespace
}  // namespace verdant
