#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace verdant {

// A vertical scrolling list (the shop's fifty rows, the inventories). The object carrying it is
// the viewport: its children are clipped to its rect. The content (a child) is pinned to the
// viewport's top and its height is the scrollable extent; the scroll position is how far the
// content has moved up, 0 at the top, clamped to [0, MaxScroll()]. Drags move the content with
// the finger and leave it coasting with a velocity that decays by decelerationRate per second;
// the wheel steps it by scrollSensitivity. It runs on real time, so it keeps working while the
// game's time scale is 0.
class ScrollView : public Component, public PointerHandler {
 public:
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the velocity left after one second
  float scrollSensitivity = 60.0f;  // reference pixels per wheel step
  float stopSpeed = 1.0f;           // reference pixels per second below which coasting ends

  // Pins `content` to the top of the viewport, full width, keeping its height (sizeDelta.y).
  void SetContent(RectTransform* content);
  RectTransform* Content() const { return content_.get(); }

  float ScrollPosition() const { return position_; }
  void SetScrollPosition(float position);  // clamped; stops any coasting
  float MaxScroll() const;
  float Velocity() const { return velocity_; }  // reference pixels per second, positive: up
  bool IsDragging() const { return dragging_; }

  Component* HandlerComponent() override { return this; }
  bool HandlesDrag() const override { return true; }
  bool HandlesScroll() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;

 protected:
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  // Screen pixels to the viewport's reference pixels (y up).
  Vec2 ToLocalDelta(Vec2 screenDelta) const;
  void Apply();
  float Clamp(float p) const;
  // The same against the viewport as last laid out, without laying out a hidden list first:
  // for the clamp every frame, which the next frame makes good once the list shows again.
  float ClampAsLaidOut(float p) const;
  float MaxScrollFor(float viewportHeight) const;

  Ref<RectTransform> content_;
  float position_ = 0.0f;
  float velocity_ = 0.0f;
  float prevPosition_ = 0.0f;
  bool dragging_ = false;
};

}  // namespace verdant
