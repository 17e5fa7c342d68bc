#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace verdant {

// Orthographic camera looking along +z at the x/y plane. Screen points are pixels with the
// origin at the top-left of the output, y pointing down; world y points up.
//
// The view is orthographicSize * 2 high. With fitWidth set, a window too narrow to show that
// many world units across at this height sees a taller view instead (the width is kept, nothing
// at the sides is cut); fitPivotY says where the extra height goes: 0.5 both ways, 0 all above
// the edge at the bottom (the camera's position then keeps its place relative to the bottom of
// the window), 1 all below.
class Camera : public Component {
 public:
  float orthographicSize = 5.0f;  // half the view height, world units (at fitWidth or wider)
  float fitWidth = 0.0f;          // world units always seen across; 0: the height is fixed
  float fitPivotY = 0.5f;
  Color backgroundColor = Color::FromHex(0x8FD3FF);

  // Output size in pixels (the engine's screen unless set for a test).
  Vec2 ScreenSize() const;
  float Aspect() const;
  // Half the height the camera sees at the current output size, world units.
  float ViewHalfHeight() const;
  // The world point at the middle of the output.
  Vec2 ViewCenter() const;
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  // Pixels per world unit at the current output size.
  float PixelsPerUnit() const;
  // The world rectangle the camera sees.
  Rect ViewRect() const;

  static Camera* Main();
};

}  // namespace verdant
