#pragma once

#include <string>

#include "engine/Component.h"
#include "items/Item.h"

namespace verdant {

class SpriteRenderer;

// One garden item place: shows the hung item's picture, or the item mark while the garden is
// choosing a place.
class GardenItemSlotUI : public Component {
 public:
  const ItemPtr& Item() const { return item; }
  void HangItem(const ItemPtr& newItem);
  void TakedownItem();
  void DisplayItemMark();
  void HideItemMark();

  ItemPtr item;
  SpriteRenderer* sprite = nullptr;
  std::string itemMark;
  int32_t id = -1;
};

}  // namespace verdant
