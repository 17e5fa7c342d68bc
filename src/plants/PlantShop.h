#pragma once

#include <vector>

#include "engine/SceneSingleton.h"
#include "garden/Plant.h"

namespace verdant {

// The shop's fifty entries, index = plant id: each the current plant of its line.
class PlantShop : public SceneSingleton<PlantShop> {
 public:
  static constexpr const char* kClassName = "PlantShop";
  std::vector<PlantPtr>& Plants() { return plants; }
  std::vector<PlantPtr> plants;
};

}  // namespace verdant
