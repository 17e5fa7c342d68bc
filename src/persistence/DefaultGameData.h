#pragma once

namespace verdant {

class Garden;
class Player;

// The new-game defaults, one step per saved section.
class DefaultGameData {
 public:
  // One garden row: four empty plant slots.
  static void CreatePlantGardenDefaultData(Garden& garden);
  // Level 1, no experience, 2000 gold, 100 rubies (through the property), no power.
  static void CreatePlayerDefaultData(Player& player);
};

}  // namespace verdant
