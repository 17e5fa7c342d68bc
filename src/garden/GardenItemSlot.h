#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "items/Item.h"

namespace verdant {

// A garden item place as the garden model sees it: which place it is and the item it shows.
// Touch input hands the garden the tapped place; the place's view derives from this and draws it.
class GardenItemSlot : public Component {
 public:
  ItemPtr item;
  int32_t id = -1;  // place id; -1 until the garden view numbers the places
};

}  // namespace verdant
