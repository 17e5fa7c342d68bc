#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace verdant {

class Animator;
class CanvasGroup;
class Image;
class ItemInventory;
class ItemStar;

// One star of an inventory row: filled or empty, tinted by the level band. Its "Star" animation
// (reached by "TriggerOn") fills it during an upgrade; the animation's events call the five
// operations at the bottom.
class ItemStarSlot : public Component {
 public:
  static constexpr const char* STAR_STATE = "Star";

  void SetStarUI(int32_t rarity, int32_t stars, bool isUpgrading);
  void SetIcon(int32_t stars, bool isUgrading);
  void SetColor(int32_t rarity, int32_t stars, bool isUpgrading);
  // Fires the star's animation; a full row first turns into empty stars of the next band.
  // False (nothing done) while the star is still playing its animation.
  bool Animate();

  // Animation events.
  void UpdateItemInventory();
  void ChangeUpdateState();
  void FillFullIcon();
  void EnableIconAnim();
  void DisableIconAnim();

  int32_t id = 0;  // position 0 to 4 in the row
  Image* icon = nullptr;
  Image* iconAnim = nullptr;  // the glowing star the animation moves
  CanvasGroup* iconAnimCG = nullptr;
  std::string fillStar;
  std::string borderStar;
  Animator* animator = nullptr;
  ItemStar* itemStar = nullptr;
  ItemInventory* itemInventory = nullptr;

 protected:
  void OnCreate() override;
};

}  // namespace verdant
