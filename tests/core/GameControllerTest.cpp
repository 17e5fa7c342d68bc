#include <gtest/gtest.h>

#include "core/Player.h"
#include "engine/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "garden/Garden.h"
#include "items/ItemInventory.h"
#include "plants/PlantInventory.h"
#include "plants/PlantShop.h"
#include "core/SpineFixture.h"
#include "ui/ReportUI.h"

namespace verdant {
namespace {

using GameControllerTest = SpineFixture;

TEST_F(GameControllerTest, ANewGameStartsFromTheDefaults) {
  Player* p = Player::Instance();
  EXPECT_EQ(p->level, 1);
  EXPECT_EQ(p->gold, 2000);
  EXPECT_EQ(p->ruby, 100);
  EXPECT_EQ(p->currentExp, 0);
  EXPECT_EQ(p->levelUpExp, 165);
  Garden* g = Garden::Instance();
  EXPECT_EQ(g->plants.size(), 4u);
  EXPECT_EQ(g->items.size(), 4u);
  const auto& inv = PlantInventory::Instance()->plants;
  ASSERT_EQ(inv.size(), 20u);
  for (const auto& slot : inv) EXPECT_EQ(slot, nullptr);
  const auto& shopPlants = PlantShop::Instance()->plants;
  ASSERT_EQ(shopPlants.size(), 50u);
  for (size_t i = 0; i < shopPlants.size(); ++i) {
    ASSERT_NE(shopPlants[i], nullptr);
    EXPECT_EQ(shopPlants[i]->id, static_cast<int32_t>(i));
    EXPECT_EQ(shopPlants[i]->generation, 1);
    EXPECT_EQ(shopPlants[i]->level, 0);
    EXPECT_TRUE(shopPlants[i]->inPlantShop);
  }
  EXPECT_EQ(shopPlants[0]->upgradePrice, 1650);
  const auto& items = ItemInventory::Instance()->Items();
  ASSERT_EQ(items.size(), 18u);
  for (const auto& it : items) {
    EXPECT_EQ(it->amount, 0);
    EXPECT_EQ(it->level, 1);
    EXPECT_EQ(it->MaterialItem(), it) << "each kind's material item points to itself";
  }
}

TEST_F(GameControllerTest, BackTwiceWithinThreeSecondsShowsTheOverlaySavesAndQuits) {
  ReportUI* notice = ReportUI::Instance();
  Back();
  host.Frame();
  EXPECT_EQ(notice->report->Text(), "Press Back again to quit");
  EXPECT_TRUE(gc->isBackPressed);
  EXPECT_FALSE(host.engine().QuitRequested());
  host.RunFor(2.9);
  Back();
  host.Frame();
  EXPECT_TRUE(host.engine().QuitRequested());
  EXPECT_EQ(saves.size(), 1u);
  EXPECT_EQ(gc->loadingCG->alpha, 1.0f);
}

// Where the game cannot quit (a browser page), the second press saves and the game plays on; a
// third press warns again rather than saving.
TEST_F(GameControllerTest, BackTwiceWhereTheGameCannotQuitSavesAndStays) {
  host.engine().canQuit = false;
  ReportUI* notice = ReportUI::Instance();
  Back();
  host.Frame();
  EXPECT_EQ(notice->report->Text(), "Press Back again to save");
  Back();
  host.Frame();
  EXPECT_FALSE(host.engine().QuitRequested());
  EXPECT_EQ(saves.size(), 1u);
  EXPECT_EQ(notice->report->Text(), "Your progress is saved");
  EXPECT_NE(gc->loadingCG->alpha, 1.0f) << "the quitting overlay covers a game that plays on";
  Back();
  host.Frame();
  EXPECT_EQ(saves.size(), 1u);
  EXPECT_EQ(notice->report->Text(), "Press Back again to save");
}

TEST_F(GameControllerTest, BackAfterThePauseWarnsAgainAndDoesNotQuit) {
  Back();
  host.Frame();
  host.RunFor(3.1);
  EXPECT_FALSE(gc->isBackPressed);
  // Cleared so that the warning checked below has to come from the second press and is not left
  // over from the first.
  ReportUI::Instance()->report->SetText("");
  Back();
  host.Frame();
  EXPECT_EQ(ReportUI::Instance()->report->Text(), "Press Back again to quit");
  EXPECT_FALSE(host.engine().QuitRequested());
  EXPECT_TRUE(saves.empty());
}

TEST_F(GameControllerTest, ClosingTheWindowSavesWithoutTheWarning) {
  gc->SaveAndQuit();
  EXPECT_TRUE(host.engine().QuitRequested());
  EXPECT_EQ(saves.size(), 1u);
  EXPECT_EQ(ReportUI::Instance()->report->Text(), "");
}

TEST_F(GameControllerTest, AutosaveAt300ThenEvery600SecondsOfGameTime) {
  host.SetFps(5.0f);  // the schedule, not the frame rate, is under test
  host.RunFor(299.0);
  EXPECT_TRUE(saves.empty());
  host.RunFor(2.0);
  ASSERT_EQ(saves.size(), 1u);
  // At 5 frames a second a frame lasts 0.2 s, so a save can come up to one frame after it falls
  // due; 0.21 allows for that.
  EXPECT_NEAR(saves[0], 300.0, 0.21);
  // From 301 to 899 seconds nothing falls due. The 2 seconds after that cross 900, which is 300 +
  // 600.
  host.RunFor(598.0);
  EXPECT_EQ(saves.size(), 1u);
  host.RunFor(2.0);
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_NEAR(saves[1], 900.0, 0.21);
  // Game time stands still while the time scale is 0 (an advert playing): no save falls due.
  host.engine().GetTime().timeScale = 0.0f;
  host.RunFor(60.0);
  EXPECT_EQ(saves.size(), 2u);
}

TEST(GameControllerAccessorTest, WithoutATaggedObjectTheAccessorMakesABareController) {
  HeadlessHost host;
  host.engine().LoadScene("empty", [](Scene& s) {
    SceneObject* decoy = s.CreateObject("GameController");  // a name is not a tag
    (void)decoy;
  });
  // The bare controller is created by the accessor; its start-up resolves managers that do not
  // exist either, so every one of them is made bare as well, and a new game is set up.
  GameController* gc = GameController::Instance();
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(gc->gameObject().Name(), "GameController");
  EXPECT_EQ(gc->loadingCG, nullptr) << "no scene-set references";
  EXPECT_EQ(gc->adMode, AdMode::TestMode);
  EXPECT_EQ(GameController::Instance(), gc);
  // A few frames show that the updates also run without scene-set references such as the loading
  // overlay, which is null here.
  host.Frames(3);
}

}  // namespace
}  // namespace verdant
