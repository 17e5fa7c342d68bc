/*
 * Puts the notice text in place, then fires the animation trigger; DisableReport later clears the
 * alpha.
 */
#include "ui/ReportUI.h"

#include "engine/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"

namespace verdant {

void ReportUI::ShowReport(const std::string& content) {
  if (report) report->SetText(content);
  if (animator) animator->SetTrigger("TriggerOn");
}

void ReportUI::DisableReport() {
  if (cg) cg->alpha = 0.0f;
}

}  // namespace verdant
