/*
 * Picks the picture of one item place: a hung item's sprite takes precedence, and marks are shown
 * or cleared just on an empty place, so mark changes can go to all slots alike.
 */
#include "garden/GardenItemSlotUI.h"

#include "engine/SpriteRenderer.h"

namespace verdant {

void GardenItemSlotUI::HangItem(const ItemPtr& newItem) {
  item = newItem;
  if (sprite) sprite->sprite = item ? item->sprite : std::string();
}

void GardenItemSlotUI::TakedownItem() {
  item.reset();
  if (sprite) sprite->sprite.clear();
}

void GardenItemSlotUI::DisplayItemMark() {
  if (!item && sprite) sprite->sprite = itemMark;
}

void GardenItemSlotUI::HideItemMark() {
  if (!item && sprite) sprite->sprite.clear();
}

}  // namespace verdant
