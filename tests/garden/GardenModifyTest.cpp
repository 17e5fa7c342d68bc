#include "MainSceneFixture.h"

#include <set>

#include "engine/Animator.h"
#include "engine/ui/RichText.h"

namespace verdant {
namespace {

// Modify mode: moving and trading plants between slots and sending them to the inventory, with
// the income ticks and bonus subscriptions that must follow each plant exactly once.
struct GardenModifyTest : MainSceneFixture {
  size_t goldSubs0 = 0, x3Subs0 = 0, expSubs0 = 0;

  void SetUp() override {
    MainSceneFixture::SetUp();
    goldSubs0 = bonus->OnGoldPercentChange.Count();
    x3Subs0 = bonus->OnX3GoldPercentChange.Count();
    expSubs0 = bonus->OnExpPercentChange.Count();
  }

  // The modify toggle and the add-to-inventory button, pressed on screen.
  void PressModifyToggle() { TapUi(*rightPanel->gameObject().FindChild("Modify")); }
  void PressAddToInventory() { TapUi(*scene->Find("AddToInventory")); }

  // Every planted slot runs one tick, no empty slot runs one, and each plant standing in the
  // garden holds one subscription of each kind.
  void ExpectOneTickAndOneSubscriptionPerPlant() {
    std::set<const Plant*> distinct;
    for (size_t i = 0; i < garden->plants.size(); ++i) {
      SCOPED_TRACE(i);
      const PlantPtr& p = garden->plants[i];
      EXPECT_EQ(PlantSlot(static_cast<int32_t>(i))->IsTicking(), p != nullptr);
      EXPECT_EQ(PlantSlot(static_cast<int32_t>(i))->plant, p);
      if (p) {
        distinct.insert(p.get());
        EXPECT_TRUE(garden->IsSubscribed(p.get()));
      }
    }
    EXPECT_EQ(bonus->OnGoldPercentChange.Count(), goldSubs0 + distinct.size());
    EXPECT_EQ(bonus->OnX3GoldPercentChange.Count(), x3Subs0 + distinct.size());
    EXPECT_EQ(bonus->OnExpPercentChange.Count(), expSubs0 + distinct.size());
  }

  int64_t GardenGoldPerTick() const {
    int64_t sum = 0;
    for (const PlantPtr& p : garden->plants) sum += p ? p->totalGold : 0;
    return sum;
  }
};

TEST_F(GardenModifyTest, TogglePutsTheGardenInModifyModeAndBack) {
  PressModifyToggle();
  EXPECT_EQ(garden->gardenMode, GardenMode::MODIFY);
  EXPECT_TRUE(rightPanel->isOpen);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(SlotPicture(i), PlantSlot(i)->plantMark);
    EXPECT_EQ(ItemSlot(i)->sprite->sprite, ItemSlot(i)->itemMark);
  }
  PressModifyToggle();
  EXPECT_EQ(garden->gardenMode, GardenMode::NORMAL);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(SlotPicture(i), "");
}

// Two picks in modify mode; the rows give the starting plants (by slot) and the picks.
struct SwapCase {
  const char* name;
  std::array<int, 4> start;  // catalogue id per slot, -1 for empty
  int pick1, pick2;
  std::array<int, 4> after;  // index into `start` of the plant each slot should hold, -1 empty
};

class GardenSwapTest : public GardenModifyTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(GardenSwapTest, PicksMovePlantsKeepingOneTickAndOneSubscriptionEach) {
  const SwapCase& c = GetParam();
  std::array<PlantPtr, 4> placed{};
  for (int32_t i = 0; i < 4; ++i) {
    if (c.start[static_cast<size_t>(i)] < 0) continue;
    placed[static_cast<size_t>(i)] = MakePlant(c.start[static_cast<size_t>(i)], 5 + i);
    Place(placed[static_cast<size_t>(i)], i);
  }
  const double placedAt = Now();
  const int64_t perTick = GardenGoldPerTick();
  ASSERT_GT(perTick, 0);
  Advance(0.5);  // the ticks are half-way through their second

