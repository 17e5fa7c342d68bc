#pragma once

#include "persistence/SaveSection.h"

namespace verdant {

// The boosters' part of the save: each booster's upgrade level, in the booster list's order.
// The booster manager does the work (GetBoosterListData, CreateDefaultBoostersData,
// LoadBoosterData).
class BoosterSection {
 public:
  static void Save(const SaveManagers& live, GameData& out);
  // Every booster at level 1.
  static void NewGame(const SaveManagers& live);
  static void Load(const SaveManagers& live, const GameData& saved);
};

}  // namespace verdant
