#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <thread>
#include <memory>
#include <regex>

#include "core/GameController.h"
#include "engine/ui/TextField.h"
#include "platform/gamesvc/HttpGameServices.h"
#include "platform/headless/TempFolder.h"
#include "platform/posix/PosixStorage.h"
#include "platform/gamesvc/LocalLeaderboardPanel.h"
#include "platform/net/CurlHttpClient.h"
#include "services/CloudBackup.h"
#include "services/GPGSIds.h"
#include "services/LinkCodeUI.h"
#include "CloudTestSupport.h"
#include "support/SceneFixture.h"

namespace verdant {
namespace {

// The real main scene on a headless host, its game service the online one on a real curl client.
struct CloudFixture : SceneFixture {
  CloudFixture() { options.startInSetUp = false; }

  LoopbackOnly curl;
  std::unique_ptr<HttpGameServices> online;
  std::string lastProbe;
  std::vector<std::string> notices;

  void Connect(const std::string& server, double totalSeconds = 10) {
    HttpGameServices::Config config;
    config.server = server;
    config.connectSeconds = std::min(5.0, totalSeconds);
    config.totalSeconds = totalSeconds;
    host.engine().gameServices = nullptr;
    online = std::make_unique<HttpGameServices>(&curl, &host.storage(), config);
    online->onNotice = [this](const std::string& text) {
      notices.push_back(text);
      if (ReportUI* r = ReportUI::Find()) r->ShowReport(text);
    };
    host.engine().http = &curl;
    host.engine().gameServices = online.get();
  }
  void TearDown() override {
    host.engine().gameServices = nullptr;
    CloudBackup::reloadGame = nullptr;
    SceneFixture::TearDown();
  }
  // Frames until `done` holds or `seconds` of wall-clock time pass: the network keeps the wall
  // clock, whatever the game's manual clock says.
  template <class Pred>
  bool WaitFor(Pred done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < until) {
      host.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  bool WaitForServer(const std::string& url) {
    bool up = false;
    std::shared_ptr<HttpRequest> probe;
    return WaitFor(
        [&] {
          if (up) return true;
          if (!probe) probe = curl.Get(url + "/v1/health");
          if (!probe->IsDone()) return false;
          up = probe->Response().status == 200;
          lastProbe = probe->Response().error;
          probe.reset();
          return up;
        },
        10);
  }
  SceneObject* Board() { return LocalLeaderboardPanel::Find(*scene); }
  std::string BoardText(const char* name) {
    std::string all;
    std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
      for (Transform* ch : o->transform().Children()) {
        if (ch->Owner()->Name() == name) all += Text(ch->Owner()->GetComponent<RichText>()) + "|";
        walk(ch->Owner());
      }
    };
    if (SceneObject* b = Board()) walk(b);
    return all;
  }
  std::string DialogBody() { return Text(dialog->content); }
};

TEST_F(CloudFixture, SignInPostShowBackUpAndRestoreOnAFreshDataFolder) {
  ServerProcess server;
  Connect(server.Url());
  ASSERT_TRUE(WaitForServer(server.Url())) << lastProbe;
  CloudBackup::reloadGame = [this] {
    host.engine().LoadScene("Main", [this](Scene& s) { BuildMainScene(s, content); });
  };
  GameData played = samples::NewGame();
  played.playerData->level = 4;
  played.playerData->gold = 60000;
  ASSERT_TRUE(host.storage().Write(SaveSystem::kFileName, SaveFormat::Write(played)));
  Launch();
  OpenPage(ScenePage::Settings);

  // The leaderboard button signs in (registering this device once), posts the gold and shows
  // the shared board with the player's rank.
  ASSERT_TRUE(Press(PageButton("ShowLeaderboard")));
  ASSERT_TRUE(WaitFor([&] { return Board() != nullptr; }, 15)) << ::testing::PrintToString(notices);
  EXPECT_NE(BoardText("Score").find("60,000"), std::string::npos) << BoardText("Score");
  EXPECT_EQ(BoardText("PlayerRank"), "Your rank: 1|");
  const auto tokenPath = host.storage().Folder() / HttpGameServices::kTokenFile;
  struct stat info {};
  ASSERT_EQ(::stat(tokenPath.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string firstPlayer = online->PlayerId();
  LocalLeaderboardPanel::Close(*scene);

  ASSERT_TRUE(Press(PageButton("BackUp")));
  ASSERT_TRUE(WaitFor([&] { return Notice() == "Backed up to the cloud"; }, 15)) << Notice();
  // "Link another device", then "Show a code".
  ASSERT_TRUE(Press(PageButton("LinkDevice")));
  EXPECT_EQ(Text(dialog->title), CloudBackup::LINK_TITLE);
  ASSERT_TRUE(Press(dialogOK));
  const std::regex codeShape("[A-Z0-9]{4}-[A-Z0-9]{4}");
  std::smatch found;
  std::string body;
  ASSERT_TRUE(WaitFor([&] { return std::regex_search(body = DialogBody(), found, codeShape); }, 15)) << Notice();
  const std::string code = found.str();
  Press(dialogOK);
  host.Frame();

  // Another device: a data folder with nothing in it. Its player types the code (in small
  // letters, with a stray space) into the link panel.
  for (const auto& f : std::filesystem::directory_iterator(host.storage().Folder()))
    std::filesystem::remove_all(f.path());
  Connect(server.Url());
  Launch();
  EXPECT_EQ(player->Gold(), 2000);                             // a new game
  ASSERT_TRUE(SaveSystem::SaveGame(*GameController::Find()));  // as its first autosave does
  const std::string newGame = *host.storage().Read(SaveSystem::kFileName);
  OpenPage(ScenePage::Settings);
  ASSERT_TRUE(Press(PageButton("LinkDevice")));
  ASSERT_TRUE(Press(dialogSecond));  // "Enter a code"
  LinkCodeUI* entry = LinkCodeUI::Find();
  ASSERT_TRUE(entry && entry->IsShown());
  EXPECT_TRUE(entry->field->IsFocused());
  std::string typed = code.substr(0, 4) + " " + code.substr(4);
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  host.input().QueueText(typed);
  host.Frame();
  EXPECT_EQ(entry->field->Text(), code);
  ASSERT_TRUE(Press(entry->linkButton));
  ASSERT_TRUE(WaitFor([&] { return Text(dialog->title) == LinkCodeUI::LINKED_TITLE; }, 15)) << Text(entry->status);
  EXPECT_FALSE(entry->IsShown());
  EXPECT_EQ(online->PlayerId(), firstPlayer);
  // The linked device is offered the cloud's garden at once: level and date against its own.
  ASSERT_TRUE(Press(dialogOK));
  ASSERT_TRUE(WaitFor([&] { return DialogBody().find("In the cloud: level 4") != std::string::npos; }, 15)) << Notice();
  EXPECT_NE(DialogBody().find("On this device: level 1"), std::string::npos);
  ASSERT_TRUE(Press(dialogOK));
  host.Frame();
  host.Frame();
  scene = host.engine().ActiveScene();
  Resolve();
  EXPECT_EQ(player->Gold(), 60000);
  EXPECT_EQ(player->Level(), 4);
  std::string setAside;
  for (const auto& f : std::filesystem::directory_iterator(host.storage().Folder())) {
    const std::string name = f.path().filename().string();
    if (name.rfind("gamedata.dat.before-restore-", 0) == 0) setAside = *host.storage().Read(name);
  }
  EXPECT_EQ(setAside, newGame);  // the replaced garden, kept
}

// A back-up refused because another device backed up since shows both gardens, and "Replace"
// puts this one in the cloud after all.
TEST_F(CloudFixture, ABackUpOverANewerCloudSaveAsksAndReplacesIt) {
  ServerProcess server;
  Connect(server.Url());
  ASSERT_TRUE(WaitForServer(server.Url())) << lastProbe;
  Launch();
  OpenPage(ScenePage::Settings);
  ASSERT_TRUE(Press(PageButton("ShowLeaderboard")));  // signs in
  ASSERT_TRUE(WaitFor([&] { return Board() != nullptr; }, 15)) << ::testing::PrintToString(notices);
  LocalLeaderboardPanel::Close(*scene);
  ASSERT_TRUE(Press(PageButton("BackUp")));
  ASSERT_TRUE(WaitFor([&] { return Notice() == CloudBackup::BACKED_UP; }, 15)) << Notice();

  // The player's other device, linked with a code, backs up a garden of level 9.
  std::string code;
  online->CreateLinkCode([&](bool ok, std::string text) { code = ok ? text : "failed: " + text; });
  ASSERT_TRUE(WaitFor([&] { return !code.empty(); }, 15));
  TempFolder otherFolder;
  PosixStorage otherStorage(otherFolder.Path());
  HttpGameServices other(&curl, &otherStorage, {server.Url(), 5, 10});
  int otherDone = 0;
  other.LinkDevice(code, [&](bool ok, std::string) { otherDone = ok ? 1 : -1; });
  ASSERT_TRUE(WaitFor([&] { return other.Poll(), otherDone != 0; }, 15));
  ASSERT_EQ(otherDone, 1) << code;
  // It restores this device's garden first, as a linked device is offered, and plays on.
  otherDone = 0;
  other.DownloadSave([&](bool ok, CloudSave, std::string) { otherDone = ok ? 1 : -1; });
  ASSERT_TRUE(WaitFor([&] { return other.Poll(), otherDone != 0; }, 15));
  ASSERT_EQ(otherDone, 1);
  GameData theirs = samples::NewGame();
  theirs.playerData->level = 9;
  otherDone = 0;
  other.UploadSave(SaveFormat::Write(theirs), [&](bool ok, CloudSave, std::string) { otherDone = ok ? 1 : -1; });
  ASSERT_TRUE(WaitFor([&] { return other.Poll(), otherDone != 0; }, 15));
  ASSERT_EQ(otherDone, 1);

  // This device backs up again: refused, it shows both and asks.
  ASSERT_TRUE(Press(PageButton("BackUp")));
  ASSERT_TRUE(WaitFor([&] { return Text(dialog->title) == CloudBackup::NEWER_TITLE; }, 15)) << Notice();
  EXPECT_NE(DialogBody().find("In the cloud: level 9"), std::string::npos) << DialogBody();
  EXPECT_NE(DialogBody().find("On this device: level 1"), std::string::npos) << DialogBody();
  EXPECT_EQ(Text(dialog->firstButtonText), "Replace");
  // The notice still reads the first back-up's until the replacing one answers, so the cloud
  // itself is asked until it has moved on.
  ASSERT_TRUE(Press(dialogOK));

  // The cloud holds this device's garden now, as the other device finds.
  CloudSave cloud;
  for (int tries = 0; tries < 30 && cloud.version < 3; ++tries) {
    otherDone = 0;
    other.DownloadSave([&](bool ok, CloudSave save, std::string) {
      otherDone = ok ? 1 : -1;
      cloud = std::move(save);
    });
    ASSERT_TRUE(WaitFor([&] { return other.Poll(), otherDone != 0; }, 15));
    ASSERT_EQ(otherDone, 1);
  }
  EXPECT_EQ(Notice(), CloudBackup::BACKED_UP);
  EXPECT_EQ(cloud.level, 1);
  EXPECT_EQ(cloud.version, 3);
}

// No server, or one that never answers: each call ends with a short notice, the frames run on,
// and the garden keeps its gold.
TEST_F(CloudFixture, AServerThatIsDownOrSilentGivesANoticeAndNoStall) {
  SilentPort silent;
  SilentPort closed;
  const int closedPort = closed.port;
  ::close(closed.fd);
  closed.fd = -1;
  for (const std::string& server :
       {"http://127.0.0.1:" + std::to_string(closedPort), "http://127.0.0.1:" + std::to_string(silent.port)}) {
    SCOPED_TRACE(server);
    Connect(server, 1.0);
    options.gold = 5000;
    Launch();
    OpenPage(ScenePage::Settings);
    const int64_t gold = player->Gold();
    const int64_t frameBefore = host.engine().GetTime().frameCount;
    ASSERT_TRUE(Press(PageButton("ShowLeaderboard")));
    ASSERT_TRUE(WaitFor([&] { return Notice() == "The online service cannot be reached"; }, 10)) << Notice();
    // Frames ran while the silent one was waited for (a refused connection answers at once).
    if (server.find(std::to_string(silent.port)) != std::string::npos) {
      EXPECT_GT(host.engine().GetTime().frameCount - frameBefore, 30);
    }
    EXPECT_EQ(Board(), nullptr);
    EXPECT_FALSE(online->IsAuthenticated());
    EXPECT_GE(player->Gold(), gold);
    EXPECT_FALSE(host.storage().Exists(HttpGameServices::kTokenFile));
  }
}

}  // namespace
}  // namespace verdant
