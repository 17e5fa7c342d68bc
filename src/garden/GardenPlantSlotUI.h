#pragma once

#include <string>

#include "garden/GardenPlantSlot.h"
#include "garden/Plant.h"

namespace verdant {

class Animator;
class PlantProfitUI;
class Player;
class SpriteRenderer;

// One garden plant slot: shows its plant at its growth stage (or the plant mark while the
// garden is placing), and runs the slot's income tick. At most one tick runs per slot, exactly
// while it holds a plant; every placement starts the count anew.
class GardenPlantSlotUI : public GardenPlantSlot {
 public:
  static constexpr float TICK = 1.0f;  // seconds of game time between payments

  const PlantPtr& Plant() const { return plant; }
  void SetPlant(const PlantPtr& p);

  void PlantPlant(const PlantPtr& p, int32_t newId);
  void UprootPlant(int32_t newId);
  void SetSprite();
  static const std::string& GetSprite(const class Plant& p) { return p.CurrentPicture(); }
  void DisplayPlantMark();
  void HidePlantMark();
  void TriggerAnimator();
  bool IsTicking() const;

  SpriteRenderer* sprite = nullptr;
  std::string plantMark;  // picture of the mark on an empty slot while placing
  Animator* plantprofitAnimator = nullptr;
  PlantProfitUI* plantProfitUI = nullptr;
  Player* player = nullptr;
  RoutineHandle updateUICorountine;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  // The label shows what one tick of the plant pays, from the moment it is planted.
  void ShowTickAmounts(int64_t gold, int64_t exp);
  Routine IncomeTick();
  Routine HideLabelWhenDone();
  RoutineHandle hideLabel_;
};

}  // namespace verdant
