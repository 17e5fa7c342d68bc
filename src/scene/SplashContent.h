#pragma once

#include <string>
#include <vector>

namespace verdant {

// The splash screen's settings in data/splash.json: the hint lines, one shown at random.
struct SplashContent {
  static constexpr size_t MAX_HINT_LENGTH = 120;
  std::vector<std::string> hints;

  // Throws ContentError naming the field when the file is missing or wrong.
  static SplashContent Load(const std::string& folder);
};

}  // namespace verdant
