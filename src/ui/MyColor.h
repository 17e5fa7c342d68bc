#pragma once

#include "engine/Math.h"

namespace verdant {

// The game's fixed palette of button, rarity and star tints.
struct MyColor {
  static constexpr Color GREEN{0.086f, 0.718f, 0.188f, 1.0f};    // affordable buy; booster working
  static constexpr Color BLUE{0.047f, 0.467f, 0.784f, 1.0f};     // affordable upgrade; booster ready
  static constexpr Color WHILE{1.0f, 1.0f, 1.0f, 1.0f};          // white
  static constexpr Color GRAY{0.65f, 0.65f, 0.65f, 1.0f};        // locked shop row
  static constexpr Color LIGHT_BLUE{0.65f, 0.65f, 0.65f, 1.0f};  // unselected toggle: the same grey
  static constexpr Color IGREEN{0.0f, 0.541f, 0.082f, 1.0f};     // Normal
  static constexpr Color IBLUE{0.173f, 0.325f, 0.706f, 1.0f};    // Epic
  static constexpr Color IPURPLE{0.561f, 0.051f, 0.706f, 1.0f};  // Legendary
  static constexpr Color IYELLOW{0.976f, 0.831f, 0.024f, 1.0f};
  static constexpr Color IRED{0.749f, 0.122f, 0.098f, 1.0f};  // Mythical
  static constexpr Color IORANGE{0.922f, 0.486f, 0.078f, 1.0f};
  static constexpr Color BRED{0.85f, 0.34f, 0.34f, 1.0f};  // unaffordable; booster cooling down
};

}  // namespace verdant
