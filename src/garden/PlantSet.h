#pragma once

#include <vector>

#include "engine/SceneSingleton.h"
#include "garden/Plant.h"

namespace verdant {

// The plant catalogue: one template per kind, index = id. Templates are never changed; live
// plants are clones.
class PlantSet : public SceneSingleton<PlantSet> {
 public:
  static constexpr const char* kClassName = "PlantSet";
  std::vector<PlantPtr> plantSet;
};

}  // namespace verdant
