/*
 * Turns two stored flags into marker visibility. The booster flag drives both markers, while the
 * right footer flag can also be set alone.
 */
#include "ui/PromptManager.h"

#include "engine/ui/CanvasGroup.h"

namespace verdant {

void PromptManager::SetBoosterPromptFlag(int32_t value) {
  // Values other than 0 and 1 are stored but leave both markers as they are: a count going from 1
  // to 2 keeps them shown.
  boosterPromptFlag = value;
  if (value == 1) {
    ShowBoosterPrompt();
    rightFooterPromptFlag = 1;
    ShowRightFooterPrompt();
  } else if (value == 0) {
    HideBoosterPrompt();
    rightFooterPromptFlag = 0;
    HideRightFooterPrompt();
  }
}

void PromptManager::SetRightFooterPromptFlag(int32_t value) {
  rightFooterPromptFlag = value;
  if (value == 1) ShowRightFooterPrompt();
  else if (value == 0) HideRightFooterPrompt();
}

// The markers change only their alpha; their touch blocking stays as the scene set it.
void PromptManager::ShowBoosterPrompt() {
  if (boosterPromptCG) boosterPromptCG->alpha = 1.0f;
}
void PromptManager::HideBoosterPrompt() {
  if (boosterPromptCG) boosterPromptCG->alpha = 0.0f;
}
void PromptManager::ShowRightFooterPrompt() {
  if (rightFooterpromptCG) rightFooterpromptCG->alpha = 1.0f;
}
void PromptManager::HideRightFooterPrompt() {
  if (rightFooterpromptCG) rightFooterpromptCG->alpha = 0.0f;
}

}  // namespace verdant
