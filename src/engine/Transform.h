#pragma once

#include <vector>

#include "engine/Math.h"

namespace verdant {

class SceneObject;

// Position, z-rotation and scale of a scene object relative to its parent. World values compose
// the parent chain: world = parent * translate * rotate * scale. Any change sets hasChanged,
// which the game clears when it has looked (e.g. to notice that a marker moved).
class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}

  SceneObject* Owner() const { return owner_; }
  Transform* Parent() const { return parent_; }
  const std::vector<Transform*>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // Index among the parent's children (hierarchy order).
  int SiblingIndex() const;

  // Re-parents keeping the local values. Refuses a parent that would make a cycle.
  void SetParent(Transform* parent);

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  float LocalRotation() const { return localRotation_; }  // degrees, counter-clockwise about z
  void SetLocalRotation(float degrees);
  Vec2 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec2 s);

  Vec3 Position() const;  // world position (z adds up the chain, it is not rotated)
  void SetPosition(Vec3 world);
  void Translate(Vec3 delta) { SetPosition(Position() + delta); }
  float Rotation() const;  // world z-rotation in degrees
  Vec2 LossyScale() const;

  // Maps a point from this transform's local space to world space and back.
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  bool hasChanged = false;

 private:
  friend class SceneObject;
  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  float localRotation_ = 0.0f;
  Vec2 localScale_{1.0f, 1.0f};
};

}  // namespace verdant
