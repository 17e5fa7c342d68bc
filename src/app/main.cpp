// Verdant on the desktop: reads the command line, opens the window and runs the game.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "app/AppOptions.h"
#include "app/AssetCheck.h"
#include "app/ContentFolder.h"
#include "core/GameController.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "platform/ads/LocalAdSdk.h"
#include "platform/gamesvc/HttpGameServices.h"
#include "platform/gamesvc/LocalGameServices.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/posix/InstallFolders.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlLinkOpener.h"
#include "platform/sdl/StartupReport.h"
#include "scene/GameContent.h"
#include "scene/JsonFields.h"
#include "scene/MainScene.h"
#include "scene/SplashScene.h"
#include "services/CloudBackup.h"
#include "services/GPGSIds.h"
#include "services/LinkCodeUI.h"
#include "ui/ReportUI.h"

namespace {

int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "verdant: %s\n", message.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace verdant;
  StartupReport startup;
  AppOptions options;
  std::string error;
  switch (AppOptions::Parse(argc, argv, options, error)) {
    case AppOptions::Result::Help: std::fputs(AppOptions::Usage("verdant").c_str(), stdout); return 0;
    case AppOptions::Result::Error:
      std::fprintf(stderr, "verdant: %s\n\n%s", error.c_str(), AppOptions::Usage("verdant").c_str());
      return 2;
    case AppOptions::Result::Run: break;
  }

  if (options.assetsDir && !std::filesystem::is_directory(*options.assetsDir)) {
    return Fail("asset folder '" + options.assetsDir->string() + "' does not exist", 2);
  }

  SdlHostConfig config;
  config.window.width = options.width;
  config.window.height = options.height;
  config.window.software = options.software;
  config.assetsDir = options.assetsDir;
  config.dataDir = options.dataDir;
  config.audio = !options.mute;
  if (options.capture) {
    config.captureFrames = options.captureFrames;
    config.capturePath = *options.capture;
  }
  if (options.input) {
    std::ifstream in(*options.input, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) return Fail("cannot read the input script " + options.input->string(), 2);
    if (!config.script.Parse(text.str(), error)) return Fail(options.input->string() + ": " + error, 2);
    if (options.capture && config.script.LastFrame() > options.captureFrames) {
      std::fprintf(stderr, "verdant: warning: %s: events after frame %d are never played (the capture is frame %d)\n",
                   options.input->string().c_str(), options.captureFrames, options.captureFrames);
    }
  }

  // Chests and every other draw differ from one start to the next; a scripted run (captures,
  // input files) keeps the fixed sequence so it repeats exactly.
  if (!options.capture && !options.input) Random::Shared().Seed(std::random_device{}());

  // The authored content: a missing folder stops here naming the folders tried, a missing or
  // malformed file naming the file and field.
  std::filesystem::path contentDir;
  if (!ContentFolder::Locate(options.contentDir, InstallFolders::ExecutableDir(), contentDir, error)) {
    return Fail(error, options.contentDir ? 2 : 1);
  }
  GameContent content;
  try {
    content = GameContent::Load(contentDir.string());
  } catch (const ContentError& e) {
    return Fail(std::string("cannot start: ") + e.what(), 1);
  }
  content.debugPanel = options.debug;
  // Which online service, if any (a missing file is none).
  HttpGameServices::Config servicesConfig;
  if (std::ifstream in(contentDir / "services.json", std::ios::binary); in) {
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = HttpGameServices::ParseConfig(text.str(), error);
    if (!parsed) return Fail("cannot start: " + error, 1);
    servicesConfig = *parsed;
  }
  startup.Mark("content");
  if (options.startupReport) config.startup = &startup;

  // Both outlive the host, whose scene may still hold requests and advertisements when it goes.
  CurlHttpClient http;
  // The local stand-in advertisement network: its card covers the window while it plays.
  LocalAdSdk::Settings adSettings;
  adSettings.loadSeconds = content.ads.standInLoadSeconds;
  adSettings.rewardSeconds = content.ads.standInRewardSeconds;
  LocalAdSdk ads(adSettings);
  SdlHost host(std::move(config));
  if (!host.Init(error)) return Fail(error, 1);
  // Every picture and sound the content names must be there: no game that starts half-drawn.
  if (const std::string missing = AssetCheck::Missing(content.assets, host.assets()); !missing.empty()) {
    return Fail("cannot start: " + missing, 1);
  }
  host.engine().http = &http;
  host.engine().ads = &ads;
  host.engine().overlay = &ads;
  // The game service: Verdant's own server when data/services.json names one, else the local
  // stand-in. The store link opens in the browser.
  LocalGameServices localServices(&host.storage());
  localServices.SetLeaderboardTitle(GPGSIds::leaderboard_high_gold, content.settingsScreen.leaderboardTitle);
  std::unique_ptr<HttpGameServices> onlineServices;
  GameServicesSdk* gameServices = &localServices;
  if (!servicesConfig.server.empty() && servicesConfig.server != "origin") {
    onlineServices = std::make_unique<HttpGameServices>(&http, &host.storage(), servicesConfig);
    onlineServices->SetLeaderboardTitle(GPGSIds::leaderboard_high_gold, content.settingsScreen.leaderboardTitle);
    onlineServices->onNotice = [](const std::string& text) {
      if (ReportUI* report = ReportUI::Find()) report->ShowReport(text);
    };
    gameServices = onlineServices.get();
    // The link panel takes the code once the garden is up, and tells how it went.
    if (options.linkCode) LinkCodeUI::startCode = *options.linkCode;
  } else if (options.linkCode) {
    return Fail("--link needs the online service: data/services.json names no server", 2);
  }
  SdlLinkOpener links;
  host.engine().gameServices = gameServices;
  // A restore from the cloud starts the garden again from the restored save file.
  CloudBackup::reloadGame = [&host, &content] {
    host.engine().LoadScene("Main", [&content](Scene& main) { BuildMainScene(main, content, false); });
  };
  host.engine().links = &links;
  // Closing the window (or a termination signal) takes the same path as the second Back press:
  // save, then quit. The controller is looked up, never created: a bare one would save an empty
  // game, and one that has not finished loading saves nothing.
  host.onQuitRequested = [&host] {
    if (GameController* gc = GameController::Find()) gc->SaveAndQuit();
    else host.engine().Quit();
  };
  // Going to the background saves and keeps running.
  host.onBackground = [] {
    if (GameController* gc = GameController::Find()) gc->SaveInBackground();
  };
  // The splash fetches the network time and loads the main scene behind it.
  const int code = host.Run(
      [&content](Scene& s) {
        BuildSplashScene(s, content, [&content](Scene& main) { BuildMainScene(main, content, false); });
      },
      "Splash");
  host.engine().gameServices = nullptr;
  host.engine().links = nullptr;
  CloudBackup::reloadGame = nullptr;
  LinkCodeUI::startCode.reset();
  return code;
}
