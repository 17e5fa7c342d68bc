#pragma once

#include <ostream>

#include "engine/Math.h"

namespace verdant {

// One window shape of a table test, printed by its name ("412x915") in the test's name.
struct WindowCase {
  const char* name;
  Vec2 window;
};

inline void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

}  // namespace verdant