  PressModifyToggle();
  TapPlantSlot(c.pick1);
  EXPECT_EQ(garden->clickNumber, 2);
  EXPECT_TRUE(garden->highlight->ActiveSelf());
  EXPECT_EQ(garden->highlight->transform().Position().XY(), PlantSlotPoint(c.pick1));
  TapPlantSlot(c.pick2);
  EXPECT_EQ(garden->clickNumber, 1);
  EXPECT_FALSE(garden->highlight->ActiveSelf());
  EXPECT_EQ(garden->gardenMode, GardenMode::MODIFY);

  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const PlantPtr want = c.after[i] < 0 ? nullptr : placed[static_cast<size_t>(c.after[i])];
    EXPECT_EQ(garden->plants[i], want);
    if (want) EXPECT_EQ(SlotPicture(static_cast<int32_t>(i)), want->CurrentPicture());
    else EXPECT_EQ(SlotPicture(static_cast<int32_t>(i)), PlantSlot(static_cast<int32_t>(i))->plantMark);
  }
  ExpectOneTickAndOneSubscriptionPerPlant();

  // The moved plants start their count anew at the swap; a plant that did not move keeps its
  // own phase. Each slot pays once a second from its own start, so over the same windows the
  // garden's gold per second is unchanged and no slot pays twice.
  const double swapAt = Now();
  auto expected = [&](double from, double to) {
    int64_t sum = 0;
    for (int32_t i = 0; i < 4; ++i) {
      const PlantPtr& p = garden->plants[static_cast<size_t>(i)];
      if (!p) continue;
      const bool moved = i == c.pick1 || i == c.pick2;
      const double start = moved ? swapAt : placedAt;
      for (int k = 1; k < 10; ++k) {
        if (start + k > from && start + k <= to) sum += p->totalGold;
      }
    }
    return sum;
  };
  const int64_t gold = player->gold;
  for (double to : {0.95, 1.05, 2.05, 3.05}) {
    SCOPED_TRACE(to);
    AdvanceTo(swapAt + to);
    EXPECT_EQ(player->gold - gold, expected(swapAt, swapAt + to));
  }
  EXPECT_EQ(player->gold - gold, 3 * perTick);
}

INSTANTIATE_TEST_SUITE_P(Picks, GardenSwapTest,
                         ::testing::Values(SwapCase{"TradeTwoPlanted", {0, 1, -1, 2}, 0, 1, {1, 0, -1, 3}},
                                           SwapCase{"MoveToEmpty", {0, -1, -1, 2}, 0, 2, {-1, -1, 0, 3}},
                                           SwapCase{"TradeFarSlots", {0, 1, 3, 2}, 3, 0, {3, 1, 2, 0}},
                                           SwapCase{"SameSlotTwice", {0, 1, -1, -1}, 1, 1, {0, 1, -1, -1}}),
                         [](const ::testing::TestParamInfo<SwapCase>& i) { return std::string(i.param.name); });

TEST_F(GardenModifyTest, RepeatedMovesStillHoldOneSubscriptionOfEachKind) {
  PlantPtr a = MakePlant(0, 3);
  PlantPtr b = MakePlant(1, 3);
  Place(a, 0);
  Place(b, 1);
  PressModifyToggle();
  for (int round = 0; round < 6; ++round) {
    TapPlantSlot(round % 4);
    TapPlantSlot((round + 1) % 4);
  }
  ExpectOneTickAndOneSubscriptionPerPlant();
  EXPECT_EQ(Planted(), 2);
  // One bonus change reaches each plant once.
  bonus->SetGoldPercent(100);
  EXPECT_EQ(a->totalGold, a->baseGold * 2);
  EXPECT_EQ(b->totalGold, b->baseGold * 2);
}

