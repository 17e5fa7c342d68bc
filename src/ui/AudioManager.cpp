#include "ui/AudioManager.h"

#include "engine/AudioOut.h"
#include "engine/Engine.h"

namespace verdant {

void AudioManager::OnStart() {
  SetBackgroundSound();
  PlayBackgroundSound();
}

void AudioManager::PlayAudio(AudioName audioName) {
  const auto i = static_cast<size_t>(audioName);
  AudioOut* out = engine().audio;
  if (!out || i >= sfxAudioClips.size() || sfxAudioClips[i].empty()) return;
  out->PlayEffect(sfxAudioClips[i], sfxVolume);
}

void AudioManager::SetBackgroundSound() {
  const auto i = static_cast<size_t>(backgroundSoundID);
  currentLoop_ = i < backgroundAudioClips.size() ? backgroundAudioClips[i] : std::string();
}

void AudioManager::PlayBackgroundSound() {
  AudioOut* out = engine().audio;
  if (!out || currentLoop_.empty()) return;
  out->PlayLoop(currentLoop_, backgroundSoundVolume);
}

void AudioManager::ChangeBackgroundSoundVolume() {
  if (AudioOut* out = engine().audio) out->SetLoopVolume(backgroundSoundVolume);
}

}  // namespace verdant
