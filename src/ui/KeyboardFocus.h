#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/SceneSingleton.h"

namespace verdant {

class Button;
class Canvas;
class RectTransform;
class ScrollView;

// Keyboard play: Tab and Shift+Tab move a ring over the buttons a mouse could press right now
// (those of the topmost panel or dialog first, then any still pressable below it), Enter or
// Space presses the one in the ring, the arrows scroll the list it is in (or the list in
// view). A pointer press hides the ring; the next Tab brings it back.
class KeyboardFocus : public SceneSingleton<KeyboardFocus> {
 public:
  static constexpr const char* kClassName = "KeyboardFocus";
  static constexpr float SCROLL_STEP = 160.0f;  // reference pixels per arrow press
  static constexpr float RING_WIDTH = 7.0f;     // reference pixels, each of the two bands

  // The buttons in focus order: canvases from the top down, each in hierarchy order with the
  // ones covering the whole screen (a backdrop) last; only those that are active, interactable
  // and not covered at their centre by anything else.
  std::vector<Button*> Reachable();

  void Next();
  void Previous();
  // Presses the focused button; with none (or one that can no longer be reached) the first
  // reachable button takes the focus instead.
  void Press();
  void Scroll(float direction);  // +1 down the list, -1 up
  Button* Focused() const { return focused_.get(); }
  bool RingShown() const;

 protected:
  void OnUpdate() override;

 private:
  void Move(int step);
  void Focus(Button* b);
  void HideRing();
  ScrollView* ListToScroll();
  bool InView(ScrollView* list);
  std::vector<Canvas*> CanvasesFromTop();

  Ref<Button> focused_;
  Ref<RectTransform> ring_;
};

}  // namespace verdant
