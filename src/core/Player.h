#pragma once

#include <array>
#include <cstdint>

#include "engine/Delegate.h"
#include "engine/SceneSingleton.h"
#include "items/ChestSet.h"

namespace verdant {

class ChestManager;

// The player's level, experience and currencies. A plain store with change notification:
// every gain or spend goes through it; it applies no bonus itself. Levelling is claimed through
// the level-up reward, which calls LevelUp. It sees no view: the display and the shop listen.
class Player : public SceneSingleton<Player> {
 public:
  static constexpr const char* kClassName = "Player";

  int32_t Level() const { return level; }
  void SetLevel(int32_t v) { level = v; }
  int64_t CurrentExp() const { return currentExp; }
  void SetCurrentExp(int64_t v) { currentExp = v; }
  int64_t LevelUpExp() const { return levelUpExp; }
  void SetLevelUpExp(int64_t v) { levelUpExp = v; }
  int64_t Gold() const { return gold; }
  void SetGold(int64_t v) { gold = v; }
  int64_t Ruby() const { return ruby; }
  // Raises OnUpdateRubyUICallback, then tells each chest the new total (its buy button follows).
  void SetRuby(int64_t v);
  int64_t Power() const { return power; }
  void SetPower(int64_t v) { power = v; }

  void RefreshPlayerUI();
  void GetGold(int64_t amount);
  void SubtractGold(int64_t amount);
  void GetRuby(int64_t amount);
  void GetExp(int64_t amount);
  void LevelUp();

  int32_t level = 1;
  int64_t currentExp = 0;
  int64_t levelUpExp = 0;  // always GetPlayerLevelUpExp(level); recomputed, never saved
  int64_t gold = 0;
  int64_t ruby = 0;
  int64_t power = 0;  // saved and restored; nothing else reads it

  Delegate<> OnUpdatePlayerUICallback;
  Delegate<> OnUpdateLevelUICallback;
  Delegate<> OnUpdateLevelSliderUICallback;
  Delegate<> OnUpdateGoldUICallback;
  Delegate<> OnUpdateRubyUICallback;
  // A gain arrived with the bar already full (the gain is lost): the display offers the
  // level-up unless it already does.
  Delegate<> OnExpBarFullCallback;
  // Raised last by LevelUp, after the level and bar callbacks: the shop rows unlock by level.
  Delegate<> OnLevelUpCallback;

  std::array<ChestManager*, ChestSet::CHESTS> chestManagers{};  // the chest shop's three chests (scene)
};

}  // namespace verdant
