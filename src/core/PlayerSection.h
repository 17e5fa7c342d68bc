#pragma once

#include <cstdint>

#include "persistence/SaveSection.h"

namespace verdant {

class Player;

// The player's part of the save: level, experience and currencies.
class PlayerSection {
 public:
  static constexpr int64_t NEW_GAME_GOLD = 2000;  // a new player's gold
  static constexpr int64_t NEW_GAME_RUBY = 100;   // a new player's rubies

  static void Save(const SaveManagers& live, GameData& out);
  static void NewGame(const SaveManagers& live);
  // Restores the fields without notification and the rubies through their property; a file
  // without a player record gives the new-game player.
  static void Load(const SaveManagers& live, const GameData& saved);

  // Level 1, no experience, 2000 gold, 100 rubies (through the property), no power.
  static void CreatePlayerDefaultData(Player& player);
};

}  // namespace verdant
