#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/AudioName.h"
#include "engine/Delegate.h"
#include "engine/SceneSingleton.h"
#include "garden/Plant.h"
#include "items/Item.h"
#include "items/Rarity.h"

namespace verdant {

class Animator;
class BonusManager;
class GardenItemSlot;
class GardenPlantSlot;
class ItemInventory;
class PlantInventory;
class Player;
class Pool;

enum class GardenMode : int32_t { NORMAL = 0, PLANT = 1, MODIFY = 2, PUTPLANT = 3, HANGITEM = 4 };

// The model of the garden: the plant-slot list, the current mode, and what a tap on a slot
// does in each mode. Views only display what it holds: it tells them through its callbacks and
// sees none of them. Every plant standing in the garden holds exactly one subscription of each
// bonus kind it follows, however often it moves.
class Garden : public SceneSingleton<Garden> {
 public:
  static constexpr const char* kClassName = "Garden";
  static constexpr size_t ROW_SLOTS = 4;  // plant slots, and item places, per garden row

  std::vector<PlantPtr>& Plants() { return plants; }
  const std::vector<PlantPtr>& Plants() const { return plants; }

  void ReferObject();

  // Tap entry points (touch input hands over the touched object).
  void TouchedPland(SceneObject* touched);
  void TouchedItem(SceneObject* touched);

  // Profit: `time` is the number of taps the call stands for.
  void TapPlant(GardenPlantSlot* slot, int32_t time);
  void TapAllPlants(int32_t time);

  // Planting.
  void PlantPlant(GardenPlantSlot* slot);  // a bought plant, in PLANT mode
  void PutPlant(GardenPlantSlot* slot);    // a stored plant, in PUTPLANT mode
  void PlantPlant(const PlantPtr& plant, int32_t place);
  void UprootPlant(int32_t place);
  void SwapPlants(int32_t place1, int32_t place2);

  // Items.
  void HangItem(const ItemPtr& item, int32_t place);
  void TakeDownItem(int32_t place);
  void SwapItems(int32_t place1, int32_t place2);
  void OnClickItemInfo(const ItemPtr& item);
  static std::string GetColorCode(Rarity rarity);
  void AssignHangItemEvent(std::function<void()> cb) { HangItemSuccessCallback = std::move(cb); }
  // Appends empty item places (a new garden row brings four).
  void AddItemSlots(size_t count) { items.resize(items.size() + count); }

  // Modify mode.
  void ModifyPlantGarden(GardenPlantSlot* slot);
  void ModifyItemGarden(GardenItemSlot* slot);
  void AddPlantToInventory();
  void PutItemToInventory();

  // Mode changes.
  void ChangeToPlantMode(const PlantPtr& plant);
  void ChangeToPutPlantMode(int32_t id);
  void ChangeToHangItemMode();
  void ChangeToNormalMode();
  GardenMode Mode() const { return gardenMode; }

  // Whether this plant holds its bonus subscriptions (for checks and tests).
  bool IsSubscribed(const Plant* plant) const;

  // The gold the income ticks pay each second: every planted slot's total, bonuses included.
  int64_t GoldPerSecond() const;
  // A plant came or went, or a standing plant's gold changed (an upgrade, a bonus, the
  // Fertilizer): raises OnIncomeChangedCallback.
  void IncomeChanged() { OnIncomeChangedCallback(); }

  std::vector<PlantPtr> plants;  // one entry per plant slot; index = slot id
  std::vector<ItemPtr> items;    // one entry per item place; index = slot id
  GardenMode gardenMode = GardenMode::NORMAL;
  Delegate<> UpDatePlantMarkCallback;
  Delegate<> UpDateItemMarkCallback;
  Delegate<> OnIncomeChangedCallback;
  // What the views show, raised where the garden changes (the views listen from before the
  // game loads, so a loaded garden is shown through the same calls as one being played).
  Delegate<int32_t> OnUpdatePlantInGardenCallback;                          // plant slot: its plant came or went
  Delegate<const ItemPtr&, int32_t> OnHangItemCallback;                     // item, place
  Delegate<int32_t> OnTakedownItemCallback;                                 // place
  Delegate<int32_t, int64_t, int64_t, int32_t> OnAddProfitCallback;         // a Watering tap: slot, gold, exp, taps
  Delegate<AudioName> OnPlayAudioCallback;                                  // the sound an action makes
  Delegate<const std::string&> OnReportCallback;                            // a notice ("Inventory full")
  Delegate<const std::string&, const std::string&> OnShowItemInfoCallback;  // title, text
  Delegate<int32_t> OnPlantSuccessCallback;  // a bought plant of this id was planted: its shop row follows
  Delegate<> OnPlantPlacedCallback;          // a bought or stored plant was planted: placing ends
  Delegate<> OnItemPlacedCallback;           // an item was hung: hanging ends
  PlantPtr plantNeedPlanting;
  ItemPtr itemNeedHanging;
  std::function<void()> HangItemSuccessCallback;
  int32_t clickNumber = 1;  // 1: next modify pick is a first pick; 2: a selection is active
  int32_t place1 = 0;
  int32_t place2 = 0;
  int32_t modifyThing = 1;                     // 1: selection among plant slots; 2: among item slots
  int32_t tmpId = 0;                           // inventory slot whose plant is being put back
  SceneObject* highlight = nullptr;            // marker over the selected slot (scene)
  Animator* addToInventoryAnimator = nullptr;  // (scene)

  // Collaborators, cached by ReferObject.
  PlantInventory* plantInventory = nullptr;
  BonusManager* bonusManager = nullptr;
  Pool* pool = nullptr;
  Player* player = nullptr;
  ItemInventory* itemInventory = nullptr;

 protected:
  void OnDestroy() override;

 private:
  void Subscribe(const PlantPtr& plant);
  void Unsubscribe(const PlantPtr& plant);
  // The steps a modify pick shares between plant slots (`thing` 1) and item places (2); true
  // when the pick is a second one that moves something, with the selection already hidden.
  template <class List>
  bool ModifyPick(int32_t thing, const List& list, int32_t id, bool occupied, const Component& slot);
  void HideHighlight();
  void ShowHighlightAt(Vec3 position);
  std::vector<const Plant*> subscribed_;
};

}  // namespace verdant
