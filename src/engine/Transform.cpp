/*
 * Keeps a tree of local positions, rotations and scales, and works out world values on demand by
 * walking up the parents, with nothing cached. Setters write the local value and raise hasChanged
 * on this transform alone, so moving a parent leaves its children's flags as they were.
 * SetPosition goes through the parent's inverse mapping to reach a local value.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace verdant {

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  hasChanged = true;
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  hasChanged = true;
}

void Transform::SetLocalScale(Vec2 s) {
  localScale_ = s;
  hasChanged = true;
}

void Transform::SetParent(Transform* parent) {
  if (parent == parent_ || parent == this) return;
  // Refuse to make an ancestor our child: that would be a cycle.
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) return;
  }
  // Both ends of the link change together, as SiblingIndex counts on finding this in the parent's
  // list. The newcomer goes last among its siblings.
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  hasChanged = true;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
  Vec2 p{local.x * localScale_.x, local.y * localScale_.y};
  if (localRotation_ != 0.0f) {
    const float r = localRotation_ * Mathf::Deg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    p = {p.x * c - p.y * s, p.x * s + p.y * c};
  }
  p = p + localPosition_.XY();
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order: parents first, then translation, rotation and scale. An
// axis with zero scale has no inverse and gives 0.
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = p - localPosition_.XY();
  if (localRotation_ != 0.0f) {
    const float r = -localRotation_ * Mathf::Deg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    p = {p.x * c - p.y * s, p.x * s + p.y * c};
  }
  return {localScale_.x != 0.0f ? p.x / localScale_.x : 0.0f, localScale_.y != 0.0f ? p.y / localScale_.y : 0.0f};
}

Vec3 Transform::Position() const {
  // The own rotation and scale turn about this point, so only the parents' affect it.
  const Vec2 xy = parent_ ? parent_->TransformPoint(localPosition_.XY()) : localPosition_.XY();
  float z = localPosition_.z;
  for (Transform* p = parent_; p; p = p->parent_) z += p->localPosition_.z;
  return {xy, z};
}

void Transform::SetPosition(Vec3 world) {
  if (!parent_) {
    SetLocalPosition(world);
    return;
  }
  const Vec2 local = parent_->InverseTransformPoint(world.XY());
  // Depth is a plain sum: world z 5 under a parent at z 2 stores 3.
  const float parentZ = parent_->Position().z;
  SetLocalPosition({local, world.z - parentZ});
}

float Transform::Rotation() const { return localRotation_ + (parent_ ? parent_->Rotation() : 0.0f); }

Vec2 Transform::LossyScale() const {
  Vec2 s = localScale_;
  if (parent_) {
    const Vec2 ps = parent_->LossyScale();
    s = {s.x * ps.x, s.y * ps.y};
  }
  return s;
}

}  // namespace verdant
