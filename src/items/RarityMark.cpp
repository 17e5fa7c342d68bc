/*
 * Shows a short text, such as a rarity's letter or a star band's numeral, only while the
 * accessibility marks are on. Set stores the text and Redraw combines it with that setting. A
 * settings change calls Redraw directly, so the mark follows it without a new Set.
 */
#include "items/RarityMark.h"

#include <array>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "ui/Accessibility.h"

namespace verdant {

std::string RarityMark::Letter(Rarity rarity) {
  switch (rarity) {
    case Rarity::Normal: return "N";
    case Rarity::Epic: return "E";
    case Rarity::Legendary: return "L";
    case Rarity::Mythical: return "M";
  }
  return "";
}

std::string RarityMark::Band(int32_t band) {
  static constexpr std::array<const char*, 6> kNumerals{"I", "II", "III", "IV", "V", "VI"};
  if (band < 0 || band >= static_cast<int32_t>(kNumerals.size())) return "";
  return kNumerals[static_cast<size_t>(band)];
}

void RarityMark::OnCreate() {
  if (Accessibility* a = Accessibility::Instance()) a->OnChangedCallback.Add(this, &RarityMark::Redraw);
  Redraw();
}

void RarityMark::OnDestroy() {
  if (Accessibility* a = Accessibility::Find()) a->OnChangedCallback.RemoveTarget(this);
}

void RarityMark::Set(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Redraw();
}

bool RarityMark::IsShown() const { return cg && cg->alpha > 0.0f && !text_.empty(); }

void RarityMark::Redraw() {
  if (label) label->SetText(text_);
  if (!cg) return;
  cg->alpha = Accessibility::MarksOn() && !text_.empty() ? 1.0f : 0.0f;
  cg->blocksRaycasts = false;  // a press goes to the frame beneath
}

}  // namespace verdant
