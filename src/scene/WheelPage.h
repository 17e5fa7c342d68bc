#pragma once

#include "scene/WheelCatalogue.h"

namespace verdant {

class SceneObject;

// Builds the wheel page of the right panel: the jackpot counter, the wheel's disc with its
// sector labels under the pointer, the multiplier badge, the advertisement and spin buttons and
// the jackpot celebration, with the wheel's managers.
void BuildWheelPage(SceneObject& page, const WheelContent& wheel);

}  // namespace verdant
