/*
 * Runs one walk through the save-related panels at two phone-sized windows and writes a picture of
 * each panel. The two derived fixtures differ only in the window size they set, and both tests
 * call the same shared body. That body loads the main scene on a temporary folder and an in-memory
 * file exchange, then opens the panels in turn. The red value of one pixel from the first picture
 * is the brightness that two later pictures are measured against.
 */
#include <gtest/gtest.h>

#include <string>

#include "SdlTestSupport.h"
#include "core/Player.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "persistence/Statistics.h"
#include "platform/headless/MemoryFileExchange.h"
#include "platform/headless/TempFolder.h"
#include "platform/posix/PosixStorage.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"
#include "ui/DialogManager.h"
#include "ui/SaveTools.h"
#include "ui/StatisticsUI.h"
#include "ui/UIFooter.h"
#include "ui/UIRightFeature.h"

namespace verdant::test {
namespace {

class SaveToolsShotTest : public GameWindowTest {
 protected:
  // Called from the derived constructors, which GoogleTest runs before SetUp, so the size is known
  // by then.
  void Sized(int width, int height) {
    windowWidth = width;
    windowHeight = height;
  }
  // Puts the size in the file name, as in save-tools-412x915, so the two tests do not overwrite
  // each other's pictures.
  std::string Name(const char* what) const {
    return std::string(what) + "-" + std::to_string(windowWidth) + "x" + std::to_string(windowHeight);
  }
  void DrawThePanels();
};
struct SaveToolsShotTestPhone : SaveToolsShotTest {
  SaveToolsShotTestPhone() { Sized(412, 915); }
};
struct SaveToolsShotTestSmall : SaveToolsShotTest {
  SaveToolsShotTestSmall() { Sized(360, 640); }
};

TEST_F(SaveToolsShotTestPhone, TheSavePanelsAreDrawn) { DrawThePanels(); }
TEST_F(SaveToolsShotTestSmall, TheSavePanelsAreDrawn) { DrawThePanels(); }

// The settings page with its save buttons, the save tools, the statistics page and the import
// confirmation through the real renderer (save-settings-WxH.png, save-tools-WxH.png,
// statistics-WxH.png, import-confirmation-WxH.png); each panel darkens the game beside it while
// shown.
void SaveToolsShotTest::DrawThePanels() {
  TempFolder dir;
  PosixStorage storage(dir.Path());
  MemoryFileExchange files;
  engine->storage = &storage;
  engine->files = &files;
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  engine->LoadScene("Main", [&](Scene& s) { BuildMainScene(s, content); });
  Steps(5);
  Scene* scene = engine->ActiveScene();
  scene->FindComponent<UIFooter>()->OnClickRightButton();
  UIRightFeature::Instance()->OnClickSetting();
  Steps(40);  // the panel has slid in
  SurfacePtr page = Shot(Name("save-settings").c_str());
  ASSERT_TRUE(page);
  // Four pixels from the left edge at mid-height. With a red of 200 here, a later picture must
  // show less than 160 at its own such point.
  const Rgba clear = PixelAt(page.get(), 4, page->h / 2);

  SaveTools* tools = SaveTools::Find();
  ASSERT_NE(tools, nullptr);
  tools->Show();
  Steps(2);
  SurfacePtr toolsShot = Shot(Name("save-tools").c_str());
  ASSERT_TRUE(toolsShot);
  EXPECT_LT(PixelAt(toolsShot.get(), 4, toolsShot->h / 2).r, clear.r - 40) << "the backdrop darkens the game";
  tools->Hide();

  StatisticsData played;
  played.timePlayed = 2 * 3600 + 5 * 60;
  played.goldEarned = 12'300'000;
  played.taps = 4821;
  played.plantsBought = 12;
  played.upgrades = 316;
  played.rowsBought = 1;
  played.chestsOpened = 9;
  played.itemsUpgraded = 5;
  played.butterfliesCaught = 27;
  played.wheelSpins = 6;
  played.advertsWatched = 3;
  played.idleGold = 845'000;
  played.bestGoldPerSecond = 1520;
  Statistics::Current()->Reset(played);
  StatisticsUI* stats = StatisticsUI::Find();
  stats->Show();
  Steps(2);
  SurfacePtr statsShot = Shot(Name("statistics").c_str());
  ASSERT_TRUE(statsShot);
  // Index 2 is the taps value set above, shown without digit grouping.
  EXPECT_EQ(stats->values.at(2)->Text(), "4821");
  EXPECT_LT(PixelAt(statsShot.get(), 4, statsShot->h / 2).r, clear.r - 40);
  stats->Hide();

  Player::Instance()->gold = 4'560'000;
  tools->Show();
  tools->OnClickExport();
  ASSERT_TRUE(files.clipboard);
  // Answers the open dialog first, so the one found open below belongs to the import.
  DialogManager::Instance()->OnClickOKButton();
  tools->OfferImport(*files.clipboard);
  Steps(30);  // the dialog has come up
  ASSERT_TRUE(DialogManager::Instance()->IsOpen());
  EXPECT_TRUE(Shot(Name("import-confirmation").c_str()));
  // The engine belongs to the fixture and outlives both locals, so its pointers are cleared before
  // they are destroyed.
  engine->files = nullptr;
  engine->storage = nullptr;
}

}  // namespace
}  // namespace verdant::test
