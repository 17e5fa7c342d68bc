/*
 * Builds each label's text as an icon tag followed by the caller's ready-made text; an unbound
 * label is skipped, though its builder is still filled.
 */
#include "garden/PlantProfitUI.h"

#include "engine/ui/RichText.h"

namespace verdant {

void PlantProfitUI::SetGoldnExp(std::string_view g, std::string_view e) {
  SetGoldText(g);
  SetExpText(e);
}

void PlantProfitUI::SetGoldText(std::string_view text) {
  goldBuilder_.clear();
  goldBuilder_ += "<sprite=1>";
  goldBuilder_ += text;
  if (gold) gold->SetText(goldBuilder_);
}

void PlantProfitUI::SetExpText(std::string_view text) {
  expBuilder_.clear();
  expBuilder_ += "<sprite=0>";
  expBuilder_ += text;
  if (exp) exp->SetText(expBuilder_);
}

}  // namespace verdant
