#include "platform/sdl/SdlHost.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/Log.h"
#include "platform/sdl/FramePacer.h"

namespace verdant {
namespace {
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
    case SDL_WINDOWEVENT:
      return true;
    default:
      return false;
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

  SdlInput::SetHints();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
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

  window_ = std::make_unique<SdlWindow>(config_.window);
  if (!window_->Ok()) {
    error = window_->Error();
    return false;
  }
  Log::Info("renderer: " + window_->RendererName() + (window_->Vsync() ? " with vsync" : ""));
  renderer_ = std::make_unique<SdlRenderer>(window_->Renderer(), assets_);
  audio_ = std::make_unique<SdlAudio>(assets_.sounds);
  if (config_.audio) audio_->Open();

  storage_ = std::make_unique<Storage>(config_.dataDir ? *config_.dataDir : Storage::DefaultFolder());
  storage_->EnsureFolder();
  prefs_ = std::make_unique<Prefs>(storage_.get());
  prefs_->Load();

  engine_.renderer = renderer_.get();
  engine_.audio = audio_.get();
  engine_.storage = storage_.get();
  engine_.prefs = prefs_.get();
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
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (IsActivity(e.type)) lastActivity_ = clock_.Now();
    switch (e.type) {
      case SDL_QUIT:  // the last window's close button, or an interrupt signal
      case SDL_APP_TERMINATING:
      // A phone may end an app in the background without another word: leave (and save) now.
      case SDL_APP_WILLENTERBACKGROUND:
        RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESTORED) SyncScreen();
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) window_->ToggleFullscreen();
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        renderer_->ForgetTextures();
        break;
      default:
        input_.Translate(e, engine_.GetInput());
        break;
    }
  }
}

void SdlHost::Start(const std::function<void(Scene&)>& buildScene, const std::string& sceneName) {
  engine_.LoadScene(sceneName, buildScene);
  loop_ = std::make_unique<FixedStepLoop>(engine_);
  last_ = clock_.Now();
  lastActivity_ = last_;
}

bool SdlHost::Frame() {
  const bool capturing = config_.captureFrames > 0;
  drew_ = false;
  PumpEvents();
  if (engine_.QuitRequested()) return false;
  SyncScreen();
  config_.script.Feed(engine_.GetTime().frameCount + 1, engine_.GetInput());
  const double now = clock_.Now();
  if (capturing) {
    engine_.Step(static_cast<float>(FixedStepLoop::kStep));
  } else {
    loop_->Advance(now - last_);
  }
  last_ = now;
  if (engine_.QuitRequested()) return false;

  // Nobody at the window for a while: draw every other frame. The game still steps 60 times
  // a second; only the picture is updated less often, which halves the drawing cost of an
  // idle garden left open on the desktop.
  const double drawTime = clock_.Now();
  const bool idle = drawTime - lastActivity_ > kIdleAfterSeconds;
  const bool due = !idle || drawTime - lastDraw_ >= kIdleFrameSeconds - 0.002;
  const bool draw = capturing || (!window_->Minimized() && due);
  if (draw) {
    if (capturing && drawn_ + 1 == config_.captureFrames) renderer_->CaptureNextFrame(config_.capturePath);
    engine_.Render();
    lastDraw_ = drawTime;
    drew_ = true;
    ++drawn_;
    if (capturing && drawn_ == config_.captureFrames) {
      if (renderer_->CaptureWritten()) {
        Log::Info("wrote " + config_.capturePath.string());
      } else {
        exitCode_ = 1;
      }
      return false;
    }
  }
  return true;
}

int SdlHost::Finish() {
  if (!prefs_->Save()) Log::Warning("the preferences could not be saved");
  return exitCode_;
}

int SdlHost::Run(const std::function<void(Scene&)>& buildScene, const std::string& sceneName) {
  Start(buildScene, sceneName);
  FramePacer pacer;
  pacer.SetVsync(window_->Vsync());
  while (Frame()) {
    if (config_.captureFrames > 0) continue;  // as fast as the machine goes: the steps are fixed anyway
    const double sleep = pacer.AfterFrame(clock_.Now(), drew_);
    if (sleep >= 0.001) SDL_Delay(static_cast<Uint32>(sleep * 1000.0));
  }
  return Finish();
}

}  // namespace verdant
