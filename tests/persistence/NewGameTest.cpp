// Starting over from the settings: a confirmation, the old game kept aside, the new game saved.
#include "SaveSceneFixture.h"

#include <fstream>

#include "persistence/SaveFormat.h"
#include "ui/DialogManager.h"
#include "ui/ReportUI.h"
#include "ui/SettingManager.h"

namespace verdant {
namespace {

namespace fs = std::filesystem;

struct NewGameTest : SaveSceneFixture {
  std::vector<fs::path> SetAside() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(storage().Folder())) {
      if (e.path().filename().string().find(".before-new-game-") != std::string::npos) out.push_back(e.path());
    }
    return out;
  }
  int64_t GoldIn(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::optional<GameData> g = SaveFormat::Read(std::string(std::istreambuf_iterator<char>(in), {})).value;
    return g && g->playerData ? g->playerData->gold : -1;
  }
  // The settings button, then the dialog's OK or cancel, as the player presses them.
  void AskForANewGame() {
    OpenSettings();
    ASSERT_TRUE(Press(PageButton("NewGame"))) << "the button is on top of the page";
    host.Frames(1);
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(Text(dialog->title), SettingManager::NEW_GAME_TITLE);
    EXPECT_TRUE(Shown(dialog->cancelButtonCG)) << "it can be declined";
  }
  void Confirm() {
    ASSERT_TRUE(Press(dialogOK));
    host.Frames(3);  // the scene is built afresh
    scene = host.engine().ActiveScene();
    Resolve();
  }
};

TEST_F(NewGameTest, DecliningChangesNothing) {
  player->gold = 5555;
  ASSERT_TRUE(Save());
  AskForANewGame();
  ASSERT_TRUE(Press(dialog->cancelButtonCG));
  host.Frames(3);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(player->gold, 5555);
  EXPECT_TRUE(SetAside().empty());
}

TEST_F(NewGameTest, ConfirmingKeepsTheOldGameAsideAndSavesTheNewOne) {
  player->gold = 5555;
  player->level = 30;
  ASSERT_TRUE(Save());
  player->gold = 6666;
  ASSERT_TRUE(Save());  // 5555 is the backup
  AskForANewGame();
  Confirm();
  // The new game, with its defaults, and already saved.
  EXPECT_EQ(player->gold, 2000);
  EXPECT_EQ(player->level, 1);
  EXPECT_EQ(player->ruby, 100);
  EXPECT_EQ(garden->plants.size(), 4u);
  EXPECT_EQ(GoldIn(storage().PathOf(SaveSystem::kFileName)), 2000);
  EXPECT_FALSE(storage().Exists(SaveSystem::kBackupName)) << "the old game's backup would bring it back";
  // The old game and its backup are kept under names that say when.
  const std::vector<fs::path> aside = SetAside();
  ASSERT_EQ(aside.size(), 2u);
  auto named = [&](const std::string& prefix) {
    for (const fs::path& p : aside) {
      if (p.filename().string().starts_with(prefix + ".before-new-game-")) return p;
    }
    return fs::path();
  };
  EXPECT_EQ(GoldIn(named(SaveSystem::kFileName)), 6666);
  EXPECT_EQ(GoldIn(named(SaveSystem::kBackupName)), 5555);
  // A restart keeps the new game.
  Reopen();
  EXPECT_EQ(SaveSystem::LastLoadSource(), SaveSystem::LoadSource::SaveFile);
  EXPECT_EQ(player->gold, 2000);
  EXPECT_EQ(player->level, 1);
}

TEST_F(NewGameTest, ASaveThatCannotBeSetAsideKeepsTheGame) {
  NoMoveStorage noMove(storage().Folder());
  player->gold = 5555;
  ASSERT_TRUE(Save());
  host.engine().storage = &noMove;
  AskForANewGame();
  Confirm();
  host.engine().storage = &storage();
  EXPECT_EQ(player->gold, 5555);
  EXPECT_EQ(Text(report->report), GameController::NEW_GAME_FAILED_NOTICE);
  EXPECT_EQ(GoldIn(storage().PathOf(SaveSystem::kFileName)), 5555);
  EXPECT_TRUE(SetAside().empty());
}

}  // namespace
}  // namespace verdant
