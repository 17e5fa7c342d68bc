#pragma once

#include <array>

#include "engine/SceneSingleton.h"
#include "items/Chest.h"

namespace verdant {

// The three chests of the chest shop, as authored. Each chest's own manager holds its chest;
// this list is the catalogue they were taken from.
class ChestSet : public SceneSingleton<ChestSet> {
 public:
  static constexpr const char* kClassName = "ChestSet";
  static constexpr size_t CHESTS = 3;

  std::array<Chest, CHESTS> chestSet{};
};

}  // namespace verdant
