#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace verdant {

// Logical asset names ("plant/3/4", "sfx/coin") mapped to files inside one asset folder, read
// from a JSON manifest. The manifest is read tolerantly, because the asset tools may grow it:
//   - a section "images", "sounds", "clips", "files" or "assets" is used when present, else the
//     whole object is the mapping;
//   - a value is a relative path, or an object with a "file" (or "path") member, or a nested
//     object whose keys extend the name with '/';
//   - other values (version numbers, lists, metadata) are skipped.
// Paths that are absolute or climb out of the folder are refused. A name that is not listed is
// still found as <folder>/<name><extension> for the owner's extensions.
class AssetManifest {
 public:
  AssetManifest() = default;
  explicit AssetManifest(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Reads <folder>/manifest.json when it exists. A malformed file is logged and ignored (names
  // then resolve only by the file-name fallback). Returns whether a manifest was read.
  bool LoadFrom(const std::filesystem::path& folder);
  // Adds the entries of one manifest text. False with a message when it is not a JSON object.
  bool Parse(std::string_view json, std::string& error);

  const std::filesystem::path& Folder() const { return folder_; }
  size_t Size() const { return entries_.size(); }
  // The relative path listed for `name`, if any.
  std::optional<std::string> Listed(std::string_view name) const;
  // The file for `name`: the listed one, else the first existing <name><ext>. Missing: nullopt.
  std::optional<std::filesystem::path> Resolve(std::string_view name,
                                               std::span<const std::string_view> extensions) const;
  // How many entries were refused by the last Parse (unsafe paths).
  int Refused() const { return refused_; }

  static bool IsSafeRelative(std::string_view path);

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::string, std::less<>> entries_;
  int refused_ = 0;
};

}  // namespace verdant
