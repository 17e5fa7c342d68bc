/*
 * Copies the player's level, experience and currencies into the save data and back, and sets up a
 * new player. Load and NewGame need a live player, while Save leaves the record untouched without
 * one.
 */
#include "core/PlayerSection.h"

#include <algorithm>

#include "core/Formula.h"
#include "core/Player.h"

namespace verdant {

PlayerData PlayerData::From(const Player& player) {
  return {player.level, player.currentExp, player.gold, player.ruby, player.power};
}

void PlayerSection::Save(const SaveManagers& live, GameData& out) {
  if (live.player) out.playerData = PlayerData::From(*live.player);
}

void PlayerSection::NewGame(const SaveManagers& live) { CreatePlayerDefaultData(*live.player); }

void PlayerSection::CreatePlayerDefaultData(Player& player) {
  player.level = 1;
  player.currentExp = 0;
  player.levelUpExp = Formula::GetPlayerLevelUpExp(1);
  player.gold = NEW_GAME_GOLD;
  player.SetRuby(NEW_GAME_RUBY);
  player.power = 0;
}

void PlayerSection::Load(const SaveManagers& live, const GameData& saved) {
  Player& player = *live.player;
  if (!saved.playerData) {
    CreatePlayerDefaultData(player);
    return;
  }
  const PlayerData& d = *saved.playerData;
  // A hostile file's impossible values are made sound: no level below 1 or past the economy's
  // last level, no negative amount.
  player.level = std::clamp(d.level, 1, Formula::MAX_LEVEL);
  // Experience has no upper limit here, so a bar saved full comes back full and the level-up can
  // still be claimed.
  player.currentExp = std::max<int64_t>(d.currentExp, 0);
  player.gold = std::max<int64_t>(d.gold, 0);
  player.power = std::max<int64_t>(d.power, 0);
  // Derived from the level after clamping, so the threshold matches the level in play.
  player.levelUpExp = Formula::GetPlayerLevelUpExp(player.level);
  player.SetRuby(std::max<int64_t>(d.ruby, 0));
}

}  // namespace verdant
