#include "engine/ui/Button.h"

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace verdant {

void Button::OnCreate() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  ApplyTint();
}

void Button::OnDisable() {
  pressed_ = false;
  inside_ = false;
  ApplyTint();
}

bool Button::IsInteractable() const { return interactable && Canvas::GroupsAllowInteraction(gameObject()); }

void Button::OnPointerDown(const PointerEvent&) {
  pressed_ = IsInteractable();
  inside_ = pressed_;
  ApplyTint();
}

void Button::OnPointerInside(bool inside) {
  if (inside_ == inside) return;
  inside_ = inside;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  inside_ = false;
  ApplyTint();
}

void Button::OnPointerClick(const PointerEvent&) {
  // Checked again at release: a group may have locked the button while it was held.
  if (IsInteractable()) OnClick.Invoke();
}

void Button::OnPressCanceled() {
  pressed_ = false;
  inside_ = false;
  ApplyTint();
}

void Button::OnLateUpdate() { ApplyTint(); }  // follows interactable changes made by the game

void Button::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (!IsInteractable()) g->stateTint = disabledColor;
  else if (pressed_ && inside_) g->stateTint = pressedColor;
  else g->stateTint = normalColor;
}

}  // namespace verdant
