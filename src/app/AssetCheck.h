#pragma once

#include <string>

#include "platform/sdl/AssetLibrary.h"
#include "scene/ContentAssets.h"

namespace verdant {

// The start-up check that the content and the assets belong together: every picture and sound
// that data/*.json names is in the asset folder (by its manifest, or as a file of that name), so
// the game never starts with pieces missing.
class AssetCheck {
 public:
  // Empty when everything is there; else one message naming the first missing names (the file
  // and field that name each) and how many are missing in all.
  static std::string Missing(const ContentAssets& names, const AssetLibrary& assets);
};

}  // namespace verdant
