/*
 * Buys garden rows by tapping the cloud above the top row and checks what a purchase changes:
 * gold, plant and item slots, row and cloud heights, the labels for the next row and the touch
 * limit. A row adds four plant and four item slots and raises the cloud by 3, so a cloud position
 * read before a purchase no longer holds after it. Row k lies at -2.5 + 3k, and the cloud 3 above
 * the highest row. The touch limit follows on a later frame, so tests run one before reading it.
 */
#include "MainSceneFixture.h"

#include "core/FormatNumber.h"
#include "core/Formula.h"
#include "engine/ui/RichText.h"

namespace verdant {
namespace {

// Garden rows: the top cloud's place and labels, and buying a row with a tap on it.
struct GardenExpansionTest : MainSceneFixture {
  Vec2 CloudPoint() const { return topCloud->transform().Position().XY(); }
  int Rows() const {
    int n = 0;
    for (Transform* t : gardenUI->transform().Children()) n += t->Owner()->Name() == "Cloudland" ? 1 : 0;
    return n;
  }
  // Rows count from 0 in child order, which has to be bottom to top for the heights in these
  // tests. With no such row it returns -1000, far from the expected heights, so the comparison
  // fails.
  float RowHeight(int k) const {
    int n = 0;
    for (Transform* t : gardenUI->transform().Children()) {
      if (t->Owner()->Name() != "Cloudland") continue;
      if (n++ == k) return t->Position().y;
    }
    return -1000.0f;
  }
};

TEST_F(GardenExpansionTest, NewGameHasOneRowAndTheCloudAboveIt) {
  EXPECT_EQ(Rows(), 1);
  EXPECT_FLOAT_EQ(RowHeight(0), -2.5f);
  EXPECT_EQ(garden->plants.size(), 4u);
  EXPECT_EQ(garden->items.size(), 4u);
  EXPECT_FLOAT_EQ(CloudPoint().y, 0.5f);
  EXPECT_FLOAT_EQ(CloudPoint().x, 0.0f);
  EXPECT_EQ(topCloud->levelText->Text(), "Level 20");
  EXPECT_EQ(topCloud->goldText->Text(), "504K");  // 504 000 gold for the second row
  // The cloud's height less 3 would be 0.5 - 3 = -2.5, which the limit of 0.5 overrides.
  EXPECT_FLOAT_EQ(touch->top, 0.5f);              // the clamp's lower end
  EXPECT_FLOAT_EQ(touch->bottom, 0.0f);
}

struct ExpandCase {
  const char* name;
  int32_t level;
  // Added to the price to give the starting gold: -1 is one short, 0 exact. It is also what must
  // be left after a purchase.
  int64_t goldOverPrice;
  bool expands;
  const char* notice;  // what a refused tap says
};

class GardenExpandCaseTest : public GardenExpansionTest, public ::testing::WithParamInterface<ExpandCase> {};

TEST_P(GardenExpandCaseTest, TapOnTheTopCloud) {
  const ExpandCase& c = GetParam();
  // The argument matches the number of rows already owned: 1 prices the second row, 2 the third.
  const int64_t price = Formula::GetExpandGardenPrice(1);
  player->level = c.level;
  player->gold = price + c.goldOverPrice;
  PlantPtr standing = MakePlant(0, 2);
  Place(standing, 0);

  TapWorld(CloudPoint());

  EXPECT_EQ(Notice(), c.notice);
  if (!c.expands) {
    EXPECT_EQ(player->gold, price + c.goldOverPrice);
    EXPECT_EQ(garden->plants.size(), 4u);
    EXPECT_EQ(garden->items.size(), 4u);
    EXPECT_EQ(Rows(), 1);
    EXPECT_FLOAT_EQ(CloudPoint().y, 0.5f);
    EXPECT_EQ(gardenUI->gardenPlantSlots.size(), 4u);
    return;
  }
  EXPECT_EQ(player->gold, c.goldOverPrice);
  EXPECT_EQ(player->gold, player->Gold());
  EXPECT_EQ(garden->plants.size(), 8u);
  EXPECT_EQ(garden->items.size(), 8u);
  EXPECT_EQ(Rows(), 2);
  EXPECT_FLOAT_EQ(RowHeight(1), 0.5f);
  EXPECT_FLOAT_EQ(CloudPoint().y, 3.5f);
  EXPECT_EQ(topCloud->levelText->Text(), "Level 40");
  EXPECT_EQ(topCloud->goldText->Text(), FormatNumber::ToFormatName(INT64_C(10850000)));  // the third row
  ASSERT_EQ(gardenUI->gardenPlantSlots.size(), 8u);
  ASSERT_EQ(gardenUI->gardenItemSlots.size(), 8u);
  for (int32_t i = 0; i < 8; ++i) {
    // Ids run on across rows, so the new row holds 4 to 7 and an id matches the index in the slot
    // lists.
    EXPECT_EQ(PlantSlot(i)->id, i);
    EXPECT_EQ(ItemSlot(i)->id, i);
  }
  for (int32_t i = 4; i < 8; ++i) {
    EXPECT_FLOAT_EQ(PlantSlotPoint(i).y, PlantSlotPoint(i - 4).y + 3.0f);
    EXPECT_EQ(garden->plants[static_cast<size_t>(i)], nullptr);
  }
  EXPECT_EQ(gardenUI->plantProfitUIs.size(), 8u);
  // The old row is untouched and still earns.
  EXPECT_EQ(garden->plants[0], standing);
  EXPECT_TRUE(PlantSlot(0)->IsTicking());
  host.Frame();
  EXPECT_FLOAT_EQ(touch->top, 0.5f);  // 3.5 - 3
}

// Each refusal fails on one condition alone: the first has gold to spare but level 19, the second
// the level but one gold too few. In the last, level 39 still buys the second row, being short
// only of the 40 the third needs.
INSTANTIATE_TEST_SUITE_P(Levels, GardenExpandCaseTest,
                         ::testing::Values(ExpandCase{"Level19", 19, INT64_C(1) << 40, false, "Level 20 needed"},
                                           ExpandCase{"Level20GoldShort", 20, -1, false, "Not enough gold"},
                                           ExpandCase{"Level20GoldExact", 20, 0, true, ""},
                                           ExpandCase{"Level39Rich", 39, 12345, true, ""}),
                         [](const ::testing::TestParamInfo<ExpandCase>& i) { return std::string(i.param.name); });

struct MarkCase {
  const char* name;
  GardenMode mode;
  bool plantMarks;
  bool itemMarks;
};

class GardenExpandMarkTest : public GardenExpansionTest, public ::testing::WithParamInterface<MarkCase> {};

// A row bought while placing or rearranging shows the marks of that mode on its empty slots.
TEST_P(GardenExpandMarkTest, TheNewRowTakesTheMarksOfTheMode) {
  const MarkCase& c = GetParam();
  player->level = 20;
  player->gold = Formula::GetExpandGardenPrice(1);
  switch (c.mode) {
    case GardenMode::PLANT: garden->ChangeToPlantMode(shop->plants[0]); break;
    case GardenMode::PUTPLANT:
      // The mode is entered with an inventory index, so a plant is added first for index 0.
      ASSERT_TRUE(plantInventory->AddPlant(MakePlant(0, 1)));
      garden->ChangeToPutPlantMode(0);
      break;
    case GardenMode::MODIFY: ToggleModify(); break;
    case GardenMode::HANGITEM: garden->ChangeToHangItemMode(); break;
    case GardenMode::NORMAL: break;
  }
  ASSERT_EQ(garden->Mode(), c.mode);
  TapWorld(CloudPoint());
  ASSERT_EQ(gardenUI->gardenPlantSlots.size(), 8u);
  for (int32_t i = 4; i < 8; ++i) {
    SCOPED_TRACE("slot " + std::to_string(i));
    // Both marks must have a name, or shown and not shown would look the same in the comparisons
    // below.
    ASSERT_FALSE(PlantSlot(i)->plantMark.empty());
    ASSERT_FALSE(ItemSlot(i)->itemMark.empty());
    EXPECT_EQ(SlotPicture(i), c.plantMarks ? PlantSlot(i)->plantMark : std::string());
    EXPECT_EQ(ItemSlot(i)->sprite->sprite, c.itemMarks ? ItemSlot(i)->itemMark : std::string());
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, GardenExpandMarkTest,
                         ::testing::Values(MarkCase{"Normal", GardenMode::NORMAL, false, false},
                                           MarkCase{"Plant", GardenMode::PLANT, true, false},
                                           MarkCase{"PutPlant", GardenMode::PUTPLANT, true, false},
                                           MarkCase{"Modify", GardenMode::MODIFY, true, true},
                                           MarkCase{"HangItem", GardenMode::HANGITEM, false, true}),
                         [](const ::testing::TestParamInfo<MarkCase>& i) { return std::string(i.param.name); });

TEST_F(GardenExpansionTest, TapsReachTheNewSlots) {
  player->level = 20;
  player->gold = Formula::GetExpandGardenPrice(1);
  TapWorld(CloudPoint());
  ASSERT_EQ(garden->plants.size(), 8u);
  for (int32_t slot : {4, 7}) {
    SCOPED_TRACE(slot);
    PlantPtr p = BuyAndPlant(slot, slot);  // a tap at the new slot's point plants there
    ASSERT_TRUE(p);
    EXPECT_EQ(PlantSlot(slot)->plant, p);
    EXPECT_TRUE(PlantSlot(slot)->IsTicking());
    const int64_t gold = player->gold;
    TapPlantSlot(slot);
    EXPECT_EQ(player->gold, gold + p->totalGold);
  }
  // Item places of the new row take taps too.
  ItemPtr item = itemInventory->items.front()->GetClone();
  // Place 6 is the third of the new row. What hangs there is a clone, not the inventory's own
  // item.
  garden->HangItem(item, 6);
  TapItemSlot(6);
  EXPECT_TRUE(dialog->IsOpen());
}

TEST_F(GardenExpansionTest, SecondExpansionRaisesTheCameraTopAndTheNextLevel) {
  player->level = 40;
  player->gold = Formula::GetExpandGardenPrice(1);
  TapWorld(CloudPoint());
  ASSERT_EQ(garden->plants.size(), 8u);
  // The cloud's point is read anew for each tap, as the first purchase moved it from 0.5 to 3.5.
  TapWorld(CloudPoint());  // level 40 but the gold ran out
  EXPECT_EQ(garden->plants.size(), 8u);
  player->gold = Formula::GetExpandGardenPrice(2);
  TapWorld(CloudPoint());
  EXPECT_EQ(garden->plants.size(), 12u);
  EXPECT_EQ(Rows(), 3);
  EXPECT_FLOAT_EQ(RowHeight(2), 3.5f);
  EXPECT_FLOAT_EQ(CloudPoint().y, 6.5f);
  EXPECT_EQ(topCloud->levelText->Text(), "Level 60");
  host.Frame();  // touch input sees the moved cloud on its next frame
  // 6.5 - 3 = 3.5, now above the lower end of 0.5, so the limit rises for the first time.
  EXPECT_FLOAT_EQ(touch->top, 3.5f);
  for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(PlantSlot(i)->id, i);
}

}  // namespace
}  // namespace verdant
