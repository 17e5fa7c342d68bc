/*
 * Takes the boosters through a real save and a reopened scene and compares what the player would
 * see before and after. Upgrades are bought and bonus items hung first, so both saved levels and
 * bonuses that come from other parts of the save have to be restored. The state is held in a
 * BoosterPicture, a set of plain copies that outlives the scene it was read from.
 */
#include <string>
#include <vector>

#include "boosters/FertilizerBooster.h"
#include "boosters/PesticideBooster.h"
#include "boosters/ScarecrowBooster.h"
#include "boosters/WateringBooster.h"
#include "engine/ui/RichText.h"
#include "persistence/SaveSceneFixture.h"

namespace verdant {
namespace {

using BoosterSaveFileTest = SaveSceneFixture;

struct BoosterPicture {
  std::vector<int32_t> levels;
  std::vector<int64_t> prices;
  std::vector<std::string> names, descriptions;
  int32_t totalClick = 0;
  float totalTime = 0;
  int64_t pesticideGold = 0, idleGold = 0;
};

// Looks the manager up on each call, so after Reopen it reads the new scene. The casts rely on the
// list order Watering, Fertilizer, Pesticide, Scarecrow; another order would give a null pointer
// here.
BoosterPicture Boosters() {
  BoosterPicture p;
  const std::vector<Booster*>& list = BoosterManager::Instance()->boosters;
  for (const Booster* b : list) {
    p.levels.push_back(b->level);
    p.prices.push_back(b->UpgradeCost());
    p.names.push_back(b->nameText->Text());
    p.descriptions.push_back(b->descText->Text());
  }
  p.totalClick = dynamic_cast<WateringBooster*>(list[0])->totalClick;
  p.totalTime = dynamic_cast<FertilizerBooster*>(list[1])->totalTime;
  p.pesticideGold = dynamic_cast<PesticideBooster*>(list[2])->totalAmount;
  p.idleGold = ScarecrowBooster::Instance()->TotalAmount();
  return p;
}

TEST_F(BoosterSaveFileTest, UpgradedBoostersWithHungItemsComeBackWithTheirLevelsAndBonuses) {
  // Upgrades bought with the cost buttons.
  OpenShop();
  ASSERT_TRUE(Press(leftTabs[1]));
  const std::vector<Booster*>& list = BoosterManager::Instance()->boosters;
  player->gold = 1'000'000;
  host.RunFor(1.1);
  // Each booster starts at level 1, so three, one and two presses give levels 4, 2 and 3, while
  // the untouched Fertilizer stays at 1.
  for (int n = 0; n < 3; ++n) ASSERT_TRUE(Press(list[0]->costButton));
  ASSERT_TRUE(Press(list[2]->costButton));
  ASSERT_TRUE(Press(list[3]->costButton));
  ASSERT_TRUE(Press(list[3]->costButton));
  ASSERT_TRUE(Press(leftBackButton));
  host.RunFor(0.6);
  // One item of each booster bonus kind hangs: clicks, x3 gold, idle gold, Pesticide gold.
  const int32_t kinds[] = {1, 3, 4, 5};
  for (int32_t place = 0; place < 4; ++place) {
    GiveCopies(kinds[place], 1);
    ASSERT_TRUE(Hang(items()->FindMaterialItem(kinds[place]), place));
  }
  BonusManager* bonuses = BonusManager::Instance();
  // A bonus of zero would let the comparison after the reload pass without the items having been
  // restored.
  ASSERT_GT(bonuses->ClickPerSec(), 0);
  ASSERT_GT(bonuses->X3GoldPercent(), 0);
  ASSERT_GT(bonuses->IdleGoldPercent(), 0);
  ASSERT_GT(bonuses->GetGoldPercent(), 0);
  const BoosterPicture before = Boosters();
  ASSERT_EQ(before.levels, (std::vector<int32_t>{4, 1, 2, 3}));
  EXPECT_EQ(before.totalClick, 5 + bonuses->ClickPerSec());
  EXPECT_EQ(before.descriptions[0], std::to_string(5 + bonuses->ClickPerSec()) + " click/s in 13s");
  ASSERT_TRUE(Save());

  Reopen();
  const BoosterPicture after = Boosters();
  EXPECT_EQ(after.levels, before.levels);
  EXPECT_EQ(after.prices, before.prices);
  EXPECT_EQ(after.names, before.names);
  EXPECT_EQ(after.descriptions, before.descriptions);
  EXPECT_EQ(after.totalClick, before.totalClick);
  // Compared exactly, not within a tolerance: the same level and bonus must lead to the same
  // float.
  EXPECT_EQ(after.totalTime, before.totalTime);
  EXPECT_EQ(after.pesticideGold, before.pesticideGold);
  EXPECT_EQ(after.idleGold, before.idleGold);
}

}  // namespace
}  // namespace verdant
