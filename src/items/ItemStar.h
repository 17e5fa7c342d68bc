#pragma once

#include <array>
#include <cstdint>

#include "core/MConstant.h"
#include "engine/Component.h"
#include "items/Item.h"

namespace verdant {

class ItemInventory;
class ItemStarSlot;
class RarityMark;

// The five stars of an inventory row: one star per level inside a band of five, tinted by the
// band (white, green, blue, purple, yellow, red). An upgrade animates the next star to fill,
// and one of its events performs the upgrade.
//
// The upgrade is tied to the entry the player pressed it for, not to whatever the row shows when
// the animation gets there: the list may be re-sorted or split in between. If the animation
// cannot run (the star is still playing) or the row goes away before it ends, the upgrade is
// settled at once, so the one-at-a-time flag never stays set.
class ItemStar : public Component {
 public:
  ItemPtr Item() const { return item; }
  // Redraws the stars at rest for the entry's level.
  void SetItem(const ItemPtr& v);
  // `rarity` is the tint step (level / 5), not the item's rarity.
  void SetStarUI(int32_t rarity, int32_t stars, bool isUpgrading);
  // Starts the star of the next level; false when that star's animation could not start.
  bool Animate();

  // An upgrade press for `entry`: remembers it and animates; settles at once if nothing animates.
  void BeginUpgrade(const ItemPtr& entry);
  // The animation's upgrade event: upgrades the remembered entry if it is still in the list.
  void CommitUpgrade();
  // The animation's closing event: the next upgrade may be pressed.
  void FinishUpgrade();
  // Both, now (the animation will not get there).
  void SettleUpgrade();
  bool HasPendingUpgrade() const { return ownsUpgrade_; }

  ItemPtr item;
  std::array<ItemStarSlot*, MConstant::ITEM_MAX_STARS> itemStarSlots{};  // position i: the slot with id i
  ItemInventory* itemInventory = nullptr;
  RarityMark* bandMark = nullptr;  // the tint band's numeral beside the stars (set in the scene)

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  ItemPtr upgradingItem_;     // the entry the running upgrade is for
  bool ownsUpgrade_ = false;  // this row's animation holds the one-at-a-time flag
};

}  // namespace verdant
