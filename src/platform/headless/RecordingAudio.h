/*
 * Keeps audio requests as plain state: a growing list of effects, and one loop whose empty name
 * means that none is set. Pausing leaves the loop's name and volume alone, so Resume makes it
 * count as playing again.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/AudioOut.h"

namespace verdant {

// Plays nothing; remembers what it was asked to play, for tests.
class RecordingAudio : public AudioOut {
 public:
  struct Play {
    std::string clip;
    float volume;
  };
  void PlayEffect(std::string_view clip, float volume) override {
    // Effects asked for while paused are dropped, not queued for Resume.
    if (!paused) effects.push_back({std::string(clip), volume});
  }
  void PlayLoop(std::string_view clip, float volume) override {
    loop = std::string(clip);
    loopVolume = volume;
    ++loopStarts;
  }
  void StopLoop() override { loop.clear(); }
  void SetLoopVolume(float volume) override { loopVolume = volume; }
  void Pause() override { paused = true; }
  void Resume() override { paused = false; }
  bool IsPaused() const override { return paused; }
  bool IsLoopPlaying() const override { return !loop.empty() && !paused; }

  std::vector<Play> effects;
  std::string loop;
  float loopVolume = 0.0f;
  int loopStarts = 0;
  bool paused = false;
};

}  // namespace verdant
