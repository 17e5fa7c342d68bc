#pragma once

#include "persistence/SaveSection.h"

namespace verdant {

// The item inventory's part of the save: every item it holds, hung ones included (a hung item is
// saved here and in the garden's section, and comes back with the garden).
class ItemInventorySection {
 public:
  static void Save(const SaveManagers& live, GameData& out);
  // One material item per catalogue kind, with no spare copy.
  static void NewGame(const SaveManagers& live);
  // The items that do not hang join the list after the hung ones; then the material links are
  // rebuilt over the whole list.
  static void Load(const SaveManagers& live, const GameData& saved);
};

}  // namespace verdant
