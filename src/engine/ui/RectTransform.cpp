#include "engine/ui/RectTransform.h"

#include "engine/SceneObject.h"

namespace verdant {

Vec2 RectTransform::AnchoredPosition() const { return transform().LocalPosition().XY(); }

void RectTransform::SetAnchoredPosition(Vec2 p) {
  const Vec3 old = transform().LocalPosition();
  if (old.x == p.x && old.y == p.y) return;
  transform().SetLocalPosition({p, old.z});
}

void RectTransform::Place(Vec2 anchor, Vec2 anchoredPosition, Vec2 size, Vec2 pivotPoint) {
  anchorMin = anchor;
  anchorMax = anchor;
  pivot = pivotPoint;
  sizeDelta = size;
  SetAnchoredPosition(anchoredPosition);
}

void RectTransform::Stretch(float inset) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-2.0f * inset, -2.0f * inset};
  SetAnchoredPosition({0.0f, 0.0f});
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
  Affine2 inv;
  if (!toScreen_.Invert(inv)) return false;
  local = inv.Apply(screen);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 p;
  return ScreenToLocal(screen, p) && localRect_.Contains(p);
}

}  // namespace verdant
