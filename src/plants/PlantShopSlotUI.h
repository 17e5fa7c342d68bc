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
class Garden;
class PlantShop;
class PlantShopUI;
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

  // What one press of the upgrade button buys now: the levels and their total price. One level
  // with the shop's choice at x1 (and while the row is not upgrading); with x10 up to ten, with
  // Max as many as the gold pays for (at least one); never past level 40.
  struct Offer {
    int32_t levels = 1;
    int64_t price = 0;
  };
  Offer UpgradeOffer() const;
  // The total price of the next `levels` upgrades of `p` (at most up to level 40) and how many
  // of them fit in `budget`, each level at its own price.
  static Offer PriceOfLevels(const Plant& p, int32_t levels, int64_t budget);

  Image* plantImage = nullptr;
  RichText* plantName = nullptr;
  RichText* plantProfit = nullptr;
  RichText* plantGeneration = nullptr;
  RichText* plantBuyPrice = nullptr;
  RichText* plantUpgradePrice = nullptr;
  RichText* upgradeText = nullptr;  // the upgrade button's caption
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
  void DrawUpgradeOffer();
  // One level of the entry bought, with everything a press pays for it and sets off. False when
  // it finished the plant (the row moved on to the next generation) or the gold was short.
  bool UpgradeOnce();

  Player* player_ = nullptr;
  PlantShop* shop_ = nullptr;
  PlantShopUI* shopUI_ = nullptr;
  Garden* garden_ = nullptr;
  Offer shownOffer_;
  PlantSet* plantSet_ = nullptr;
  GardenUI* gardenUI_ = nullptr;
  UILeftFeatures* leftFeatures_ = nullptr;
  AudioManager* audio_ = nullptr;
  RoutineHandle freeze_;
};

}  // namespace verdant
