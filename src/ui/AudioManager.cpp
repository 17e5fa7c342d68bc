/*
 * Plays effects and the background loop through the engine's audio output, with volumes from the
 * settings and silence while muted. SetBackgroundSound must pick the clip before
 * PlayBackgroundSound can start it.
 */
#include "ui/AudioManager.h"

#include "engine/AudioOut.h"
#include "engine/Engine.h"
#include "ui/Accessibility.h"
#include "ui/SettingManager.h"

namespace verdant {

void AudioManager::OnCreate() { settingManager = SettingManager::Instance(); }

float AudioManager::SfxVolume() const { return settingManager ? settingManager->SfxVolume() : 1.0f; }
// Mute gives 0 here without changing the saved volume, so asking again after unmuting returns the
// old level.
float AudioManager::BackgroundSoundVolume() const {
  if (Accessibility::MutedNow()) return 0.0f;
  return settingManager ? settingManager->BackgroundSoundVolume() : 1.0f;
}
int32_t AudioManager::BackgroundSoundID() const { return settingManager ? settingManager->BackgroundSoundID() : 0; }

void AudioManager::PlayAudio(AudioName audioName) {
  const auto i = static_cast<size_t>(audioName);
  AudioOut* out = engine().audio;
  if (!out || i >= sfxAudioClips.size() || sfxAudioClips[i].empty() || Accessibility::MutedNow()) return;
  out->PlayEffect(sfxAudioClips[i], SfxVolume());
}

void AudioManager::SetBackgroundSound() {
  // A negative ID turns into a huge index, so it fails the range test like one that is too large
  // and leaves the loop empty.
  const auto i = static_cast<size_t>(BackgroundSoundID());
  currentLoop_ = i < backgroundAudioClips.size() ? backgroundAudioClips[i] : std::string();
}

void AudioManager::PlayBackgroundSound() {
  AudioOut* out = engine().audio;
  if (!out || currentLoop_.empty()) return;
  out->PlayLoop(currentLoop_, BackgroundSoundVolume());
}

void AudioManager::ChangeBackgroundSoundVolume() {
  if (AudioOut* out = engine().audio) out->SetLoopVolume(BackgroundSoundVolume());
}

}  // namespace verdant
