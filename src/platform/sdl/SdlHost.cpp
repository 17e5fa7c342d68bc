#include "platform/sdl/SdlHost.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "engine/Log.h"

namespace verdant {
namespace {
// SDL turns SIGINT and SIGTERM into SDL_QUIT; these two end a terminal session or ask for a core
// dump and would otherwise kill the game without its save. The handler only raises a flag that
// the frame loop reads.
volatile std::sig_atomic_t hangupSignal = 0;
extern "C" void OnHangupSignal(int) { hangupSignal = 1; }

// Events that mean the player is at the window (anything but the clock's own housekeeping).
bool IsActivity(Uint32 type) {
  switch (type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_WINDOWEVENT: return true;
    default: return false;
  }
}
}  // namespace

SdlHost::Session::~Session() {
  if (ttf) TTF_Quit();
  if (image) IMG_Quit();
  if (video) SDL_Quit();
}

SdlHost::SdlHost(SdlHostConfig config) : config_(std::move(config)) {}

SdlHost::~SdlHost() = default;

bool SdlHost::Init(std::string& error) {
  // The asset folder is checked first: a wrong --assets is the player's mistake, not SDL's.
  if (!AssetLibrary::Locate(config_.assetsDir, AssetLibrary::ExecutableDir(), assets_, error)) return false;
  // Then the data folder, before any window opens or anything reads it: what a second game on
  // the same folder read, it would later save over the first one's progress.
  const std::filesystem::path folder = config_.dataDir ? *config_.dataDir : PosixStorage::DefaultFolder();
  storage_ = config_.makeStorage ? config_.makeStorage(folder) : std::make_unique<PosixStorage>(folder);
  storage_->EnsureFolder();
  if (config_.lockDataFolder && !folderLock_.Acquire(folder, error)) return false;

  SdlInput::SetHints();
#ifdef __linux__
  // On X11, SDL opens an input method, which reads the locale's whole table of compose key
  // sequences (about a sixth of all the work before the first frame). The game takes no typed
  // text, so it opens with an empty table, unless the player chose one; the setting is taken
  // back at once, so programs the game starts (the browser for a link) keep their own.
  const bool composeChosen = std::getenv("XCOMPOSEFILE") != nullptr;
  if (!composeChosen) ::setenv("XCOMPOSEFILE", "/dev/null", 1);
#endif
  const int started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
#ifdef __linux__
  if (!composeChosen) ::unsetenv("XCOMPOSEFILE");
#endif
  if (started != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  session_.video = true;
  IMG_Init(IMG_INIT_PNG);
  session_.image = true;
  if (TTF_Init() != 0) {
    error = std::string("cannot start the font library: ") + TTF_GetError();
    return false;
  }
  session_.ttf = true;
  Mark("sdl");

  window_ = std::make_unique<SdlWindow>(config_.window);
  if (!window_->Ok()) {
    error = window_->Error();
    return false;
  }
  Log::Info("renderer: " + window_->RendererName() + (window_->Vsync() ? " with vsync" : ""));
  renderer_ = std::make_unique<SdlRenderer>(window_->Renderer(), assets_);
  Mark("window", window_->RendererName());
  audio_ = std::make_unique<SdlAudio>(assets_.sounds);
  // Opened beside the first frames: a sound system can take a tenth of a second to answer.
  if (config_.audio) audio_->OpenInBackground();
  Mark("audio");

  std::signal(SIGHUP, OnHangupSignal);
  std::signal(SIGQUIT, OnHangupSignal);

  prefs_ = std::make_unique<PrefsFile>(storage_.get());
  prefs_->Load();
  Mark("prefs");

  filter_ = std::make_unique<FrameFilter>(*renderer_, renderer_.get());
  engine_.renderer = filter_.get();
  engine_.audio = audio_.get();
  engine_.storage = storage_.get();
  engine_.prefs = prefs_.get();
  engine_.files = &files_;
  engine_.clock = &clock_;
  SyncScreen();
  return true;
}

void SdlHost::RequestQuit() {
  if (onQuitRequested) {
    onQuitRequested();
  } else {
    engine_.Quit();
  }
}

void SdlHost::SyncScreen() {
  const Vec2 out = window_->OutputSize();
  if (out.x <= 0.0f || out.y <= 0.0f) return;  // minimised on some systems
  engine_.SetScreenSize(out);
  input_.SetOutputSize(out);
  input_.SetPixelScale(window_->PixelScale());
}

void SdlHost::PumpEvents() {
  if (hangupSignal != 0) {
    hangupSignal = 0;
    RequestQuit();
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (IsActivity(e.type)) lastActivity_ = clock_.Now();
    // Uncovered, resized, shown again: the window needs its picture whatever the game shows.
    if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
      filter_->RequestRedraw();
    }
    switch (e.type) {
      case SDL_QUIT:  // the last window's close button, or an interrupt signal
      case SDL_APP_TERMINATING: RequestQuit(); break;
      case SDL_APP_WILLENTERBACKGROUND:
        // A phone may end an app in the background without another word, so the game saves
        // now; but switching apps must not end the game.
        if (onBackground) onBackground();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESTORED) SyncScreen();
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11) {
          if (e.key.repeat == 0) window_->ToggleFullscreen();
        } else {
          input_.Translate(e, engine_.GetInput());  // Tab, Enter, Space, the arrows
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: renderer_->ForgetTextures(); break;
      case SDL_DROPFILE:
      case SDL_DROPTEXT:
        if (e.type == SDL_DROPFILE) files_.DroppedFile(e.drop.file);
        else files_.DroppedText(e.drop.file);
        SDL_free(e.drop.file);
        break;
      default: input_.Translate(e, engine_.GetInput()); break;
    }
  }
}

