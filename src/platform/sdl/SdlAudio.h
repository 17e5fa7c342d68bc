#pragma once

#include <SDL_mixer.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/AudioOut.h"
#include "platform/sdl/AssetManifest.h"

namespace verdant {

// The engine's AudioOut on SDL2_mixer: effects on a pool of mixing channels so they overlap, and
// one background loop as mixer music. Clips are resolved by name through the sound manifest and
// loaded on first use. Without an audio device (a server, CI) every call is a silent no-op.
class SdlAudio : public AudioOut {
 public:
  static constexpr int kChannels = 16;

  explicit SdlAudio(const AssetManifest& sounds);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the device; false (and silence from then on) when there is none.
  bool Open();
  bool IsOpen() const { return open_; }

  void PlayEffect(std::string_view clip, float volume) override;
  // Starts `clip` looping; the same clip already looping only takes the new volume.
  void PlayLoop(std::string_view clip, float volume) override;
  void StopLoop() override;
  void SetLoopVolume(float volume) override;
  void Pause() override;
  void Resume() override;
  bool IsPaused() const override { return paused_; }
  bool IsLoopPlaying() const override;

  const std::string& LoopClip() const { return loopClip_; }

 private:
  Mix_Chunk* Chunk(std::string_view clip);
  std::string PathOf(std::string_view clip);  // empty and logged once when missing

  const AssetManifest& sounds_;
  bool open_ = false;
  bool subsystem_ = false;
  bool paused_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: missing or unreadable
  std::unordered_map<std::string, bool> warned_;
  Mix_Music* loop_ = nullptr;
  std::string loopClip_;
};

}  // namespace verdant
