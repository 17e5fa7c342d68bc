// Verdant on the desktop: reads the command line, opens the window and runs the game.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/AppOptions.h"
#include "core/GameController.h"
#include "engine/Scene.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/StartupReport.h"
#include "scene/GameContent.h"
#include "scene/JsonFields.h"
#include "scene/MainScene.h"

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
    case AppOptions::Result::Help:
      std::fputs(AppOptions::Usage("verdant").c_str(), stdout);
      return 0;
    case AppOptions::Result::Error:
      std::fprintf(stderr, "verdant: %s\n\n%s", error.c_str(), AppOptions::Usage("verdant").c_str());
      return 2;
    case AppOptions::Result::Run:
      break;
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
  }

  // The authored content: a missing or malformed file stops here, naming the file and field.
  GameContent content;
  try {
    content = GameContent::Load(GameContent::DefaultFolder());
  } catch (const ContentError& e) {
    return Fail(std::string("cannot start: ") + e.what(), 1);
  }
  startup.Mark("content");
  if (options.startupReport) config.startup = &startup;

  CurlHttpClient http;  // outlives the host, whose scene may still hold requests when it goes
  SdlHost host(std::move(config));
  if (!host.Init(error)) return Fail(error, 1);
  host.engine().http = &http;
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
  return host.Run([&content](Scene& s) { BuildMainScene(s, content); }, "Main");
}