void SdlHost::Start(const std::function<void(Scene&)>& buildScene, const std::string& sceneName) {
  engine_.LoadScene(sceneName, buildScene);
  Mark("scene");
  pacer_.SetVsync(window_->Vsync());
  last_ = clock_.Now();
  lastActivity_ = last_;
  drawn_ = 0;
  exitCode_ = 0;
  wait_ = 0.0;
  running_ = true;
}

bool SdlHost::Frame() {
  if (!running_) return false;
  wait_ = 0.0;
  const bool capturing = config_.captureFrames > 0;
  audio_->Poll();
  PumpEvents();
  if (engine_.QuitRequested()) return QuitBeforeCapture();
  SyncScreen();
  config_.script.Feed(engine_.GetTime().frameCount + 1, engine_.GetInput());
  const double now = clock_.Now();
  if (capturing) {
    engine_.Step(static_cast<float>(FixedStepLoop::kStep));
  } else {
    loop_.Advance(now - last_);
  }
  last_ = now;
  // A text field that took or lost the focus in these steps turns the keyboard on or off.
  input_.SyncTextInput(engine_.GetInput());
  if (engine_.QuitRequested()) return QuitBeforeCapture();
  if (drawn_ == 0) Mark("update");  // the frame's steps (none yet on the very first pass)

  // Nobody at the window for a while: draw every other frame. The game still steps 60 times
  // a second; only the picture is updated less often, which halves the drawing cost of an
  // idle garden left open on the desktop.
  const double drawTime = clock_.Now();
  const bool idle = drawTime - lastActivity_ > kIdleAfterSeconds;
  const bool due = !idle || drawTime - lastDraw_ >= kIdleFrameSeconds - 0.002;
  const bool draw = capturing || (!window_->Minimized() && due);
  if (draw) {
    if (capturing && drawn_ + 1 == config_.captureFrames) {
      renderer_->CaptureNextFrame(config_.capturePath);
      filter_->RequestRedraw();
    }
    engine_.Render();
    // A picture still settling its size is drawn again next time even if nothing moved (a
    // filter that redraws in parts redraws just those pictures by itself).
    if (renderer_->Settling() && !filter_->Partial()) filter_->RequestRedraw();
    lastDraw_ = drawTime;
    ++drawn_;
    if (drawn_ == 1 && config_.startup) {
      const ImageCache& images = renderer_->Images();
      Mark("first frame", std::to_string(images.Rasterisations()) + " pictures rasterised in " +
                              std::to_string(static_cast<int>(images.RasterMs() + 0.5)) + " ms");
      config_.startup->Print(stdout);
      return Stop();
    }
    if (capturing && drawn_ == config_.captureFrames) {
      if (renderer_->CaptureWritten()) {
        Log::Info("wrote " + config_.capturePath.string());
      } else {
        exitCode_ = 1;
      }
      return Stop();
    }
  }
  // A capture runs as fast as the machine goes: its steps are fixed anyway.
  if (!capturing) {
    const double end = clock_.Now();
    wait_ = pacer_.AfterFrame(end, draw && filter_->LastFrameDrawn());
    // Idle and nothing new on screen: nothing needs the game before its next picture is due
    // (the steps missed meanwhile are made up in one go, on the same fixed 1/60 s steps).
    if (idle && !filter_->LastFrameDrawn()) wait_ = std::max(wait_, lastDraw_ + kIdleFrameSeconds - end);
  }
  return true;
}

bool SdlHost::QuitBeforeCapture() {
  // A capture run that ends early (the script pressed Back twice, the window was closed) has no
  // picture to show for it: say so and fail, rather than leave an old file looking fresh.
  if (config_.captureFrames > 0 && drawn_ < config_.captureFrames) {
    Log::Error("the game quit at frame " + std::to_string(drawn_ + 1) + ", before the capture frame " +
               std::to_string(config_.captureFrames) + "; " + config_.capturePath.string() + " was not written");
    exitCode_ = 1;
  }
  return Stop();
}

bool SdlHost::Stop() {
  running_ = false;
  wait_ = 0.0;
  return false;
}

int SdlHost::Finish() {
  running_ = false;
  if (!prefs_->Save()) Log::Warning("the preferences could not be saved");
  return exitCode_;
}

int SdlHost::Run(const std::function<void(Scene&)>& buildScene, const std::string& sceneName) {
  Start(buildScene, sceneName);
  while (Frame()) {
    // Sleeps until the next frame is due, or until an event arrives (so input is never late).
    const double sleep = SecondsBeforeNextFrame();
    if (sleep >= 0.001) SDL_WaitEventTimeout(nullptr, static_cast<int>(sleep * 1000.0));
  }
  return Finish();
}

}  // namespace verdant
