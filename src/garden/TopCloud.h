#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace verdant {

class Garden;
class GardenUI;
class Player;
class PlayerUI;
class ReportUI;
class RichText;

// The cloud above the highest row: shows the level and gold the next row needs; a tap buys it,
// or says in a notice what is missing.
class TopCloud : public Component {
 public:
  static constexpr int32_t LEVELS_PER_ROW = 20;  // player levels between one row and the next

  void ToRightPosition();
  void ExpandGarden();

  RichText* levelText = nullptr;
  RichText* goldText = nullptr;
  Garden* garden = nullptr;
  GardenUI* gardenUI = nullptr;
  Player* player = nullptr;
  PlayerUI* playerUI = nullptr;
  ReportUI* report = nullptr;

 protected:
  void OnCreate() override;
};

}  // namespace verdant
