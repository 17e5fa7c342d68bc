#pragma once

#include <vector>

#include "scene/BoosterCatalogue.h"

namespace verdant {

class SceneObject;

// Builds the booster page of the left panel: the booster manager and one row per booster (its
// icon, level and name, description, upgrade button and, for the timed ones, the use button with
// its timer), in the booster manager's order.
void BuildBoosterPage(SceneObject& page, const std::vector<BoosterContent>& boosters);

}  // namespace verdant
