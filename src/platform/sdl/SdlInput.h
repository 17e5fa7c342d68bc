#pragma once

#include <SDL.h>

#include <optional>

#include "engine/Input.h"

namespace verdant {

// Turns SDL's input events into the engine's Input queue, in output pixels. The mouse is the
// pointer; the first finger on a touch screen is the first touch and also plays the pointer
// (SDL's own touch-to-mouse and mouse-to-touch copies are switched off, so nothing arrives
// twice). Escape and the Android Back key count as Back when released; the wheel scrolls. Typed
// text and the editing keys (Backspace, Delete, the arrows, Home, End, Enter, the paste
// shortcut) go to the focused text field; SDL's text input is on only while one asks for it.
class SdlInput {
 public:
  // Must be called before SDL_Init: stops SDL synthesising mouse and touch events from each other.
  static void SetHints();

  // Output pixels per window coordinate (2 on a typical high-DPI screen).
  void SetPixelScale(Vec2 scale) { scale_ = scale; }
  // Output size in pixels: finger positions arrive as fractions of it.
  void SetOutputSize(Vec2 size) { output_ = size; }

  // Queues what `e` means for the game; false when it is not an input event this class handles.
  bool Translate(const SDL_Event& e, Input& input);
  // Turns SDL's text input on or off (a phone's keyboard with it) as the game's fields ask.
  // Called once a frame; the first call turns it off if nothing asks.
  void SyncTextInput(const Input& input);

 private:
  Vec2 Mouse(int x, int y) const { return {static_cast<float>(x) * scale_.x, static_cast<float>(y) * scale_.y}; }
  Vec2 Finger(float x, float y) const { return {x * output_.x, y * output_.y}; }

  Vec2 scale_{1.0f, 1.0f};
  Vec2 output_{540.0f, 960.0f};
  std::optional<SDL_FingerID> finger_;  // the finger that counts as the first touch
  std::optional<bool> textInputOn_;     // what SDL was last told
  Rect textArea_;
};

}  // namespace verdant
