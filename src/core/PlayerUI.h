#pragma once

#include <cstdint>

#include "engine/SceneSingleton.h"

namespace verdant {

class AudioManager;
class BonusManager;
class CanvasGroup;
class DialogManager;
class Garden;
class GoogleLevelUpRewardAds;
class Image;
class NewPlantIntroduction;
class Player;
class PlantSet;
class RichText;

// The heads-up display of the player's state: level, experience bar, gold and rubies, redrawn
// from the player's callbacks. Owns the level-up flow: a full bar turns into the level-up
// button, which opens the "Level Up Reward" dialog; "Get" levels up and pays the reward.
class PlayerUI : public SceneSingleton<PlayerUI> {
 public:
  static constexpr const char* kClassName = "PlayerUI";
  static constexpr float RUBY_STEP = 0.05f;  // seconds of game time per step of the ruby count

  void UpdatePlayerUI();
  void UpdateLevelUI();
  void UpdateLevelSliderUI();
  void UpdateGoldUI();
  void UpdateRubyUI();
  void UpdateExpUI();
  // The gold per second under the gold: redrawn once at the end of a frame in which the garden
  // told of a change of its income (a plant placed, moved, removed or upgraded, a bonus or the
  // Fertilizer changing a standing plant's gold).
  void UpdateGoldPerSecondUI();
  void IncomeChanged() { incomeChanged_ = true; }
  // Writes the gold and the gold per second again (the notation changed).
  void RedrawAmounts();
  // The figure the label shows (gold per second, bonuses included).
  int64_t ShownGoldPerSecond() const { return shownGoldPerSecond_; }
  // A gain met a full bar: shows the level-up button unless it is already shown.
  void ExpBarFull();
  void ReadyLevelUp();
  void UnreadyLevelUp();
  void OnClickLevelUp();
  void WatchAds();
  void RewardUser();
  // Keeps the level-up dialog's x2 button live exactly while it can show an advertisement
  // (raised by the placement when an advertisement closes and when the next one loads); after
  // a close without the reward it gives the button its action again.
  void FollowAdvertisement();
  void OnOpenRewardSuccess();
  Routine IncreaseRuby();
  void OnclickToSeeBonus();
  void HideShowDebug();
  // Whether the level-up advertisement is ready to be shown.
  bool LevelUpAdLoaded() const;
  // The level-up dialog's body for the current rewards.
  std::string RewardText() const;

  float fontSize = 150.0f;  // body font size of the level-up dialog
  Player* player = nullptr;
  BonusManager* bonusManager = nullptr;
  DialogManager* dialogManager = nullptr;
  AudioManager* audioManager = nullptr;
  RichText* level = nullptr;
  RichText* gold = nullptr;
  RichText* ruby = nullptr;
  RichText* goldPerSecond = nullptr;
  Image* levelSlider = nullptr;
  CanvasGroup* levelSliderCG = nullptr;
  CanvasGroup* levelUpButtonCG = nullptr;
  CanvasGroup* debugCG = nullptr;
  int64_t goldReward = 0;
  int64_t rubyReward = 0;
  uint64_t dialogShown = 0;  // the dialog's ShowCount when the level-up dialog opened
  NewPlantIntroduction* newPlantIntroduction = nullptr;
  PlantSet* plantSet = nullptr;
  Garden* garden = nullptr;
  GoogleLevelUpRewardAds* googleLevelUpRewardAds = nullptr;
  bool isIncreaseRuby = false;
  int64_t deprecatedRuby = 0;  // the ruby value the label shows
  bool rubyChanged = false;

  // The display is in its ready-to-level-up state.
  static inline bool isMaxExp = false;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnLateUpdate() override;

 private:
  bool incomeChanged_ = true;
  int64_t shownGoldPerSecond_ = -1;  // -1: not drawn yet
};

}  // namespace verdant
