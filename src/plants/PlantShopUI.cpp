/*
 * Finds the shop's rows in the scene tree and passes redraws on to them, all together when the
 * player levels up or the bulk choice changes, singly through Row. The level-up callback is added
 * in OnCreate and removed in OnDestroy, so it never outlives this object. OnStart fetches the
 * shop, and Create then gives each row its current plant.
 */
#include "plants/PlantShopUI.h"

#include "core/GameController.h"
#include "core/Player.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "plants/PlantShop.h"
#include "plants/PlantShopSlotUI.h"
#include "ui/MyColor.h"

namespace verdant {
namespace {
// Walks depth first, a parent before its children, so the order of the scene tree becomes the row
// index that Row takes as the plant id.
void Gather(SceneObject& o, std::vector<PlantShopSlotUI*>& out) {
  if (auto* r = o.GetComponent<PlantShopSlotUI>()) out.push_back(r);
  for (Transform* ch : o.transform().Children()) Gather(*ch->Owner(), out);
}
}  // namespace

void PlantShopUI::OnCreate() {
  player = Player::Instance();
  player->OnLevelUpCallback.Add(this, &PlantShopUI::RedrawRowsForLevel);
}

void PlantShopUI::OnDestroy() { player->OnLevelUpCallback.RemoveTarget(this); }

void PlantShopUI::RedrawRowsForLevel() {
  for (PlantShopSlotUI* row : plantShopSlotsUI) {
    if (row) row->UpdatePlantShopSlotUI();
  }
}

void PlantShopUI::OnStart() {
  plantShop = PlantShop::Instance();
  Create();
}

void PlantShopUI::Create() {
  // A full list is kept when Create runs again; a short one is rebuilt from nothing, so no row
  // appears twice.
  if (plantShopSlotsUI.size() < static_cast<size_t>(GameController::NUMBER_OF_PLANTS)) {
    plantShopSlotsUI.clear();
    Gather(gameObject(), plantShopSlotsUI);
  }
  if (!plantShop) return;
  for (size_t i = 0; i < plantShopSlotsUI.size() && i < plantShop->plants.size(); ++i) {
    UpdatePlantShopSlotUI(static_cast<int32_t>(i), plantShop->plants[i]);
  }
}

PlantShopSlotUI* PlantShopUI::Row(int32_t id) const {
  return id >= 0 && static_cast<size_t>(id) < plantShopSlotsUI.size() ? plantShopSlotsUI[static_cast<size_t>(id)]
                                                                      : nullptr;
}

void PlantShopUI::PlantSuccess(int32_t id) {
  PlantShopSlotUI* row = Row(id);
  // Only the first success switches the button; later calls for the same row change nothing.
  if (row && !row->isUpgradeMode) {
    row->isUpgradeMode = true;
    row->ChangeButton();
  }
}

void PlantShopUI::SetBulk(BulkBuy value) {
  bulk = value;
  for (size_t i = 0; i < bulkToggle.size(); ++i) {
    if (bulkToggle[i])
      bulkToggle[i]->color =
          static_cast<int32_t>(i) == static_cast<int32_t>(bulk) ? MyColor::BLUE : MyColor::LIGHT_BLUE;
  }
  for (PlantShopSlotUI* r : plantShopSlotsUI) {
    if (!r) continue;
    r->UpdatePlantShopSlotUI();
    r->CheckEnoughGold();
  }
}

void PlantShopUI::UpdatePlantShopSlotUI(int32_t row, const PlantPtr& plant) {
  if (PlantShopSlotUI* r = Row(row)) r->UpdatePlantShopSlotUI(plant);
}

void PlantShopUI::RefreshRow(int32_t id) {
  if (PlantShopSlotUI* r = Row(id)) r->UpdatePlantShopSlotUI();
}

}  // namespace verdant
