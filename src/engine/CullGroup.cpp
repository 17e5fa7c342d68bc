#include "engine/CullGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"

namespace verdant {

Rect CullGroup::WorldArea() const {
  const Transform& t = transform();
  const Vec2 p = t.Position().XY();
  const Vec2 s = t.LossyScale();
  const float sx = std::fabs(s.x), sy = std::fabs(s.y);
  // A flipped axis mirrors the area about the object's position.
  const float left = s.x < 0.0f ? -(area.x + area.w) : area.x;
  const float bottom = s.y < 0.0f ? -(area.y + area.h) : area.y;
  if (t.Rotation() == 0.0f) return {p.x + left * sx, p.y + bottom * sy, area.w * sx, area.h * sy};
  // Turned: the circle around the area's farthest corner holds it at any angle.
  const float dx = std::max(std::fabs(left), std::fabs(left + area.w)) * sx;
  const float dy = std::max(std::fabs(bottom), std::fabs(bottom + area.h)) * sy;
  const float r = std::sqrt(dx * dx + dy * dy);
  return {p.x - r, p.y - r, 2.0f * r, 2.0f * r};
}

}  // namespace verdant
