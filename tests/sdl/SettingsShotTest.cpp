#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "core/Player.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/gamesvc/LocalGameServices.h"
#include "platform/gamesvc/LocalLeaderboardPanel.h"
#include "platform/headless/TempFolder.h"
#include "platform/posix/PosixStorage.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"
#include "services/GPGSIds.h"
#include "services/Leaderboard.h"
#include "ui/SettingManager.h"
#include "ui/UIFooter.h"
#include "ui/UIRightFeature.h"

namespace verdant::test {
namespace {

using SettingsShotTest = GameWindowTest;

Rgba PixelIn(SDL_Surface* frame, const Component* c, float fx, float fy) {
  const Rect r = c->gameObject().GetComponent<RectTransform>()->ScreenRect();
  return PixelAt(frame, static_cast<int>(r.x + r.w * fx), static_cast<int>(r.y + r.h * fy));
}

// The settings page and the local leaderboard through the real renderer, written to
// settings-page.png and leaderboard.png; the selected loop and the board's rows are checked.
TEST_F(SettingsShotTest, TheSettingsPageAndTheLeaderboardAreDrawn) {
  TempFolder dir;
  PosixStorage storage(dir.Path());
  LocalGameServices services(&storage);
  services.SetLeaderboardTitle(GPGSIds::leaderboard_high_gold, "High Gold");
  engine->gameServices = &services;
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  engine->LoadScene("Main", [&](Scene& s) { BuildMainScene(s, content); });
  Steps(5);
  Scene* scene = engine->ActiveScene();
  scene->FindComponent<UIFooter>()->OnClickRightButton();
  UIRightFeature::Instance()->OnClickSetting();
  SettingManager* settings = SettingManager::Instance();
  settings->OnClickRain();
  Steps(40);  // the panel has slid in
  SurfacePtr page = Shot("settings-page");
  ASSERT_TRUE(page);
  // The chosen loop's toggle is blue, another one grey.
  const Rgba rain = PixelIn(page.get(), settings->backgroundSoundToggle[3], 0.12f, 0.5f);
  const Rgba piano = PixelIn(page.get(), settings->backgroundSoundToggle[0], 0.12f, 0.5f);
  EXPECT_GT(rain.b, rain.r + 80) << "Rain is selected";
  EXPECT_LT(std::abs(piano.r - piano.b), 30) << "Piano is not";

  Player::Instance()->gold = 123456;
  scene->FindComponent<Leaderboard>()->OnButtonShowLeaderboard();  // signs in, posts, shows
  Steps(2);
  SurfacePtr board = Shot("leaderboard");
  ASSERT_TRUE(board);
  SceneObject* panel = LocalLeaderboardPanel::Find(*scene);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(services.Scores(GPGSIds::leaderboard_high_gold).size(), 1u);
  // The first row is drawn light on the cream panel; the backdrop beside the panel is dark.
  Component* row = panel->FindChild("Panel")->FindChild("Row")->GetComponent<Image>();
  const Rgba rowPixel = PixelIn(board.get(), row, 0.5f, 0.5f);
  EXPECT_GT(rowPixel.r, 200);
  const Rgba beside = PixelAt(board.get(), 4, board->h / 2);
  EXPECT_LT(beside.r, 160) << "the backdrop darkens the game";
  engine->gameServices = nullptr;
}

}  // namespace
}  // namespace verdant::test
