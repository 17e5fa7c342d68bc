#pragma once

#include <cstdint>
#include <ostream>

#include "engine/Math.h"

namespace verdant {

// One window shape of a table test, printed by its name ("412x915") in the test's name, with
// the player's text size (percent) the game starts with.
struct WindowCase {
  const char* name;
  Vec2 window;
  int32_t textSize = 100;
};

inline void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

}  // namespace verdant
