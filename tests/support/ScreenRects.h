#pragma once

#include <string>

#include "engine/Math.h"

namespace verdant {

// Whether two screen rectangles share any area (touching edges do not count).
inline bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A rectangle as "[left, top .. right, bottom]", for failure messages.
inline std::string Describe(const Rect& r) {
  return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + " .. " + std::to_string(r.x + r.w) + ", " +
         std::to_string(r.y + r.h) + "]";
}

}  // namespace verdant
