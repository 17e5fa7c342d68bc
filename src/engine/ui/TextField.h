#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/Input.h"
#include "engine/ui/PointerHandler.h"

namespace verdant {

class Image;
class RichText;

// A one-line text entry. A tap on it gives it the focus: the caret shows, and the platform's text
// input turns on (a phone shows its keyboard). While focused it takes the frame's typing from
// Input: characters go in at the caret, Backspace and Delete remove one character, Left, Right,
// Home and End move the caret, the paste shortcut (or Paste()) inserts the clipboard's text, and
// Enter raises OnSubmit. A press anywhere else, or the field being hidden or switched off, ends
// the focus. Every character that arrives (typed, pasted or set) passes `filter`, which may
// change it or drop it; control characters and line breaks never get in, and the text keeps to
// `maxLength` characters.
// Its parts are children the scene builds: `label` shows the text, `placeholder` a hint while
// the text is empty, `caret` a thin bar at the caret that blinks (real time, so a paused game
// still shows where typing goes), and `frame` the background whose colour tells focus.
class TextField : public Component, public PointerHandler {
 public:
  Ref<RichText> label;
  Ref<RichText> placeholder;
  Ref<Image> caret;
  Ref<Image> frame;
  Color normalFrameColor = Color::White();
  Color focusedFrameColor = Color::White();
  float padding = 24.0f;  // reference pixels from the left edge to the first character
  size_t maxLength = 64;  // characters (code points)
  bool interactable = true;
  // Sees each character before it goes in: returns false to drop it, and may rewrite it.
  std::function<bool(char32_t& c)> filter;

  Delegate<> OnValueChanged;  // the text changed (typing, paste, SetText)
  Delegate<> OnSubmit;        // Enter while focused

  const std::string& Text() const { return text_; }
  // Replaces the text (filtered and cut to maxLength, as typing would be); the caret goes to its end.
  void SetText(std::string_view text);
  size_t CaretIndex() const;  // in characters from the start

  bool IsFocused() const { return focused_; }
  void Focus();
  void Blur();
  bool IsInteractable() const;

  // Inserts the clipboard's text at the caret (when it comes: a browser may ask the player first)
  // and gives the field the focus.
  void Paste();
  // One step of typing, as the frame's input brings it.
  void Apply(const TextEdit& edit);

  Component* HandlerComponent() override { return this; }
  bool HandlesPress() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;

 protected:
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Inserts what survives the filter at the caret; whether anything went in.
  bool Insert(std::string_view text);
  void Changed();
  void RefreshLook();
  void PlaceCaret();
  void RequestInput();

  std::string text_;
  size_t caret_ = 0;  // byte offset, always at a character boundary
  bool focused_ = false;
  int64_t pressFrame_ = -1;  // the frame a press landed on the field
  double lastEdit_ = 0.0;    // real time of the last change: the caret shows steadily after it
};

}  // namespace verdant
