/*
 * Fills a chest slot from its item while keeping it hidden, then reveals it after a delay. The
 * item must be set before SetSlotActive(true), since Prepare copies its pictures, letter and name
 * at that moment.
 */
#include "items/SlotInChestUI.h"

#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "items/ItemInventorySlotUI.h"
#include "items/RarityMark.h"

namespace verdant {

void SlotInChestUI::OnEnable() { Prepare(); }

void SlotInChestUI::Prepare() {
  if (slotCG) {
    slotCG->alpha = 0.0f;
    slotCG->blocksRaycasts = false;
  }
  // The slot is already hidden by now, so one without an item stays invisible too.
  if (!item) return;
  if (itemIcon) itemIcon->sprite = item->sprite;
  if (background) background->sprite = item->background;
  if (rarityMark) rarityMark->Set(RarityMark::Letter(item->rarity));
  if (itemName) {
    itemName->SetText(item->name);
    itemName->color = ItemInventorySlotUI::GetColor(item->rarity);
  }
}

void SlotInChestUI::SetSlotActive(bool active) {
  if (!active) CancelInvoke(pending_);
  // An already active slot shows its new item the way a fresh activation would.
  if (active && gameObject().ActiveSelf()) Prepare();
  gameObject().SetActive(active);
}

void SlotInChestUI::InvokeAnim(float t) {
  // Keeps a single reveal pending, so the animation is not triggered twice.
  CancelInvoke(pending_);
  pending_ = Invoke([this] { Animate(); }, t);
}

void SlotInChestUI::Animate() {
  if (slotCG) slotCG->Show();
  if (animator) animator->SetTrigger("TriggerOn");
}

}  // namespace verdant
