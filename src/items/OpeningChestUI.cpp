/*
 * Runs the reveal of a set of items: RecieveJob stores them, opens the panel and has ModifySlot
 * fill the slots and schedule their animations and the OK button. OnClickOkButton closes the
 * panel, drops the pending timer and puts the slots away. Picture and name come separately through
 * ShowChest and otherwise stay those of the last chest given.
 */
#include "items/OpeningChestUI.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "items/SlotInChestUI.h"

namespace verdant {
namespace {
// Depth-first, parent before children: this order decides which item a slot gets and when it is
// revealed.
void Gather(SceneObject& o, std::vector<SlotInChestUI*>& out) {
  if (auto* s = o.GetComponent<SlotInChestUI>()) out.push_back(s);
  for (Transform* ch : o.transform().Children()) Gather(*ch->Owner(), out);
}
}  // namespace

void OpeningChestUI::OnStart() {
  if (slotInChestUIs) return;
  std::vector<SlotInChestUI*> found;
  for (Transform* ch : gameObject().transform().Children()) Gather(*ch->Owner(), found);
  slotInChestUIs = std::move(found);
}

bool OpeningChestUI::IsOpen() const { return parrentCG && parrentCG->alpha > 0.0f; }

void OpeningChestUI::ShowChest(const Chest& chest) {
  if (chestIcon) chestIcon->sprite = chest.sprite;
  if (chestName) chestName->SetText(chest.name);
}

void OpeningChestUI::RecieveJob(const std::vector<ItemPtr>& items) {
  recievedItems = items;
  EnablePanel();
  ModifySlot();
}

void OpeningChestUI::ModifySlot() {
  // A purchase may come before the panel has started; a later OnStart finds the list set and
  // returns.
  if (!slotInChestUIs) OnStart();
  const size_t n = recievedItems.size();
  for (size_t i = 0; i < slotInChestUIs->size(); ++i) {
    SlotInChestUI* slot = (*slotInChestUIs)[i];
    if (!slot) continue;
    if (i < n) {
      slot->item = recievedItems[i];
      slot->SetSlotActive(true);
      slot->InvokeAnim(static_cast<float>(i) * REVEAL_STEP + FIRST_REVEAL);
    } else {
      slot->SetSlotActive(false);
    }
  }
  if (itemUI && slotSpacing > 0.0f) {
    if (auto* rt = itemUI->GetComponent<RectTransform>()) {
      // Capped so the unsigned subtraction cannot wrap. With 5 slots, 3 items and a spacing of
      // 100, the gap of 2 moves itemUI to x = 100.
      const size_t shown = std::min(n, slotInChestUIs->size());
      const float gap = static_cast<float>(slotInChestUIs->size() - shown);
      rt->SetAnchoredPosition({gap * slotSpacing * 0.5f, rt->AnchoredPosition().y});
    }
  }
  DisableOKButton();
  // An earlier purchase's timer would bring OK up too soon in this reveal.
  CancelInvoke(okPending_);
  // With 3 items the last slot is due at 1.5 s and OK at 2.5 s.
  okPending_ = Invoke([this] { OnableOKButton(); }, static_cast<float>(n) * REVEAL_STEP + OK_AFTER);
}

void OpeningChestUI::OnableOKButton() {
  if (okCG) okCG->Show();
}

void OpeningChestUI::DisableOKButton() {
  if (okCG) okCG->Hide();
}

void OpeningChestUI::EnablePanel() {
  if (parrentCG) parrentCG->Show();
  if (flare) flare->SetActive(true);
  if (chestAnimator) chestAnimator->SetTrigger("TriggerOn");
}

void OpeningChestUI::DisablePanel() {
  if (parrentCG) parrentCG->Hide();
  if (flare) flare->SetActive(false);
}

void OpeningChestUI::OnClickOkButton() {
  DisablePanel();
  DisableOKButton();
  // A timer still running would show OK again after the panel closed.
  CancelInvoke(okPending_);
  if (!slotInChestUIs) return;
  for (SlotInChestUI* slot : *slotInChestUIs) {
    if (slot) slot->SetSlotActive(false);
  }
}

}  // namespace verdant
