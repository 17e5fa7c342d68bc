// Saving and loading when things go wrong: interrupted writes, damaged files, a full or
// read-only disk, a save asked for too early, hostile values. Nothing the player had is lost.
#include "SaveSceneFixture.h"

#include <fstream>

#include "platform/headless/TempFolder.h"

#include "engine/Engine.h"
#include "core/Formula.h"
#include "engine/Log.h"
#include "garden/TopCloud.h"
#include "items/ChestManager.h"
#include "persistence/SaveFormat.h"
#include "ui/ReportUI.h"

namespace verdant {
namespace {

namespace fs = std::filesystem;

// Adds log capture, file damage and notice lookups to the scene fixture. Tests put the data folder
// into a bad state, call Reopen to load from it, then compare the game, LastLoadSource, the notice
// and the files left behind.
struct SaveFaultTest : SaveSceneFixture {
  std::vector<std::string> logLines;
  Log::Sink oldSink;
  void SetUp() override {
    // Installed before the base SetUp so that messages from the first start are caught too.
    oldSink = Log::SetSink([this](Log::Level, std::string_view m) { logLines.emplace_back(m); });
    SaveSceneFixture::SetUp();
  }
  void TearDown() override {
    // Tests assign lambdas that capture their own local variables by reference. Those are gone by
    // now, so the hook must be dropped before the scene is torn down.
    SaveSystem::onSaved = nullptr;
    Log::SetSink(std::move(oldSink));
    SaveSceneFixture::TearDown();
  }
  fs::path Path(const std::string& name) { return storage().PathOf(name); }
  // Files in the data folder whose names start with `prefix`, other than `prefix` itself.
  std::vector<fs::path> FilesStartingWith(const std::string& prefix) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(storage().Folder())) {
      const std::string n = e.path().filename().string();
      // Leaving out the exact name lets a caller pass the save's own name as the prefix without
      // getting the live file back.
      if (n != prefix && n.starts_with(prefix)) out.push_back(e.path());
    }
    return out;
  }
  // Returns the raw content, read in binary so that comparisons are byte for byte. A file that
  // cannot be opened gives an empty string.
  std::string Bytes(const std::string& name) {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Damage(const std::string& name) {
    std::string b = Bytes(name);
    // In a helper, ASSERT leaves just the helper and not the calling test; the failure is still
    // recorded.
    ASSERT_GT(b.size(), 40u);
    b.resize(b.size() / 2);  // a file cut short
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it again.
    std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << b;
  }
  std::string Notice() { return ReportUI::Instance()->report->Text(); }
  bool NoticeShown() { return ReportUI::Instance()->gameObject().ActiveInHierarchy() && !Notice().empty(); }
  // Saves with a recognisable gold amount.
  void SaveWithGold(int64_t gold) {
    // Each successful save turns the former save file into the backup. Calling this with 1111 and
    // then 2222 leaves 2222 in the save file and 1111 in the backup, the starting point of many
    // tests here.
    player->gold = gold;
    ASSERT_TRUE(Save());
  }
};

TEST_F(SaveFaultTest, AnInterruptedWriteLeavesTheOldSaveLoadable) {
  SaveWithGold(1111);
  // A false result stops the write before the new file takes the save's name, so 2222 exists in
  // memory alone and the reload must find 1111.
  storage().beforeRename = [](const fs::path&) { return false; };  // the power goes here
  player->gold = 2222;
  EXPECT_FALSE(Save());
  storage().beforeRename = nullptr;
  Reopen();
  EXPECT_EQ(player->gold, 1111);
  EXPECT_EQ(SaveSystem::LastLoadSource(), SaveSystem::LoadSource::SaveFile);
}

TEST_F(SaveFaultTest, AMissingSaveWithABackupLoadsTheBackupAndSaysSo) {
  SaveWithGold(1111);
  SaveWithGold(2222);  // 1111 is now the backup
  fs::remove(Path(SaveSystem::kFileName));
  Reopen();
  EXPECT_EQ(SaveSystem::LastLoadSource(), SaveSystem::LoadSource::Backup);
  EXPECT_EQ(player->gold, 1111);
  EXPECT_EQ(Notice(), "The save was missing: the previous save was restored");
  // A missing file takes the same fallback as a damaged one but has a different notice and leaves
  // nothing to set aside.
  EXPECT_TRUE(FilesStartingWith(std::string(SaveSystem::kFileName) + ".damaged-").empty()) << "nothing was damaged";
  // Play goes on from the backup: the next save is the save file again.
  SaveWithGold(3333);
  Reopen();
  EXPECT_EQ(player->gold, 3333);
  EXPECT_EQ(SaveSystem::LastLoadSource(), SaveSystem::LoadSource::SaveFile);
}

TEST_F(SaveFaultTest, ADamagedSaveGivesTheBackupWithANoticeAndIsKeptAside) {
  SaveWithGold(1111);
  SaveWithGold(2222);  // 1111 is now the backup
  Damage(SaveSystem::kFileName);
  // Taken before Reopen, because loading moves the file to another name.
  const std::string damaged = Bytes(SaveSystem::kFileName);
  Reopen();
  EXPECT_EQ(SaveSystem::LastLoadSource(), SaveSystem::LoadSource::Backup);
  EXPECT_EQ(player->gold, 1111);
  EXPECT_EQ(Notice(), "The save could not be read: the previous save was restored");
  const auto aside = FilesStartingWith(std::string(SaveSystem::kFileName) + ".damaged-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(Bytes(aside[0].filename().string()), damaged);
  // The next save writes a new file and leaves the good backup alone.
  SaveWithGold(3333);
  // With the damaged file moved away there was no save file to turn into a backup, so 1111 stays
  // there. Rotating the damaged bytes into the backup would have destroyed the last readable game.
  EXPECT_EQ(SaveFormat::Read(Bytes(SaveSystem::kBackupName)).value->playerData->gold, 1111);
  Reopen();
  EXPECT_EQ(player->gold, 3333);
  EXPECT_EQ(SaveSystem::LastLoadSource(), SaveSystem::LoadSource::SaveFile);
}

TEST_F(SaveFaultTest, ASaveThatExistsButCannotBeReadCountsAsDamaged) {
  SaveWithGold(1111);
  SaveWithGold(2222);
  struct Case {
    const char* what;
    void (*plant)(const fs::path&);
  };
  // Both plants leave something under the save's name that yields no usable bytes: a directory
  // cannot be read as a file, and the other is one byte over the size limit. Neither may be
  // mistaken for a missing save.
  const Case cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"far too large",
       [](const fs::path& p) {
         std::ofstream out(p, std::ios::binary);
         out << std::string(SaveSystem::MAX_SAVE_BYTES + 1, '\0');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path main = Path(SaveSystem::kFileName);
    // Handles a file or a directory, whichever stands there now.
    fs::remove_all(main);
    c.plant(main);
    Reopen();
    EXPECT_EQ(SaveSystem::LastLoadSource(), SaveSystem::LoadSource::Backup);
    EXPECT_EQ(player->gold, 1111);
    EXPECT_FALSE(fs::exists(main)) << "moved aside";
    EXPECT_TRUE(Save());
    // The state after each step, save file first: the save above gives 1111 and 1111, this one
    // 2222 and 1111, the next 1111 and 2222, and the last 2222 and 1111 again.
    SaveWithGold(2222);  // back to a save file and a backup of 1111 for the next case
    player->gold = 1111;
    ASSERT_TRUE(Save());
    SaveWithGold(2222);
  }
}

TEST_F(SaveFaultTest, BothDamagedStartsNewAndTheDamagedFilesSurviveTheFirstSave) {
  SaveWithGold(1111);
  SaveWithGold(2222);
  Damage(SaveSystem::kFileName);
  Damage(SaveSystem::kBackupName);
  const std::string main = Bytes(SaveSystem::kFileName);
  const std::string backup = Bytes(SaveSystem::kBackupName);
  // Drops messages from setting up, so the later check sees what this load logged.
  logLines.clear();
  Reopen();
  EXPECT_EQ(SaveSystem::LastLoadSource(), SaveSystem::LoadSource::Damaged);
  EXPECT_EQ(player->gold, 2000) << "a new game";
  EXPECT_EQ(Notice(), "The save could not be read: a new game was started");
  EXPECT_FALSE(logLines.empty());
  ASSERT_TRUE(Save());
  // The first save finds no file to turn into a backup; the second does. Together they rewrite
  // both names, which is when damaged files left in place would be lost.
  ASSERT_TRUE(Save());
  const auto mainAside = FilesStartingWith(std::string(SaveSystem::kFileName) + ".damaged-");
  const auto backupAside = FilesStartingWith(std::string(SaveSystem::kBackupName) + ".damaged-");
  ASSERT_EQ(mainAside.size(), 1u);
  ASSERT_EQ(backupAside.size(), 1u);
  EXPECT_EQ(Bytes(mainAside[0].filename().string()), main);
  EXPECT_EQ(Bytes(backupAside[0].filename().string()), backup);
}

TEST_F(SaveFaultTest, AFailedSaveKeepsTheGameRunningAndTheNextOneTriesAgain) {
  SaveWithGold(1111);
  // Something the temporary file cannot replace: the write fails as on a full or read-only disk.
  fs::create_directory(Path(std::string(SaveSystem::kFileName) + ".tmp"));
  // The entry inside makes the directory non-empty, so a plain remove cannot clear it out of the
  // way of the temporary file.
  fs::create_directory(Path(std::string(SaveSystem::kFileName) + ".tmp") / "x");
  player->gold = 2222;
  logLines.clear();
  EXPECT_FALSE(Save());
  EXPECT_FALSE(logLines.empty());
  EXPECT_FALSE(host.engine().QuitRequested());
  host.RunFor(1.0);
  // The failed attempt has to stop before it touches the existing save, and the second of play
  // must not have changed that.
  EXPECT_EQ(SaveFormat::Read(Bytes(SaveSystem::kFileName)).value->playerData->gold, 1111);
  fs::remove_all(Path(std::string(SaveSystem::kFileName) + ".tmp"));
  player->gold = 3333;
  EXPECT_TRUE(Save());
  Reopen();
  EXPECT_EQ(player->gold, 3333);
}

TEST_F(SaveFaultTest, ADamagedSaveThatCannotBeMovedAsideIsNeverOverwritten) {
  // Works on the same folder as the normal storage. The engine keeps a plain pointer to it, so the
  // normal storage is put back before this local goes out of scope.
  NoMoveStorage noMove(storage().Folder());
  SaveWithGold(1111);
  SaveWithGold(2222);
  Damage(SaveSystem::kFileName);
  const std::string damaged = Bytes(SaveSystem::kFileName);
  host.engine().storage = &noMove;
  Reopen();
  EXPECT_EQ(SaveSystem::LastLoadSource(), SaveSystem::LoadSource::Backup);
  EXPECT_EQ(player->gold, 1111);
  player->gold = 3333;
  // Saving is refused while the damaged file still holds the save's name, since writing would
  // overwrite it. The quit path below is tried as well because it saves by its own call.
  EXPECT_FALSE(Save());
  controller()->SaveAndQuit();
  host.engine().storage = &storage();
  EXPECT_EQ(Bytes(SaveSystem::kFileName), damaged);
  EXPECT_EQ(SaveFormat::Read(Bytes(SaveSystem::kBackupName)).value->playerData->gold, 1111);
  EXPECT_EQ(Notice(), GameController::SAVE_FAILED_NOTICE) << "the player is told nothing is kept";
}

TEST_F(SaveFaultTest, ASaveFileThatIsALinkIsSavedWhereTheLinkLeads) {
  TempFolder elsewhere;
  const fs::path real = elsewhere.Path() / "synced.dat";
  SaveWithGold(1111);
  fs::rename(Path(SaveSystem::kFileName), real);
  // Renaming a temporary file onto the link itself would replace the link with an ordinary file,
  // and the file it leads to would stop being updated. The write must therefore go to the target.
  fs::create_symlink(real, Path(SaveSystem::kFileName));
  Reopen();
  EXPECT_EQ(player->gold, 1111);
  SaveWithGold(2222);
  host.prefs().SetInt("linked", 5);
  ASSERT_TRUE(host.prefs().Save());
  EXPECT_TRUE(fs::is_symlink(Path(SaveSystem::kFileName)));
  EXPECT_EQ(SaveFormat::Read(Bytes(SaveSystem::kFileName)).value->playerData->gold, 2222);
  // The backup gets the content behind the link, 1111, and not a link that would now show 2222.
  EXPECT_EQ(SaveFormat::Read(Bytes(SaveSystem::kBackupName)).value->playerData->gold, 1111);
  Reopen();
  EXPECT_EQ(player->gold, 2222);
  EXPECT_NE(Notice(), GameController::SAVE_FAILED_NOTICE);
}

TEST_F(SaveFaultTest, AFailingSaveIsToldOnceAndAgainOnlyAfterASaveSucceeded) {
  const fs::path blocker = Path(std::string(SaveSystem::kFileName) + ".tmp");
  auto block = [&] {  // the temporary file cannot be made, as on a full or read-only disk
    fs::create_directory(blocker);
    fs::create_directory(blocker / "x");
  };
  // Clearing the text by hand lets the checks tell a fresh notice from one still standing.
  auto faded = [&] { report->report->SetText(""); };  // the notice's fade has run its course
  SaveWithGold(1111);
  EXPECT_TRUE(Notice().empty());
  block();
  EXPECT_FALSE(Save());
  EXPECT_EQ(Notice(), GameController::SAVE_FAILED_NOTICE);
  faded();
  EXPECT_FALSE(Save());
  host.RunFor(1.0);
  EXPECT_TRUE(Notice().empty()) << "a disk that stays full is not repeated at every save";
  fs::remove_all(blocker);
  EXPECT_TRUE(Save());
  EXPECT_TRUE(Notice().empty());
  block();
  EXPECT_FALSE(Save());
  EXPECT_EQ(Notice(), GameController::SAVE_FAILED_NOTICE) << "failing again after a success";
  // A store that learns of a lost write later (a browser's storage cleared under the page)
  // reports it the same way.
  fs::remove_all(blocker);
  // This success arms the notice again; without it the late report below would count as a repeat
  // and stay silent.
  EXPECT_TRUE(Save());
  faded();
  storage().ReportWrite(false);
  EXPECT_EQ(Notice(), GameController::SAVE_FAILED_NOTICE);
}

TEST_F(SaveFaultTest, RubiesSpentARowOrALevelClaimedAreSavedSecondsLaterAndSurviveACrash) {
  player->SetRuby(100000);
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  // The actions go through the fixture's members when they run, not when the table is built, so
  // they reach the objects that exist after each Reopen. Later cases continue from the game the
  // earlier ones saved.
  const Case cases[] = {
      {"a chest bought and opened", [&] { player->chestManagers.at(1)->OnClickBuyChest(); }},
      {"a garden row bought",
       [&] {
         player->level = 20;
         // Level is set directly here, so the experience needed for the next one has to be set to
         // match. Level 20 is what a second row requires.
         player->levelUpExp = Formula::GetPlayerLevelUpExp(20);
         player->gold = 1'000'000'000;
         gardenUI->topCloud->ExpandGarden();
       }},
      {"a level-up claimed", [&] { ClaimLevelUp(); }},
  };
  std::vector<double> saved;
  SaveSystem::onSaved = [&](bool written) {
    if (written) saved.push_back(host.engine().GetTime().unscaledTime);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.RunFor(GameController::SAVE_SOON_SPACING);  // clear of the last case's save
    // Cleared after the waiting time, so a save made during the wait is not counted for this case.
    saved.clear();
    const double start = host.engine().GetTime().unscaledTime;
    c.act();
    const GamePicture want = Picture();
    // The two runs bracket the delay: nothing half a second before it, exactly one save by half a
    // second after.
    host.RunFor(GameController::SAVE_SOON_DELAY - 0.5);
    EXPECT_TRUE(saved.empty());
    host.RunFor(1.0);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NEAR(saved[0] - start, GameController::SAVE_SOON_DELAY, 0.1);
    Reopen();  // the game was killed: no save on the way out
    ExpectSame(Picture(), want);
  }
}

TEST_F(SaveFaultTest, ExtraSavesComeTenSecondsApartAtMost) {
  std::vector<double> saved;
  SaveSystem::onSaved = [&](bool written) {
    if (written) saved.push_back(host.engine().GetTime().unscaledTime);
  };
  const double start = host.engine().GetTime().unscaledTime;
  player->SetRuby(100000);
  ChestManager* chest = player->chestManagers.at(0);
  for (double at : {0.0, 1.0, 2.0, 5.0, 6.0}) {  // a burst, then another shortly after the save
    // RunFor takes a duration, so each planned moment is turned into the time still left until it.
    // Frame rounding then does not add up over the steps.
    host.RunFor(start + at - host.engine().GetTime().unscaledTime);
    chest->OnClickBuyChest();
  }
  host.RunFor(30.0);
  // The first save is timed from the first purchase, so later ones in the burst neither postpone
  // it nor add their own. The second burst waits for the spacing and is not dropped, and the long
  // run would reveal a third save.
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_NEAR(saved[0] - start, GameController::SAVE_SOON_DELAY, 0.1) << "one save for the burst";
  EXPECT_NEAR(saved[1] - saved[0], GameController::SAVE_SOON_SPACING, 0.1) << "then no sooner than the spacing";
}

TEST_F(SaveFaultTest, GoingToTheBackgroundSavesOnceAndKeepsRunning) {
  int saves = 0;
  // Counts successful writes only; the further second of play shows that no delayed save follows.
  SaveSystem::onSaved = [&](bool written) { saves += written ? 1 : 0; };
  player->gold = 4444;
  controller()->SaveInBackground();
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(host.engine().QuitRequested());
  host.RunFor(1.0);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(SaveFormat::Read(Bytes(SaveSystem::kFileName)).value->playerData->gold, 4444);
}

TEST_F(SaveFaultTest, NothingIsSavedBeforeTheGameHasLoaded) {
  SaveWithGold(1111);
  // The quit hook's lookup in a scene without a controller finds none and makes none.
  host.engine().LoadScene("Bare", [](Scene&) {});
  // These lookups must come before Instance() below, which creates a controller when there is
  // none.
  EXPECT_EQ(GameController::Find(), nullptr);
  EXPECT_EQ(Scene::Active()->FindWithTag(GameController::kClassName), nullptr);
  EXPECT_EQ(Scene::Active()->Find(GameController::kClassName), nullptr);
  // A bare controller (made by the accessor, never loaded) saves nothing.
  GameController* bare = GameController::Instance();
  ASSERT_NE(bare, nullptr);
  EXPECT_FALSE(bare->IsLoaded());
  EXPECT_FALSE(SaveSystem::SaveGame(*bare));
  // Had this or the call above written the bare controller's state, the save of 1111 would be
  // replaced by a game nobody played.
  bare->SaveAndQuit();
  EXPECT_EQ(SaveFormat::Read(Bytes(SaveSystem::kFileName)).value->playerData->gold, 1111);
}

TEST_F(SaveFaultTest, HostileValuesAreMadeSoundWhenLoaded) {
  GameData g = SaveFormat::Read(Bytes(SaveSystem::kFileName)).value.value_or(GameData{});
  ASSERT_TRUE(Save());
  // Starts from a complete, valid save and spoils selected values, so whatever changes on loading
  // comes from those.
  g = *SaveFormat::Read(Bytes(SaveSystem::kFileName)).value;
  g.playerData = PlayerData{-4, -10, -500, -7, -1};
  g.gardenData.plantDatas[0] = PlantData{3, 0, 99, false, false, false};  // level above the top, generation 0
  g.gardenData.plantDatas[1] = PlantData{77, 1, 5, false, false, false};  // a plant the catalogue lacks
  g.gardenData.plantDatas[2] = PlantData{4, 1, -3, false, true, false};   // level below 1
  g.gardenData.plantDatas[3] = PlantData{4, 1, 2, false, true, false};    // a second claim on shop line 4
  g.gardenData.itemDatas[0] = ItemData{2, 45, -9, true};
  g.gardenData.itemDatas[1] = ItemData{400, 1, 1, true};
  g.itemInventoryData.itemDatas.push_back(ItemData{5, -2, -6, false});
  g.plantInventoryData.plantDatas[0] = PlantData{-1, 1, 1, false, false, true};
  // Written through the storage directly, since a running game would save its own state instead.
  // The format accepts these numbers; correcting them is the loader's work.
  ASSERT_TRUE(storage().Write(SaveSystem::kFileName, SaveFormat::Write(g)));

  Reopen();
  // Out-of-range values are repaired and the file still counts as the save. A save code is
  // stricter: Decode refuses a negative gold outright.
  EXPECT_EQ(SaveSystem::LastLoadSource(), SaveSystem::LoadSource::SaveFile);
  EXPECT_EQ(player->level, 1);
  EXPECT_EQ(player->currentExp, 0);
  EXPECT_EQ(player->gold, 0);
  EXPECT_EQ(player->ruby, 0);
  // The stored player numbers are all negative, so 165 has to be worked out anew from the
  // corrected level 1.
  EXPECT_EQ(player->levelUpExp, 165);
  ASSERT_TRUE(garden->plants[0]);
  // Levels are pulled to the nearest limit: 99 becomes 40 here, -3 becomes 1 in slot 2, and the
  // hung item's 45 becomes 30. Unknown ids have no nearest value, so those slots are emptied.
  EXPECT_EQ(garden->plants[0]->level, 40);
  EXPECT_EQ(garden->plants[0]->generation, 1);
  EXPECT_EQ(garden->plants[1], nullptr);
  ASSERT_TRUE(garden->plants[2]);
  EXPECT_EQ(garden->plants[2]->level, 1);
  // Slots 2 and 3 both hold plant 4 and claim its shop line. The lower slot wins; the other plant
  // stays in the garden and loses its shop flag.
  EXPECT_EQ(shop->plants[4], garden->plants[2]);
  ASSERT_TRUE(garden->plants[3]);
  EXPECT_FALSE(garden->plants[3]->inPlantShop) << "line 4 has its entry already";
  ASSERT_TRUE(garden->items[0]);
  EXPECT_EQ(garden->items[0]->level, 30);
  EXPECT_EQ(garden->items[1], nullptr);
  EXPECT_EQ(inventory->plants[0], nullptr);
  for (const ItemPtr& i : items()->items) {
    EXPECT_GE(i->amount, 0);
    EXPECT_GE(i->level, 1);
  }
  for (const PlantPtr& p : shop->plants) ASSERT_TRUE(p);
  // The game runs on: the planted slots earn.
  const int64_t before = player->gold;
  // Gives the income time to arrive, which fails if a repaired or emptied slot upsets the running
  // game.
  host.RunFor(1.1);
  EXPECT_GT(player->gold, before);
}

// A garden can only have the rows its level has bought (row n + 1 needs level 20 n): a file
// with more keeps those rows, drops the plants and items beyond them with one log line, and
// the game comes up and runs.
struct RowsCase {
  // The number of rows kept is the smaller of the saved rows and 1 + level / 20, rounded down.
  // Level 45 allows 3, so 5 saved rows become 3.
  int32_t level;
  size_t savedRows, keptRows;
};

// Each entry of the table at the end runs as its own test with a fresh fixture.
class SaveRowLimitTest : public SaveFaultTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(SaveRowLimitTest, TheGardenKeepsTheRowsItsLevelAllows) {
  const RowsCase c = GetParam();
  ASSERT_TRUE(Save());
  GameData g = *SaveFormat::Read(Bytes(SaveSystem::kFileName)).value;
  g.playerData->level = c.level;
  // A row has four slots. Five rows make 20 slots, of which three kept rows leave 12.
  const size_t slots = 4 * c.savedRows;
  g.gardenData.plantDatas.assign(slots, std::nullopt);
  g.gardenData.itemDatas.assign(slots, std::nullopt);
  // Every slot gets a plant and an item with levels within 1 to 40 and 1 to 30, so the loader's
  // level limits change nothing and a difference points to the row limit.
  for (size_t i = 0; i < slots; ++i) {
    g.gardenData.plantDatas[i] =
        PlantData{static_cast<int32_t>(i % 50), 1, 1 + static_cast<int32_t>(i % 40), true, false, false};
    g.gardenData.itemDatas[i] = ItemData{static_cast<int32_t>(i % 18), 1 + static_cast<int32_t>(i % 30), 1, true};
    // A hung item is also listed in the inventory, marked as hanging. The entries of dropped slots
    // must lose that mark, which the count further down checks.
    g.itemInventoryData.itemDatas.push_back(g.gardenData.itemDatas[i]);
  }
  ASSERT_TRUE(storage().Write(SaveSystem::kFileName, SaveFormat::Write(g)));
  logLines.clear();

  Reopen();
  EXPECT_EQ(scene->Name(), "Main");
  EXPECT_EQ(SaveSystem::LastLoadSource(), SaveSystem::LoadSource::SaveFile);
  const size_t kept = 4 * c.keptRows;
  ASSERT_EQ(garden->plants.size(), kept);
  ASSERT_EQ(garden->items.size(), kept);
  // The slots on screen have to match the data, or a dropped row would still be drawn or a kept
  // one could not be reached.
  EXPECT_EQ(gardenUI->gardenPlantSlots.size(), kept);
  for (size_t i = 0; i < kept; ++i) {
    ASSERT_TRUE(garden->plants[i]) << i;
    EXPECT_EQ(garden->plants[i]->id, g.gardenData.plantDatas[i]->id);
    ASSERT_TRUE(garden->items[i]) << i;
    EXPECT_EQ(garden->items[i]->level, g.gardenData.itemDatas[i]->level);
  }
  const auto hung =
      std::count_if(items()->items.begin(), items()->items.end(), [](const ItemPtr& i) { return i->isHanging; });
  EXPECT_EQ(static_cast<size_t>(hung), kept);
  const auto told = std::count_if(logLines.begin(), logLines.end(),
                                  [](const std::string& l) { return l.find("garden rows") != std::string::npos; });
  if (c.savedRows == c.keptRows) {
    EXPECT_EQ(told, 0);
  } else {
    // One summary line is expected however much is dropped; with 4000 rows a line for each slot
    // would make nearly 16000.
    EXPECT_EQ(told, 1);
    // Each slot held both a plant and an item, so the two counts are equal: 20 - 12 gives "8
    // plants and 8 hung items".
    const std::string dropped = std::to_string(slots - kept);
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [&](const std::string& l) {
      return l.find(dropped + " plants and " + dropped + " hung items") != std::string::npos;
    }));
  }
  const int64_t before = player->gold;
  host.RunFor(1.1);
  EXPECT_GT(player->gold, before);
}

// The first case has far more rows than allowed, the second a few too many. The third sits on the
// boundary: level 40 permits exactly 3 rows, so nothing is dropped and nothing is logged.
INSTANTIATE_TEST_SUITE_P(Table, SaveRowLimitTest,
                         ::testing::Values(RowsCase{1, 4000, 1}, RowsCase{45, 5, 3}, RowsCase{40, 3, 3}));

}  // namespace
}  // namespace verdant
