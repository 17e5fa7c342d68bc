#include "MainSceneFixture.h"

#include <functional>
#include <vector>

#include "core/FormatNumber.h"
#include "engine/Animator.h"
#include "engine/ui/RichText.h"
#include "core/GameController.h"
#include "garden/PlantProfitUI.h"
#include "persistence/SaveSystem.h"

namespace verdant {
namespace {

// The income tick of a planted slot: when it pays, what its label shows, and how the label goes.
struct GardenIncomeTest : MainSceneFixture {
  // Runs frames until game time `until`, noting the game time of every change of the gold.
  std::vector<double> PaymentsUntil(double until) {
    std::vector<double> at;
    int64_t last = player->gold;
    while (Now() < until) {
      host.Frame();
      if (player->gold != last) at.push_back(Now());
      last = player->gold;
    }
    return at;
  }
  SceneObject& Label(int32_t slot) { return PlantSlot(slot)->plantProfitUI->gameObject(); }
};

constexpr double kFrame = 1.0 / 60.0;

TEST_F(GardenIncomeTest, PaysOnceASecondFromPlacingUntilEmptied) {
  PlantPtr p = MakePlant(6, 12);
  player->levelUpExp = INT64_C(1) << 40;  // a bar far from full takes every tick's experience
  const double t0 = Now();
  Place(p, 1);
  const int64_t gold = player->gold;
  const int64_t exp = player->currentExp;
  auto paid = PaymentsUntil(t0 + 2.5);
  garden->UprootPlant(1);
  auto more = PaymentsUntil(t0 + 6.0);
  EXPECT_EQ(player->currentExp, exp + 2 * p->baseExp) << "each tick pays the experience too";

  ASSERT_EQ(paid.size(), 2u);
  EXPECT_NEAR(paid[0], t0 + 1.0, kFrame * 1.01);
  EXPECT_GE(paid[0], t0 + 1.0);
  EXPECT_NEAR(paid[1], t0 + 2.0, kFrame * 1.01);
  EXPECT_TRUE(more.empty());
  EXPECT_EQ(player->gold, gold + 2 * p->totalGold);
  EXPECT_FALSE(PlantSlot(1)->IsTicking());
}

TEST_F(GardenIncomeTest, APlantBackFromTheInventoryEarnsWithTodaysBonuses) {
  // Id 0 at level 1 makes 25 gold and 25 experience a tick before bonuses.
  PlantPtr p = MakePlant(0, 1);
  Place(p, 0);
  ASSERT_EQ(p->totalGold, 25);
  // Stored, as modify mode's inventory button does; the bonuses change while it waits there.
  garden->UprootPlant(0);
  ASSERT_TRUE(plantInventory->AddPlant(p));
  bonus->SetGoldPercent(100);
  bonus->SetExpPercent(50);
  ASSERT_EQ(p->totalGold, 25) << "a stored plant hears no bonus change";
  // Put back: 25 x 2 gold and trunc(25 x 1.5) = 37 experience, from the first tick on.
  ASSERT_EQ(plantInventory->plants[0], p);
  garden->ChangeToPutPlantMode(0);
  TapPlantSlot(3);
  ASSERT_EQ(garden->plants[3], p);
  EXPECT_EQ(p->totalGold, 50);
  EXPECT_EQ(p->totalExp, 37);
  const double t0 = Now();
  const int64_t gold = player->gold;
  const int64_t exp = player->currentExp;
  PaymentsUntil(t0 + 1.5);
  EXPECT_EQ(player->gold, gold + 50);
  EXPECT_EQ(player->currentExp, exp + 37);
  // A move inside the garden keeps the totals and the subscriptions.
  garden->SwapPlants(3, 1);
  bonus->SetGoldPercent(200);
  EXPECT_EQ(p->totalGold, 75);
}

// Every write that changes the gold income reaches a planted plant at once: the Fertilizer's
// switch and the wheel's multiplier as much as the percentage bonuses.
TEST_F(GardenIncomeTest, EveryGoldBonusWriteReachesPlantedPlants) {
  PlantPtr p = MakePlant(0, 1);  // 25 gold a tick before bonuses
  Place(p, 0);
  struct Step {
    const char* name;
    std::function<void()> write;
    int64_t totalGold;
  };
  const std::vector<Step> steps{
      {"gold +100 %: 2 x 25", [&] { bonus->SetGoldPercent(100); }, 50},
      {"Fertilizer on: (2 + 2) x 25", [&] { bonus->SetIsX3Gold(true); }, 100},
      {"its bonus +100 %: (2 + 3) x 25", [&] { bonus->SetX3GoldPercent(100); }, 125},
      {"wheel x2", [&] { bonus->SetSpinReward(2); }, 250},
      {"Fertilizer off: 2 x 25 x 2", [&] { bonus->SetIsX3Gold(false); }, 100},
      {"wheel back to x1", [&] { bonus->SetSpinReward(1); }, 50},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.write();
    EXPECT_EQ(p->totalGold, s.totalGold);
  }
}

TEST_F(GardenIncomeTest, LabelShowsTheTickNotTheBalance) {
  PlantPtr p = MakePlant(9, 17);
  Place(p, 0);
  player->gold = INT64_C(987654321);
  Advance(1.05);
  EXPECT_TRUE(Label(0).ActiveSelf());
  EXPECT_EQ(PlantSlot(0)->plantProfitUI->gold->Text(), "<sprite=1>" + FormatNumber::ToFormatName(p->totalGold));
  EXPECT_EQ(PlantSlot(0)->plantProfitUI->exp->Text(), "<sprite=0>" + FormatNumber::ToFormatName(p->totalExp));
  EXPECT_TRUE(PlantSlot(0)->plantprofitAnimator->IsInStateWithTag("1"));  // it pops on each payment
}

// The label comes up with the plant's own amounts at once, never as an empty frame (or with the
// last plant's figures) for the second before the first payment.
TEST_F(GardenIncomeTest, LabelShowsThePlantsAmountsFromThePlanting) {
  struct Case {
    const char* name;
    bool slotShowedAnotherPlant;
  };
  for (const Case& c : {Case{"empty slot", false}, Case{"slot that showed another plant", true}}) {
    SCOPED_TRACE(c.name);
    if (c.slotShowedAnotherPlant) {
      Place(MakePlant(0, 1), 2);
      Advance(1.05);
      ASSERT_EQ(PlantSlot(2)->plantProfitUI->gold->Text(),
                "<sprite=1>" + FormatNumber::ToFormatName(garden->plants[2]->totalGold));
      garden->UprootPlant(2);
    }
    PlantPtr p = MakePlant(9, 17);
    ASSERT_NE(FormatNumber::ToFormatName(p->totalGold), FormatNumber::ToFormatName(MakePlant(0, 1)->totalGold));
    Place(p, 2);
    EXPECT_TRUE(Label(2).ActiveSelf());
    EXPECT_EQ(PlantSlot(2)->plantProfitUI->gold->Text(), "<sprite=1>" + FormatNumber::ToFormatName(p->totalGold));
    EXPECT_EQ(PlantSlot(2)->plantProfitUI->exp->Text(), "<sprite=0>" + FormatNumber::ToFormatName(p->totalExp));
    garden->UprootPlant(2);
    Advance(1.0);
  }
}

// A saved garden is planted before its hung items are: the label shows the totals with the
// items' bonus as soon as the game opens, not the bare plant's.
TEST_F(GardenIncomeTest, LoadedSlotShowsItsAmountsWithTheHungItemsBonus) {
  constexpr int32_t kHoneyPot = 2;  // raises every plant's gold
  const int64_t bare = MakePlant(9, 17)->totalGold;
  ItemPtr copy = Content().itemSet.at(kHoneyPot)->GetClone();
  copy->SetLevel(1);
  copy->amount = 1;
  itemInventory->AddItems({copy});
  ItemPtr entry = itemInventory->FindMaterialItem(kHoneyPot);
  ASSERT_TRUE(entry);
  ItemPtr hung = itemInventory->TakeCopyToHang(entry);
  ASSERT_TRUE(hung);
  garden->itemNeedHanging = hung;
  garden->AssignHangItemEvent([this, entry, hung] { itemInventory->CommitHang(entry, hung); });
  garden->ChangeToHangItemMode();
  TapItemSlot(0);
  ASSERT_EQ(garden->items[0], hung);
  Place(MakePlant(9, 17), 1);
  const int64_t bonused = garden->plants[1]->totalGold;
  ASSERT_GT(bonused, bare) << "the pot raises the plant's gold";
  ASSERT_TRUE(SaveSystem::SaveGame(*GameController::Instance()));

  Reopen();
  GardenPlantSlotUI* slot = PlantSlot(1);
  ASSERT_TRUE(slot->plant);
  EXPECT_EQ(slot->plant->totalGold, bonused);
  EXPECT_TRUE(slot->plantProfitUI->gameObject().ActiveSelf());
  EXPECT_EQ(slot->plantProfitUI->gold->Text(), "<sprite=1>" + FormatNumber::ToFormatName(bonused));
}

TEST_F(GardenIncomeTest, ChangesTakeEffectAtTheNextTickWithoutRestartingIt) {
  PlantPtr p = MakePlant(2, 3);
  const double t0 = Now();
  Place(p, 2);
  AdvanceTo(t0 + 1.5);
  const int64_t gold = player->gold;
  p->SetLevel(25);  // an upgrade between two payments
  bonus->SetGoldPercent(20);
  auto paid = PaymentsUntil(t0 + 2.5);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_NEAR(paid[0], t0 + 2.0, kFrame * 1.01);  // same phase as before
  EXPECT_EQ(player->gold, gold + p->totalGold);
}

TEST_F(GardenIncomeTest, LabelHidesOnlyAfterItsPopHasPlayedOut) {
  PlantPtr p = MakePlant(3, 8);
  const double t0 = Now();
  Place(p, 3);
  AdvanceTo(t0 + 1.0);
  while (!PlantSlot(3)->plantprofitAnimator->IsInStateWithTag("1")) host.Frame();
  host.Frame();
  garden->UprootPlant(3);  // emptied in the middle of the pop
  EXPECT_TRUE(Label(3).ActiveSelf());
  int frames = 0;
  while (PlantSlot(3)->plantprofitAnimator->IsInStateWithTag("1")) {
    EXPECT_TRUE(Label(3).ActiveSelf());
    host.Frame();
    ASSERT_LT(++frames, 60);
  }
  EXPECT_GT(frames, 3);
  host.Frame();
  EXPECT_FALSE(Label(3).ActiveSelf());
  EXPECT_EQ(SlotPicture(3), "");
}

TEST_F(GardenIncomeTest, LabelHidesAtOnceWhenNothingIsPlaying) {
  const double t0 = Now();
  Place(MakePlant(3, 8), 0);
  AdvanceTo(t0 + 1.6);  // the pop of the first payment is over
  ASSERT_FALSE(PlantSlot(0)->plantprofitAnimator->IsInStateWithTag("1"));
  ASSERT_TRUE(Label(0).ActiveSelf());
  garden->UprootPlant(0);
  host.Frame();
  EXPECT_FALSE(Label(0).ActiveSelf());
}

TEST_F(GardenIncomeTest, ReplantingBeforeTheLabelHidesKeepsItUp) {
  const double t0 = Now();
  Place(MakePlant(3, 8), 0);
  AdvanceTo(t0 + 1.05);
  garden->UprootPlant(0);
  Place(MakePlant(4, 8), 0);  // planted again while the old pop is still playing
  Advance(1.0);
  EXPECT_TRUE(Label(0).ActiveSelf());
  EXPECT_TRUE(PlantSlot(0)->IsTicking());
}

TEST_F(GardenIncomeTest, NothingIsPaidWhileTimeStandsStill) {
  PlantPtr p = MakePlant(1, 1);
  Place(p, 0);
  host.engine().GetTime().timeScale = 0.0f;
  const int64_t gold = player->gold;
  Advance(5.0);
  EXPECT_EQ(player->gold, gold);
  host.engine().GetTime().timeScale = 1.0f;
  Advance(1.05);
  EXPECT_EQ(player->gold, gold + p->totalGold);
}

}  // namespace
}  // namespace verdant
