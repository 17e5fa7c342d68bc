#pragma once

#include <array>

#include "engine/SceneSingleton.h"

namespace verdant {

class Accessibility;
class CanvasGroup;
class RichText;

// The accessibility page, opened from the settings: one row per choice, each with a button
// that shows the current value and changes it (the text size steps 100 → 125 → 150 %, the
// others switch on and off). It covers the screen while shown; its close button, a tap beside
// it or Back hide it.
class AccessibilityUI : public SceneSingleton<AccessibilityUI> {
 public:
  static constexpr const char* kClassName = "AccessibilityUI";
  enum Row { TextSizeRow = 0, ReducedMotionRow, RarityMarksRow, MuteRow, kRows };

  void Show();
  void Hide();
  bool IsShown() const;
  bool CloseOnBack();
  void OnClickRow(int row);
  // The value captions, from the model.
  void Redraw();

  CanvasGroup* cg = nullptr;               // set in the scene
  std::array<RichText*, kRows> values{};   // set in the scene
  Accessibility* accessibility = nullptr;  // resolved when created

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace verdant
