/*
 * Picks the content folder, trying a given one before any search. A given folder that fails ends
 * the matter: the search is not used as a fallback.
 */
#include "app/ContentFolder.h"

#include <system_error>
#include <vector>

#include "platform/posix/InstallFolders.h"

namespace verdant {
namespace fs = std::filesystem;

bool ContentFolder::Locate(const std::optional<fs::path>& given, const fs::path& exeDir, fs::path& out,
                           std::string& error) {
  std::error_code ec;
  if (given) {
    // The error_code overload reports failure by returning false instead of throwing.
    if (!fs::is_directory(*given, ec)) {
      error = "content folder '" + given->string() + "' does not exist";
      return false;
    }
    out = *given;
    return true;
  }
  std::vector<fs::path> tried;
  // Makes the search pass over a folder named data that lacks settings.json.
  const auto holdsContent = [](const fs::path& p) {
    std::error_code e;
    return fs::is_regular_file(p / "settings.json", e);
  };
  if (std::optional<fs::path> found = InstallFolders::Find("data", exeDir, holdsContent, &tried)) {
    out = *found;
    return true;
  }
  error = "no content folder found (looked for settings.json in " + InstallFolders::List(tried) +
          "); give one with --data DIR";
  return false;
}

}  // namespace verdant
