// Verdant on the desktop: reads the command line, opens the window and runs the game.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/AppOptions.h"
#include "app/PlaceholderScene.h"
#include "engine/Scene.h"
#include "platform/sdl/SdlHost.h"

namespace {

// The scene the game opens with. The game's own scene builder takes the placeholder's place.
const std::function<void(verdant::Scene&)> kBuildFirstScene = verdant::BuildPlaceholderScene;

int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "verdant: %s\n", message.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace verdant;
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

  SdlHost host(std::move(config));
  if (!host.Init(error)) return Fail(error, 1);
  // Closing the window quits; the game hooks host.onQuitRequested to save first.
  return host.Run(kBuildFirstScene, "Main");
}
