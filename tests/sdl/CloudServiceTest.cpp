#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <memory>

#include "core/GameController.h"
#include "platform/gamesvc/HttpGameServices.h"
#include "platform/gamesvc/LocalLeaderboardPanel.h"
#include "platform/net/CurlHttpClient.h"
#include "services/CloudBackup.h"
#include "services/GPGSIds.h"
#include "support/SceneFixture.h"

namespace verdant {
namespace {

// A listening socket on 127.0.0.1 that never answers (accepted connections just wait).
struct SilentPort {
  int fd = -1;
  int port = 0;
  SilentPort() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, 8);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    port = ntohs(a.sin_port);
  }
  ~SilentPort() { ::close(fd); }
};

// verdant-server on SQLite in a temporary folder, on a free port of 127.0.0.1.
struct ServerProcess {
  std::filesystem::path dir;
  int port = 0;
  pid_t pid = -1;
  ServerProcess() {
    char pattern[] = "/tmp/verdant-cloud-XXXXXX";
    dir = mkdtemp(pattern);
    { SilentPort probe; port = probe.port; }
    const std::string db = "sqlite:" + (dir / "server.db").string();
    const std::string p = std::to_string(port);
    pid = fork();
    if (pid == 0) {
      std::freopen("/dev/null", "w", stdout);
      execl(VERDANT_SERVER_EXE, VERDANT_SERVER_EXE, "--db", db.c_str(), "--port", p.c_str(), "--threads", "2",
            static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~ServerProcess() {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
};

// The web as the tests may use it: the loopback address through curl, anything else refused at
// once (the main scene's time check asks outside addresses).
struct LoopbackOnly : HttpClient {
  CurlHttpClient curl;
  std::shared_ptr<HttpRequest> Get(std::string_view url, const HttpOptions& options = {}) override {
    return Send(HttpMessage{"GET", std::string(url), {}, {}}, options);
  }
  std::shared_ptr<HttpRequest> Send(const HttpMessage& message, const HttpOptions& options = {}) override {
    if (message.url.rfind("http://127.0.0.1:", 0) == 0) return curl.Send(message, options);
    auto refused = std::make_shared<HttpRequest>(message.url);
    HttpResponse none;
    none.error = "only the loopback address in tests";
    refused->Complete(none);
    return refused;
  }
  void Poll() override { curl.Poll(); }
  size_t Pending() const override { return curl.Pending(); }
};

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
    return WaitFor([&] {
      if (up) return true;
      if (!probe) probe = curl.Get(url + "/v1/health");
      if (!probe->IsDone()) return false;
      up = probe->Response().status == 200;
      lastProbe = probe->Response().error;
      probe.reset();
      return up;
    }, 10);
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
  CloudBackup::reloadGame = [this] { host.engine().LoadScene("Main", [this](Scene& s) { BuildMainScene(s, content); }); };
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
  ASSERT_TRUE(Press(PageButton("LinkDevice")));
  ASSERT_TRUE(WaitFor([&] { return DialogBody().find("--link ") != std::string::npos; }, 15)) << Notice();
  const std::string body = DialogBody();
  const std::string code = body.substr(body.rfind('\n') + 1);
  ASSERT_EQ(code.size(), 9u) << body;
  Press(dialogOK);
  host.Frame();

  // Another device: a data folder with nothing in it, linked with the code.
  for (const auto& f : std::filesystem::directory_iterator(host.storage().Folder())) std::filesystem::remove_all(f.path());
  Connect(server.Url());
  Launch();
  EXPECT_EQ(player->Gold(), 2000);  // a new game
  ASSERT_TRUE(SaveSystem::SaveGame(*GameController::Find()));  // as its first autosave does
  const std::string newGame = *host.storage().Read(SaveSystem::kFileName);
  bool linked = false;
  online->LinkDevice(code, [&](bool ok, std::string) { linked = ok; });
  ASSERT_TRUE(WaitFor([&] { return linked; }, 15));
  EXPECT_EQ(online->PlayerId(), firstPlayer);
  OpenPage(ScenePage::Settings);
  ASSERT_TRUE(Press(PageButton("Restore")));
  ASSERT_TRUE(WaitFor([&] { return DialogBody().find("In the cloud: level 4") != std::string::npos; }, 15))
      << Notice();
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

// No server, or one that never answers: each call ends with a short notice, the frames run on,
// and the garden keeps its gold.
TEST_F(CloudFixture, AServerThatIsDownOrSilentGivesANoticeAndNoStall) {
  SilentPort silent;
  SilentPort closed;
  const int closedPort = closed.port;
  ::close(closed.fd);
  closed.fd = -1;
  for (const std::string& server : {"http://127.0.0.1:" + std::to_string(closedPort),
                                    "http://127.0.0.1:" + std::to_string(silent.port)}) {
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
