#pragma once

#include <string_view>

namespace verdant {

// Sound output: overlapping one-shot effects and one looping background track, each with its
// own volume (0..1). Clips are named assets, e.g. "sfx/coin".
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  virtual void PlayEffect(std::string_view clip, float volume) = 0;
  virtual void PlayLoop(std::string_view clip, float volume) = 0;  // replaces the current loop
  virtual void StopLoop() = 0;
  virtual void SetLoopVolume(float volume) = 0;
};

}  // namespace verdant
