#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace verdant {

class CanvasGroup;
class PlantShopSlotUI;
class UIFooter;

// The first-run guide: a ring on the footer's shop button, then one on the first shop row's buy
// button; tapping each does what the button under it does. Done once ("PPGuide" in the
// preferences); later starts hide it at once.
class Guide : public Component {
 public:
  static constexpr const char* PREF_KEY = "PPGuide";

  void OnClickCircle1();
  void OnClickCircle2();
  Routine CompleteGuide();

  // Set in the scene.
  UIFooter* footer = nullptr;
  PlantShopSlotUI* firstPlantShopSlot = nullptr;
  std::array<CanvasGroup*, 2> circleImage{};  // 0: the footer's left button, 1: the first buy button

 protected:
  void OnStart() override;

 private:
  void Show(size_t circle, bool shown);
  void HideAll();
};

}  // namespace verdant
