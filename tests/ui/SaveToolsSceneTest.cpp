/*
 * Checks the action counters, the export and import of a save code, and the statistics page
 * against the running main scene. The fixture puts an in-memory clipboard and file drop into the
 * engine, while saves go to a real folder that the tests list and read. Play() performs a fixed
 * set of actions; a test then snapshots the game and the statistics, exports, imports or
 * relaunches, and compares. A relaunch or an import replaces the scene, so pointers into the old
 * one must be looked up again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SettingsSceneFixture.h"
#include "boosters/Booster.h"
#include "core/FormatNumber.h"
#include "core/GameController.h"
#include "items/ChestManager.h"
#include "persistence/GameData.h"
#include "persistence/SaveCode.h"
#include "persistence/SaveFormat.h"
#include "persistence/SaveSystem.h"
#include "persistence/Statistics.h"
#include "plants/PlantShopSlotUI.h"
#include "platform/headless/MemoryFileExchange.h"
#include "ui/SaveTools.h"
#include "ui/StatisticsUI.h"

namespace verdant {
namespace {

namespace fs = std::filesystem;

// The real main scene with a clipboard and file drops, started on a new game.
struct SaveToolsSceneTest : SceneFixture {
  MemoryFileExchange files;

  // The launch is left to SetUp() below, which calls it once the fixture is complete.
  SaveToolsSceneTest() { options.startInSetUp = false; }
  void SetUp() override {
    // Set before the base SetUp() and the launch, so that whatever they start already finds the
    // exchange.
    host.engine().files = &files;
    SceneFixture::SetUp();
    Launch(1.0);
  }
  void TearDown() override {
    SceneFixture::TearDown();
    // The engine holds a bare pointer, and files, a member of this fixture, is destroyed before
    // the base's host. It is cleared only after the base teardown, which may still run the game.
    host.engine().files = nullptr;
  }

  fs::path Folder() { return fs::path(host.storage().Describe(SaveSystem::kFileName)).parent_path(); }
  std::vector<std::string> FilesStartingWith(const std::string& prefix) {
    std::vector<std::string> names;
    // The listing comes in no fixed order, so callers use the first name only after checking that
    // there is exactly one.
    for (const auto& e : fs::directory_iterator(Folder())) {
      const std::string name = e.path().filename().string();
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }
  std::string FileText(const std::string& name) {
    // Binary mode keeps the bytes as they are for exact comparison. A file that does not open
    // gives an empty string.
    std::ifstream in(Folder() / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Looked up on each call, because a relaunch or an import replaces the objects.
  SaveTools* Tools() const { return SaveTools::Find(); }
  Statistics* Stats() const { return Statistics::Current(); }
  // Built from the live managers and not from the save file, so it shows what the running game
  // holds.
  GameData Game() const { return GameData::From(GameController::Find()->Managers()); }
  bool Save() const { return SaveSystem::SaveGame(*GameController::Find()); }
  std::string DialogTitle() const { return Text(dialog->title); }
  std::string DialogText() const { return Text(dialog->content); }
  // What closing the window does: save, then quit; then the next launch on the same folder.
  void QuitAndRelaunch() {
    GameController::Find()->SaveAndQuit();
    Reopen();
  }
  // A garden worth moving: a few plants bought and tapped, a booster upgraded, a chest opened.
  void Play() {
    player->gold = 5'000'000;
    player->SetRuby(1000);
    for (int32_t slot : {0, 1}) {
      // With the plant and the mode set first, the tap on the slot buys and plants instead of
      // tapping a plant.
      garden->plantNeedPlanting = shop->plants.at(static_cast<size_t>(slot));
      garden->gardenMode = GardenMode::PLANT;
      TapWorld(PlantSlotPoint(slot));
    }
    Row(0)->OnClickUpgradePlant();
    TapWorld(PlantSlotPoint(0));
    TapWorld(PlantSlotPoint(1));
    host.engine().ActiveScene()->FindComponent<Booster>()->OnClickUpgrade();
    player->chestManagers.at(0)->OnClickBuyChest();
    host.RunFor(2.0);
  }
};

TEST_F(SaveToolsSceneTest, ActionsAreCountedAndSurviveARestartTheMomentAfter) {
  Play();
  const StatisticsData counted = Stats()->Snapshot();
  EXPECT_EQ(counted.plantsBought, 2);
  // Play() taps the world four times, but the two taps that place the plants count as purchases
  // only.
  EXPECT_EQ(counted.taps, 2);
  EXPECT_EQ(counted.upgrades, 2) << "a plant level and a booster level";
  EXPECT_EQ(counted.chestsOpened, 1);
  EXPECT_GT(counted.goldEarned, 0);
  EXPECT_GT(counted.bestGoldPerSecond, 0);
  EXPECT_GE(counted.timePlayed, 3.0);

  Tools()->OfferImport("");  // a dialog up does not stop the count being kept
  player->chestManagers.at(0)->OnClickBuyChest();
  // The test runs no frame between the second chest and the quit, so its count cannot wait for a
  // later periodic save.
  QuitAndRelaunch();
  const StatisticsData after = Stats()->Snapshot();
  EXPECT_EQ(after.chestsOpened, 2);
  EXPECT_EQ(after.plantsBought, counted.plantsBought);
  EXPECT_EQ(after.taps, counted.taps);
  EXPECT_GE(after.timePlayed, counted.timePlayed);
}

TEST_F(SaveToolsSceneTest, ExportThenImportOnAFreshFolderGivesTheSameGameAndStatistics) {
  Play();
  Tools()->OnClickExport();
  ASSERT_TRUE(files.clipboard);
  const std::string code = *files.clipboard;
  const std::vector<std::string> exported = FilesStartingWith(SaveTools::kExportPrefix);
  ASSERT_EQ(exported.size(), 1u);
  EXPECT_EQ(FileText(exported[0]), code);
  EXPECT_NE(DialogText().find(host.storage().Describe(exported[0])), std::string::npos) << "says where";
  // No frame has been run since the export, so the live game is still the one written into the
  // code.
  const GameData wanted = Game();
  const StatisticsData wantedStats = Stats()->Snapshot();
  dialog->OnClickOKButton();

  // Another device: an empty data folder, a new game.
  for (const auto& e : fs::directory_iterator(Folder())) fs::remove(e.path());
  // Reopened without SaveAndQuit(), which would write the old garden back into the emptied folder.
  Reopen();
  ASSERT_EQ(player->level, 1);
  EXPECT_EQ(Stats()->Snapshot().taps, 0);
  const std::string freshSave = SaveFormat::Write(Game());
  // Puts the new game on disk, so that the import has a save to set aside; its text is compared
  // with the kept copy below.
  ASSERT_TRUE(Save());

  files.clipboard = code;
  Tools()->OnClickPaste();
  EXPECT_EQ(DialogTitle(), "Import");
  // The question names the level and gold of the garden in the code, not of the level 1 game now
  // running.
  EXPECT_EQ(DialogText(), SaveTools::ConfirmText(wanted.playerData->level, wanted.playerData->gold));
  dialog->OnClickOKButton();
  host.Frames(3);
  scene = host.engine().ActiveScene();  // the import reloaded the game into a new scene
  ASSERT_NE(scene, nullptr);
  // The fixture's own pointers still belong to the old scene until they are resolved again.
  Resolve();

  EXPECT_TRUE(Game() == wanted) << "the same garden";
  const StatisticsData got = Stats()->Snapshot();
  EXPECT_EQ(got.taps, wantedStats.taps);
  EXPECT_EQ(got.plantsBought, wantedStats.plantsBought);
  EXPECT_EQ(got.chestsOpened, wantedStats.chestsOpened);
  EXPECT_EQ(got.goldEarned, wantedStats.goldEarned);
  // The clock has run on for a few frames since the import, hence a second of tolerance where the
  // counters must match exactly.
  EXPECT_NEAR(got.timePlayed, wantedStats.timePlayed, 1.0);
  EXPECT_EQ(Notice(), SaveSystem::IMPORTED_NOTICE);
  const std::vector<std::string> kept = FilesStartingWith(std::string(SaveSystem::kFileName) + ".before-import-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(FileText(kept[0]), freshSave) << "the garden it replaced is kept";
  EXPECT_EQ(FilesStartingWith(std::string(Statistics::kFileName) + ".before-import-").size(), 1u);
  // And it stays after the next launch.
  QuitAndRelaunch();
  EXPECT_TRUE(Game() == wanted);
  EXPECT_EQ(Stats()->Snapshot().taps, wantedStats.taps);
}

TEST_F(SaveToolsSceneTest, ARefusedOrCancelledImportChangesNothing) {
  Play();
  // Saved first, so that there is a file whose text can be compared after each case.
  ASSERT_TRUE(Save());
  Tools()->OnClickExport();
  const std::string code = *files.clipboard;
  dialog->OnClickOKButton();
  std::string tampered = code;
  // Changes one character a third of the way in: an A becomes B and anything else becomes A, so
  // the code is certain to differ.
  tampered[code.size() / 3] = tampered[code.size() / 3] == 'A' ? 'B' : 'A';
  const std::string saveBefore = FileText(SaveSystem::kFileName);
  const GameData gameBefore = Game();
  const StatisticsData statsBefore = Stats()->Snapshot();

  struct Case {
    const char* what;
    std::function<void()> act;
    const char* says;  // in the dialog; empty: the confirmation, answered with Cancel
  };
  const Case cases[] = {
      {"a tampered code pasted",
       [&] {
         files.clipboard = tampered;
         Tools()->OnClickPaste();
       },
       "changed or damaged"},
      {"an empty clipboard",
       [&] {
         files.clipboard.reset();
         Tools()->OnClickPaste();
       },
       "holds no text"},
      {"a picture dropped", [&] { files.Hand("cat.png", "\x89PNG\r\n"); }, "not a Verdant save code"},
      {"a file that cannot be read", [&] { files.Hand("code.txt", "", "The dropped file could not be read"); },
       "could not be read: nothing was changed"},
      {"the right code, cancelled", [&] { files.Hand("code.txt", code); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    ASSERT_TRUE(dialog->IsOpen());
    // An empty text marks the valid code: its dialog is a question and gets Cancel, while a
    // refusal is dismissed with OK.
    if (*c.says) {
      EXPECT_NE(DialogText().find(c.says), std::string::npos) << DialogText();
      dialog->OnClickOKButton();
    } else {
      dialog->OnClickCancelButton();
    }
    // Gives an import put off to a later frame the time to happen before the checks for no change.
    host.Frames(3);
    EXPECT_EQ(FileText(SaveSystem::kFileName), saveBefore);
    EXPECT_TRUE(Game() == gameBefore);
    EXPECT_EQ(Stats()->Snapshot().taps, statsBefore.taps);
    EXPECT_TRUE(FilesStartingWith(std::string(SaveSystem::kFileName) + ".before-import-").empty());
  }
}

TEST_F(SaveToolsSceneTest, AnUnreadableStatisticsFileIsKeptAsideAndCountingStartsFromZero) {
  Play();
  QuitAndRelaunch();
  // Counts above zero are needed here, or the zeros after the damage would prove nothing.
  ASSERT_GT(Stats()->Snapshot().taps, 0);
  const char* damaged[] = {"{\"version\":1,\"taps\":", R"({"version":1,"taps":-40})", R"({"version":7})",
                           "\x00\x01garbage"};
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    // Removes the copy set aside in the previous round, so that exactly one is expected each time.
    // The names are gathered before the first removal, so the folder is not changed while it is
    // being listed.
    for (const std::string& old : FilesStartingWith(std::string(Statistics::kFileName) + ".damaged-")) {
      fs::remove(Folder() / old);
    }
    ASSERT_TRUE(host.storage().Write(Statistics::kFileName, text));
    const GameData game = Game();
    LogLines log;
    // Not QuitAndRelaunch(): its save could replace the damaged text before the launch reads it.
    Reopen();
    const auto mentions = std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& l) {
      return l.find(Statistics::kFileName) != std::string::npos;
    });
    EXPECT_EQ(mentions, 1) << "one log line";
    EXPECT_EQ(Stats()->Snapshot().taps, 0);
    EXPECT_TRUE(Game() == game) << "the garden loads as ever";
    const std::vector<std::string> kept = FilesStartingWith(std::string(Statistics::kFileName) + ".damaged-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(FileText(kept[0]), text);
  }
}

TEST_F(SaveToolsSceneTest, TheStatisticsPageShowsTheCounts) {
  StatisticsData d;
  d.timePlayed = 59.0;
  d.goldEarned = 1'234'567;
  d.taps = 42;
  d.plantsBought = 3;
  d.upgrades = 17;
  d.rowsBought = 1;
  d.chestsOpened = 2;
  d.itemsUpgraded = 4;
  d.butterfliesCaught = 5;
  d.wheelSpins = 6;
  d.advertsWatched = 7;
  d.idleGold = 80'000;
  d.bestGoldPerSecond = 0;
  Stats()->Reset(d);
  // Planted directly and not bought, so the purchases must still read 3.
  garden->PlantPlant(MakePlant(0, 3), 0);
  OpenPage(ScenePage::Settings);
  TapUi(PageButton("Statistics")->gameObject());
  StatisticsUI* page = StatisticsUI::Find();
  ASSERT_TRUE(page && page->IsShown());
  const auto& rows = StatisticsUI::Rows();
  ASSERT_EQ(page->values.size(), rows.size());
  const auto value = [&](std::string_view caption) {
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].caption == caption) return Text(page->values[i]);
    }
    // A caption without a row yields a text that matches no expected value, so the check fails
    // with the caption named.
    return std::string("<no row>");
  };
  const std::vector<std::pair<const char*, std::string>> shown{
      {"Gold earned", FormatNumber::ToFormatName(d.goldEarned)},
      {"Taps", "42"},
      {"Plants bought", "3"},
      {"Upgrades", "17"},
      {"Rows bought", "1"},
      {"Chests opened", "2"},
      {"Items upgraded", "4"},
      {"Butterflies caught", "5"},
      {"Wheel spins", "6"},
      {"Adverts watched", "7"},
      {"Idle gold collected", FormatNumber::ToFormatName(d.idleGold)},
      // The plant just planted pays already, though no second has passed to look at it.
      {"Best gold per second", FormatNumber::ToFormatName(garden->plants.at(0)->totalGold)},
  };
  for (const auto& [caption, text] : shown) EXPECT_EQ(value(caption), text) << caption;
  // If the plant paid nothing, the comparison above would also pass on an untouched zero.
  EXPECT_NE(value("Best gold per second"), "0");
  const std::string played = value("Time played");
  // 59 s from the start plus 61 s makes at least 120 s, so the text must have reached minutes.
  host.RunFor(61.0);
  EXPECT_NE(value("Time played"), played) << "it counts on while open";
  EXPECT_NE(value("Time played").find("min"), std::string::npos);
  TapUi(*page->gameObject().FindChild("Panel")->FindChild("Close"));
  EXPECT_FALSE(page->IsShown());

  const std::vector<std::pair<double, std::string>> durations{
      {0, "0 s"},           {59.9, "59 s"},         {60, "1 min 00 s"}, {3599, "59 min 59 s"},
      {3600, "1 h 00 min"}, {90061, "25 h 01 min"}, {-5, "0 s"}};
  // Parts of a second are dropped, not rounded: 59.9 reads 59 s. From an hour on the seconds go
  // too, and hours do not turn into days: 90061 s is 25 h, 1 min and 1 s, shown as 25 h 01 min. A
  // negative time reads as zero.
  for (const auto& [seconds, text] : durations) EXPECT_EQ(StatisticsUI::FormatDuration(seconds), text) << seconds;
}

}  // namespace
}  // namespace verdant
