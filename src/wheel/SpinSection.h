#pragma once

#include "persistence/SaveSection.h"

namespace verdant {

// The lucky wheel's part of the save: its growing jackpot.
class SpinSection {
 public:
  static void Save(const SaveManagers& live, GameData& out);
  // No jackpot yet.
  static void NewGame(const SaveManagers& live);
  // The saved jackpot, or none for a file without the wheel's record.
  static void Load(const SaveManagers& live, const GameData& saved);
};

}  // namespace verdant
