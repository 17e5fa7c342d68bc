#pragma once

#include "engine/Component.h"

namespace verdant {

class CanvasGroup;
class Garden;
class GardenUI;

// The modify toggle: switches the garden's modify mode, in which plants and items are moved or
// sent back to the inventories.
class RightPanelUI : public Component {
 public:
  void OnClickModifyGarden();
  void EnableModifyMode();
  void DisableModifyMode();
  void EnableFooter();
  void DisableFooter();
  void EnableAddToInventory();
  void DisableAddToInventory();

  CanvasGroup* footerCG = nullptr;
  CanvasGroup* addToInventoryCG = nullptr;
  GardenUI* gardenUI = nullptr;
  Garden* garden = nullptr;
  bool isOpen = false;  // modify mode is on

 protected:
  void OnCreate() override;
};

}  // namespace verdant
