#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/SceneSingleton.h"

namespace verdant {

// Effect names; several share a clip.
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

enum class BackgroundSound : int32_t { Piano = 0, Bird = 1, Stream = 2, Rain = 3 };

// Plays every sound of the game: effects on demand, and the chosen background loop.
class AudioManager : public SceneSingleton<AudioManager> {
 public:
  static constexpr const char* kClassName = "AudioManager";
  static constexpr size_t kEffectCount = 10;
  static constexpr size_t kLoopCount = 4;

  void PlayAudio(AudioName audioName);
  void SetBackgroundSound();
  void PlayBackgroundSound();
  void ChangeBackgroundSoundVolume();

  // Volumes and loop choice; the settings screen owns them and writes them here.
  float SfxVolume() const { return sfxVolume; }
  float BackgroundSoundVolume() const { return backgroundSoundVolume; }
  int32_t BackgroundSoundID() const { return backgroundSoundID; }

  std::array<std::string, kEffectCount> sfxAudioClips;       // indexed by AudioName value
  std::array<std::string, kLoopCount> backgroundAudioClips;  // indexed by BackgroundSound value
  float sfxVolume = 1.0f;
  float backgroundSoundVolume = 1.0f;
  int32_t backgroundSoundID = 0;

 protected:
  // The chosen loop starts with the scene, at the saved volume.
  void OnStart() override;

 private:
  std::string currentLoop_;
};

}  // namespace verdant
