#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdl/AssetManifest.h"

namespace verdant {

// Where the game's pictures, sounds and fonts are. The asset folder is the one given on the
// command line, else the first folder named assets that InstallFolders finds (beside the
// executable, the installed share folder, the source tree of a developer build) and that holds
// art, sounds or fonts. Fonts fall back to the system's
// Quicksand, then DejaVu Sans, so text shows even before the game's font is installed.
struct AssetLibrary {
  // The file endings a picture or a sound name may have when it is found by file name.
  static constexpr std::array<std::string_view, 2> kPictureExtensions = {".svg", ".png"};
  static constexpr std::array<std::string_view, 3> kSoundExtensions = {".wav", ".ogg", ".mp3"};

  std::filesystem::path root;  // empty when no asset folder was found
  AssetManifest art;           // <root>/art
  AssetManifest sounds;        // <root>/sounds
  std::filesystem::path regularFont;
  std::filesystem::path boldFont;  // may be empty: the regular font is drawn bold

  // Finds the folder (or uses `override`, which must exist) and reads the manifests. False with
  // a message only when `override` is given and is not a folder.
  static bool Locate(const std::optional<std::filesystem::path>& override, const std::filesystem::path& exeDir,
                     AssetLibrary& out, std::string& error);
  // Reads the manifests and fonts of a known folder.
  static AssetLibrary FromFolder(const std::filesystem::path& root);
  // The folder the running executable is in (empty if unknown).
  static std::filesystem::path ExecutableDir();
};

}  // namespace verdant
