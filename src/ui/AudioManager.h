#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/AudioName.h"
#include "engine/SceneSingleton.h"

namespace verdant {

class SettingManager;

enum class BackgroundSound : int32_t { Piano = 0, Bird = 1, Stream = 2, Rain = 3 };

// Plays every sound of the game: effects on demand, and the chosen background loop. The
// settings screen starts the loop when it has read the saved choice and volume.
class AudioManager : public SceneSingleton<AudioManager> {
 public:
  static constexpr const char* kClassName = "AudioManager";
  static constexpr size_t kEffectCount = 10;
  static constexpr size_t kLoopCount = 4;

  void PlayAudio(AudioName audioName);
  void SetBackgroundSound();
  void PlayBackgroundSound();
  void ChangeBackgroundSoundVolume();

  // Volumes and loop choice, as the settings screen holds them (full volume, Piano, without one).
  float SfxVolume() const;
  float BackgroundSoundVolume() const;
  int32_t BackgroundSoundID() const;
  // The clip of the looping source (empty before a loop is chosen).
  const std::string& CurrentLoop() const { return currentLoop_; }

  std::array<std::string, kEffectCount> sfxAudioClips;       // indexed by AudioName value
  std::array<std::string, kLoopCount> backgroundAudioClips;  // indexed by BackgroundSound value
  SettingManager* settingManager = nullptr;                  // cached at creation

 protected:
  void OnCreate() override;

 private:
  std::string currentLoop_;
};

}  // namespace verdant
