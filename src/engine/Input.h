#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace verdant {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Keys that edit text, as a focused text field takes them. `Paste` is the platform's paste
// shortcut (Ctrl+V, Shift+Insert): the field asks the clipboard for its text.
enum class EditKey : uint8_t { Text, Backspace, Delete, Left, Right, Home, End, Enter, Paste };

// One step of typing: a key, or (`Text`) the characters a key press or an input method produced.
struct TextEdit {
  EditKey key = EditKey::Text;
  std::string text;  // UTF-8, for `Text` only
};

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
  void QueueScroll(float wheelDelta);     // positive: content moves up (wheel towards the user)
  void QueueText(std::string_view utf8);  // typed characters (the platform's text input events)
  void QueueEditKey(EditKey key);         // an editing key pressed (repeats included)
  void QueueNavKey(NavKey key);           // a key went down (or repeated)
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
  // This frame's typing, in the order it happened.
  const std::vector<TextEdit>& TextEdits() const { return captured_ ? noEdits_ : edits_; }

  // --- interface side: a text field with focus asks for typed text -------------------------
  // The platform turns its text input on while this is set (a phone shows its keyboard), and
  // places an input method's window by `textInputArea` (screen pixels).
  void RequestTextInput(Rect area) {
    textInputWanted_ = true;
    textInputArea_ = area;
  }
  void EndTextInput() { textInputWanted_ = false; }
  bool TextInputWanted() const { return textInputWanted_; }
  Rect TextInputArea() const { return textInputArea_; }

  // How often the key went down this frame (a held key repeats).
  int NavKeyCount(NavKey key) const { return captured_ ? 0 : navKeys_[static_cast<size_t>(key)]; }

 private:
  enum class Kind { Down, Move, Up, TouchBegan, TouchMoved, TouchEnded, TouchCanceled, Back, Scroll, Edit, Nav };
  struct Event {
    Kind kind;
    Vec2 pos;
    float value = 0.0f;
    EditKey key = EditKey::Text;  // Edit: which; its text is the next of `typed_`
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
  std::vector<std::string> typed_;  // the texts of queued Edit events, in order
  size_t typedHead_ = 0;
  std::vector<TextEdit> edits_;
  const std::vector<TextEdit> noEdits_;
  bool textInputWanted_ = false;
  Rect textInputArea_;
};

}  // namespace verdant
