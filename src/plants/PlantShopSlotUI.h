#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "garden/Plant.h"

namespace verdant {

class Animator;
class AudioManager;
class Button;
class CanvasGroup;
class Garden;
class GardenUI;
class Image;
class PlantSet;
class PlantShop;
class Player;
class RichText;
class UILeftFeatures;

// One row of the plant shop: its line's current entry, bought with the buy button, upgraded
// level by level with the upgrade button up to level 40, then the next generation after a
// one-minute freeze. Locked until the player's level reaches five times the plant's id.
class PlantShopSlotUI : public Component {
 public:
  void UpdatePlantShopSlotUI(const PlantPtr& newPlant);
  void UpdatePlantShopSlotUI();
  void CheckEnoughGold();
  void ChangeButtonBackground();
  void ChangeButton();
  static const std::string& GetSprite(const Plant& p) { return p.CurrentPicture(); }
  void OnClickBuyPlant();
  void OnClickUpgradePlant();

  bool EnoughLevel() const { return enoughLevel; }
  void SetEnoughLevel(bool v);
  bool IsUpgradeMode() const { return isUpgradeMode; }
  void SetIsUpgradeMode(bool v);
  bool EnoughGold() const { return enoughGold; }
  void SetEnoughGold(bool v);
  bool IsFrozen() const;

  Image* plantImage = nullptr;
  RichText* plantName = nullptr;
  RichText* plantProfit = nullptr;
  RichText* plantGeneration = nullptr;
  RichText* plantBuyPrice = nullptr;
  RichText* plantUpgradePrice = nullptr;
  RichText* buyText = nullptr;
  RichText* freezeText = nullptr;
  CanvasGroup* buyCanvasGroup = nullptr;
  CanvasGroup* upgradeCanvasGroup = nullptr;
  CanvasGroup* freezeCG = nullptr;
  Button* buyButton = nullptr;
  Button* upgradeButton = nullptr;
  Image* buyButtonImage = nullptr;
  Image* upgradeButtonImage = nullptr;
  SceneObject* buyPricePanel = nullptr;
  SceneObject* lockPanel = nullptr;  // shown in the price's place while the row is locked
  Animator* plantAnimator = nullptr;
  PlantPtr plant;
  int32_t freezePlantTime = 60;  // seconds
  bool enoughLevel = true;
  bool isUpgradeMode = false;
  bool enoughGold = true;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine GoldCheck();
  Routine Freeze();
  void Redraw();

  Player* player_ = nullptr;
  PlantShop* shop_ = nullptr;
  PlantSet* plantSet_ = nullptr;
  GardenUI* gardenUI_ = nullptr;
  UILeftFeatures* leftFeatures_ = nullptr;
  AudioManager* audio_ = nullptr;
  RoutineHandle freeze_;
};

}  // namespace verdant
