#pragma once

#include <vector>

#include "engine/SceneSingleton.h"
#include "garden/Plant.h"

namespace verdant {

// The model of the garden: one entry per plant slot (empty entries allowed), four per garden
// row; the index is the slot id.
class Garden : public SceneSingleton<Garden> {
 public:
  static constexpr const char* kClassName = "Garden";

  std::vector<PlantPtr>& Plants() { return plants; }
  const std::vector<PlantPtr>& Plants() const { return plants; }

  std::vector<PlantPtr> plants;
};

}  // namespace verdant
