#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace verdant {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Keyboard play on a desktop: Tab and Shift+Tab move the focus, Enter or Space presses the
// focused button, the arrows scroll.
enum class NavKey : uint8_t { Next, Previous, Press, Up, Down, Left, Right };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels
  Vec2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// The pointer, the first touch and the Back key as the game sees them in one frame. The platform
// queues raw events at any time; the engine latches them at the start of each frame. A press and
// its release never fall in the same frame: the release is held back to the next one, so every
// press has a frame in which the pointer is held.
class Input {
 public:
  // --- platform side -----------------------------------------------------------------------
  void QueuePointerDown(Vec2 screen);
  void QueuePointerMove(Vec2 screen);
  void QueuePointerUp(Vec2 screen);
  void QueueTouch(TouchPhase phase, Vec2 screen);  // first finger only
  void QueueBackReleased();
  void QueueScroll(float wheelDelta);  // positive: content moves up (wheel towards the user)
  void QueueNavKey(NavKey key);        // a key went down (or repeated)
  // Whether this host has a mouse (desktop): the mouse plays the finger.
  bool mousePresent = true;

  // --- engine side ---------------------------------------------------------------------------
  void BeginFrame();
  // Hides this frame's input from the game (an overlay took it); the next frame sees its own.
  void Capture() { captured_ = true; }

  // --- game side -----------------------------------------------------------------------------
  bool GetPointerDown() const { return !captured_ && pointerDown_; }  // pressed this frame
  bool GetPointer() const { return !captured_ && pointerHeld_; }      // held this frame (also the frame of the press)
  bool GetPointerUp() const { return !captured_ && pointerUp_; }      // released this frame
  Vec2 PointerPosition() const { return pointerPos_; }
  int TouchCount() const { return !captured_ && touchActive_ ? 1 : 0; }
  Touch GetTouch(int index) const { return index == 0 && !captured_ ? touch_ : Touch{}; }
  bool BackReleased() const { return !captured_ && backReleased_; }
  float ScrollDelta() const { return captured_ ? 0.0f : scroll_; }
  // How often the key went down this frame (a held key repeats).
  int NavKeyCount(NavKey key) const { return captured_ ? 0 : navKeys_[static_cast<size_t>(key)]; }

 private:
  enum class Kind { Down, Move, Up, TouchBegan, TouchMoved, TouchEnded, TouchCanceled, Back, Scroll, Nav };
  struct Event {
    Kind kind;
    Vec2 pos;
    float value = 0.0f;
  };
  std::vector<Event> queue_;  // kept with its capacity: latching allocates nothing
  size_t head_ = 0;

  bool pointerDown_ = false;
  bool pointerHeld_ = false;
  bool pointerUp_ = false;
  Vec2 pointerPos_;
  bool touchActive_ = false;
  bool touchDown_ = false;  // finger on the glass
  Touch touch_;
  bool backReleased_ = false;
  float scroll_ = 0.0f;
  std::array<int, 7> navKeys_{};
  bool captured_ = false;
};

}  // namespace verdant
