/*
 * Drives the plant inventory through the model and through the real screens, and checks that slot
 * views, garden and shop stay in step. A bought plant is one shared object: the shop line, a
 * garden slot and an inventory slot can point to it, so many checks compare pointers rather than
 * values. Storing goes through modify mode; putting back starts at a stored slot, passes through
 * PUTPLANT mode and ends with a tap on a garden slot or with cancel. The last test starts from a
 * save that already has stored plants.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/SpriteRenderer.h"
#include "plants/ShopSceneFixture.h"
#include "ui/ReportUI.h"

namespace verdant {
namespace {

using PlantInventoryScene = ShopSceneFixture;

// Every slot view shows exactly what the model holds in that slot.
void ExpectIconsFollowModel(const ShopSceneFixture& f) {
  for (int32_t i = 0; i < PlantInventory::SPACE; ++i) {
    SCOPED_TRACE("slot " + std::to_string(i));
    const PlantPtr& held = f.inventory->plants[static_cast<size_t>(i)];
    const PlantInventorySlotUI* view = f.StoredSlot(i);
    // Compares the pointers: a view holding an equal copy would fail.
    EXPECT_EQ(view->plant, held);
    if (held) {
      EXPECT_EQ(view->icon->sprite, held->CurrentPicture());
      EXPECT_EQ(view->icon->color.a, 1.0f);
    } else {
      EXPECT_TRUE(view->icon->sprite.empty());
      // An empty slot must be transparent as well as without a sprite.
      EXPECT_EQ(view->icon->color.a, 0.0f);
    }
  }
}

TEST_F(PlantInventoryScene, SlotIconsFollowEveryAddAndRemove) {
  // Works on a clone, so setting generation and level leaves the shared catalogue entry as it was.
  auto plantAt = [this](int32_t id, int32_t level) {
    PlantPtr p = plantSet->plantSet.at(static_cast<size_t>(id))->GetClone();
    p->SetGeneration(1);
    p->SetLevel(level);
    return p;
  };
  struct Step {
    const char* name;
    std::function<void()> run;
    int32_t filledSlot;  // the slot the step fills, -1 for none
  };
  // The steps build on each other, so their order matters. AddPlant without a slot takes the
  // lowest empty one: with 0, 1 and 3 filled it picks 2, and after slot 1 is emptied it picks 1.
  // At the end slot 0 is empty and 1 to 3 are filled.
  const std::vector<Step> steps{
      {"first plant", [&] { inventory->AddPlant(plantAt(0, 3)); }, 0},
      {"second plant, a later growth stage", [&] { inventory->AddPlant(plantAt(1, 15)); }, 1},
      {"into slot 3 directly", [&] { inventory->AddPlant(plantAt(2, 40), 3); }, 3},
      {"the gap at slot 2 is filled next", [&] { inventory->AddPlant(plantAt(3, 25)); }, 2},
      {"slot 1 emptied", [&] { inventory->RemovePlant(1); }, -1},
      {"the next plant takes slot 1", [&] { inventory->AddPlant(plantAt(4, 1)); }, 1},
      {"slot 0 emptied", [&] { inventory->RemovePlant(0); }, -1},
      {"an empty slot emptied again", [&] { inventory->RemovePlant(0); }, -1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.run();
    // The icon check alone would also pass if the plant had been added nowhere, since model and
    // view would agree on an empty slot.
    if (s.filledSlot >= 0) {
      ASSERT_NE(inventory->plants[static_cast<size_t>(s.filledSlot)], nullptr);
    }
    ExpectIconsFollowModel(*this);
  }
  // Full: a further plant is refused and no icon changes.
  for (int32_t i = 0; i < PlantInventory::SPACE; ++i) {
    if (!inventory->plants[static_cast<size_t>(i)]) inventory->AddPlant(plantAt(i % 5, 1), i);
  }
  EXPECT_FALSE(inventory->AddPlant(plantAt(0, 1)));
  ExpectIconsFollowModel(*this);
}

TEST_F(PlantInventoryScene, AFullInventoryKeepsThePlantInTheGarden) {
  OpenShop();
  BuyAndPlant(0, 0);
  ASSERT_FALSE(HasFatalFailure());
  // Fills every slot with clones of another plant, so the planted one can be told apart by pointer
  // at the end.
  for (int32_t i = 0; i < PlantInventory::SPACE; ++i) inventory->AddPlant(plantSet->plantSet[1]->GetClone(), i);
  const PlantPtr planted = garden->plants[0];
  ASSERT_TRUE(Press(modifyButton));
  ASSERT_TRUE(TapSlot(0));
  ASSERT_TRUE(Press(addToInventoryButton));
  EXPECT_EQ(garden->plants[0], planted);
  EXPECT_EQ(Slot(0)->plant, planted);
  EXPECT_EQ(Text(ReportUI::Instance()->report), "Inventory full");
  EXPECT_EQ(garden->clickNumber, 1);
  EXPECT_FALSE(garden->highlight->ActiveSelf());
  for (int32_t i = 0; i < PlantInventory::SPACE; ++i) EXPECT_NE(inventory->plants[static_cast<size_t>(i)], planted);
}

TEST_F(PlantInventoryScene, AStoredPlantGoesBackForFreeAndKeepsItsShopLink) {
  player->gold = 1'000'000'000;
  OpenShop();
  BuyAndPlant(0, 0);
  ASSERT_FALSE(HasFatalFailure());
  // Kept to follow this one object through garden, inventory and garden again; the shop line must
  // point to it throughout.
  const PlantPtr entry = shop->plants[0];
  OpenShop();
  ASSERT_TRUE(Press(Row(0)->upgradeButton));
  ASSERT_EQ(entry->level, 2);

  // Stored through modify mode.
  ASSERT_TRUE(Press(leftBackButton));
  // Lets the shop panel finish sliding away before the garden buttons are pressed.
  host.RunFor(0.6);
  ASSERT_TRUE(Press(modifyButton));
  ASSERT_TRUE(TapSlot(0));
  ASSERT_TRUE(Press(addToInventoryButton));
  ASSERT_EQ(inventory->plants[0], entry);
  ASSERT_TRUE(Press(modifyButton));
  ASSERT_EQ(garden->Mode(), GardenMode::NORMAL);
  EXPECT_EQ(StoredSlot(0)->icon->sprite, entry->Sprite()[0]);

  // Upgraded while stored: the level rises, no garden slot changes, the icon waits.
  OpenShop();
  // Eight upgrades from level 2 reach 10, where the plant has moved from its first picture to its
  // second. That makes the stale stored icon visible in the checks below.
  for (int32_t i = 0; i < 8; ++i) ASSERT_TRUE(Press(Row(0)->upgradeButton));
  EXPECT_EQ(entry->level, 10);
  EXPECT_EQ(Row(0)->plantImage->sprite, entry->Sprite()[1]);
  for (const PlantPtr& p : garden->plants) EXPECT_EQ(p, nullptr);
  EXPECT_EQ(StoredSlot(0)->icon->sprite, entry->Sprite()[0]) << "the icon is drawn when a plant is stored";
  ASSERT_TRUE(Press(leftBackButton));
  host.RunFor(0.6);

  OpenRightPanel();
  ASSERT_TRUE(Press(rightTabs[1]));
  ASSERT_TRUE(Shown(right->parts.tabPages[1]));
  // An empty stored slot does nothing.
  ASSERT_TRUE(Press(ButtonAt(&StoredSlot(1)->gameObject(), "Button")));
  EXPECT_EQ(garden->Mode(), GardenMode::NORMAL);

  ASSERT_TRUE(Press(ButtonAt(&StoredSlot(0)->gameObject(), "Button")));
  EXPECT_EQ(garden->Mode(), GardenMode::PUTPLANT);
  EXPECT_EQ(garden->tmpId, 0);
  EXPECT_EQ(garden->plantNeedPlanting, entry);
  // The two waits bracket the change of screens: after 0.4 s the panel is gone but the cancel
  // button is still hidden, and after 0.55 s in all it is shown.
  host.RunFor(0.4);
  EXPECT_TRUE(Hidden(left->parts.cancelPlantCG));
  EXPECT_EQ(RightPanelGroup()->alpha, 0.0f) << "the panel slid away";
  host.RunFor(0.15);
  EXPECT_TRUE(Shown(left->parts.cancelPlantCG));
  EXPECT_TRUE(Hidden(left->parts.footerCG));
  EXPECT_TRUE(Hidden(left->parts.leftPanelCG));
  EXPECT_TRUE(Hidden(left->parts.rightPanelCG));

  const int64_t gold = player->gold;
  ASSERT_TRUE(TapSlot(3));
  EXPECT_EQ(player->gold, gold) << "putting back is free";
  EXPECT_EQ(garden->plants[3], entry);
  EXPECT_EQ(Slot(3)->plant, entry);
  // Planting draws the picture for the current level, so the slot shows the second picture
  // although the stored icon still had the first.
  EXPECT_EQ(Slot(3)->sprite->sprite, entry->Sprite()[1]);
  EXPECT_EQ(entry->level, 10);
  EXPECT_EQ(entry->generation, 1);
  EXPECT_EQ(shop->plants[0], entry);
  EXPECT_EQ(inventory->plants[0], nullptr);
  ExpectIconsFollowModel(*this);
  EXPECT_EQ(garden->Mode(), GardenMode::NORMAL);
  EXPECT_TRUE(Hidden(left->parts.cancelPlantCG));
  EXPECT_TRUE(Shown(left->parts.footerCG));
  EXPECT_TRUE(Shown(left->parts.leftPanelCG));
  EXPECT_TRUE(Shown(left->parts.rightPanelCG));

  // Still the row's entry: the next upgrade reaches the planted plant.
  OpenShop();
  // The row upgrades its shop entry, and the garden slot sees level 11 only because both hold the
  // same object.
  ASSERT_TRUE(Press(Row(0)->upgradeButton));
  EXPECT_EQ(Slot(3)->plant->level, 11);
}

TEST_F(PlantInventoryScene, CancellingAPutLeavesThePlantStored) {
  OpenShop();
  BuyAndPlant(0, 0);
  ASSERT_FALSE(HasFatalFailure());
  const PlantPtr entry = shop->plants[0];
  ASSERT_TRUE(Press(modifyButton));
  ASSERT_TRUE(TapSlot(0));
  ASSERT_TRUE(Press(addToInventoryButton));
  ASSERT_TRUE(Press(modifyButton));
  OpenRightPanel();
  ASSERT_TRUE(Press(rightTabs[1]));
  ASSERT_TRUE(Press(ButtonAt(&StoredSlot(0)->gameObject(), "Button")));
  // Longer than the 0.55 s after which the test above finds the cancel button shown.
  host.RunFor(0.6);
  ASSERT_TRUE(Press(cancelButton));
  EXPECT_EQ(garden->Mode(), GardenMode::NORMAL);
  // The plant leaves the inventory only when the put is completed, so a cancel has nothing to
  // restore.
  EXPECT_EQ(inventory->plants[0], entry);
  EXPECT_EQ(StoredSlot(0)->plant, entry);
  // The tap has to reach the slot; a lost tap would leave the slot empty too and prove nothing
  // about the cancel.
  ASSERT_TRUE(TapSlot(2));
  EXPECT_EQ(garden->plants[2], nullptr) << "a tap after the cancel puts nothing";
  EXPECT_EQ(inventory->plants[0], entry);
}

}  // namespace
}  // namespace verdant

namespace verdant {
namespace {

// A saved game with plants in the inventory shows each in its slot as soon as the game starts.
GameData SaveWithStoredPlants() {
  GameData g = samples::NewGame();
  // Sized by the model's own constant, with empty slots except for the two set below.
  g.plantInventoryData.plantDatas.assign(PlantInventory::SPACE, std::nullopt);
  g.plantInventoryData.plantDatas[0] = PlantData{1, 1, 7, false, false, true};
  // Slot 1 is left empty between the two, so a load that closed gaps would put this plant in the
  // wrong slot.
  g.plantInventoryData.plantDatas[2] = PlantData{2, 1, 12, false, false, true};
  return g;
}

SceneOptions SavedInventoryOptions() {
  SceneOptions o;
  o.save = SaveWithStoredPlants();
  return o;
}

struct SavedInventoryScene : SceneFixture {
  // The save is handed to the base constructor because it must be there before the test body,
  // which plays no step of its own.
  SavedInventoryScene() : SceneFixture(SavedInventoryOptions()) {}
};

TEST_F(SavedInventoryScene, StoredPlantsShowTheirPicturesAtStart) {
  for (int32_t slot : {0, 2}) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const PlantPtr& held = inventory->plants.at(static_cast<size_t>(slot));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(StoredSlot(slot)->plant, held);
    // No add happens in this test, so a picture here can only come from loading the save.
    EXPECT_FALSE(StoredSlot(slot)->icon->sprite.empty());
    EXPECT_EQ(StoredSlot(slot)->icon->color.a, 1.0f);
  }
  EXPECT_EQ(StoredSlot(1)->plant, nullptr);
}

}  // namespace
}  // namespace verdant
