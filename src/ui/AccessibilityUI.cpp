/*
 * Shows the accessibility choices and turns row clicks into changes on the Accessibility model. A
 * click doesn't touch the captions itself: the model's change callback leads back to Redraw, so
 * changes made elsewhere show up too.
 */
#include "ui/AccessibilityUI.h"

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "ui/Accessibility.h"
#include "ui/AudioManager.h"

namespace verdant {

void AccessibilityUI::OnCreate() {
  accessibility = Accessibility::Instance();
  if (accessibility) accessibility->OnChangedCallback.Add(this, &AccessibilityUI::Redraw);
  Redraw();
}

// Looks the model up afresh instead of using the cached pointer, since it may already be gone when
// the scene is torn down.
void AccessibilityUI::OnDestroy() {
  if (Accessibility* a = Accessibility::Find()) a->OnChangedCallback.RemoveTarget(this);
}

void AccessibilityUI::Show() {
  Redraw();
  if (cg) cg->Show();
}

void AccessibilityUI::Hide() {
  if (cg) cg->Hide();
}

bool AccessibilityUI::IsShown() const { return cg && cg->blocksRaycasts && cg->alpha > 0.0f; }

bool AccessibilityUI::CloseOnBack() {
  if (!IsShown()) return false;
  Hide();
  return true;
}

// The sound comes after the change, so the click that mutes is silent and the one that unmutes is
// heard. An unknown row returns without a sound.
void AccessibilityUI::OnClickRow(int row) {
  Accessibility* a = accessibility;
  if (!a) return;
  switch (row) {
    case TextSizeRow: a->NextTextSize(); break;
    case ReducedMotionRow: a->SetReducedMotion(!a->ReducedMotion()); break;
    case RarityMarksRow: a->SetRarityMarks(!a->RarityMarks()); break;
    case MuteRow: a->ToggleMute(); break;
    default: return;
  }
  if (AudioManager* audio = AudioManager::Find()) audio->PlayAudio(AudioName::ClickAnyButton);
}

void AccessibilityUI::Redraw() {
  const Accessibility* a = accessibility;
  if (!a) return;
  auto onOff = [](bool on) { return std::string(on ? "On" : "Off"); };
  // The order must match the Row enum, as values[i] takes texts[i].
  const std::array<std::string, kRows> texts{std::to_string(a->TextSize()) + " %", onOff(a->ReducedMotion()),
                                             onOff(a->RarityMarks()), onOff(a->Muted())};
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i]) values[i]->SetText(texts[i]);
  }
}

}  // namespace verdant