TEST_F(GardenModifyTest, FirstPickOnAnEmptySlotSelectsNothing) {
  PlantPtr a = MakePlant(0, 3);
  Place(a, 0);
  PressModifyToggle();
  TapPlantSlot(2);
  EXPECT_EQ(garden->clickNumber, 1);
  EXPECT_FALSE(garden->highlight->ActiveSelf());
  TapPlantSlot(3);  // another first pick on an empty slot
  EXPECT_EQ(garden->clickNumber, 1);
  EXPECT_EQ(garden->plants[0], a);
  ExpectOneTickAndOneSubscriptionPerPlant();
}

TEST_F(GardenModifyTest, AnItemPickDropsAPlantSelection) {
  PlantPtr a = MakePlant(0, 3);
  Place(a, 0);
  PressModifyToggle();
  TapPlantSlot(0);
  ASSERT_EQ(garden->clickNumber, 2);
  TapItemSlot(1);  // an empty item place: a first pick that selects nothing
  EXPECT_EQ(garden->modifyThing, 2);
  EXPECT_EQ(garden->clickNumber, 1);
  EXPECT_FALSE(garden->highlight->ActiveSelf());
  TapPlantSlot(2);  // a fresh first pick on an empty slot, not a move of plant 0
  EXPECT_EQ(garden->plants[0], a);
  EXPECT_EQ(garden->plants[2], nullptr);
  EXPECT_EQ(garden->modifyThing, 1);
}

TEST_F(GardenModifyTest, ToggleDropsTheSelection) {
  Place(MakePlant(0, 3), 0);
  PressModifyToggle();
  TapPlantSlot(0);
  ASSERT_EQ(garden->clickNumber, 2);
  PressModifyToggle();
  EXPECT_EQ(garden->clickNumber, 1);
  EXPECT_FALSE(garden->highlight->ActiveSelf());
  PressModifyToggle();
  TapPlantSlot(1);  // a first pick again: nothing moves
  EXPECT_NE(garden->plants[0], nullptr);
  EXPECT_EQ(garden->plants[1], nullptr);
}

TEST_F(GardenModifyTest, SendingAPlantToTheInventoryEndsItsTickAndSubscriptions) {
  PlantPtr a = MakePlant(0, 3);
  PlantPtr b = MakePlant(1, 3);
  Place(a, 0);
  Place(b, 2);
  PressModifyToggle();
  TapPlantSlot(2);
  PressAddToInventory();
  EXPECT_EQ(garden->plants[2], nullptr);
  EXPECT_EQ(plantInventory->plants[0], b);
  EXPECT_FALSE(garden->IsSubscribed(b.get()));
  EXPECT_EQ(garden->clickNumber, 1);
  ExpectOneTickAndOneSubscriptionPerPlant();
  // Without a selection the button does nothing.
  PressAddToInventory();
  EXPECT_EQ(garden->plants[0], a);
  EXPECT_EQ(plantInventory->plants[1], nullptr);
}

TEST_F(GardenModifyTest, FullInventoryRefusesWithANoticeAndLeavesTheGardenAsItWas) {
  for (int32_t i = 0; i < PlantInventory::SPACE; ++i) ASSERT_TRUE(plantInventory->AddPlant(MakePlant(i, 1)));
  const auto stored = plantInventory->plants;
  PlantPtr a = MakePlant(30, 4);
  Place(a, 1);
  const auto before = garden->plants;
  auto* notice = scene->Find("NoticeCanvas");
  ASSERT_NE(notice, nullptr);

  PressModifyToggle();
  TapPlantSlot(1);
  ASSERT_EQ(garden->clickNumber, 2);
  PressAddToInventory();

  EXPECT_EQ(report->report->Text(), "Inventory full");
  EXPECT_EQ(garden->plants, before);
  EXPECT_EQ(plantInventory->plants, stored);
  EXPECT_EQ(garden->clickNumber, 1);
  EXPECT_FALSE(garden->highlight->ActiveSelf());
  EXPECT_TRUE(garden->addToInventoryAnimator->IsInState("Pop"));  // the button still bounces
  ExpectOneTickAndOneSubscriptionPerPlant();
  // The notice fades in.
  Advance(0.5);
  EXPECT_GT(report->cg->alpha, 0.9f);
}

}  // namespace
}  // namespace verdant
