#pragma once

namespace verdant {

// Identifiers the game service knows the game's leaderboards by.
struct GPGSIds {
  static constexpr const char* leaderboard_high_gold = "verdant_high_gold";
};

}  // namespace verdant
