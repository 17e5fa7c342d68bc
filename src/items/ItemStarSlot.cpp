/*
 * Draws one star from a level split into band and stars, and passes its animation's events on to
 * the row. Animate sets the trigger; the handlers registered in OnCreate then fill the icon, show
 * or hide the glow, and have ItemStar commit and finish the upgrade.
 */
#include "items/ItemStarSlot.h"

#include "core/MConstant.h"
#include "engine/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "items/ItemInventory.h"
#include "items/ItemStar.h"
#include "ui/MyColor.h"

namespace verdant {
namespace {
// The tint of each band of five levels.
bool BandColor(int32_t index, Color& out) {
  switch (index) {
    case 0: out = MyColor::WHILE; return true;
    case 1: out = MyColor::IGREEN; return true;
    case 2: out = MyColor::IBLUE; return true;
    case 3: out = MyColor::IPURPLE; return true;
    case 4: out = MyColor::IYELLOW; return true;
    case 5: out = MyColor::IRED; return true;
    case 6: out = MyColor::IORANGE; return true;
    default: return false;
  }
}
}  // namespace

void ItemStarSlot::OnCreate() {
  itemInventory = ItemInventory::Instance();
  if (!animator) return;
  animator->SetEventHandler("UpdateItemInventory", [this] { UpdateItemInventory(); });
  animator->SetEventHandler("ChangeUpdateState", [this] { ChangeUpdateState(); });
  animator->SetEventHandler("FillFullIcon", [this] { FillFullIcon(); });
  animator->SetEventHandler("EnableIconAnim", [this] { EnableIconAnim(); });
  animator->SetEventHandler("DisableIconAnim", [this] { DisableIconAnim(); });
}

void ItemStarSlot::SetStarUI(int32_t rarity, int32_t stars, bool isUpgrading) {
  SetIcon(stars, isUpgrading);
  SetColor(rarity, stars, isUpgrading);
}

void ItemStarSlot::SetIcon(int32_t stars, bool isUgrading) {
  // At rest, 0 stars means a band just completed: level 5 gives stars 0, so the threshold becomes
  // 5 and ids 0 to 4 are filled. Level 7 gives stars 2 and fills ids 0 and 1.
  const int32_t threshold = stars == 0 && !isUgrading ? MConstant::ITEM_MAX_STARS : stars;
  if (icon) icon->sprite = id < threshold ? fillStar : borderStar;
}

void ItemStarSlot::SetColor(int32_t rarity, int32_t stars, bool isUpgrading) {
  // A completed band keeps its own tint at rest, so level 5 uses index 0; during an upgrade the
  // same level uses index 1.
  const int32_t index = stars == 0 && !isUpgrading ? rarity - 1 : rarity;
  Color c;
  if (!BandColor(index, c)) return;
  if (icon) icon->color = c;
  if (iconAnim) iconAnim->color = c;
}

bool ItemStarSlot::Animate() {
  if (!animator || !itemStar) return false;
  // Tested before the repaint below, so a refused call leaves the row as drawn.
  if (animator->IsInState(STAR_STATE)) return false;
  const ItemPtr item = itemStar->Item();
  if (item && item->level % MConstant::ITEM_MAX_STARS == 0) {
    itemStar->SetStarUI(item->level / MConstant::ITEM_MAX_STARS, 0, true);
  }
  animator->SetTrigger("TriggerOn");
  return true;
}

void ItemStarSlot::UpdateItemInventory() {
  // ItemStar takes the remembered entry out on the first commit, so a repeated event upgrades
  // nothing.
  if (itemStar) itemStar->CommitUpgrade();
}

void ItemStarSlot::ChangeUpdateState() {
  if (itemStar) itemStar->FinishUpgrade();
}

void ItemStarSlot::FillFullIcon() {
  if (icon) icon->sprite = fillStar;
}

void ItemStarSlot::EnableIconAnim() {
  if (iconAnimCG) iconAnimCG->alpha = 1.0f;
}

void ItemStarSlot::DisableIconAnim() {
  if (iconAnimCG) iconAnimCG->alpha = 0.0f;
}

}  // namespace verdant
