/*
 * Composes each amount behind its icon in that label's own builder and hands the text over; a
 * label that is not set is skipped, the other still written.
 */
#include "garden/PlantProfitUI.h"

#include "engine/ui/IconSet.h"
#include "engine/ui/RichText.h"

namespace verdant {

void PlantProfitUI::SetGoldnExp(std::string_view g, std::string_view e) {
  SetGoldText(g);
  SetExpText(e);
}

void PlantProfitUI::SetGoldText(std::string_view text) {
  if (gold) gold->SetText(IconSet::Compose(goldBuilder_, IconSet::GOLD, text));
}

void PlantProfitUI::SetExpText(std::string_view text) {
  if (exp) exp->SetText(IconSet::Compose(expBuilder_, IconSet::EXPERIENCE, text));
}

}  // namespace verdant
