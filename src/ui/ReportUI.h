#pragma once

#include <string>

#include "engine/SceneSingleton.h"

namespace verdant {

class Animator;
class CanvasGroup;
class RichText;

// The transient one-line notice. A new notice replaces the text at once and replays the fade,
// even while an earlier one is still showing.
class ReportUI : public SceneSingleton<ReportUI> {
 public:
  static constexpr const char* kClassName = "ReportUI";

  void ShowReport(const std::string& content);
  // Bound to the end of the notice animation.
  void DisableReport();

  CanvasGroup* cg = nullptr;
  RichText* report = nullptr;
  Animator* animator = nullptr;
};

}  // namespace verdant
