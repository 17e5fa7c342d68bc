/*
 * Maps pointer positions to a value in 0..1 and mirrors it into the horizontal anchors of the fill
 * and handle; SetValue stores the value and updates the visuals before it notifies, so listeners
 * see the new state.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace verdant {

bool Slider::IsInteractable() const { return interactable && Canvas::GroupsAllowInteraction(gameObject()); }

void Slider::SetValue(float value) {
  // A NaN or infinite input becomes the current value, so the next line returns without an event.
  const float v = std::isfinite(value) ? Mathf::Clamp01(value) : value_;
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  OnValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  if (!std::isfinite(value)) return;
  value_ = Mathf::Clamp01(value);
  UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEvent& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vec2 screen) {
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  Vec2 local;
  const Rect r = rt->LocalRect();
  if (!rt->ScreenToLocal(screen, local) || !(r.w > 0.0f)) return;
  // With r.x = -100 and r.w = 200, local.x = 50 gives 0.75; positions past either end are clamped
  // by SetValue.
  SetValue((local.x - r.x) / r.w);
}

void Slider::UpdateVisuals() {
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin = {0.0f, fill->anchorMin.y};
    fill->anchorMax = {value_, fill->anchorMax.y};
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin = {value_, handle->anchorMin.y};
    handle->anchorMax = {value_, handle->anchorMax.y};
  }
}

}  // namespace verdant
