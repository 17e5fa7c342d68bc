#pragma once

#include <string>
#include <vector>

namespace verdant {

// The network time settings of data/time.json: the addresses whose answers' Date header gives
// the launch's time for the idle reward, tried in order (http or https only).
struct NetworkTimeContent {
  std::vector<std::string> urls;

  // Throws ContentError naming the field when the file is missing or wrong.
  static NetworkTimeContent Load(const std::string& folder);
};

}  // namespace verdant
