#pragma once

#include "engine/Component.h"
#include "items/Item.h"

namespace verdant {

class Animator;
class CanvasGroup;
class Image;
class RarityMark;
class RichText;

// One reveal slot of the chest-opening panel. It comes up invisible when activated, showing its
// item's picture, and appears with its animation when Animate runs.
class SlotInChestUI : public Component {
 public:
  void SetSlotActive(bool active);
  // Animate after `t` seconds of game time (a later call replaces an earlier one).
  void InvokeAnim(float t);
  // Visible, touchable, and its reveal animation fired.
  void Animate();

  ItemPtr item;
  Image* itemIcon = nullptr;
  Image* background = nullptr;
  RarityMark* rarityMark = nullptr;  // the rarity's letter on the frame
  CanvasGroup* slotCG = nullptr;
  Animator* animator = nullptr;
  RichText* itemName = nullptr;  // the item's name in its rarity's colour

 protected:
  void OnEnable() override;

 private:
  void Prepare();
  RoutineHandle pending_;
};

}  // namespace verdant
