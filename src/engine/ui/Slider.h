#pragma once

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace verdant {

// A horizontal slider, value 0..1 from left to right (the volume controls). Pressing sets the
// value under the pointer and dragging follows it. The fill rect (if any) is stretched from the
// left edge to the value and the handle rect (if any) anchored at it; both are children laid out
// inside the slider's own rect.
class Slider : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Delegate<float> OnValueChanged;  // raised with the new value when it changes

  float Value() const { return value_; }
  void SetValue(float value);
  // Sets the value (and moves the visuals) without raising OnValueChanged: for loading settings.
  void SetValueWithoutNotify(float value);
  bool IsInteractable() const;

  Component* HandlerComponent() override { return this; }
  bool HandlesPress() const override { return true; }
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 protected:
  void OnCreate() override { UpdateVisuals(); }

 private:
  void SetFromPointer(Vec2 screen);
  void UpdateVisuals();
  float value_ = 0.0f;
};

}  // namespace verdant
