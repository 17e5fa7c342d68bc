/*
 * Routes the button press by the garden's modifyThing: 1 takes the plant path, other values the
 * item path.
 */
#include "ui/ModifyGarden.h"

#include "garden/Garden.h"

namespace verdant {

void ModifyGarden::OnCreate() { garden = Garden::Instance(); }

void ModifyGarden::OnClickAddToInventory() {
  if (!garden) return;
  if (garden->modifyThing == 1) garden->AddPlantToInventory();
  else garden->PutItemToInventory();
}

}  // namespace verdant
