#pragma once

#include "engine/SceneSingleton.h"
#include "ui/SidePanel.h"

namespace verdant {

class Animator;
class Garden;

// The right feature panel: the lucky wheel, plant inventory and settings tabs.
class UIRightFeature : public SceneSingleton<UIRightFeature> {
 public:
  static constexpr const char* kClassName = "UIRightFeature";
  static constexpr float DELAY = 0.5f;  // seconds of game time

  void OnClickSpin() { parts.SelectTab(0); }
  void OnClickInventory() { parts.SelectTab(1); }
  void OnClickSetting() { parts.SelectTab(2); }
  void OnClickBack();
  // Slid in (or sliding in): what OnClickBack closes.
  bool IsOpen() const;
  void PrepareToPutPlant(int32_t id);
  void OnClickStandStillFeatures() {}

  Animator* animator = nullptr;
  SidePanelParts parts;
  Garden* garden = nullptr;

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace verdant
