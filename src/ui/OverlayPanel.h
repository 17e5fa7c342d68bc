#pragma once

#include "engine/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace verdant {

// A panel shown over the whole screen from the settings (save tools, statistics): while shown
// it takes every touch; its close button, a tap beside it or the Back key hide it.
class OverlayPanel : public Component {
 public:
  CanvasGroup* panelCG = nullptr;

  virtual void Show() {
    if (panelCG) panelCG->Show();
  }
  virtual void Hide() {
    if (panelCG) panelCG->Hide();
  }
  bool IsShown() const { return panelCG && panelCG->blocksRaycasts && panelCG->alpha > 0.0f; }
  // Called for a Back release: hides the panel if it is shown and says whether it did.
  bool CloseOnBack() {
    if (!IsShown()) return false;
    Hide();
    return true;
  }
};

}  // namespace verdant
