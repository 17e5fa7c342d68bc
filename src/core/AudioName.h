#pragma once

#include <cstdint>

namespace verdant {

// Effect names; several share a clip. Models name the sound an action makes; the audio
// manager plays it.
enum class AudioName : int32_t {
  PlantPlant = 0,
  UpgradePlant = 1,
  UpgradeItem = 1,
  UpgradeBooster = 1,
  UprootPlant = 2,
  HangItem = 3,
  TakedownItem = 4,
  UseBooster = 5,
  SpinWheel = 6,
  CatchButterfly = 7,
  ClickAnyButton = 8,
  OpenChest = 8,
  TapPlant = 9,
};

}  // namespace verdant
