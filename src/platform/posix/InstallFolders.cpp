/*
 * Works out where read-only game files may be and picks the first usable folder. Candidates builds
 * the ordered list from the executable's folder, and Find tests each entry on disk. The source
 * tree joins the list only when the build defines it and the executable runs from the build
 * folder.
 */
#include "platform/posix/InstallFolders.h"

#include <system_error>

namespace verdant {
namespace fs = std::filesystem;

namespace {
// Resolves links as far as the path exists, so it also works for folders that are not there. On an
// error it only tidies the path's text.
fs::path Canonical(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : c;
}

// Compares whole path parts: from "/b", "/b/bin" is "bin" and inside, while "/bx" is "../bx" and
// outside. The folder itself gives "." and counts as inside.
[[maybe_unused]] bool Inside(const fs::path& path, const fs::path& folder) {
  const fs::path rel = path.lexically_relative(folder);
  return !rel.empty() && *rel.begin() != "..";
}
}  // namespace

fs::path InstallFolders::ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path{} : exe.parent_path();
}

bool InstallFolders::InBuildFolder(const fs::path& exeDir) {
#if defined(VERDANT_DEV_BUILD_DIR)
  return !exeDir.empty() && Inside(Canonical(exeDir), Canonical(VERDANT_DEV_BUILD_DIR));
#else
  (void)exeDir;
  return false;
#endif
}

std::vector<fs::path> InstallFolders::Candidates(const std::string& name, const fs::path& exeDir) {
  std::vector<fs::path> out;
  if (!exeDir.empty()) {
    out.push_back(Canonical(exeDir / name));
    // An executable in /opt/bin looks for "data" in /opt/share/verdant/data.
    out.push_back(Canonical(exeDir / ".." / "share" / "verdant" / name));
  }
#if defined(VERDANT_DEV_SOURCE_DIR)
  if (InBuildFolder(exeDir)) out.push_back(Canonical(fs::path(VERDANT_DEV_SOURCE_DIR) / name));
#endif
  return out;
}

std::optional<fs::path> InstallFolders::Find(const std::string& name, const fs::path& exeDir,
                                             const std::function<bool(const fs::path&)>& accept,
                                             std::vector<fs::path>* tried) {
  const std::vector<fs::path> candidates = Candidates(name, exeDir);
  // Filled before any test, so it is complete on success and on failure.
  if (tried) *tried = candidates;
  for (const fs::path& c : candidates) {
    std::error_code ec;
    if (!fs::is_directory(c, ec)) continue;
    if (!accept || accept(c)) return c;
  }
  return std::nullopt;
}

std::string InstallFolders::List(const std::vector<fs::path>& folders) {
  if (folders.empty()) return "no folder (the executable's location is unknown)";
  std::string out;
  for (size_t i = 0; i < folders.size(); ++i) {
    if (i > 0) out += i + 1 == folders.size() ? " and " : ", ";
    out += folders[i].string();
  }
  return out;
}

}  // namespace verdant
