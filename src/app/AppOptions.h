#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace verdant {

// The game's command line.
struct AppOptions {
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> contentDir;  // --data: the authored content
  std::optional<std::filesystem::path> assetsDir;
  int captureFrames = 0;  // 0: no capture
  std::optional<std::filesystem::path> capture;
  std::optional<std::filesystem::path> input;
  int width = 540;
  int height = 960;
  bool software = false;
  bool mute = false;
  std::optional<std::string> linkCode;  // a code from the player's other device (--link)
  bool debug = false;                   // the debug toggle and panel (test buttons) on the heads-up display
  bool startupReport = false;           // print the start-up phases and quit after the first frame

  enum class Result { Run, Help, Error };
  // Reads argv[1..]. Both "--name value" and "--name=value" are accepted. On Error, `error`
  // says what was wrong in one line.
  static Result Parse(int argc, const char* const* argv, AppOptions& out, std::string& error);
  static std::string Usage(std::string_view program);
};

}  // namespace verdant
