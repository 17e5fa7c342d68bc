#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "garden/Plant.h"

namespace verdant {

// A garden plant slot as the garden model sees it: which slot it is and the plant it shows.
// Touch input hands the garden the tapped slot; the slot's view derives from this and draws it.
class GardenPlantSlot : public Component {
 public:
  PlantPtr plant;
  int32_t id = -1;  // slot id; -1 until the garden view numbers the slots
};

}  // namespace verdant
