#pragma once

#include <memory>

#include "engine/Engine.h"
#include "engine/PrefsFile.h"
#include "platform/posix/PosixStorage.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/NullRenderer.h"
#include "platform/headless/RecordingAudio.h"
#include "engine/ScriptedInput.h"
#include "platform/headless/TempFolder.h"

namespace verdant {

// Everything a test or a simulation needs to run the game without a window: an engine wired to
// a null renderer, a manual clock, scripted input and a temporary data folder.
class HeadlessHost {
 public:
  explicit HeadlessHost(float fps = 60.0f);

  Engine& engine() { return engine_; }
  PosixStorage& storage() { return storage_; }
  PrefsFile& prefs() { return prefs_; }
  NullRenderer& renderer() { return renderer_; }
  RecordingAudio& audio() { return audio_; }
  ScriptedInput& script() { return script_; }
  ManualClock& clock() { return clock_; }
  Input& input() { return engine_.GetInput(); }

  // A window of this size: the engine lays out for it and the renderer draws into it.
  void Resize(Vec2 size) {
    engine_.SetScreenSize(size);
    renderer_.SetOutputSize(size);
  }

  float fps() const { return fps_; }
  void SetFps(float fps) { fps_ = fps; }

  // Runs one frame at the host's frame rate (feeding this frame's scripted input first).
  void Frame();
  void Frames(int count);
  // A frame's worth of time in which nothing runs (see Engine::SkipStep).
  void SkipFrame();
  // Runs whole frames until at least `seconds` of real time have passed.
  void RunFor(double seconds);
  // Draws the current frame into the null renderer.
  void Render() { engine_.Render(); }

 private:
  float fps_;
  TempFolder folder_;
  PosixStorage storage_;
  PrefsFile prefs_;
  NullRenderer renderer_;
  RecordingAudio audio_;
  ManualClock clock_;
  ScriptedInput script_;
  Engine engine_;
};

}  // namespace verdant
