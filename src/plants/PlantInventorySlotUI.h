#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "garden/Plant.h"

namespace verdant {

class AudioManager;
class Garden;
class Image;
class UIRightFeature;

// One plant inventory slot: shows its stored plant; a click starts putting it back.
class PlantInventorySlotUI : public Component {
 public:
  void AddPlant(const PlantPtr& p);
  void RemovePlant();
  void OnClickSlot();

  int32_t id = 0;
  Image* icon = nullptr;
  PlantPtr plant;
  Garden* garden = nullptr;
  UIRightFeature* rightFeature = nullptr;
  AudioManager* audioManager = nullptr;

 protected:
  void OnCreate() override;
};

}  // namespace verdant
