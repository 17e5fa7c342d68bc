#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/NotifyingFlag.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace verdant {

// A pressable control. A click is a release over the button after a press that began on it, while
// the button is interactable (its own flag and every enclosing CanvasGroup's). The target
// graphic (by default the Graphic on the same object) is tinted normal, pressed or disabled;
// the tint multiplies the graphic's own colour. The tint is worked out when something it
// depends on changes (the pointer, `interactable`, an enclosing group, the button's place in
// the hierarchy, its activation), never by a per-frame check.
class CanvasGroup;

class Button : public Component, public PointerHandler {
 public:
  NotifyingFlag<Button> interactable{this, &Button::RefreshTint, true};
  Ref<Graphic> targetGraphic;  // null: the Graphic on this object, found when created
  // The three looks; set them before the button is created (later changes show at the next
  // change of state).
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  Delegate<> OnClick;

  // The own flag and every enclosing group's.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  Component* HandlerComponent() override { return this; }
  bool HandlesPress() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerInside(bool inside) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnPressCanceled() override;

  // Works the tint out again now. The toolkit calls it when something the tint depends on
  // changes; game code has no need to.
  void RefreshTint();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;

 private:
  void ApplyTint();
  void CollectGroups();
  bool pressed_ = false;
  // The canvas groups above the button up to its canvas, nearest first: gathered again after
  // an activation or a change of the scene's structure.
  std::vector<Ref<CanvasGroup>> groups_;
  bool groupsKnown_ = false;
  uint64_t groupsVersion_ = 0;  // the scene's structure version the chain was gathered at
  bool inside_ = false;
};

}  // namespace verdant
