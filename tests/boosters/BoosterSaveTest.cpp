#include <array>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "boosters/BoosterSceneFixture.h"
#include "core/GameController.h"
#include "persistence/SaveFormat.h"
#include "persistence/SaveSamples.h"

namespace verdant {
namespace {

using BoosterSaveTest = BoosterSceneFixture;

TEST_F(BoosterSaveTest, SavedLevelsAreAppliedByPositionAndLevelsBelowOneBecomeOne) {
  struct Case {
    const char* what;
    std::vector<std::optional<BoosterData>> records;
    std::array<int32_t, 4> levels;
  };
  const Case cases[] = {
      {"ids are not consulted",
       {BoosterData{9, 4}, BoosterData{8, 2}, BoosterData{7, 6}, BoosterData{6, 3}},
       {4, 2, 6, 3}},
      {"zero and negative",
       {BoosterData{0, 0}, BoosterData{1, -5}, BoosterData{2, 7}, BoosterData{3, INT32_MIN}},
       {1, 1, 7, 1}},
      {"missing records", {BoosterData{0, 5}, BoosterData{1, 3}}, {5, 3, 1, 1}},
      {"an absent entry", {std::nullopt, BoosterData{1, 5}}, {1, 5, 1, 1}},
      {"no records", {}, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Start from other levels, so a booster that keeps its old level shows.
    for (Booster* b : manager->boosters) b->SetLevel(9);
    GameData data;
    data.boosterListData.boosters = c.records;
    GameController::Instance()->LoadBoosterData(data);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(At(i)->level, c.levels[i]) << "booster " << i;
      EXPECT_EQ(Name(At(i)), "Lv" + std::to_string(c.levels[i]) + ". " + At(i)->name);
    }
  }
  // A level read as 0 is priced as level 1, not free.
  EXPECT_EQ(watering->UpgradeCost(), 13200);
  // Level 5 prices: the base curve at 5 is 1,500.
  GameData five;
  five.boosterListData.boosters = {BoosterData{0, 5}, BoosterData{1, 5}, BoosterData{2, 5}, BoosterData{3, 5}};
  GameController::Instance()->LoadBoosterData(five);
  EXPECT_EQ(watering->UpgradeCost(), 1500 * 80);
  EXPECT_EQ(fertilizer->UpgradeCost(), 1500 * 50);
  EXPECT_EQ(pesticide->UpgradeCost(), 1500 * 18);
  EXPECT_EQ(scarecrow->UpgradeCost(), 1500 * 32);
  EXPECT_EQ(Desc(watering), "5 click/s in 14s");
  EXPECT_EQ(scarecrow->TotalAmount(), 30);
}

TEST_F(BoosterSaveTest, TheRecordIsWrittenFromTheLiveListInOrder) {
  OpenBoosters();
  player->gold = 13200 + 2970;
  host.RunFor(1.1);
  Upgrade(watering);
  Upgrade(pesticide);
  const BoosterListData data = manager->GetBoosterListData();
  ASSERT_EQ(data.boosters.size(), 4u);
  const int32_t levels[] = {2, 1, 2, 1};
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_TRUE(data.boosters[i].has_value());
    EXPECT_EQ(data.boosters[i]->id, At(i)->id);
    EXPECT_EQ(data.boosters[i]->level, levels[i]);
  }
  // An empty entry of the list is skipped, not written as an empty record.
  Booster* pest = manager->boosters[2];
  manager->boosters[2] = nullptr;
  const BoosterListData compact = manager->GetBoosterListData();
  manager->boosters[2] = pest;
  ASSERT_EQ(compact.boosters.size(), 3u);
  EXPECT_EQ(compact.boosters[2]->id, scarecrow->id);
}

TEST_F(BoosterSaveTest, LevelsSurviveTheSaveFileIntoAFreshScene) {
  watering->SetLevel(7);
  fertilizer->SetLevel(3);
  pesticide->SetLevel(12);
  scarecrow->SetLevel(4);
  GameData data = samples::NewGame();
  data.boosterListData = manager->GetBoosterListData();
  const std::string bytes = SaveFormat::Write(data);
  auto back = SaveFormat::Read(bytes);
  ASSERT_TRUE(back.Ok()) << back.error.message;
  EXPECT_EQ(back.value->boosterListData, data.boosterListData);

  // A new run of the main scene, as the next start of the game.
  Reopen();
  BoosterManager* fresh = BoosterManager::Instance();
  ASSERT_NE(fresh, manager);
  for (Booster* b : fresh->boosters) ASSERT_EQ(b->level, 1);
  GameController::Instance()->LoadBoosterData(*back.value);
  const int32_t levels[] = {7, 3, 12, 4};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(fresh->boosters[i]->level, levels[i]);
  EXPECT_EQ(dynamic_cast<WateringBooster*>(fresh->boosters[0])->period, 16);
}

// Stands in for the game's load steps: runs right after the game controller's start-up and
// before any booster's creation hook, as the controller's own loading does.
struct EarlyLoad : Component {
  static inline int32_t clicks = 0;
  static inline int32_t wateringLevel = 1;
  void OnCreate() override {
    BonusManager::Instance()->SetClickPerSec(clicks);  // as hanging a saved click item does
    BoosterManager::Instance()->boosters.at(0)->SetLevel(wateringLevel);
  }
};

TEST(BoosterLoadOrderTest, CreationHooksDoNotOverwriteWhatTheLoadSet) {
  HeadlessHost host;
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  EarlyLoad::clicks = 3;
  EarlyLoad::wateringLevel = 4;
  host.engine().LoadScene("Main", [&content](Scene& s) {
    BuildMainScene(s, content);
    s.SetExecutionOrder<EarlyLoad>(-999);
    s.CreateObject("EarlyLoad")->AddComponent<EarlyLoad>();
  });
  host.Frame();
  auto* w = dynamic_cast<WateringBooster*>(BoosterManager::Instance()->boosters.at(0));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->click, 5);
  EXPECT_EQ(w->totalClick, 8);
  EXPECT_EQ(w->level, 4);
  EXPECT_EQ(w->period, 13);
  EXPECT_EQ(w->descText->Text(), "8 click/s in 13s");
}

}  // namespace
}  // namespace verdant
