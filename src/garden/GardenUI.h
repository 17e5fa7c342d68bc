#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/SceneSingleton.h"
#include "items/Item.h"

namespace verdant {

class AudioManager;
class DialogManager;
class Garden;
class GardenItemSlotUI;
class GardenPlantSlotUI;
class PlantProfitUI;
class PlantShopUI;
class Pool;
class ReportUI;
class TopCloud;
class UILeftFeatures;

// Draws the garden as a stack of cloudlands (four plant slots each), numbers the slot views in
// hierarchy order, passes every change of the garden model to the right slot view, and redraws
// the slot marks when the garden's mode changes. It is where the interface hears the garden:
// its sounds, notices, item dialog, the shop row of a planted purchase and the end of placing.
class GardenUI : public SceneSingleton<GardenUI> {
 public:
  static constexpr const char* kClassName = "GardenUI";
  static constexpr float START_POSITION = -2.5f;  // world units
  static constexpr float DISTANCE = 3.0f;         // world units between rows

  // Caches the garden and the interface it speaks to, and listens to the garden (before the
  // game loads, so loading shows the garden through the same calls as play).
  void ReferObject();
  void DrawCloudLands();
  void DrawOneCloudland(int32_t id);
  static Vec3 GetCloudlandPosition(int32_t id);
  void InitGardenSlotsUI();
  void UpdatePlantInGarden(int32_t place);
  void RefreshPlant(int32_t id) { UpdatePlantInGarden(id); }
  void RefreshPlants();
  void HangItem(const ItemPtr& item, int32_t place);
  void TakedownItem(int32_t place);
  void HangMassItems();
  void ChangePlantMask();
  void ChangeItemMark();
  // Gathers the slot views again after a new row was drawn (new views get the next ids).
  void RegatherAfterExpansion();

  // Rows wholly out of the camera's view pause their labels' animations, which catch up when
  // the row comes back; income and every rule run on regardless. Off: every row animates.
  bool pauseOffScreenRows = true;
  // Whether row `row`'s animations are paused (it is out of view).
  bool RowPaused(int32_t row) const {
    return row >= 0 && static_cast<size_t>(row) < rowPaused_.size() && rowPaused_[static_cast<size_t>(row)];
  }

  ObjectTemplate cloudlandPrefab;  // one row with its slots and labels (set in the scene)
  int32_t cloudlandCount = 0;      // rows drawn at start
  int32_t plantCount = 0;          // plant slots at start
  Garden* garden = nullptr;
  UILeftFeatures* leftFeatures = nullptr;
  PlantShopUI* plantShopUI = nullptr;
  Pool* pool = nullptr;
  AudioManager* audioManager = nullptr;
  ReportUI* report = nullptr;
  DialogManager* dialogManager = nullptr;
  std::vector<GardenPlantSlotUI*> gardenPlantSlots;  // index = slot id
  std::vector<GardenItemSlotUI*> gardenItemSlots;    // index = slot id
  std::vector<PlantProfitUI*> plantProfitUIs;
  TopCloud* topCloud = nullptr;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void ListenToGarden();
  void StopListening();
  void ShowWateringProfit(int32_t place, int64_t gold, int64_t exp, int32_t time);
  void ShowItemInfo(const std::string& title, const std::string& text);
  void CollectPlantSlots(std::vector<GardenPlantSlotUI*>& out) const;
  void PauseRow(size_t row, bool paused);

  std::vector<bool> rowPaused_;  // per row
  int32_t shownFirst_ = 0;       // the rows in view at the last update, first to last
  int32_t shownLast_ = -1;
  bool rowsSorted_ = false;  // every row has been put in or out of view once
};

}  // namespace verdant
