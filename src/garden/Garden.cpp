/*
 * Runs the garden's slots of plants and hung items: a tap on a slot is turned into pay, planting,
 * hanging or rearranging according to gardenMode. ReferObject has to run first, since it fetches
 * the shared objects the rest works with. Plants enter and leave slots through PlantPlant and
 * UprootPlant, which keep the bonus subscriptions in step with the slots and raise callbacks. In
 * modify mode ModifyPick gathers two picks in clickNumber, place1 and place2, then the plants or
 * items are swapped, or the first pick goes to the inventory.
 */
#include "garden/Garden.h"

#include <algorithm>

#include "core/Formula.h"
#include "core/Player.h"
#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "garden/GardenItemSlot.h"
#include "garden/GardenPlantSlot.h"
#include "garden/Pool.h"
#include "items/BonusManager.h"
#include "items/ItemInventory.h"
#include "plants/PlantInventory.h"
#include "persistence/Statistics.h"

namespace verdant {
namespace {
// Tags that tell the three bonus subscriptions of one plant apart.
constexpr uintptr_t kGoldTag = 1;
constexpr uintptr_t kX3Tag = 2;
constexpr uintptr_t kExpTag = 3;

// A slot of the list that does not exist counts as empty.
bool EmptyAt(const auto& list, int32_t place) {
  return place < 0 || static_cast<size_t>(place) >= list.size() || !list[static_cast<size_t>(place)];
}
}  // namespace

void Garden::ReferObject() {
  plantInventory = PlantInventory::Instance();
  bonusManager = BonusManager::Instance();
  pool = Pool::Instance();
  player = Player::Instance();
  itemInventory = ItemInventory::Instance();
}

void Garden::OnDestroy() {
  if (!bonusManager) return;
  // Newest first: a delegate looks for the handler from its newest end, so each removal finds
  // its handler at once instead of passing over every plant subscribed after it.
  for (auto it = subscribed_.rbegin(); it != subscribed_.rend(); ++it) {
    // The plant may be gone already; its address serves here only as a key.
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
  // One plant has one set of subscriptions, however many slots it stands in. Without a bonus
  // manager nothing is subscribed, so ReferObject has to come before the planting.
  if (!plant || !bonusManager || IsSubscribed(plant.get())) return;
  // The handlers hold the plant weakly, so a subscription does not keep it alive; the raw address
  // is the key that Unsubscribe needs to find them.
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
  auto* slot = touched ? touched->GetComponent<GardenPlantSlot>() : nullptr;
  if (!slot) return;
  switch (gardenMode) {
    case GardenMode::NORMAL:
      if (slot->plant) OnPlayAudioCallback(AudioName::TapPlant);
      TapPlant(slot, 1);
      break;
    case GardenMode::PLANT: PlantPlant(slot); break;
    case GardenMode::MODIFY: ModifyPlantGarden(slot); break;
    case GardenMode::PUTPLANT: PutPlant(slot); break;
    case GardenMode::HANGITEM: break;
  }
}

void Garden::TouchedItem(SceneObject* touched) {
  auto* slot = touched ? touched->GetComponent<GardenItemSlot>() : nullptr;
  if (!slot) return;
  switch (gardenMode) {
    case GardenMode::NORMAL:
      if (slot->item) OnClickItemInfo(slot->item);
      break;
    case GardenMode::MODIFY: ModifyItemGarden(slot); break;
    case GardenMode::HANGITEM:
      OnPlayAudioCallback(AudioName::HangItem);
      if (slot->item || !itemNeedHanging) return;
      HangItem(itemNeedHanging, slot->id);
      if (HangItemSuccessCallback) HangItemSuccessCallback();
      OnItemPlacedCallback();
      break;
    default: break;
  }
}

void Garden::TapPlant(GardenPlantSlot* slot, int32_t time) {
  if (!slot || !slot->plant) return;
  const Plant& p = *slot->plant;
  Statistics::Add(&StatisticsData::taps);
  // The pool gets the amounts of one tap and the count separately, while the player is paid the
  // product: 50 gold and 3 experience with a time of 4 pay 200 and 12.
  if (pool) pool->GetProfit(slot->transform().Position().XY(), p.totalGold, p.totalExp, time);
  player->GetGold(Mathf::MulSat64(p.totalGold, time));
  player->GetExp(Mathf::MulSat64(time, p.totalExp));
}

void Garden::TapAllPlants(int32_t time) {
  if (!player) return;  // not yet referred: no garden to tap
  const int64_t spin = bonusManager ? bonusManager->SpinReward() : 1;
  // In slot order; each slot's view shows what its plant pays.
  for (size_t place = 0; place < plants.size(); ++place) {
    // A copy of the pointer, so the plant outlives the callback even if a handler empties the
    // slot.
    const PlantPtr plant = plants[place];
    if (!plant) continue;
    const Plant& p = *plant;
    // Pays from the base amounts rather than totalGold and totalExp, and the spin reward
    // multiplies the gold only. A base of 10, a spin of 3 and a time of 20 pay 600 gold.
    const int64_t gold = Mathf::MulSat64(p.baseGold, spin);
    OnAddProfitCallback(static_cast<int32_t>(place), gold, p.baseExp, time);
    player->GetGold(Mathf::MulSat64(gold, time));
    player->GetExp(Mathf::MulSat64(time, p.baseExp));
  }
}

void Garden::PlantPlant(GardenPlantSlot* slot) {
  if (!slot || slot->plant || !plantNeedPlanting) return;
  PlantPtr plant = plantNeedPlanting;
  // The buy button may be up to a second stale: check the gold now and do nothing if short.
  if (!Formula::CanAfford(player->gold, plant->upgradePrice)) {
    OnReportCallback("Not enough gold");
    return;
  }
  OnPlayAudioCallback(AudioName::PlantPlant);
  // The price is read before SetLevel, so the player pays the figure that was just checked.
  player->SubtractGold(plant->upgradePrice);
  plant->SetLevel(plant->level + 1);
  Statistics::Add(&StatisticsData::plantsBought);
  OnPlantSuccessCallback(plant->id);
  PlantPlant(plant, slot->id);
  // One purchase per choice: the mode and the pending plant are cleared before
  // OnPlantPlacedCallback, so its listeners find the garden back to normal.
  gardenMode = GardenMode::NORMAL;
  plantNeedPlanting.reset();
  OnPlantPlacedCallback();
}

void Garden::PutPlant(GardenPlantSlot* slot) {
  if (!slot || slot->plant || !plantNeedPlanting) return;
  OnPlayAudioCallback(AudioName::PlantPlant);
  PlantPlant(plantNeedPlanting, slot->id);
  // The plant is put in its slot first and removed from storage after. tmpId is the inventory
  // index recorded by ChangeToPutPlantMode, and it must still mean the same plant.
  if (plantInventory) plantInventory->RemovePlant(tmpId);
  gardenMode = GardenMode::NORMAL;
  plantNeedPlanting.reset();
  OnPlantPlacedCallback();
}

// Puts whatever it is given in the slot, null included, which empties it. A plant displaced here
// keeps its subscriptions: SwapPlants puts it back in the other slot.
void Garden::PlantPlant(const PlantPtr& plant, int32_t place) {
  if (place < 0 || static_cast<size_t>(place) >= plants.size()) return;
  Subscribe(plant);
  plants[static_cast<size_t>(place)] = plant;
  OnUpdatePlantInGardenCallback(place);
  IncomeChanged();
}

void Garden::UprootPlant(int32_t place) {
  if (place < 0 || static_cast<size_t>(place) >= plants.size()) return;
  PlantPtr removed = std::move(plants[static_cast<size_t>(place)]);
  plants[static_cast<size_t>(place)].reset();
  OnUpdatePlantInGardenCallback(place);
  // A plant that still stands in another slot keeps its subscriptions.
  if (removed && std::find(plants.begin(), plants.end(), removed) == plants.end()) Unsubscribe(removed);
  IncomeChanged();
}

void Garden::SwapPlants(int32_t a, int32_t b) {
  if (a < 0 || b < 0 || static_cast<size_t>(a) >= plants.size() || static_cast<size_t>(b) >= plants.size()) return;
  // Both pointers are copied before either slot is written, since planting in a overwrites it.
  // With b empty, UprootPlant drops the first plant's subscriptions and PlantPlant makes them
  // again; with a empty, b ends up empty. Picking one slot twice leaves the list as it was.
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
  OnHangItemCallback(item, place);
}

void Garden::TakeDownItem(int32_t place) {
  if (place < 0 || static_cast<size_t>(place) >= items.size()) return;
  if (const ItemPtr& item = items[static_cast<size_t>(place)]) item->SetIsHanging(false);
  items[static_cast<size_t>(place)].reset();
  OnTakedownItemCallback(place);
}

// Slot a must be the occupied one, as HangItem ignores an empty item. With b empty the item is
// taken down before it is hung, so its hanging flag ends up true.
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
  if (!item) return;
  const std::string title = "<color=" + GetColorCode(item->rarity) + ">" + item->name + "</color>";
  OnShowItemInfoCallback(title, item->Skill().GetItemInfo());
}

// Takes one pick and answers whether a pair is ready to swap; thing is 1 for plants and 2 for
// items. Say plant slot 3 is occupied: tapping it sets place1 to 3 and clickNumber to 2 and
// returns false; tapping slot 5 then sets place2 to 5 and returns true, and the caller swaps and
// puts clickNumber back to 1.
template <class List>
bool Garden::ModifyPick(int32_t thing, const List& list, int32_t id, bool occupied, const Component& slot) {
  OnPlayAudioCallback(AudioName::ClickAnyButton);
  const int32_t other = thing == 1 ? 2 : 1;
  if (modifyThing == other) {  // the selection was among the other kind: this is a first pick
    clickNumber = 1;
    modifyThing = thing;
    HideHighlight();
  }
  if (clickNumber == 1) {
    // An empty first pick is recorded but leaves clickNumber at 1, so the next tap simply replaces
    // it.
    place1 = id;
    if (occupied) {
      clickNumber = 2;
      ShowHighlightAt(slot.transform().Position());
    }
    return false;
  }
  place2 = id;
  if (EmptyAt(list, place1) && EmptyAt(list, place2)) return false;
  HideHighlight();
  return true;
}

void Garden::ModifyItemGarden(GardenItemSlot* slot) {
  if (!slot || !ModifyPick(2, items, slot->id, slot->item != nullptr, *slot)) return;
  SwapItems(place1, place2);
  clickNumber = 1;
  UpDateItemMarkCallback();
}

void Garden::PutItemToInventory() {
  // Only with a slot selected, which is what clickNumber 2 means, is there something to put away.
  if (clickNumber != 2) return;
  if (place1 < 0 || static_cast<size_t>(place1) >= items.size()) return;
  OnPlayAudioCallback(AudioName::TakedownItem);
  // Held here because TakeDownItem resets the slot; it also clears the hanging flag before the
  // inventory gets the item.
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

void Garden::ModifyPlantGarden(GardenPlantSlot* slot) {
  if (!slot || !ModifyPick(1, plants, slot->id, slot->plant != nullptr, *slot)) return;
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
    OnReportCallback("Inventory full");
    return;
  }
  if (place1 < 0 || static_cast<size_t>(place1) >= plants.size()) return;
  OnPlayAudioCallback(AudioName::UprootPlant);
  // Stored before the slot is emptied: the list is read here, and UprootPlant clears that entry.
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
  // The index is kept for PutPlant, which removes that entry once the plant stands. An index out
  // of range leaves plantNeedPlanting null, and PutPlant then ignores taps.
  tmpId = id;
  plantNeedPlanting = (plantInventory && id >= 0 && static_cast<size_t>(id) < plantInventory->plants.size())
                          ? plantInventory->plants[static_cast<size_t>(id)]
                          : nullptr;
}

// plantNeedPlanting and itemNeedHanging are kept, but outside their own modes a tap does not use
// them.
void Garden::ChangeToNormalMode() {
  gardenMode = GardenMode::NORMAL;
  UpDatePlantMarkCallback();
  UpDateItemMarkCallback();
}

}  // namespace verdant
