#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/FormatNumber.h"
#include "engine/SceneSingleton.h"
#include "ui/AudioManager.h"

namespace verdant {

class CanvasGroup;
class Image;
class Policy;
class ReportUI;
class Slider;

// The settings screen: the effect and background volumes, the choice among the four background
// loops, the store link and the privacy-policy panel. The volumes and the loop choice live in
// the preference store; when it starts it reads them (writing the defaults on a first start)
// and starts the chosen loop at the saved volume.
class SettingManager : public SceneSingleton<SettingManager> {
 public:
  static constexpr const char* kClassName = "SettingManager";
  static constexpr const char* STORE_LINK_PREFIX = "market://details?id=";
  static constexpr const char* NEW_GAME_TITLE = "Start a new game";
  static constexpr const char* NEW_GAME_BODY =
      "Your garden, gold, rubies and items start over from the beginning.\\nThe current game is kept aside in "
      "the data folder.";

  float SfxVolume() const { return sfxVolume; }
  void SetSfxVolume(float value);
  float BackgroundSoundVolume() const { return backgroundSoundVolume; }
  void SetBackgroundSoundVolume(float value);
  int32_t BackgroundSoundID() const { return backgroundSoundID; }
  void SetBackgroundSoundID(int32_t value);

  // Bound to the settings screen.
  void OnSFXVolumeChange();
  void OnBackgroundSoundVolumeChange();
  void OnClickPiano() { SetBackgroundSoundID(static_cast<int32_t>(BackgroundSound::Piano)); }
  void OnClickBird() { SetBackgroundSoundID(static_cast<int32_t>(BackgroundSound::Bird)); }
  void OnClickStream() { SetBackgroundSoundID(static_cast<int32_t>(BackgroundSound::Stream)); }
  void OnClickRain() { SetBackgroundSoundID(static_cast<int32_t>(BackgroundSound::Rain)); }
  void OnclickRateTheGane();
  void OnClickRatio();
  void OnClickPolicy();
  // Asks for a confirmation; OK starts the new game (GameController::StartNewGame).
  void OnClickNewGame();
  void SetToggleUI();

  // How amounts are written everywhere; kept in the preferences at once, and every amount on
  // screen is written again in the new form.
  Notation NumberNotation() const { return FormatNumber::CurrentNotation(); }
  void SetNumberNotation(Notation value);
  // The page of further settings, over the settings page.
  void OnClickMore();
  void OnClickCloseMore();
  bool IsMoreShown() const;

  // The address the rate button opens: the configured store page where one is set (a desktop
  // has no store application), else the store application's link for the package.
  std::string StoreLink() const;

  // Stored values are used only within their range: volumes 0..1, loops 0..3.
  static float ClampVolume(float value);
  static int32_t ClampSoundID(int32_t value);

  ReportUI* report = nullptr;
  Policy* policy = nullptr;
  AudioManager* audioManager = nullptr;  // resolved when started

  float sfxVolume = 1.0f;              // 0..1
  float backgroundSoundVolume = 1.0f;  // 0..1
  int32_t backgroundSoundID = 0;       // a BackgroundSound value

  // Set in the scene.
  Slider* sfxVolumeSlider = nullptr;
  Slider* backgroundSoundVolumeSlider = nullptr;
  std::array<Image*, AudioManager::kLoopCount> backgroundSoundToggle{};  // in BackgroundSound order
  std::array<Image*, 3> notationToggle{};                                // in Notation order
  CanvasGroup* moreCG = nullptr;                                         // the further settings page
  std::string packageIdentifier;
  std::string storePageAddress;  // an https address; empty on a phone

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void DrawNotationToggle();
  static void RedrawAmounts();
};

}  // namespace verdant
