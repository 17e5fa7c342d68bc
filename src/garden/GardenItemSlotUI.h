#pragma once

#include <string>

#include "garden/GardenItemSlot.h"
#include "items/Item.h"

namespace verdant {

class SpriteRenderer;

// One garden item place: shows the hung item's picture, or the item mark while the garden is
// choosing a place.
class GardenItemSlotUI : public GardenItemSlot {
 public:
  const ItemPtr& Item() const { return item; }
  void HangItem(const ItemPtr& newItem);
  void TakedownItem();
  void DisplayItemMark();
  void HideItemMark();

  SpriteRenderer* sprite = nullptr;
  std::string itemMark;
};

}  // namespace verdant
