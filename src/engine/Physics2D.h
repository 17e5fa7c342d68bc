#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace verdant {

class Scene;

// Base of the 2D colliders. Shapes live in the object's local space (scaled and rotated with it).
class Collider2D : public Component {
 public:
  Vec2 offset{};
  virtual bool OverlapPoint(Vec2 world) const = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1.0f, 1.0f};
  bool OverlapPoint(Vec2 world) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool OverlapPoint(Vec2 world) const override;
};

// Point queries against the active colliders of a scene.
class Physics2D {
 public:
  // Every active, enabled collider containing the point, nearest to the camera first (lower
  // world z), then in creation order.
  static std::vector<Collider2D*> OverlapPointAll(const Scene& scene, Vec2 point);
  // A ray cast from the point along the viewing direction hits the same colliders.
  static std::vector<Collider2D*> RaycastAll(const Scene& scene, Vec2 point) { return OverlapPointAll(scene, point); }
  // Allocation-free form: fills `out` (cleared first).
  static void OverlapPointAll(const Scene& scene, Vec2 point, std::vector<Collider2D*>& out);
};

}  // namespace verdant
