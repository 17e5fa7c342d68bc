#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace verdant {

// Marks an object whose whole subtree draws inside one known area of the world (a garden row,
// say), so the renderer can pass over all of its drawables at once while that area is out of
// view instead of testing them one by one. `area` is around the object's world position, in
// world units scaled by the object's world scale; it must hold everything the subtree's world
// drawables can show (their own bounds, bounces included). A drawable in view is still tested on
// its own, so a generous area costs a little time and never a picture.
class CullGroup : public Component {
 public:
  Rect area{-0.5f, -0.5f, 1.0f, 1.0f};

  // `area` in the world as the object now stands.
  Rect WorldArea() const;
};

}  // namespace verdant
