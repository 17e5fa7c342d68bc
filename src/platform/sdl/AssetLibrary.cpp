/*
 * Settles which folder the pictures, sounds and fonts come from and reads its manifests. Locate
 * takes a given folder as it is, or else the first candidate LooksLikeAssets accepts, and hands it
 * to FromFolder. With no folder found the game still goes on: FromFolder gets an empty root, reads
 * no manifest and has just the system's fonts left to try.
 */
#include "platform/sdl/AssetLibrary.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "platform/posix/InstallFolders.h"

namespace verdant {
namespace {
namespace fs = std::filesystem;

bool IsDir(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}
bool IsFile(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(p, ec);
}

// One of the three is enough, so a partly filled asset folder still counts, while an unrelated
// folder that happens to be named assets is passed over.
bool LooksLikeAssets(const fs::path& p) { return IsDir(p / "art") || IsDir(p / "sounds") || IsDir(p / "fonts"); }

// The .ttf files of a folder, sorted so the choice does not depend on directory order.
std::vector<fs::path> FontsIn(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!IsDir(dir)) return out;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string ext = e.path().extension().string();
    // With ec, an entry that cannot be examined is left out instead of throwing.
    if (e.is_regular_file(ec) && (ext == ".ttf" || ext == ".otf" || ext == ".TTF")) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool NameHas(const fs::path& p, std::string_view word) { return p.filename().string().find(word) != std::string::npos; }

void PickFonts(const fs::path& fontsDir, fs::path& regular, fs::path& bold) {
  const std::vector<fs::path> fonts = FontsIn(fontsDir);
  // A slot is filled once and the list is sorted, so the first match in path order wins.
  for (const fs::path& f : fonts) {
    if (regular.empty() && NameHas(f, "Regular")) regular = f;
    if (bold.empty() && NameHas(f, "Bold")) bold = f;
  }
  if (regular.empty()) {
    for (const fs::path& f : fonts) {
      if (!NameHas(f, "Bold") && !NameHas(f, "Light")) {
        regular = f;
        break;
      }
    }
  }
  // Reached when every name has Bold or Light in it: A-Bold.ttf and A-Light.ttf give A-Bold.ttf as
  // both the regular and the bold font.
  if (regular.empty() && !fonts.empty()) regular = fonts.front();
}
}  // namespace

fs::path AssetLibrary::ExecutableDir() { return InstallFolders::ExecutableDir(); }

AssetLibrary AssetLibrary::FromFolder(const fs::path& root) {
  AssetLibrary lib;
  lib.root = root;
  lib.art = AssetManifest(root / "art");
  lib.sounds = AssetManifest(root / "sounds");
  if (!root.empty()) {
    lib.art.LoadFrom(root / "art");
    lib.sounds.LoadFrom(root / "sounds");
    PickFonts(root / "fonts", lib.regularFont, lib.boldFont);
  }
  // Still empty means the folder gave no font at all, so boldFont is empty too and nothing is lost
  // by setting both from one pair.
  if (lib.regularFont.empty()) {
    struct Pair {
      const char* regular;
      const char* bold;
    };
    constexpr Pair kSystem[] = {
        {"/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf",
         "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    };
    for (const Pair& p : kSystem) {
      if (IsFile(p.regular)) {
        lib.regularFont = p.regular;
        lib.boldFont = IsFile(p.bold) ? fs::path(p.bold) : fs::path{};
        break;
      }
    }
  }
  if (lib.regularFont.empty()) Log::Warning("no font found: text will not be drawn");
  return lib;
}

bool AssetLibrary::Locate(const std::optional<fs::path>& override, const fs::path& exeDir, AssetLibrary& out,
                          std::string& error) {
  // A given folder is not put to the LooksLikeAssets test. When it is refused, out stays
  // untouched.
  if (override) {
    if (!IsDir(*override)) {
      error = "asset folder '" + override->string() + "' does not exist";
      return false;
    }
    out = FromFolder(*override);
    return true;
  }
  std::vector<fs::path> tried;
  if (std::optional<fs::path> found = InstallFolders::Find("assets", exeDir, LooksLikeAssets, &tried)) {
    out = FromFolder(*found);
    return true;
  }
  Log::Warning("no asset folder found in " + InstallFolders::List(tried) +
               ": pictures and sounds are missing (use --assets DIR)");
  out = FromFolder({});
  return true;
}

}  // namespace verdant
