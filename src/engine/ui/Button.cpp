/*
 * Turns pointer events into a pressed look and a click, and keeps the target graphic's tint in
 * step. Each event updates pressed_ and inside_ and then calls ApplyTint, which asks
 * IsInteractable and picks one of three colours. The enclosing groups are cached as a chain that
 * is gathered again when it is marked unknown or the scene's structure version has moved on.
 */
#include "engine/ui/Button.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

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

void Button::OnEnable() {
  groupsKnown_ = false;
  ApplyTint();
}

void Button::OnParentChanged() {
  groupsKnown_ = false;
  ApplyTint();
}

void Button::RefreshTint() {
  // Before creation there is no target yet; OnCreate sets the first tint.
  if (gameObject().IsDestroyed()) return;
  ApplyTint();
}

void Button::CollectGroups() {
  groups_.clear();
  for (const SceneObject* o = &gameObject(); o; o = o->Parent()) {
    // The group is taken before the canvas test, so one on the canvas object itself still counts.
    if (auto* g = o->GetComponent<CanvasGroup>()) groups_.emplace_back(g);
    if (o->GetComponent<Canvas>()) break;
  }
  groupsKnown_ = true;
  groupsVersion_ = scene().StructureVersion();
}

bool Button::IsInteractable() const {
  if (!interactable) return false;
  if (!groupsKnown_ || groupsVersion_ != scene().StructureVersion()) const_cast<Button*>(this)->CollectGroups();
  for (const Ref<CanvasGroup>& ref : groups_) {
    const CanvasGroup* g = ref.get();
    // Whether a group is enabled is read here and not when gathering, so switching one on or off
    // needs no new chain.
    if (!g || !g->Enabled()) continue;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) return true;
  }
  return true;
}

void Button::OnPointerDown(const PointerEvent&) {
  // A press on a locked button leaves both flags false, so it never shows the pressed look.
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

void Button::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // Disabled wins over pressed, so a button locked while held changes its look at the next tint.
  if (!IsInteractable()) g->stateTint = disabledColor;
  else if (pressed_ && inside_) g->stateTint = pressedColor;
  else g->stateTint = normalColor;
}

}  // namespace verdant
