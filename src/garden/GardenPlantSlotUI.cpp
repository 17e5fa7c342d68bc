#include "garden/GardenPlantSlotUI.h"

#include "core/FormatNumber.h"
#include "core/Player.h"
#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "garden/PlantProfitUI.h"

namespace verdant {

void GardenPlantSlotUI::OnCreate() { player = Player::Instance(); }

// A saved game is planted before its hung items and boosters are loaded: once everything is
// in, the label shows the totals the first tick will pay.
void GardenPlantSlotUI::OnStart() {
  if (plant) ShowTickAmounts(plant->totalGold, plant->totalExp);
}

void GardenPlantSlotUI::ShowTickAmounts(int64_t gold, int64_t exp) {
  if (plantProfitUI) plantProfitUI->SetGoldnExp(FormatNumber::ToFormatName(gold), FormatNumber::ToFormatName(exp));
}

bool GardenPlantSlotUI::IsTicking() const { return IsRoutineRunning(updateUICorountine); }

void GardenPlantSlotUI::SetPlant(const PlantPtr& p) {
  plant = p;
  StopRoutine(updateUICorountine);
  updateUICorountine = {};
  if (plant) updateUICorountine = StartRoutine(IncomeTick());
}

Routine GardenPlantSlotUI::IncomeTick() {
  co_await WaitForSeconds{TICK};
  while (plant) {
    // Read now: level and bonus changes take effect at the next tick.
    const int64_t gold = plant->totalGold;
    const int64_t exp = plant->totalExp;
    if (player) {
      player->GetGold(gold);
      player->GetExp(exp);
    }
    ShowTickAmounts(gold, exp);
    TriggerAnimator();
    co_await WaitForSeconds{TICK};
  }
}

void GardenPlantSlotUI::PlantPlant(const PlantPtr& p, int32_t newId) {
  if (id < 0) id = newId;
  SetPlant(p);
  SetSprite();
  StopRoutine(hideLabel_);
  // The label comes up with the new plant's amounts, not empty (or the last plant's) for the
  // second before the first payment.
  if (plant) ShowTickAmounts(plant->totalGold, plant->totalExp);
  if (plantProfitUI) plantProfitUI->gameObject().SetActive(true);
}

void GardenPlantSlotUI::UprootPlant(int32_t newId) {
  if (id < 0) id = newId;
  SetPlant(nullptr);
  if (sprite) sprite->sprite.clear();
  StopRoutine(hideLabel_);
  hideLabel_ = StartRoutine(HideLabelWhenDone());
}

Routine GardenPlantSlotUI::HideLabelWhenDone() {
  // States tagged "1" keep the label up until their animation has played out.
  Animator* a = plantprofitAnimator;
  co_await WaitUntil{[a] { return !a || !a->IsInStateWithTag("1"); }};
  if (plantProfitUI) plantProfitUI->gameObject().SetActive(false);
}

void GardenPlantSlotUI::SetSprite() {
  if (plant && sprite) sprite->sprite = GetSprite(*plant);
}

void GardenPlantSlotUI::DisplayPlantMark() {
  if (!plant && sprite) sprite->sprite = plantMark;
}

void GardenPlantSlotUI::HidePlantMark() {
  if (!plant && sprite) sprite->sprite.clear();
}

void GardenPlantSlotUI::TriggerAnimator() {
  if (plantprofitAnimator) plantprofitAnimator->SetTrigger("TriggerOn");
}

}  // namespace verdant
