/*
 * Draws one inventory entry as a row and turns its button presses into calls on the inventory, the
 * garden and the dialog. SetItem stores the entry, then either puts the row away or redraws it.
 * Placing takes two steps: a press takes a copy and hands it to the garden, and the garden's event
 * later commits it to the inventory. Upgrades share one static flag across the rows, and placing
 * is refused while it is set.
 */
#include "items/ItemInventorySlotUI.h"

#include "items/RarityMark.h"

#include "core/Formula.h"
#include "core/MConstant.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "garden/Garden.h"
#include "garden/GardenUI.h"
#include "items/ItemInventory.h"
#include "items/ItemStar.h"
#include "ui/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/MyColor.h"
#include "ui/ReportUI.h"
#include "ui/UILeftFeatures.h"

namespace verdant {

void ItemInventorySlotUI::OnCreate() {
  dialogManager = DialogManager::Instance();
  itemInventory = ItemInventory::Instance();
  uILeftFeatures = UILeftFeatures::Instance();
  garden = Garden::Instance();
  gardenUI = GardenUI::Instance();
  audioManager = AudioManager::Instance();
  report = ReportUI::Instance();
  reportUI = report;
}

std::string ItemInventorySlotUI::NameText(const verdant::Item& it) {
  return "Lv " + std::to_string(it.level) + ". " + it.name;
}

Color ItemInventorySlotUI::GetColor(Rarity rarity) {
  switch (rarity) {
    case Rarity::Normal: return MyColor::IGREEN;
    case Rarity::Epic: return MyColor::IBLUE;
    case Rarity::Legendary: return MyColor::IPURPLE;
    case Rarity::Mythical: return MyColor::IRED;
  }
  return Color::White();
}

std::string ItemInventorySlotUI::GetColorCode(Rarity rarity) { return Garden::GetColorCode(rarity); }

// A null entry is stored but the row's look stays as it was. An amount of 0 or less puts the row
// away before Redraw, which dereferences item without a check.
void ItemInventorySlotUI::SetItem(const ItemPtr& v) {
  item = v;
  if (!item) return;
  if (item->amount <= 0) {
    if (gameObject().ActiveSelf()) gameObject().SetActive(false);
    return;
  }
  if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
  Redraw();
}

void ItemInventorySlotUI::Redraw() {
  const verdant::Item& it = *item;
  if (icon) icon->sprite = it.sprite;
  if (background) background->sprite = it.background;
  if (rarityMark) rarityMark->Set(RarityMark::Letter(it.rarity));
  if (name) {
    name->SetText(NameText(it));
    name->color = GetColor(it.rarity);
  }
  if (amount) amount->SetText(std::to_string(it.amount));
  // The returned value is not used; the price shown and compared below is ugradePrice, read after
  // this call.
  Formula::GetUpgradedItemPrice(*item);
  if (bonusText) bonusText->SetText(it.Skill().GetItemBonusImage());

  const ItemPtr material = it.MaterialItem();
  const int32_t m = material ? material->amount : 0;
  SetPriceText(m, it.ugradePrice);

  if (hungCG) hungCG->alpha = it.isHanging ? 1.0f : 0.0f;
  if (placeButton) placeButton->interactable = !it.isHanging;
  if (placeButtonCG) {
    if (it.isHanging) placeButtonCG->Hide();
    else placeButtonCG->Show();
  }

  // A level-1 copy that does not hang is itself one of the spare copies: it turns into the
  // upgraded item, so one more is needed than the price says.
  const int32_t spare = it.level == 1 && !it.isHanging ? m - 1 : m;
  if (it.level < MConstant::ITEM_MAX_LEVELS) {
    if (upgradeText) upgradeText->SetText("Upgrade");
    if (upgradeButtonCG) upgradeButtonCG->Show();
    // With a price of 3 and 3 copies, a level-1 entry that does not hang has spare 2, so the
    // button is off although the price text reads 3/3. At level 2 the same numbers give spare 3
    // and the button is on.
    if (upgradeButton) upgradeButton->interactable = spare >= it.ugradePrice;
  } else {
    if (upgradeText) upgradeText->SetText("Max");
    if (upgradeButtonCG) {
      // The button stays fully visible at the top level, but with blocksRaycasts off it takes no
      // presses.
      upgradeButtonCG->alpha = 1.0f;
      upgradeButtonCG->blocksRaycasts = false;
    }
    if (upgradeButton) upgradeButton->interactable = true;
  }

  if (splitButtonCG) {
    if (it.level >= 2 && !it.isHanging) splitButtonCG->Show();
    else splitButtonCG->Hide();
  }
  if (itemStar) itemStar->SetItem(item);
}

// An equal count is enough: 3 of 3 prints plainly, while 2 of 3 prints the 2 in red.
void ItemInventorySlotUI::SetPriceText(int32_t amountMaterial, int32_t upgradePrice) {
  if (amountMaterial < upgradePrice) NotEnoughMaterial(amountMaterial, upgradePrice);
  else EnoughMaterial(amountMaterial, upgradePrice);
}

void ItemInventorySlotUI::EnoughMaterial(int32_t amountMaterial, int32_t upgradePrice) {
  if (price) price->SetText(std::to_string(amountMaterial) + "/" + std::to_string(upgradePrice));
}

void ItemInventorySlotUI::NotEnoughMaterial(int32_t amountMaterial, int32_t upgradePrice) {
  if (price) {
    price->SetText("<color=#BF1F19>" + std::to_string(amountMaterial) + "</color>/" + std::to_string(upgradePrice));
  }
}

// Hung items are compared by id, not by pointer, so copies of one kind count together whatever
// their level. Empty places are skipped, and the count stops as soon as the limit is reached.
bool ItemInventorySlotUI::CheckMaximum() const {
  if (!garden || !item) return false;
  int32_t count = 0;
  for (const ItemPtr& hung : garden->items) {
    if (hung && hung->id == item->id && ++count >= MConstant::MAXIMUM_ITEM_IN_GARDEN) return true;
  }
  return false;
}

void ItemInventorySlotUI::GetHangItem() {
  hangEntry = item;
  hangItem = itemInventory ? itemInventory->TakeCopyToHang(item) : nullptr;
}

void ItemInventorySlotUI::OnClickPlace() {
  if (!item || !garden) return;
  // An upgrade under way may still spend the copies this placing would take.
  if (ItemInventory::isUpgrading) {
    if (report) report->ShowReport("Upgrading");
    return;
  }
  if (CheckMaximum()) {
    if (report) report->ShowReport("Maximum 4/4");
    return;
  }
  GetHangItem();
  if (!hangItem) return;  // nothing to hang from this entry (its button is not offered then)
  if (uILeftFeatures) uILeftFeatures->ChangeUIForItem();
  garden->itemNeedHanging = hangItem;
  // The event may fire well after the press, so it holds a Ref to the row and tests it before the
  // call.
  garden->AssignHangItemEvent([self = Ref<ItemInventorySlotUI>(this)] {
    if (self) self->HangItemSuccessed();
  });
}

// Both pointers are moved out and cleared before anything else runs, so a second call finds them
// empty and returns.
void ItemInventorySlotUI::HangItemSuccessed() {
  const ItemPtr entry = std::move(hangEntry);
  const ItemPtr hung = std::move(hangItem);
  hangEntry.reset();
  hangItem.reset();
  if (!itemInventory || !entry || !hung) return;
  if (itemInventory->CommitHang(entry, hung) || !garden) return;
  // The entry was upgraded or split while the garden waited for a place: the copy no longer
  // comes out of it, so it comes down again rather than stand as a copy made from nothing.
  for (size_t place = 0; place < garden->items.size(); ++place) {
    // Compared by pointer, so other hung copies of the same kind stay up.
    if (garden->items[place] == hung) garden->TakeDownItem(static_cast<int32_t>(place));
  }
}

void ItemInventorySlotUI::OnClickUpgrade() {
  if (!item) return;
  if (ItemInventory::isUpgrading) {
    if (report) report->ShowReport("Upgrading");
    return;
  }
  // Set before BeginUpgrade, which may settle the upgrade within the call and clear the flag;
  // setting it afterwards would leave it on and block further upgrades and placings.
  ItemInventory::isUpgrading = true;
  if (audioManager) audioManager->PlayAudio(AudioName::UpgradeItem);
  // With stars, ItemStar performs the upgrade and clears the flag; without them both happen here
  // at once.
  if (itemStar) itemStar->BeginUpgrade(item);
  else if (itemInventory) {
    itemInventory->UpgradeItem(item);
    ItemInventory::isUpgrading = false;
  }
}

// Nothing is split until OK is pressed: the press only records the entry and the row's position
// with the inventory. The OK event refers to the inventory rather than the row, so it does not
// depend on which entry the row shows by then.
void ItemInventorySlotUI::OnclickSplitButton() {
  if (!item || !dialogManager || !itemInventory) return;
  if (audioManager) audioManager->PlayAudio(AudioName::ClickAnyButton);
  const int32_t a = Formula::GetAllItemMaterials(*item);
  const std::string code = GetColorCode(item->rarity);
  const std::string title = "Split <color=" + code + ">" + NameText(*item) + "</color>";
  const std::string text =
      " - Recieve <color=#BF1F19>" + std::to_string(a) + "</color><color=" + code + "> Lv1. " + item->name + "</color>";
  dialogManager->ExposeDialog(title, text, false, false);
  itemInventory->RequestSplit(item, id);
  dialogManager->AssignOKEvent([inv = Ref<ItemInventory>(itemInventory)] {
    if (inv) inv->SplitItem();
  });
}

void ItemInventorySlotUI::OnClickItemInfo() {
  if (!item || !dialogManager) return;
  const std::string title = "<color=" + GetColorCode(item->rarity) + ">" + NameText(*item) + "</color>";
  dialogManager->ExposeDialog(title, item->Skill().GetItemInfo(), false, false);
}

}  // namespace verdant
