#include "platform/sdl/SdlWindow.h"

#include <filesystem>
#include <string_view>

#include "engine/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace verdant {
namespace {
// Whether the renderer's OpenGL is a CPU rasteriser rather than a GPU driver.
bool OpenGlIsEmulated(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (std::string_view(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString(kGlRenderer);
  if (!name) return false;
  const std::string_view gl(reinterpret_cast<const char*>(name));
  for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"}) {
    if (gl.find(soft) != std::string_view::npos) return true;
  }
  return false;
}
// Whether the machine can have a GPU at all. On Linux every GPU driver (Intel, AMD, Nouveau,
// NVIDIA's own, virtual GPUs) offers a DRM render node; without one, OpenGL can only be
// emulated on the CPU, and building an OpenGL renderer just to find that out costs tens of
// milliseconds and keeps the emulator's libraries in memory.
bool MayHaveGpu() {
#ifdef __linux__
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}
}  // namespace

SdlWindow::SdlWindow(const WindowConfig& config) {
  // Smooth scaling for pictures drawn at another size than their texture.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                             config.height, flags);
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return;
  }
  SDL_SetWindowMinimumSize(window_, 180, 320);
  const bool chosenDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  const bool software = config.software || (!chosenDriver && !MayHaveGpu());
  if (software && !config.software) Log::Info("no GPU here; using the software renderer");
  if (!software) {
    Uint32 rflags = SDL_RENDERER_ACCELERATED;
    if (config.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) {
      Log::Info(std::string("no accelerated renderer (") + SDL_GetError() + "), using software");
    } else if (!chosenDriver && OpenGlIsEmulated(renderer_)) {
      // OpenGL emulated on the CPU (llvmpipe on a machine without a GPU, a virtual display)
      // spends several times the CPU of SDL's own software renderer for the same frame.
      Log::Info("OpenGL is emulated on the CPU here; using the software renderer");
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
  }
  if (!renderer_) {
    // The software renderer draws into the window's own surface, shown with a plain X11/Wayland
    // copy; letting SDL put that surface on an OpenGL texture would bring the emulation back.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#ifdef __EMSCRIPTEN__
    // In a page without WebGL the window's surface has the page's size in CSS pixels, while a
    // high-density canvas has that size times the pixel ratio: the picture would fill only its
    // corner, away from where touches land. The window is made again at the page's own
    // density, so the canvas has the surface's size and the page stretches it over the whole
    // screen.
    if (emscripten_get_device_pixel_ratio() > 1.0) {
      SDL_DestroyWindow(window_);
      window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                 config.height, flags & ~static_cast<Uint32>(SDL_WINDOW_ALLOW_HIGHDPI));
      if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return;
      }
      Log::Info("no WebGL here: drawing in software at the page's CSS size");
    }
#endif
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlWindow::~SdlWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

std::string SdlWindow::RendererName() const {
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "none";
  return info.name;
}

Vec2 SdlWindow::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::OutputSize() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::PixelScale() const {
  const Vec2 win = WindowSize();
  const Vec2 out = OutputSize();
  if (win.x <= 0.0f || win.y <= 0.0f || out.x <= 0.0f || out.y <= 0.0f) return {1.0f, 1.0f};
  return {out.x / win.x, out.y / win.y};
}

bool SdlWindow::Minimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

bool SdlWindow::Fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlWindow::ToggleFullscreen() {
  if (SDL_SetWindowFullscreen(window_, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
  }
}

}  // namespace verdant
