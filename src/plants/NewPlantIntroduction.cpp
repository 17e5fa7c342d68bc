/*
 * Shows and hides the card through its canvas group's alpha and raycast blocking, so IsShown needs
 * no flag of its own. ShowDialog refills the name and picture each time, and HideDialog clears the
 * picture.
 */
#include "plants/NewPlantIntroduction.h"

#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace verdant {

void NewPlantIntroduction::OnCreate() {
  if (!thisCG) thisCG = gameObject().GetComponent<CanvasGroup>();
}

bool NewPlantIntroduction::IsShown() const { return thisCG && thisCG->alpha > 0.0f; }

void NewPlantIntroduction::ShowDialog(const PlantPtr& plant) {
  if (!plant) return;
  if (sunburst) sunburst->SetActive(true);
  if (text) text->SetText("New Plant\n" + plant->Name());
  if (thisCG) {
    thisCG->alpha = 1.0f;
    // Changes together with alpha: an invisible card that still blocked raycasts would swallow
    // taps meant for what lies behind it.
    thisCG->blocksRaycasts = true;
  }
  if (plantImage) plantImage->sprite = plant->ShowcasePicture();
}

void NewPlantIntroduction::HideDialog() {
  if (sunburst) sunburst->SetActive(false);
  if (thisCG) {
    thisCG->alpha = 0.0f;
    thisCG->blocksRaycasts = false;
  }
  if (plantImage) plantImage->sprite.clear();
}

}  // namespace verdant
