// A game played on the real main scene, saved, and loaded into a fresh scene: everything the
// player had comes back, through the same operations play uses.
#include "SaveSceneFixture.h"

#include "boosters/Booster.h"
#include "boosters/BoosterManager.h"
#include "garden/TopCloud.h"
#include "persistence/SaveFormat.h"

namespace verdant {
namespace {

struct SaveRoundTripTest : SaveSceneFixture {
  int Rows() const {
    int n = 0;
    for (Transform* t : gardenUI->transform().Children()) n += t->Owner()->Name() == "Cloudland" ? 1 : 0;
    return n;
  }
  void TopUpGold(int64_t amount) { player->gold += amount; }
  // Back to the shop after planting: the panel comes back by itself unless it was closed.
  void ShopAgain() {
    host.RunFor(1.0);
    if (!Shown(LeftPanelGroup())) OpenShop();
  }
  SaveResult<GameData> ReadFile() {
    std::optional<std::string> bytes = storage().Read(SaveSystem::kFileName);
    if (!bytes) return {};
    return SaveFormat::Read(*bytes);
  }
};

TEST_F(SaveRoundTripTest, APlayedGameComesBackAsItWasLeft) {
  ClaimLevelUpsTo(20);
  ASSERT_FALSE(HasFatalFailure());
  DismissCard();
  OpenShop();
  TopUpGold(1'000'000'000);
  BuyAndPlant(0, 0);
  ASSERT_FALSE(HasFatalFailure());
  // Plant 0 to the end of its first generation: it stays in the garden, the shop offers gen 2.
  ShopAgain();
  PlantPtr first = garden->plants[0];
  while (first->level < 40) {
    TopUpGold(first->upgradePrice);
    ASSERT_TRUE(Press(Row(0)->upgradeButton));
  }
  host.RunFor(61.5);  // the next generation's freeze ends
  BuyAndPlant(1, 1);
  ShopAgain();
  BuyAndPlant(2, 2);
  ShopAgain();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Press(Row(2)->upgradeButton));
  ShopAgain();
  BuyAndPlant(3, 3);
  ASSERT_FALSE(HasFatalFailure());
  // A second row.
  host.Render();
  const Vec2 cloud = scene->MainCamera()->WorldToScreenPoint(gardenUI->topCloud->transform().Position().XY());
  PressAt(cloud);
  ASSERT_EQ(garden->plants.size(), 8u);
  // Plant 2 goes to the inventory.
  ASSERT_TRUE(Press(modifyButton));
  ASSERT_TRUE(TapSlot(2));
  ASSERT_TRUE(Press(addToInventoryButton));
  ASSERT_TRUE(Press(modifyButton));
  ASSERT_EQ(inventory->plants[0]->id, 2);
  // Items: two hung (one of them upgraded twice), one upgraded in the inventory.
  GiveCopies(0, 9);
  ItemPtr hung0 = Hang(items()->FindMaterialItem(0), 0);
  ASSERT_TRUE(items()->UpgradeItem(hung0));
  ASSERT_TRUE(items()->UpgradeItem(hung0));
  GiveCopies(13, 2);
  Hang(items()->FindMaterialItem(13), 6);
  GiveCopies(7, 4);
  ASSERT_TRUE(items()->UpgradeItem(items()->FindMaterialItem(7)));
  BoosterManager::Instance()->boosters.at(1)->SetLevel(6);
  player->power = 4321;  // kept in the save though nothing in play changes it
  host.RunFor(3.0);      // income ticks pay

  ASSERT_EQ(Rows(), 2);
  const GamePicture before = Picture();
  EXPECT_EQ(before.garden[0]->level, 40);
  EXPECT_EQ(before.shop[0]->generation, 2);
  EXPECT_NE(before.bonus, GamePicture{}.bonus) << "the hung items raise some totals";
  ASSERT_TRUE(Save());

  Reopen();
  const GamePicture after = Picture();
  ExpectSame(after, before);
  EXPECT_EQ(Rows(), 2);
  // The finished plant stands in slot 0; the shop's line 0 is the generation-2 offer, not it.
  EXPECT_NE(shop->plants[0], garden->plants[0]);
  EXPECT_FALSE(garden->plants[0]->inPlantShop);
  // The planted plants earn again, once a second each.
  const int64_t gold = player->gold;
  host.RunFor(1.05);
  int64_t perSecond = 0;
  for (const PlantPtr& p : garden->plants) perSecond += p ? p->totalGold : 0;
  EXPECT_EQ(player->gold - gold, perSecond);
}

TEST_F(SaveRoundTripTest, ANewGameSavedAtOnceHoldsTheNewGameDefaults) {
  ASSERT_TRUE(Save());
  const SaveResult<GameData> read = ReadFile();
  ASSERT_TRUE(read.Ok()) << read.error.ToString();
  const GameData& g = *read.value;
  EXPECT_EQ(g.playerData, (PlayerData{1, 0, 2000, 100, 0}));
  EXPECT_EQ(g.gardenData.plantDatas, std::vector<std::optional<PlantData>>(4));
  EXPECT_EQ(g.gardenData.itemDatas, std::vector<std::optional<ItemData>>(4));
  EXPECT_EQ(g.plantInventoryData.plantDatas, std::vector<std::optional<PlantData>>(20));
  ASSERT_EQ(g.plantShopData.plantDatas.size(), 50u);
  for (int32_t i = 0; i < 50; ++i) {
    EXPECT_EQ(g.plantShopData.plantDatas[static_cast<size_t>(i)], (PlantData{i, 1, 0, false, true, false})) << i;
  }
  ASSERT_EQ(g.itemInventoryData.itemDatas.size(), 18u);
  std::vector<bool> seen(18, false);
  for (const auto& d : g.itemInventoryData.itemDatas) {
    ASSERT_TRUE(d);
    EXPECT_EQ(d->level, 1);
    EXPECT_EQ(d->amount, 0);
    EXPECT_FALSE(d->isHanging);
    seen.at(static_cast<size_t>(d->id)) = true;
  }
  EXPECT_EQ(seen, std::vector<bool>(18, true));
  ASSERT_EQ(g.boosterListData.boosters.size(), 4u);
  for (const auto& b : g.boosterListData.boosters) EXPECT_EQ(b->level, 1);
  // The sections whose subsystems come later hold their new-game values.
  EXPECT_TRUE(g.rewardManagerData.rewardDatas.empty());
  EXPECT_EQ(g.spinData, SpinData{0});
  EXPECT_EQ(g.loginData, LoginData{0.0});
}

TEST_F(SaveRoundTripTest, SharedObjectsAreWrittenOnceInEachPlace) {
  OpenShop();
  BuyAndPlant(0, 2);
  ASSERT_FALSE(HasFatalFailure());
  GiveCopies(4, 1);
  ItemPtr hung = Hang(items()->FindMaterialItem(4), 1);
  ASSERT_TRUE(hung && hung->isHanging);
  ASSERT_TRUE(Save());
  const SaveResult<GameData> read = ReadFile();
  ASSERT_TRUE(read.Ok()) << read.error.ToString();
  const GameData& g = *read.value;
  // The plant in slot 2 is also its line's shop entry: both places say so.
  const PlantData planted{0, 1, 1, false, true, false};  // no rule sets inGarden
  EXPECT_EQ(g.gardenData.plantDatas[2], planted);
  EXPECT_EQ(g.plantShopData.plantDatas[0], planted);
  // The hung item is in the garden and in the item list, hanging in both.
  const ItemData item{4, 1, hung->amount, true};
  EXPECT_EQ(g.gardenData.itemDatas[1], item);
  EXPECT_EQ(std::count(g.itemInventoryData.itemDatas.begin(), g.itemInventoryData.itemDatas.end(), item), 1);

  Reopen();
  EXPECT_EQ(garden->plants[2], shop->plants[0]) << "one object again";
  ItemPtr back = garden->items[1];
  ASSERT_TRUE(back);
  EXPECT_NE(std::find(items()->items.begin(), items()->items.end(), back), items()->items.end());
  EXPECT_EQ(back->MaterialItem(), items()->FindMaterialItem(4));
}

}  // namespace
}  // namespace verdant
