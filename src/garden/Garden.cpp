#include "garden/Garden.h"

#include <algorithm>

#include "core/Formula.h"
#include "core/Player.h"
#include "engine/Animator.h"
#include "garden/GardenItemSlotUI.h"
#include "garden/GardenPlantSlotUI.h"
#include "garden/GardenUI.h"
#include "garden/Pool.h"
#include "items/BonusManager.h"
#include "items/ItemInventory.h"
#include "plants/PlantInventory.h"
#include "plants/PlantShopUI.h"
#include "ui/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/ReportUI.h"
#include "ui/UILeftFeatures.h"
#include "persistence/Statistics.h"

namespace verdant {
namespace {
// Tags that tell the three bonus subscriptions of one plant apart.
constexpr uintptr_t kGoldTag = 1;
constexpr uintptr_t kX3Tag = 2;
constexpr uintptr_t kExpTag = 3;
}  // namespace

void Garden::ReferObject() {
  gardenUI = GardenUI::Instance();
  leftFeatures = UILeftFeatures::Instance();
  plantShopUI = PlantShopUI::Instance();
  plantInventory = PlantInventory::Instance();
  bonusManager = BonusManager::Instance();
  pool = Pool::Instance();
  player = Player::Instance();
  audioManager = AudioManager::Instance();
  report = ReportUI::Instance();
  dialogManager = DialogManager::Instance();
  itemInventory = ItemInventory::Instance();
}

void Garden::OnDestroy() {
  if (!bonusManager) return;
  // Newest first: a delegate looks for the handler from its newest end, so each removal finds
  // its handler at once instead of passing over every plant subscribed after it.
  for (auto it = subscribed_.rbegin(); it != subscribed_.rend(); ++it) {
    const Plant* p = *it;
    bonusManager->OnGoldPercentChange.Remove(DelegateKey::Tagged(p, kGoldTag));
    bonusManager->OnX3GoldPercentChange.Remove(DelegateKey::Tagged(p, kX3Tag));
    bonusManager->OnExpPercentChange.Remove(DelegateKey::Tagged(p, kExpTag));
  }
  subscribed_.clear();
}

bool Garden::IsSubscribed(const Plant* plant) const {
  return std::find(subscribed_.begin(), subscribed_.end(), plant) != subscribed_.end();
}

void Garden::Subscribe(const PlantPtr& plant) {
  if (!plant || !bonusManager || IsSubscribed(plant.get())) return;
  std::weak_ptr<Plant> weak = plant;
  const Plant* key = plant.get();
  // A standing plant's gold is the garden's income: whoever shows it hears of the change.
  bonusManager->OnGoldPercentChange.Add(DelegateKey::Tagged(key, kGoldTag), [this, weak] {
    if (PlantPtr p = weak.lock()) Formula::GetTotalGoldProfit(*p);
    IncomeChanged();
  });
  bonusManager->OnX3GoldPercentChange.Add(DelegateKey::Tagged(key, kX3Tag), [this, weak] {
    if (PlantPtr p = weak.lock()) Formula::GetTotalGoldProfit(*p);
    IncomeChanged();
  });
  bonusManager->OnExpPercentChange.Add(DelegateKey::Tagged(key, kExpTag), [weak] {
    if (PlantPtr p = weak.lock()) Formula::GetTotalExpProfit(*p);
  });
  subscribed_.push_back(key);
  // A plant coming back from the inventory missed every bonus change while it was stored.
  Formula::GetTotalGoldProfit(*plant);
  Formula::GetTotalExpProfit(*plant);
}

void Garden::Unsubscribe(const PlantPtr& plant) {
  if (!plant || !bonusManager || !IsSubscribed(plant.get())) return;
  const Plant* key = plant.get();
  bonusManager->OnGoldPercentChange.Remove(DelegateKey::Tagged(key, kGoldTag));
  bonusManager->OnX3GoldPercentChange.Remove(DelegateKey::Tagged(key, kX3Tag));
  bonusManager->OnExpPercentChange.Remove(DelegateKey::Tagged(key, kExpTag));
  std::erase(subscribed_, key);
}

int64_t Garden::GoldPerSecond() const {
  int64_t sum = 0;
  for (const PlantPtr& p : plants) {
    if (p) sum = Mathf::AddSat64(sum, p->totalGold);
  }
  return sum;
}

void Garden::TouchedPland(SceneObject* touched) {
  auto* slot = touched ? touched->GetComponent<GardenPlantSlotUI>() : nullptr;
  if (!slot) return;
  switch (gardenMode) {
    case GardenMode::NORMAL:
      if (slot->plant && audioManager) audioManager->PlayAudio(AudioName::TapPlant);
      TapPlant(slot, 1);
      break;
    case GardenMode::PLANT: PlantPlant(slot); break;
    case GardenMode::MODIFY: ModifyPlantGarden(slot); break;
    case GardenMode::PUTPLANT: PutPlant(slot); break;
    case GardenMode::HANGITEM: break;
  }
}

void Garden::TouchedItem(SceneObject* touched) {
  auto* slot = touched ? touched->GetComponent<GardenItemSlotUI>() : nullptr;
  if (!slot) return;
  switch (gardenMode) {
    case GardenMode::NORMAL:
      if (slot->item) OnClickItemInfo(slot->item);
      break;
    case GardenMode::MODIFY: ModifyItemGarden(slot); break;
    case GardenMode::HANGITEM:
      if (audioManager) audioManager->PlayAudio(AudioName::HangItem);
      if (slot->item || !itemNeedHanging) return;
      HangItem(itemNeedHanging, slot->id);
      if (HangItemSuccessCallback) HangItemSuccessCallback();
      if (leftFeatures) leftFeatures->OnClickCancelHung();
      break;
    default: break;
  }
}

void Garden::TapPlant(GardenPlantSlotUI* slot, int32_t time) {
  if (!slot || !slot->plant) return;
  const Plant& p = *slot->plant;
  Statistics::Add(&StatisticsData::taps);
  if (pool) pool->GetProfit(slot->transform().Position().XY(), p.totalGold, p.totalExp, time);
  player->GetGold(Mathf::MulSat64(p.totalGold, time));
  player->GetExp(Mathf::MulSat64(time, p.totalExp));
}

void Garden::TapAllPlants(int32_t time) {
  if (!gardenUI) return;
  const int64_t spin = bonusManager ? bonusManager->SpinReward() : 1;
  for (GardenPlantSlotUI* slot : gardenUI->gardenPlantSlots) {
    if (!slot || !slot->plant) continue;
    const Plant& p = *slot->plant;
    const int64_t gold = Mathf::MulSat64(p.baseGold, spin);
    if (pool) pool->AddProfit(slot->transform().Position().XY(), gold, p.baseExp, time);
    player->GetGold(Mathf::MulSat64(gold, time));
    player->GetExp(Mathf::MulSat64(time, p.baseExp));
  }
}

void Garden::PlantPlant(GardenPlantSlotUI* slot) {
  if (!slot || slot->plant || !plantNeedPlanting) return;
  PlantPtr plant = plantNeedPlanting;
  // The buy button may be up to a second stale: check the gold now and do nothing if short.
  if (!Formula::CanAfford(player->gold, plant->upgradePrice)) {
    if (report) report->ShowReport("Not enough gold");
    return;
  }
  if (audioManager) audioManager->PlayAudio(AudioName::PlantPlant);
  player->SubtractGold(plant->upgradePrice);
  plant->SetLevel(plant->level + 1);
  Statistics::Add(&StatisticsData::plantsBought);
  if (plantShopUI) plantShopUI->PlantSuccess(plant->id);
  if (plantShopUI) plantShopUI->RefreshRow(plant->id);
  PlantPlant(plant, slot->id);
  gardenMode = GardenMode::NORMAL;
  plantNeedPlanting.reset();
  if (leftFeatures) leftFeatures->OnClickCancelPlant();
}

void Garden::PutPlant(GardenPlantSlotUI* slot) {
  if (!slot || slot->plant || !plantNeedPlanting) return;
  if (audioManager) audioManager->PlayAudio(AudioName::PlantPlant);
  PlantPlant(plantNeedPlanting, slot->id);
  if (plantInventory) plantInventory->RemovePlant(tmpId);
  gardenMode = GardenMode::NORMAL;
  plantNeedPlanting.reset();
  if (leftFeatures) leftFeatures->OnClickCancelPlant();
}

void Garden::PlantPlant(const PlantPtr& plant, int32_t place) {
  if (place < 0 || static_cast<size_t>(place) >= plants.size()) return;
  Subscribe(plant);
  plants[static_cast<size_t>(place)] = plant;
  if (gardenUI) gardenUI->UpdatePlantInGarden(place);
  IncomeChanged();
}

void Garden::UprootPlant(int32_t place) {
  if (place < 0 || static_cast<size_t>(place) >= plants.size()) return;
  PlantPtr removed = std::move(plants[static_cast<size_t>(place)]);
  plants[static_cast<size_t>(place)].reset();
  if (gardenUI) gardenUI->UpdatePlantInGarden(place);
  // A plant that still stands in another slot keeps its subscriptions.
  if (removed && std::find(plants.begin(), plants.end(), removed) == plants.end()) Unsubscribe(removed);
  IncomeChanged();
}

void Garden::SwapPlants(int32_t a, int32_t b) {
  if (a < 0 || b < 0 || static_cast<size_t>(a) >= plants.size() || static_cast<size_t>(b) >= plants.size()) return;
  PlantPtr first = plants[static_cast<size_t>(a)];
  PlantPtr second = plants[static_cast<size_t>(b)];
  if (second) PlantPlant(second, a);
  else UprootPlant(a);
  PlantPlant(first, b);
}

void Garden::HangItem(const ItemPtr& item, int32_t place) {
  if (!item || place < 0 || static_cast<size_t>(place) >= items.size()) return;
  items[static_cast<size_t>(place)] = item;
  item->SetIsHanging(true);
  if (gardenUI) gardenUI->HangItem(item, place);
}

void Garden::TakeDownItem(int32_t place) {
  if (place < 0 || static_cast<size_t>(place) >= items.size()) return;
  if (const ItemPtr& item = items[static_cast<size_t>(place)]) item->SetIsHanging(false);
  items[static_cast<size_t>(place)].reset();
  if (gardenUI) gardenUI->TakedownItem(place);
}

void Garden::SwapItems(int32_t a, int32_t b) {
  if (a < 0 || b < 0 || static_cast<size_t>(a) >= items.size() || static_cast<size_t>(b) >= items.size()) return;
  ItemPtr first = items[static_cast<size_t>(a)];
  ItemPtr second = items[static_cast<size_t>(b)];
  if (second) HangItem(second, a);
  else TakeDownItem(a);
  HangItem(first, b);
}

std::string Garden::GetColorCode(Rarity rarity) {
  switch (rarity) {
    case Rarity::Normal: return "#03B41F";
    case Rarity::Epic: return "#2B53B4";
    case Rarity::Legendary: return "#8F0DB4";
    case Rarity::Mythical: return "#BF1F19";
  }
  return "#03B41F";
}

void Garden::OnClickItemInfo(const ItemPtr& item) {
  if (!item || !dialogManager) return;
  const std::string title = "<color=" + GetColorCode(item->rarity) + ">" + item->name + "</color>";
  dialogManager->ExposeDialog(title, item->Skill().GetItemInfo(), false, false);
  dialogManager->AssignOKEvent([d = dialogManager] { d->DisableDialog(); });
}

void Garden::ModifyItemGarden(GardenItemSlotUI* slot) {
  if (!slot) return;
  if (audioManager) audioManager->PlayAudio(AudioName::ClickAnyButton);
  if (modifyThing == 1) {
    clickNumber = 1;
    modifyThing = 2;
    HideHighlight();
  }
  if (clickNumber == 1) {
    place1 = slot->id;
    if (slot->item) {
      clickNumber = 2;
      ShowHighlightAt(slot->transform().Position());
    }
    return;
  }
  place2 = slot->id;
  const bool firstEmpty = place1 < 0 || static_cast<size_t>(place1) >= items.size() || !items[static_cast<size_t>(place1)];
  const bool secondEmpty = place2 < 0 || static_cast<size_t>(place2) >= items.size() || !items[static_cast<size_t>(place2)];
  if (firstEmpty && secondEmpty) return;
  HideHighlight();
  SwapItems(place1, place2);
  clickNumber = 1;
  UpDateItemMarkCallback();
}

void Garden::PutItemToInventory() {
  if (clickNumber != 2) return;
  if (place1 < 0 || static_cast<size_t>(place1) >= items.size()) return;
  if (audioManager) audioManager->PlayAudio(AudioName::TakedownItem);
  ItemPtr item = items[static_cast<size_t>(place1)];
  TakeDownItem(place1);
  if (itemInventory && item) itemInventory->PooledItem(item);
  HideHighlight();
  clickNumber = 1;
  if (itemInventory) itemInventory->UpdateInventory();
  UpDateItemMarkCallback();
  if (addToInventoryAnimator) addToInventoryAnimator->SetTrigger("TriggerOn");
}

void Garden::ChangeToHangItemMode() {
  gardenMode = GardenMode::HANGITEM;
  UpDateItemMarkCallback();
}

void Garden::HideHighlight() {
  if (highlight) highlight->SetActive(false);
}

void Garden::ShowHighlightAt(Vec3 position) {
  if (!highlight) return;
  highlight->transform().SetPosition(position);
  highlight->SetActive(true);
}

void Garden::ModifyPlantGarden(GardenPlantSlotUI* slot) {
  if (!slot) return;
  if (audioManager) audioManager->PlayAudio(AudioName::ClickAnyButton);
  if (modifyThing == 2) {
    clickNumber = 1;
    modifyThing = 1;
    HideHighlight();
  }
  if (clickNumber == 1) {
    place1 = slot->id;
    if (slot->plant) {
      clickNumber = 2;
      ShowHighlightAt(slot->transform().Position());
    }
    return;
  }
  place2 = slot->id;
  const bool firstEmpty = place1 < 0 || static_cast<size_t>(place1) >= plants.size() || !plants[static_cast<size_t>(place1)];
  const bool secondEmpty = place2 < 0 || static_cast<size_t>(place2) >= plants.size() || !plants[static_cast<size_t>(place2)];
  if (firstEmpty && secondEmpty) return;
  HideHighlight();
  SwapPlants(place1, place2);
  clickNumber = 1;
  UpDatePlantMarkCallback();
}

void Garden::AddPlantToInventory() {
  if (clickNumber != 2) return;
  if (!plantInventory || !plantInventory->HasSpace()) {
    HideHighlight();
    clickNumber = 1;
    if (addToInventoryAnimator) addToInventoryAnimator->SetTrigger("TriggerOn");
    if (report) report->ShowReport("Inventory full");
    return;
  }
  if (place1 < 0 || static_cast<size_t>(place1) >= plants.size()) return;
  if (audioManager) audioManager->PlayAudio(AudioName::UprootPlant);
  plantInventory->AddPlant(plants[static_cast<size_t>(place1)]);
  UprootPlant(place1);
  HideHighlight();
  clickNumber = 1;
  UpDatePlantMarkCallback();
  if (addToInventoryAnimator) addToInventoryAnimator->SetTrigger("TriggerOn");
}

void Garden::ChangeToPlantMode(const PlantPtr& plant) {
  gardenMode = GardenMode::PLANT;
  UpDatePlantMarkCallback();
  plantNeedPlanting = plant;
}

void Garden::ChangeToPutPlantMode(int32_t id) {
  gardenMode = GardenMode::PUTPLANT;
  UpDatePlantMarkCallback();
  tmpId = id;
  plantNeedPlanting = (plantInventory && id >= 0 && static_cast<size_t>(id) < plantInventory->plants.size())
                          ? plantInventory->plants[static_cast<size_t>(id)]
                          : nullptr;
}

void Garden::ChangeToNormalMode() {
  gardenMode = GardenMode::NORMAL;
  UpDatePlantMarkCallback();
  UpDateItemMarkCallback();
}

}  // namespace verdant
