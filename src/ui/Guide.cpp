/*
 * Shows one ring at a time: OnStart shows the first unless the preference key exists, the first
 * click swaps to the second, and the second click sets the key that CompleteGuide looks for before
 * hiding both.
 */
#include "ui/Guide.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "plants/PlantShopSlotUI.h"
#include "ui/UIFooter.h"

namespace verdant {

void Guide::Show(size_t circle, bool shown) {
  CanvasGroup* g = circleImage[circle];
  if (!g) return;
  if (shown) g->Show();
  else g->Hide();
}

void Guide::HideAll() {
  Show(0, false);
  Show(1, false);
}

void Guide::OnStart() {
  Prefs* prefs = engine().prefs;
  if (!prefs || prefs->HasKey(PREF_KEY)) {
    HideAll();
    return;
  }
  Show(0, true);
  Show(1, false);
}

void Guide::OnClickCircle1() {
  if (footer) footer->OnClickLeftButton();
  Show(0, false);
  Show(1, true);
}

void Guide::OnClickCircle2() {
  if (firstPlantShopSlot) firstPlantShopSlot->OnClickBuyPlant();
  if (Prefs* prefs = engine().prefs) prefs->SetInt(PREF_KEY, 1);
  StartRoutine(CompleteGuide());
}

Routine Guide::CompleteGuide() {
  // Tests before the first wait, so a key already set hides the rings without the 0.1 second
  // pause.
  while (true) {
    Prefs* prefs = engine().prefs;
    if (!prefs || prefs->HasKey(PREF_KEY)) {
      HideAll();
      co_return;
    }
    co_await WaitForSeconds{0.1f};
  }
}

}  // namespace verdant
