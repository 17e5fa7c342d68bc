#pragma once

#include "persistence/SaveSection.h"

namespace verdant {

// The idle reward's part of the save: the network time of the last save.
class LoginSection {
 public:
  static void Save(const SaveManagers& live, GameData& out);
  // No time away to pay for on a first start.
  static void NewGame(const SaveManagers& live);
  // The saved time, or none for a file without the login's record.
  static void Load(const SaveManagers& live, const GameData& saved);
};

}  // namespace verdant
