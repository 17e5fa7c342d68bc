#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/PrefsFile.h"
#include "platform/posix/DataFolderLock.h"
#include "platform/posix/PosixStorage.h"
#include "engine/ScriptedInput.h"
#include "platform/sdl/AssetLibrary.h"
#include "platform/sdl/FrameFilter.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlFileExchange.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/StartupReport.h"

namespace verdant {

struct SdlHostConfig {
  WindowConfig window;
  std::optional<std::filesystem::path> assetsDir;  // else found next to the executable or source
  std::optional<std::filesystem::path> dataDir;    // else PosixStorage::DefaultFolder()
  // When captureFrames > 0 the game runs that many frames of exactly 1/60 s each (so the picture
  // does not depend on the machine's speed), writes the last one to capturePath and quits.
  int captureFrames = 0;
  std::filesystem::path capturePath;
  ScriptedInput script;  // pointer input fed by frame number; empty for none
  bool audio = true;
  // When set, the host marks its start-up phases in it, prints it once the first frame is
  // presented and quits.
  StartupReport* startup = nullptr;
  // Makes the player's data folder (a browser keeps it in its own store); empty: a PosixStorage.
  std::function<std::unique_ptr<PosixStorage>(const std::filesystem::path& folder)> makeStorage;
  // Holds the data folder's lock file while the game runs, so a second game on the same folder
  // is refused (a browser keeps one game per save its own way).
  bool lockDataFolder = true;
};

// The game on a desktop: SDL's window, renderer, audio, input and clock wired into an Engine,
// the player's data folder and preferences, and the frame loop. The engine steps in fixed
// 1/60 s steps of real time and draws once per displayed frame (every other frame once nobody
// has touched the window for a few seconds); a frame whose picture is the same as the last one
// is neither drawn nor presented, and an idle window that shows nothing new lets the caller
// sleep until its next picture is due. A minimised window keeps the clock running and skips
// drawing.
class SdlHost {
 public:
  static constexpr double kIdleAfterSeconds = 5.0;         // without input, the window is idle
  static constexpr double kIdleFrameSeconds = 1.0 / 30.0;  // how often an idle window is drawn

  explicit SdlHost(SdlHostConfig config);
  ~SdlHost();
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Starts SDL, opens the window, finds the assets, opens audio (silence when there is no
  // device), takes the data folder's lock and loads the preferences. False with a message when
  // the game cannot run (another game holding the folder among the reasons).
  bool Init(std::string& error);

  // The game runs one frame per call, so whatever drives frames on a platform (the desktop
  // loop below, a browser's animation-frame callback, a phone's activity) drives the same code:
  // Start once, then Frame for every frame until it returns false, then Finish.
  //
  // Loads the first scene with `buildScene`.
  void Start(const std::function<void(Scene&)>& buildScene, const std::string& sceneName = "Main");
  // One frame: events, the game's fixed steps for the time that passed, and the picture when
  // one is due. Never sleeps. False once the game has quit or a capture is done.
  bool Frame();
  // How long the caller may wait before the next Frame to keep the frame rate (0 with vsync
  // or while capturing).
  double SecondsBeforeNextFrame() const { return wait_; }
  // Frames drawn since Start (an idle window skips some).
  int FramesDrawn() const { return drawn_; }
  // Saves the preferences. Returns the process exit code (1 when a requested capture could not
  // be written).
  int Finish();

  // The desktop loop: Start, Frame and a sleep for SecondsBeforeNextFrame until the engine is
  // asked to quit, then Finish.
  int Run(const std::function<void(Scene&)>& buildScene, const std::string& sceneName = "Main");

  // What closing the window (or Ctrl+C, SIGTERM, SIGHUP, SIGQUIT) does. Empty: quit at once. A
  // game that saves before leaving sets this, saves, and calls engine().Quit() itself.
  std::function<void()> onQuitRequested;
  // The application is about to go to the background (a phone switching apps). The game keeps
  // running; a game that saves sets this.
  std::function<void()> onBackground;

  Engine& engine() { return engine_; }
  SdlRenderer& renderer() { return *renderer_; }
  FrameFilter& frameFilter() { return *filter_; }
  SdlAudio& audio() { return *audio_; }
  SdlWindow& window() { return *window_; }
  PosixStorage& storage() { return *storage_; }
  PrefsFile& prefs() { return *prefs_; }
  const AssetLibrary& assets() const { return assets_; }
  const SdlClock& clock() const { return clock_; }
  SdlFileExchange& files() { return files_; }

 private:
  void RequestQuit();
  void PumpEvents();
  void SyncScreen();
  bool Stop();               // ends the frames; always false
  bool QuitBeforeCapture();  // Stop(), failing a capture run that has not reached its frame
  void Mark(const char* phase, std::string detail = {}) {
    if (config_.startup) config_.startup->Mark(phase, std::move(detail));
  }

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
  std::unique_ptr<FrameFilter> filter_;  // in front of renderer_: unchanged frames are not drawn
  std::unique_ptr<SdlAudio> audio_;
  DataFolderLock folderLock_;  // before storage_: held until everything that writes is gone
  std::unique_ptr<PosixStorage> storage_;
  std::unique_ptr<PrefsFile> prefs_;
  SdlFileExchange files_;
  double lastActivity_ = 0.0;  // clock time of the last input or window event
  double lastDraw_ = -1.0;
  double last_ = 0.0;  // clock time of the previous frame
  double wait_ = 0.0;  // seconds the caller may sleep before the next frame
  int drawn_ = 0;      // frames drawn since Start
  int exitCode_ = 0;
  bool running_ = false;
  FramePacer pacer_;
  Engine engine_;  // last: its scene goes before the services it uses
  FixedStepLoop loop_{engine_};
};

}  // namespace verdant
