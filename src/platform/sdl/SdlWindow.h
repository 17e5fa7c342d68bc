#pragma once

#include <SDL.h>

#include <string>

#include "engine/Math.h"

namespace verdant {

struct WindowConfig {
  int width = 540;  // window coordinates; the output may have more pixels on high-DPI screens
  int height = 960;
  std::string title = "Verdant";
  bool software = false;  // force SDL's software renderer
  bool vsync = true;
  bool hidden = false;  // tests and benchmarks
};

// The game's window and its SDL_Renderer: resizable, portrait by default, high-DPI aware.
// The renderer is accelerated with vsync when the system offers it, else SDL's software
// renderer. Owns both and destroys them; SDL's video subsystem must be up.
class SdlWindow {
 public:
  explicit SdlWindow(const WindowConfig& config);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool Ok() const { return renderer_ != nullptr; }
  const std::string& Error() const { return error_; }
  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  // The renderer's name ("opengl", "software", ...).
  std::string RendererName() const;
  bool Vsync() const { return vsync_; }

  Vec2 WindowSize() const;
  Vec2 OutputSize() const;
  // Output pixels per window coordinate on each axis.
  Vec2 PixelScale() const;
  bool Minimized() const;
  void ToggleFullscreen();
  bool Fullscreen() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  std::string error_;
};

}  // namespace verdant
