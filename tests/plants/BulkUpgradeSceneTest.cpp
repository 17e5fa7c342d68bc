#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/FormatNumber.h"
#include "core/Formula.h"
#include "core/GameController.h"
#include "plants/ShopSceneFixture.h"

namespace verdant {
namespace {

// The price of the upgrades from `from` to `to` - 1 of a plant line, each level at the shop's
// formula: BaseValue(k) times the plant's standing, (generation - 1) * 40 + level.
int64_t PriceOfUpgrades(int32_t id, int32_t generation, int32_t from, int32_t to) {
  const int64_t base = Formula::BaseValue(id == 0 ? 1 : id * 5);
  int64_t sum = 0;
  for (int32_t l = from; l < to; ++l) sum += base * ((generation - 1) * 40 + l);
  return sum;
}

struct BulkCase {
  const char* name;
  int32_t id, generation, level;
  BulkBuy bulk;
  int64_t gold;
  int32_t levels;  // what one press buys
  bool affordable;
};

struct BulkUpgradeScene : ShopSceneFixture, ::testing::WithParamInterface<BulkCase> {};

TEST_P(BulkUpgradeScene, TheUpgradeButtonShowsTheLevelsItBuysAndTheirTotalPrice) {
  const BulkCase& c = GetParam();
  PlantShopSlotUI* row = Row(c.id);
  PlantPtr entry = MakePlant(c.id, 1);
  entry->SetGeneration(c.generation);
  entry->SetLevel(c.level);
  player->level = 250;  // every row open
  player->gold = c.gold;
  row->UpdatePlantShopSlotUI(entry);
  shopUI->SetBulk(c.bulk);

  const int64_t price = PriceOfUpgrades(c.id, c.generation, c.level, c.level + c.levels);
  const PlantShopSlotUI::Offer offer = row->UpgradeOffer();
  EXPECT_EQ(offer.levels, c.levels);
  EXPECT_EQ(offer.price, price);
  EXPECT_EQ(Text(row->plantUpgradePrice), FormatNumber::ToFormatName(price));
  EXPECT_EQ(Text(row->upgradeText),
            c.bulk == BulkBuy::One ? std::string("Upgrade") : "Upgrade \u00d7" + std::to_string(c.levels));
  EXPECT_EQ(row->upgradeButton->interactable, c.affordable);
  EXPECT_EQ(Text(row->plantBuyPrice), FormatNumber::ToFormatName(entry->upgradePrice)) << "the next level's price";
}

constexpr int64_t kRich = int64_t{1} << 50;
INSTANTIATE_TEST_SUITE_P(Offers, BulkUpgradeScene,
                         ::testing::Values(BulkCase{"OneIsTheSingleLevel", 0, 1, 1, BulkBuy::One, kRich, 1, true},
                                           BulkCase{"TenFromLevelOne", 0, 1, 1, BulkBuy::Ten, kRich, 10, true},
                                           BulkCase{"TenStopsAtForty", 0, 1, 35, BulkBuy::Ten, kRich, 5, true},
                                           BulkCase{"TenOfALaterGeneration", 1, 2, 10, BulkBuy::Ten, kRich, 10, true},
                                           BulkCase{"TenShortOfGoldStaysTen", 0, 1, 1, BulkBuy::Ten, 9074, 10, false},
                                           BulkCase{"MaxStopsAtForty", 0, 1, 1, BulkBuy::Max, kRich, 39, true},
                                           // 165 + 330 + 495 = 990: three levels exactly, two a gold coin short of it.
                                           BulkCase{"MaxAsFarAsTheGoldGoes", 0, 1, 1, BulkBuy::Max, 990, 3, true},
                                           BulkCase{"MaxOneShort", 0, 1, 1, BulkBuy::Max, 989, 2, true},
                                           BulkCase{"MaxWithoutGoldShowsOneLevel", 2, 3, 20, BulkBuy::Max, 0, 1, false},
                                           BulkCase{"MaxAtThirtyNine", 0, 1, 39, BulkBuy::Max, kRich, 1, true}),
                         [](const ::testing::TestParamInfo<BulkCase>& i) { return std::string(i.param.name); });

// What the game holds after upgrades: compared between a bulk press and the same levels
// bought one press at a time.
struct Outcome {
  int64_t gold = 0;
  int32_t plantLevel = 0, entryLevel = 0, entryGeneration = 0;
  std::string slotPicture, rowName, goldPerSecond;
  bool frozen = false;
  std::string save;
};

struct BulkPurchaseScene : ShopSceneFixture {
  int64_t goldAtStart = 0;
  BulkPurchaseScene() {
    options.startInSetUp = false;
    options.level = 3;
  }

