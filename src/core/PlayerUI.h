#pragma once

#include "engine/SceneSingleton.h"

namespace verdant {

// The player display: level, experience bar, gold and rubies, and the level-up button that
// replaces the bar when it is full.
class PlayerUI : public SceneSingleton<PlayerUI> {
 public:
  static constexpr const char* kClassName = "PlayerUI";

  // Shows the level-up button in place of the full experience bar.
  void ReadyLevelUp();

  // The display is in its ready-to-level-up state (shared by every display, as the bar is).
  static inline bool isMaxExp = false;
};

}  // namespace verdant
