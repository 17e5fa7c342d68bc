#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "CloudTestSupport.h"
#include "SdlTestSupport.h"
#include "core/Player.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextField.h"
#include "platform/gamesvc/HttpGameServices.h"
#include "platform/gamesvc/LocalLeaderboardPanel.h"
#include "platform/headless/TempFolder.h"
#include "platform/posix/PosixStorage.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"
#include "services/CloudBackup.h"
#include "services/GPGSIds.h"
#include "services/LinkCodeUI.h"
#include "services/Leaderboard.h"
#include "ui/DialogManager.h"
#include "ui/ReportUI.h"
#include "ui/UIFooter.h"
#include "ui/UIRightFeature.h"

namespace verdant::test {
namespace {

using CloudShotTest = GameWindowTest;

// Two devices, each a fresh data folder, sign in to one server and post their gold; the
// second one's leaderboard panel shows both, through the real renderer (cloud-board.png), as
// does the settings page with the cloud buttons (cloud-settings.png), the link panel with a
// code being typed and the dialog of a back-up over a newer cloud save.
TEST_F(CloudShotTest, TwoFreshDevicesShareOneBoard) {
  ServerProcess server;
  LoopbackOnly web;
  engine->http = &web;
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  auto waitFor = [&](const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done() && std::chrono::steady_clock::now() < until) {
      Steps(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  };
  TempFolder first, second;
  PosixStorage firstStorage(first.Path()), secondStorage(second.Path());
  std::unique_ptr<HttpGameServices> device;
  const int64_t golds[] = {48250, 91500};
  PosixStorage* storages[] = {&firstStorage, &secondStorage};
  for (int i = 0; i < 2; ++i) {
    engine->gameServices = nullptr;
    engine->storage = storages[i];
    device = std::make_unique<HttpGameServices>(&web, storages[i], HttpGameServices::Config{server.Url(), 2, 5});
    device->SetLeaderboardTitle(GPGSIds::leaderboard_high_gold, content.settingsScreen.leaderboardTitle);
    device->onNotice = [](const std::string& t) { std::fprintf(stderr, "notice: %s\n", t.c_str()); };
    engine->gameServices = device.get();
    engine->LoadScene("Main", [&](Scene& s) { BuildMainScene(s, content); });
    Steps(5);
    Scene* scene = engine->ActiveScene();
    scene->FindComponent<UIFooter>()->OnClickRightButton();
    UIRightFeature::Instance()->OnClickSetting();
    Steps(40);
    if (i == 1) {
      ASSERT_TRUE(Shot("cloud-settings"));
    }
    Player::Instance()->gold = golds[i];
    scene->FindComponent<Leaderboard>()->OnButtonShowLeaderboard();  // registers, posts, shows
    ASSERT_TRUE(waitFor([&] { return LocalLeaderboardPanel::Find(*scene) != nullptr; })) << "device " << i;
  }
  Scene* scene = engine->ActiveScene();
  SceneObject* panel = LocalLeaderboardPanel::Find(*scene);
  std::string names, scores, rank;
  std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
    for (Transform* ch : o->transform().Children()) {
      RichText* t = ch->Owner()->GetComponent<RichText>();
      if (t && ch->Owner()->Name() == "Name") names += t->Text() + "|";
      if (t && ch->Owner()->Name() == "Score") scores += t->Text() + "|";
      if (t && ch->Owner()->Name() == "PlayerRank") rank = t->Text();
      walk(ch->Owner());
    }
  };
  walk(panel);
  EXPECT_EQ(scores, "91,500|48,250|");
  EXPECT_EQ(names.substr(0, 9), "Gardener ");
  EXPECT_EQ(rank, "Your rank: 1");
  ASSERT_TRUE(Shot("cloud-board"));

  // The link panel with a code being typed (cloud-link-entry.png).
  LocalLeaderboardPanel::Close(*scene);
  auto* cloud = scene->FindComponent<CloudBackup>();
  cloud->OnButtonLinkDevice();
  Steps(5);
  DialogManager::Instance()->OnClickSecondButton();  // "Enter a code"
  engine->GetInput().QueueText("wxyz-k");
  Steps(40);
  LinkCodeUI* entry = LinkCodeUI::Find();
  ASSERT_TRUE(entry && entry->IsShown());
  EXPECT_EQ(entry->field->Text(), "WXYZ-K");
  ASSERT_TRUE(Shot("cloud-link-entry"));
  entry->Hide();

  // A back-up over a newer cloud save: this device backs up, then forgets which version it
  // built on, as a device does whose garden another device's back-up has passed
  // (cloud-replace.png).
  auto notice = [&] { return ReportUI::Instance()->report->Text(); };
  cloud->OnButtonBackUp();
  ASSERT_TRUE(waitFor([&] { return notice() == CloudBackup::BACKED_UP; })) << notice();
  ASSERT_TRUE(secondStorage.Remove(HttpGameServices::kSaveStateFile));
  Player::Instance()->SetLevel(3);
  cloud->OnButtonBackUp();
  DialogManager* dialog = DialogManager::Instance();
  ASSERT_TRUE(waitFor([&] { return dialog->IsOpen(); }));
  EXPECT_EQ(dialog->title->Text(), CloudBackup::NEWER_TITLE);
  Steps(30);
  ASSERT_TRUE(Shot("cloud-replace"));
  engine->gameServices = nullptr;
  engine->http = nullptr;
  engine->storage = nullptr;
}

}  // namespace
}  // namespace verdant::test
