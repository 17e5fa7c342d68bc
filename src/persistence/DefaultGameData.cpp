#include "persistence/DefaultGameData.h"

#include "core/Formula.h"
#include "core/Player.h"
#include "garden/Garden.h"

namespace verdant {

void DefaultGameData::CreatePlantGardenDefaultData(Garden& garden) {
  garden.plants.clear();
  garden.plants.resize(4);
}

void DefaultGameData::CreatePlayerDefaultData(Player& player) {
  player.level = 1;
  player.currentExp = 0;
  player.levelUpExp = Formula::GetPlayerLevelUpExp(1);
  player.gold = 2000;
  player.SetRuby(100);
  player.power = 0;
}

}  // namespace verdant
