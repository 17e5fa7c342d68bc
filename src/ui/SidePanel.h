#pragma once

#include <array>
#include <cstdint>

#include "engine/Math.h"

namespace verdant {

class CanvasGroup;
class Garden;
class Image;

// The parts both side panels share: three tabs (buttons and pages) and the groups of the garden
// screen that they show and hide around placing (footer, side button bars, cancel button).
struct SidePanelParts {
  static constexpr Color UNSELECT_COLOR{0.7294f, 0.898f, 1.0f, 1.0f};

  std::array<Image*, 3> tabBackgrounds{};
  std::array<CanvasGroup*, 3> tabPages{};
  CanvasGroup* footerCG = nullptr;
  CanvasGroup* rightPanelCG = nullptr;
  CanvasGroup* leftPanelCG = nullptr;
  CanvasGroup* cancelPlantCG = nullptr;
  int32_t tabIndex = 0;
  Color unselectColor = UNSELECT_COLOR;

  // Selects tab k unless it already is: its button white, the others unselectColor; its page
  // shown, the others hidden.
  void SelectTab(int32_t k);

  void DisplayFooter();
  void HideFooter();
  void DisplayRightPanel();
  void HideRightPanel();
  void DisplayLeftPanel();
  void HideLeftPanel();
  void DisplayCancelPlantButton();
  void HideCancelPlantButton();
  void ShowLeftRightBottomUI();
  void HideLeftRightBottomUI();

  // The half-second step after a placing starts: cancel button shown, footer and bars hidden.
  // A placing that already ended (a quick tap plants within the half second) keeps the screen
  // as its ending left it, instead of stranding the cancel button over a normal garden.
  void FinishStartPlacing(const Garden* garden);
};

}  // namespace verdant
