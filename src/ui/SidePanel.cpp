/*
 * Provides the tab switching and the show and hide steps that both side panels call. Each step
 * tolerates a missing canvas group, so a panel may leave some unset. FinishStartPlacing is meant
 * to run after a delay, and therefore looks at the garden's mode again before it changes the
 * screen.
 */
#include "ui/SidePanel.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "garden/Garden.h"

namespace verdant {
namespace {
void Show(CanvasGroup* g) {
  if (g) g->Show();
}
void Hide(CanvasGroup* g) {
  if (g) g->Hide();
}
}  // namespace

void SidePanelParts::SelectTab(int32_t k) {
  // Because tabIndex starts at 0, a first SelectTab(0) returns here without touching anything; the
  // scene must already show tab 0 as selected.
  if (k < 0 || k > 2 || tabIndex == k) return;
  for (int32_t i = 0; i < 3; ++i) {
    if (Image* img = tabBackgrounds[static_cast<size_t>(i)]) img->color = i == k ? Color::White() : unselectColor;
  }
  for (int32_t i = 0; i < 3; ++i) {
    if (i == k) Show(tabPages[static_cast<size_t>(i)]);
    else Hide(tabPages[static_cast<size_t>(i)]);
  }
  // Updated last; from now on a repeated press of the same tab is ignored.
  tabIndex = k;
}

void SidePanelParts::DisplayFooter() { Show(footerCG); }
void SidePanelParts::HideFooter() { Hide(footerCG); }
void SidePanelParts::DisplayRightPanel() { Show(rightPanelCG); }
void SidePanelParts::HideRightPanel() { Hide(rightPanelCG); }
void SidePanelParts::DisplayLeftPanel() { Show(leftPanelCG); }
void SidePanelParts::HideLeftPanel() { Hide(leftPanelCG); }
void SidePanelParts::DisplayCancelPlantButton() { Show(cancelPlantCG); }
void SidePanelParts::HideCancelPlantButton() { Hide(cancelPlantCG); }

void SidePanelParts::ShowLeftRightBottomUI() {
  DisplayFooter();
  DisplayRightPanel();
  DisplayLeftPanel();
}

void SidePanelParts::HideLeftRightBottomUI() {
  HideFooter();
  HideRightPanel();
  HideLeftPanel();
}

void SidePanelParts::FinishStartPlacing(const Garden* garden) {
  // Without a garden there is no mode to check, and the placing is taken as still running.
  if (garden) {
    const GardenMode m = garden->Mode();
    if (m != GardenMode::PLANT && m != GardenMode::PUTPLANT && m != GardenMode::HANGITEM) return;
  }
  DisplayCancelPlantButton();
  HideLeftRightBottomUI();
}

}  // namespace verdant
