#pragma once

#include "engine/SceneSingleton.h"
#include "garden/Plant.h"
#include "ui/SidePanel.h"

namespace verdant {

class Animator;
class Garden;

// The left feature panel: the plant shop, booster and item tabs. Starting to place something
// slides the panel away, and half a second later hides the footer and side bars and shows the
// cancel button; ending the placing brings them back and returns the garden to normal.
class UILeftFeatures : public SceneSingleton<UILeftFeatures> {
 public:
  static constexpr const char* kClassName = "UILeftFeatures";
  static constexpr float DELAY = 0.5f;  // seconds of game time

  void OnClickShop() { parts.SelectTab(0); }
  void OnClickBooster() { parts.SelectTab(1); }
  void OnClickItem() { parts.SelectTab(2); }
  void OnClickBack();
  // Slid in (or sliding in): what OnClickBack closes.
  bool IsOpen() const;
  void ChangeUIForPlant(const PlantPtr& plant);
  void ChangeUIForItem();
  void PrepareToPutPlant(int32_t id);
  void OnClickCancelPlant();
  void OnClickCancelHung() { OnClickCancelPlant(); }
  void OnClickStandStillFeatures() {}

  Animator* animator = nullptr;
  SidePanelParts parts;
  Garden* garden = nullptr;

 protected:
  void OnStart() override;

 private:
  void StartPlacing();
};

}  // namespace verdant
