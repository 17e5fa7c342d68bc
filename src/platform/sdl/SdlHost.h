#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/sdl/AssetLibrary.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace verdant {

struct SdlHostConfig {
  WindowConfig window;
  std::optional<std::filesystem::path> assetsDir;  // else found next to the executable or source
  std::optional<std::filesystem::path> dataDir;    // else Storage::DefaultFolder()
  // When captureFrames > 0 the game runs that many frames of exactly 1/60 s each (so the picture
  // does not depend on the machine's speed), writes the last one to capturePath and quits.
  int captureFrames = 0;
  std::filesystem::path capturePath;
  ScriptedInput script;  // pointer input fed by frame number; empty for none
  bool audio = true;
};

// The game on a desktop: SDL's window, renderer, audio, input and clock wired into an Engine,
// the player's data folder and preferences, and the frame loop. The engine steps in fixed
// 1/60 s steps of real time and draws once per displayed frame (every other frame once nobody
// has touched the window for a few seconds); a minimised window keeps the clock running and
// skips drawing.
class SdlHost {
 public:
  static constexpr double kIdleAfterSeconds = 5.0;         // without input, the window is idle
  static constexpr double kIdleFrameSeconds = 1.0 / 30.0;  // how often an idle window is drawn

  explicit SdlHost(SdlHostConfig config);
  ~SdlHost();
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Starts SDL, opens the window, finds the assets, opens audio (silence when there is no
  // device) and loads the preferences. False with a message when the game cannot run.
  bool Init(std::string& error);

  // Loads the first scene with `buildScene` and runs frames until the engine is asked to quit.
  // Saves the preferences on the way out. Returns the process exit code (1 when a requested
  // capture could not be written).
  int Run(const std::function<void(Scene&)>& buildScene, const std::string& sceneName = "Main");

  // The same loop one frame at a time, for hosts whose frames are driven from outside (a
  // browser's animation frames): Start once, then Frame per displayed frame until it returns
  // false, then Finish for the exit code. A frame never waits.
  void Start(const std::function<void(Scene&)>& buildScene, const std::string& sceneName = "Main");
  bool Frame();
  int Finish();
  // Whether the last frame drew (an idle window skips some).
  bool Drew() const { return drew_; }

  // What closing the window (or Ctrl+C) does. Empty: quit at once. A game that saves before
  // leaving sets this, saves, and calls engine().Quit() itself.
  std::function<void()> onQuitRequested;

  Engine& engine() { return engine_; }
  SdlRenderer& renderer() { return *renderer_; }
  SdlAudio& audio() { return *audio_; }
  SdlWindow& window() { return *window_; }
  Storage& storage() { return *storage_; }
  Prefs& prefs() { return *prefs_; }
  const AssetLibrary& assets() const { return assets_; }
  const SdlClock& clock() const { return clock_; }

 private:
  void RequestQuit();
  void PumpEvents();
  void SyncScreen();

  // Declared first: SDL stays up until everything below is gone.
  struct Session {
    bool video = false;
    bool image = false;
    bool ttf = false;
    ~Session();
  } session_;
  SdlHostConfig config_;
  SdlClock clock_;
  SdlInput input_;
  AssetLibrary assets_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<Prefs> prefs_;
  double lastActivity_ = 0.0;  // clock time of the last input or window event
  double lastDraw_ = -1.0;
  double last_ = 0.0;  // clock time of the previous frame
  std::unique_ptr<FixedStepLoop> loop_;
  int drawn_ = 0;
  int exitCode_ = 0;
  bool drew_ = false;
  Engine engine_;  // last: its scene goes before the services it uses
};

}  // namespace verdant
