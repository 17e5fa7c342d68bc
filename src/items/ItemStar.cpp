#include "items/ItemStar.h"

#include <algorithm>

#include "items/ItemInventory.h"
#include "items/ItemStarSlot.h"
#include "items/RarityMark.h"

namespace verdant {

void ItemStar::OnCreate() { itemInventory = ItemInventory::Instance(); }

void ItemStar::OnDisable() {
  // The animation stops with the row. Settled on the next frame, not inside the deactivation:
  // the upgrade redraws the list, which may bring this very row back.
  if (ownsUpgrade_) Invoke([this] { SettleUpgrade(); }, 0.0f);
}

void ItemStar::OnDestroy() {
  // The flag outlives the scene: a scene closed mid-animation must not block the next one.
  FinishUpgrade();
}

void ItemStar::SetItem(const ItemPtr& v) {
  item = v;
  if (!item) return;
  SetStarUI(item->level / MConstant::ITEM_MAX_STARS, item->level % MConstant::ITEM_MAX_STARS, false);
}

void ItemStar::SetStarUI(int32_t rarity, int32_t stars, bool isUpgrading) {
  for (ItemStarSlot* s : itemStarSlots) {
    if (s) s->SetStarUI(rarity, stars, isUpgrading);
  }
  // The band the stars are tinted in: a full row at rest still shows the band it filled.
  if (bandMark) bandMark->Set(RarityMark::Band(std::max(stars == 0 && !isUpgrading ? rarity - 1 : rarity, 0)));
}

bool ItemStar::Animate() {
  if (!item) return false;
  ItemStarSlot* s = itemStarSlots[static_cast<size_t>(item->level % MConstant::ITEM_MAX_STARS)];
  return s && s->Animate();
}

void ItemStar::BeginUpgrade(const ItemPtr& entry) {
  upgradingItem_ = entry;
  ownsUpgrade_ = true;
  if (!IsActiveAndEnabled() || !Animate()) SettleUpgrade();
}

void ItemStar::CommitUpgrade() {
  // Taken out first: the upgrade redraws the list, which may put this row away.
  const ItemPtr entry = std::move(upgradingItem_);
  upgradingItem_.reset();
  if (!entry || !itemInventory) return;
  const std::vector<ItemPtr>& items = itemInventory->items;
  if (std::find(items.begin(), items.end(), entry) == items.end()) {
    itemInventory->UpdateInventory();  // the entry went (split): nothing to pay, rows come back to rest
    return;
  }
  itemInventory->UpgradeItem(entry);
}

void ItemStar::FinishUpgrade() {
  if (!ownsUpgrade_) return;
  ownsUpgrade_ = false;
  ItemInventory::isUpgrading = false;
}

void ItemStar::SettleUpgrade() {
  CommitUpgrade();
  FinishUpgrade();
}

}  // namespace verdant
