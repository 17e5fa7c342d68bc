#pragma once

#include "engine/Math.h"

namespace verdant {

class Component;

// One pointer event as the EventSystem delivers it. Positions and deltas are screen pixels.
struct PointerEvent {
  Vec2 position;
  Vec2 delta;           // since the previous frame
  Vec2 pressPosition;   // where the press began
  float scroll = 0.0f;  // wheel steps (positive: content moves up)
};

// Mix-in for interface components that take pointer input. The EventSystem hands a press to the
// nearest handler at or above the graphic that was hit, with the capability it needs: a press
// handler (Button) gets down/up/click, a drag handler (ScrollView, Slider) the drag once the
// pointer moved past the drag threshold, a scroll handler the mouse wheel. When the drag goes to
// a different handler than the press, the press is cancelled (no click).
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual Component* HandlerComponent() = 0;
  virtual bool HandlesPress() const { return false; }
  virtual bool HandlesDrag() const { return false; }
  virtual bool HandlesScroll() const { return false; }

  virtual void OnPointerDown(const PointerEvent&) {}
  // While pressed: whether the pointer is over the handler's branch right now.
  virtual void OnPointerInside(bool inside) { (void)inside; }
  virtual void OnPointerUp(const PointerEvent&) {}
  // Release over the same handler that was pressed, with no drag taking the press away.
  virtual void OnPointerClick(const PointerEvent&) {}
  // A drag elsewhere took the press; no up or click follows.
  virtual void OnPressCanceled() {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnScroll(const PointerEvent&) {}
};

}  // namespace verdant
