#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace verdant {

// Where the game's read-only files (the authored content in data/, the pictures, sounds and
// fonts in assets/) are found when no folder is given on the command line: beside the
// executable, then in the installed share folder (<prefix>/bin/verdant reads
// <prefix>/share/verdant/), then, only for a developer build run from its own build folder,
// in the source tree. An installed or unpacked game never looks at the source tree.
class InstallFolders {
 public:
  // The folder the running executable is in (empty if unknown).
  static std::filesystem::path ExecutableDir();

  // The folders that may hold `name` ("data", "assets"), in the order they are tried.
  static std::vector<std::filesystem::path> Candidates(const std::string& name, const std::filesystem::path& exeDir);

  // The first candidate that is a folder and passes `accept` (any folder when empty).
  // `tried` receives every candidate, for a message naming them.
  static std::optional<std::filesystem::path> Find(const std::string& name, const std::filesystem::path& exeDir,
                                                   const std::function<bool(const std::filesystem::path&)>& accept,
                                                   std::vector<std::filesystem::path>* tried = nullptr);

  // "a, b and c", for messages.
  static std::string List(const std::vector<std::filesystem::path>& folders);

  // Whether `exeDir` is this build's own build folder (or a folder inside it).
  static bool InBuildFolder(const std::filesystem::path& exeDir);
};

}  // namespace verdant
