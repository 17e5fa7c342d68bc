#pragma once

#include <cstdint>

#include "core/Formula.h"
#include "core/Player.h"
#include "garden/Garden.h"
#include "garden/GardenPlantSlotUI.h"
#include "garden/GardenUI.h"
#include "garden/TopCloud.h"
#include "scene/GameContent.h"

namespace verdant::bench {

// Grows the started main scene's garden to `rows` rows as a player would (level and gold for
// each expansion) and plants every slot: a different kind in each, levels 1 to 40, so every
// growth stage and many label widths are on show.
inline void PlantFullGarden(const GameContent& content, int rows) {
  Garden* garden = Garden::Instance();
  GardenUI* gardenUI = GardenUI::Instance();
  Player* player = Player::Instance();
  player->level = 20 * rows;
  // Rows past the saturated prices cannot be bought: those get their slots and views directly,
  // as loading a saved garden does.
  while (static_cast<int>(garden->plants.size() / 4) < rows) {
    const auto n = static_cast<int32_t>(garden->plants.size() / 4);
    player->gold = Formula::GetExpandGardenPrice(n);
    gardenUI->topCloud->ExpandGarden();
    if (static_cast<int32_t>(garden->plants.size() / 4) > n) continue;
    garden->plants.resize(4u * static_cast<size_t>(rows));
    garden->AddItemSlots(static_cast<size_t>(4 * (rows - n)));
    for (int32_t k = n; k < rows; ++k) gardenUI->DrawOneCloudland(k);
    gardenUI->RegatherAfterExpansion();
    gardenUI->topCloud->ToRightPosition();
  }
  for (int32_t i = 0; i < 4 * rows; ++i) {
    PlantPtr p = content.plants[static_cast<size_t>(i % 50)]->GetClone();
    p->SetGeneration(1);
    p->SetLevel(1 + i % 40);
    garden->PlantPlant(p, i);
  }
}

// Where plant slot `id` is in the world.
inline Vec2 PlantSlotPoint(int32_t id) {
  return GardenUI::Instance()->gardenPlantSlots.at(static_cast<size_t>(id))->transform().Position().XY();
}

}  // namespace verdant::bench
