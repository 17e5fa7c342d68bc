#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/SceneObject.h"

namespace verdant {

void ScrollView::SetContent(RectTransform* content) {
  content_ = content;
  if (!content) return;
  content->anchorMin = {0.0f, 1.0f};
  content->anchorMax = {1.0f, 1.0f};
  content->pivot = {0.5f, 1.0f};
  content->sizeDelta = {0.0f, content->sizeDelta.y};
  Apply();
}

float ScrollView::MaxScroll() const {
  const auto* viewport = gameObject().GetComponent<RectTransform>();
  return viewport ? MaxScrollFor(viewport->LocalRect().h) : 0.0f;
}

float ScrollView::MaxScrollFor(float viewportHeight) const {
  const RectTransform* content = content_.get();
  if (!content) return 0.0f;
  // The content's height is its sizeDelta (its anchors do not span vertically); the viewport's
  // comes from the last layout.
  const float extent = content->sizeDelta.y - viewportHeight;
  return extent > 0.0f ? extent : 0.0f;
}

float ScrollView::Clamp(float p) const { return Mathf::Clamp(p, 0.0f, MaxScroll()); }

float ScrollView::ClampAsLaidOut(float p) const {
  const auto* viewport = gameObject().GetComponent<RectTransform>();
  return Mathf::Clamp(p, 0.0f, viewport ? MaxScrollFor(viewport->LaidOutRect().h) : 0.0f);
}

void ScrollView::SetScrollPosition(float position) {
  if (!std::isfinite(position)) return;
  position_ = Clamp(position);
  velocity_ = 0.0f;
  Apply();
}

void ScrollView::Apply() {
  if (RectTransform* content = content_.get()) content->SetAnchoredPosition({0.0f, position_});
}

Vec2 ScrollView::ToLocalDelta(Vec2 screenDelta) const {
  const auto* viewport = gameObject().GetComponent<RectTransform>();
  Affine2 inv;
  if (!viewport || !viewport->LocalToScreen().Invert(inv)) return {};
  return inv.ApplyVector(screenDelta);
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = 0.0f;
  prevPosition_ = position_;
}

void ScrollView::OnDrag(const PointerEvent& e) {
  if (!dragging_) return;
  // The content follows the finger: a finger moving up the screen moves the content up.
  position_ = Clamp(position_ + ToLocalDelta(e.delta).y);
  Apply();
}

void ScrollView::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollView::OnScroll(const PointerEvent& e) {
  if (!std::isfinite(e.scroll)) return;
  position_ = Clamp(position_ + e.scroll * scrollSensitivity);
  velocity_ = 0.0f;
  Apply();
}

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = 0.0f;
}

void ScrollView::OnLateUpdate() {
  const float dt = time().unscaledDeltaTime;
  if (!(dt > 0.0f)) return;
  if (dragging_) {
    // Smoothed finger speed, so the release keeps the feel of the last few frames.
    const float v = (position_ - prevPosition_) / dt;
    velocity_ = Mathf::Lerp(velocity_, v, Mathf::Clamp01(dt * 10.0f));
    prevPosition_ = position_;
    return;
  }
  if (velocity_ == 0.0f) {
    // Content may have shrunk under a resting list.
    const float c = ClampAsLaidOut(position_);
    if (c != position_) {
      position_ = c;
      Apply();
    }
    return;
  }
  if (!inertia) {
    velocity_ = 0.0f;
    return;
  }
  velocity_ *= Mathf::Pow(decelerationRate, dt);
  if (std::fabs(velocity_) < stopSpeed) velocity_ = 0.0f;
  const float next = position_ + velocity_ * dt;
  position_ = Clamp(next);
  if (position_ != next) velocity_ = 0.0f;  // hit an end: stop there
  Apply();
}

}  // namespace verdant
