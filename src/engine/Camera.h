#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace verdant {

// Orthographic camera looking along +z at the x/y plane. Screen points are pixels with the
// origin at the top-left of the output, y pointing down; world y points up.
class Camera : public Component {
 public:
  float orthographicSize = 5.0f;  // half the view height, world units
  Color backgroundColor = Color::FromHex(0x8FD3FF);

  // Output size in pixels (the engine's screen unless set for a test).
  Vec2 ScreenSize() const;
  float Aspect() const;
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  // Pixels per world unit at the current output size.
  float PixelsPerUnit() const;
  // The world rectangle the camera sees.
  Rect ViewRect() const;

  static Camera* Main();
};

}  // namespace verdant