  // A game with one first-generation plant of line 0 planted at level 1, and `gold`.
  // Game time then stands still, so no income tick falls between the presses of one run and
  // not the other's.
  void Start(int64_t gold) {
    host.engine().GetTime().Resume(PauseReason::DebugFreeze);
    options.gold = gold + 1650;  // and the buy price
    ShopSceneFixture::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    Launch(1.0);
    ASSERT_FALSE(HasFatalFailure());
    OpenShop();
    ASSERT_FALSE(HasFatalFailure());
    BuyAndPlant(0, 0);
    ASSERT_FALSE(HasFatalFailure());
    OpenShop();
    ASSERT_FALSE(HasFatalFailure());
    host.engine().GetTime().Pause(PauseReason::DebugFreeze);
    goldAtStart = player->gold;
  }
  Outcome Look() {
    host.Frame();
    Outcome o;
    o.gold = player->gold;
    o.plantLevel = garden->plants[0]->level;
    o.entryLevel = shop->plants[0]->level;
    o.entryGeneration = shop->plants[0]->generation;
    o.slotPicture = SlotPicture(0);
    o.rowName = Text(Row(0)->plantName);
    o.goldPerSecond = Text(playerUI->goldPerSecond);
    o.frozen = Row(0)->IsFrozen();
    o.save = SaveSystem::CurrentBytes(*GameController::Find()).value_or("");
    return o;
  }
};

TEST_F(BulkPurchaseScene, OneBulkPressEqualsAsManySinglePresses) {
  struct Case {
    BulkBuy bulk;
    int64_t gold;
    int32_t levels;  // the single presses it stands for
  };
  // Ten levels from 1; as many as 2000 gold buys (levels 1 to 4 cost 1 650, with the income of
  // the first seconds still short of level 5's 825 more); up to 40, which finishes the plant and
  // puts the next generation in the row under its freeze.
  const Case cases[] = {{BulkBuy::Ten, kRich, 10}, {BulkBuy::Max, 2000, 4}, {BulkBuy::Max, kRich, 39}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.levels) + " levels");
    Start(c.gold);
    ASSERT_FALSE(HasFatalFailure());
    for (int32_t i = 0; i < c.levels; ++i) ASSERT_TRUE(Press(Row(0)->upgradeButton)) << "single press " << i;
    const Outcome singles = Look();

    Start(c.gold);
    ASSERT_FALSE(HasFatalFailure());
    shopUI->SetBulk(c.bulk);
    ASSERT_EQ(Row(0)->UpgradeOffer().levels, c.levels);
    ASSERT_TRUE(Press(Row(0)->upgradeButton));
    const Outcome bulk = Look();

    EXPECT_EQ(bulk.plantLevel, 1 + c.levels);
    EXPECT_EQ(bulk.gold, goldAtStart - PriceOfUpgrades(0, 1, 1, 1 + c.levels));
    EXPECT_EQ(bulk.gold, singles.gold);
    EXPECT_EQ(bulk.plantLevel, singles.plantLevel);
    EXPECT_EQ(bulk.entryLevel, singles.entryLevel);
    EXPECT_EQ(bulk.entryGeneration, singles.entryGeneration);
    EXPECT_EQ(bulk.slotPicture, singles.slotPicture);
    EXPECT_EQ(bulk.rowName, singles.rowName);
    EXPECT_EQ(bulk.goldPerSecond, singles.goldPerSecond);
    EXPECT_EQ(bulk.frozen, singles.frozen);
    EXPECT_EQ(bulk.frozen, 1 + c.levels == GameController::MAX_PLANT_LEVEL);
    EXPECT_FALSE(bulk.save.empty());
    EXPECT_EQ(bulk.save, singles.save) << "the saved game differs";
  }
}

}  // namespace
}  // namespace verdant
