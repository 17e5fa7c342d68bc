#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace verdant {

// Finds the folder of the authored content (settings.json, plants.json, ...): the one given
// with --data, else the first folder named data that InstallFolders finds and that holds
// settings.json.
class ContentFolder {
 public:
  // False with a message when the given folder does not exist or none was found (the message
  // then names every folder tried).
  static bool Locate(const std::optional<std::filesystem::path>& given, const std::filesystem::path& exeDir,
                     std::filesystem::path& out, std::string& error);
};

}  // namespace verdant
