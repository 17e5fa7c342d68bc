#pragma once

#include <cstdint>

#include "engine/SceneSingleton.h"

namespace verdant {

class CanvasGroup;

// The two attention markers (booster tab, right footer button), driven by the count of timed
// boosters that are ready to use: shown when the count becomes 1, hidden when it reaches 0.
class PromptManager : public SceneSingleton<PromptManager> {
 public:
  static constexpr const char* kClassName = "PromptManager";

  int32_t BoosterPromptFlag() const { return boosterPromptFlag; }
  void SetBoosterPromptFlag(int32_t value);
  int32_t RightFooterPromptFlag() const { return rightFooterPromptFlag; }
  void SetRightFooterPromptFlag(int32_t value);

  void ShowBoosterPrompt();
  void HideBoosterPrompt();
  void ShowRightFooterPrompt();
  void HideRightFooterPrompt();

  CanvasGroup* boosterPromptCG = nullptr;
  CanvasGroup* rightFooterpromptCG = nullptr;
  int32_t boosterPromptFlag = 3;
  int32_t rightFooterPromptFlag = 1;
};

}  // namespace verdant
