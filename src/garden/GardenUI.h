#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/SceneSingleton.h"
#include "items/Item.h"

namespace verdant {

class Garden;
class GardenItemSlotUI;
class GardenPlantSlotUI;
class PlantProfitUI;
class TopCloud;

// Draws the garden as a stack of cloudlands (four plant slots each), numbers the slot views in
// hierarchy order, passes every change of the garden model to the right slot view, and redraws
// the slot marks when the garden's mode changes.
class GardenUI : public SceneSingleton<GardenUI> {
 public:
  static constexpr const char* kClassName = "GardenUI";
  static constexpr float START_POSITION = -2.5f;  // world units
  static constexpr float DISTANCE = 3.0f;         // world units between rows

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
  void CollectPlantSlots(std::vector<GardenPlantSlotUI*>& out) const;
  void PauseRow(size_t row, bool paused);

  std::vector<bool> rowPaused_;  // per row
  int32_t shownFirst_ = 0;       // the rows in view at the last update, first to last
  int32_t shownLast_ = -1;
  bool rowsSorted_ = false;      // every row has been put in or out of view once
};

}  // namespace verdant
