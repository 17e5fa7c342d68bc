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
  // Holds every sound where it is (the loop and the effects playing) until Resume; effects asked
  // for meanwhile are dropped. Both are harmless when repeated.
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual bool IsPaused() const = 0;
  // The background loop is audible: started and not paused.
  virtual bool IsLoopPlaying() const = 0;
};

}  // namespace verdant
