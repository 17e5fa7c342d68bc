/*
 * Looks up each picture and sound reference of the content in the matching manifest and gathers
 * the failures into one line of text. Pictures come first, so they take the limited places in the
 * message before sounds do.
 */
#include "app/AssetCheck.h"

#include <vector>

namespace verdant {
namespace {
constexpr size_t kShown = 3;  // missing names spelled out in the message
}  // namespace

std::string AssetCheck::Missing(const ContentAssets& names, const AssetLibrary& assets) {
  std::vector<std::string> missing;
  size_t count = 0;
  auto check = [&](const ContentAssets::Ref& ref, const char* kind, const AssetManifest& manifest,
                   std::span<const std::string_view> extensions) {
    if (manifest.Resolve(ref.name, extensions)) return;
    // Counting goes on past the limit, so the total stays right: with five missing, three are
    // spelled out and the message ends in "and 2 more".
    if (++count <= kShown) {
      missing.push_back(ref.file + ": " + ref.field + ": " + kind + " '" + ref.name + "' is not in " +
                        (manifest.Folder() / "manifest.json").string());
    }
  };
  for (const ContentAssets::Ref& ref : names.pictures)
    check(ref, "picture", assets.art, AssetLibrary::kPictureExtensions);
  for (const ContentAssets::Ref& ref : names.sounds) check(ref, "sound", assets.sounds, AssetLibrary::kSoundExtensions);
  if (count == 0) return {};
  std::string out;
  // Added only when something is missing, ahead of the names, since having no folder explains
  // them.
  if (assets.root.empty()) out = "no asset folder was found (give one with --assets DIR); ";
  for (size_t i = 0; i < missing.size(); ++i) out += (i ? "; " : "") + missing[i];
  if (count > missing.size()) out += "; and " + std::to_string(count - missing.size()) + " more";
  return out;
}

}  // namespace verdant
