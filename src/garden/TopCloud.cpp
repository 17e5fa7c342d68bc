/*
 * Prices the next garden row, parks the cloud where that row will be drawn, and sells it on a tap.
 * The position and the sale both derive the row number from the count of plant slots. A purchase
 * passes the level check, then the gold check, and only then changes gold, slots, cloud and views.
 */
#include "garden/TopCloud.h"

#include "core/FormatNumber.h"
#include "core/Formula.h"
#include "core/GameController.h"
#include "core/Player.h"
#include "core/PlayerUI.h"
#include "engine/SceneObject.h"
#include "engine/ui/RichText.h"
#include "garden/Garden.h"
#include "garden/GardenUI.h"
#include "persistence/Statistics.h"
#include "ui/ReportUI.h"

namespace verdant {

void TopCloud::OnCreate() {
  garden = Garden::Instance();
  gardenUI = GardenUI::Instance();
  player = Player::Instance();
  playerUI = PlayerUI::Instance();
  report = ReportUI::Instance();
}

void TopCloud::ToRightPosition() {
  if (!garden) return;
  // Full rows owned, which is also the index of the next one: with four slots a row, 12 slots give
  // 3, so rows 0 to 2 exist and level 60 is shown.
  const auto n = static_cast<int32_t>(garden->plants.size() / Garden::ROW_SLOTS);
  transform().SetPosition(GardenUI::GetCloudlandPosition(n));
  if (levelText) levelText->SetText("Level " + std::to_string(static_cast<int64_t>(n) * LEVELS_PER_ROW));
  if (goldText) goldText->SetText(FormatNumber::ToFormatName(Formula::GetExpandGardenPrice(n)));
}

void TopCloud::ExpandGarden() {
  if (!garden || !player) return;
  const auto n = static_cast<int32_t>(garden->plants.size() / Garden::ROW_SLOTS);
  // A refusal says why: a tap that does nothing reads as a broken cloud.
  if (player->level / LEVELS_PER_ROW < n) {  // row n + 1 needs level LEVELS_PER_ROW * n
    if (report) report->ShowReport("Level " + std::to_string(static_cast<int64_t>(n) * LEVELS_PER_ROW) + " needed");
    return;
  }
  const int64_t price = Formula::GetExpandGardenPrice(n);
  if (!Formula::CanAfford(player->gold, price)) {
    if (report) report->ShowReport("Not enough gold");
    return;
  }
  player->gold -= price;
  Statistics::Add(&StatisticsData::rowsBought);
  if (playerUI) playerUI->UpdateGoldUI();
  garden->plants.resize(garden->plants.size() + Garden::ROW_SLOTS);
  garden->AddItemSlots(Garden::ROW_SLOTS);
  // Counts the rows anew, so the slots must have grown first; otherwise the cloud would stay where
  // row n is about to be drawn.
  ToRightPosition();
  if (gardenUI) {
    gardenUI->DrawOneCloudland(n);
    gardenUI->RegatherAfterExpansion();
    // The new row's empty slots take the marks of the mode the garden is in.
    gardenUI->ChangePlantMask();
    gardenUI->ChangeItemMark();
  }
  GameController::SaveSoonIfRunning();
}

}  // namespace verdant
