#pragma once

#include <cstdint>
#include <vector>

namespace verdant {
struct GameData;
}

namespace verdant::server {

// The most gold any game could hold a given time after a known starting point, from the game's
// own formulas. A posted score above it cannot have been played and is refused. See
// ScoreBound.cpp for how the bound is built and what it leaves generous.
class ScoreBound {
 public:
  // What a garden starts the time window with.
  struct Start {
    int32_t level = 1;
    int64_t gold = 2000;              // a new game's gold
    int64_t storedRewardGold = 0;     // gold waiting in the reward slots
    std::vector<int32_t> itemLevels;  // every item the player holds or has hung, by level
  };

  // A new game: level 1, 2000 gold, no item held.
  static Start NewGame() { return {}; }
  // The state a saved game resumes with (a restored garden keeps its gold).
  static Start FromSave(const GameData& save);

  // The bound on gold `seconds` of real time after `start` (saturating at the 64-bit range).
  static int64_t MaxGold(const Start& start, double seconds);
};

}  // namespace verdant::server
