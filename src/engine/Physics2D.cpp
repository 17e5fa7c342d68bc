#include "engine/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"

namespace verdant {

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  const Vec2 p = const_cast<BoxCollider2D*>(this)->transform().InverseTransformPoint(world) - offset;
  return std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.y) <= size.y * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
  // Uniformly scaled circles: test in world space with the larger scale, as an engine would.
  Transform& t = const_cast<CircleCollider2D*>(this)->transform();
  const Vec2 center = t.TransformPoint(offset);
  const Vec2 s = t.LossyScale();
  const float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  return (world - center).Length() <= r;
}

void Physics2D::OverlapPointAll(const Scene& scene, Vec2 point, std::vector<Collider2D*>& out) {
  out.clear();
  for (Collider2D* c : scene.Colliders()) {
    if (c->IsActiveAndEnabled() && !c->gameObject().IsDestroyed() && c->OverlapPoint(point)) out.push_back(c);
  }
  // Colliders are registered in creation order; a stable sort by depth keeps it within a depth.
  // Insertion sort: the hits are few, and it sorts in place (std::stable_sort takes a buffer from
  // the heap, and a tap must allocate nothing).
  for (size_t i = 1; i < out.size(); ++i) {
    Collider2D* c = out[i];
    const float z = c->transform().Position().z;
    size_t j = i;
    for (; j > 0 && z < out[j - 1]->transform().Position().z; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Scene& scene, Vec2 point) {
  std::vector<Collider2D*> out;
  OverlapPointAll(scene, point, out);
  return out;
}

}  // namespace verdant
