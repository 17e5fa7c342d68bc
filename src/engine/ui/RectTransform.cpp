/*
 * Holds the setters that describe an element's placement and the queries that read what its canvas
 * computed from it. Setters only store values; the rectangle and screen map stay as the last
 * layout left them. Screen queries go through Fresh, which has the canvas catch up when this
 * element missed its latest pass.
 */
#include "engine/ui/RectTransform.h"

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollView.h"

namespace verdant {

Vec2 RectTransform::AnchoredPosition() const { return transform().LocalPosition().XY(); }

void RectTransform::SetAnchoredPosition(Vec2 p) {
  const Vec3 old = transform().LocalPosition();
  // An unchanged position is not written to the transform again.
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
  // Negative because it is added to the anchor span: inset 10 in a parent 200 wide gives 200 - 20
  // = 180.
  sizeDelta = {-2.0f * inset, -2.0f * inset};
  SetAnchoredPosition({0.0f, 0.0f});
}

void RectTransform::FindParts(const SceneObject& object, Parts& out) {
  out.componentCount = object.Components().size();
  out.group = nullptr;
  out.grid = nullptr;
  out.scroll = nullptr;
  out.isCanvas = false;
  out.graphics.clear();
  for (const auto& c : object.Components()) {
    Component* p = c.get();
    if (auto* g = dynamic_cast<Graphic*>(p)) out.graphics.push_back(g);
    else if (auto* cg = dynamic_cast<CanvasGroup*>(p); cg && !out.group) out.group = cg;
    else if (auto* gl = dynamic_cast<GridLayout*>(p); gl && !out.grid) out.grid = gl;
    else if (auto* sv = dynamic_cast<ScrollView*>(p); sv && !out.scroll) out.scroll = sv;
    else if (dynamic_cast<Canvas*>(p)) out.isCanvas = true;
  }
}

const RectTransform::Parts& RectTransform::GetParts() {
  // The count starts at the largest size_t, so the first call does the lookup.
  if (parts_.componentCount != gameObject().Components().size()) FindParts(gameObject(), parts_);
  return parts_;
}

void RectTransform::Fresh() const {
  Canvas* canvas = canvas_;
  // Never laid out (hidden since it was made): the canvas of the nearest element that was.
  for (const SceneObject* o = gameObject().Parent(); !canvas && o; o = o->Parent()) {
    if (const auto* rt = o->GetComponent<RectTransform>()) canvas = rt->canvas_;
  }
  // With no canvas found, the stored results are left as they are.
  if (canvas && laidOut_ != canvas->layoutPass_) canvas->LayOutSkipped();
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
  Fresh();
  Affine2 inv;
  // A scale of zero leaves a map that cannot be inverted, and local is then untouched.
  if (!toScreen_.Invert(inv)) return false;
  local = inv.Apply(screen);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 p;
  // The order matters: ScreenToLocal refreshes the layout before localRect_ is read.
  return ScreenToLocal(screen, p) && localRect_.Contains(p);
}

}  // namespace verdant
