#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace verdant {

class Booster;
class SceneObject;

// One kind of booster as the booster page builds it: the name the content gives it, whether
// its row has a use button (a timed kind) or only the upgrade button, whether the content sets
// its starting tap rate, and how its component joins the row.
struct BoosterKind {
  std::string kind;
  bool timed = true;
  bool tapRate = false;
  // Adds the kind's component to its row; `tapRate` is the content's starting tap rate.
  Booster* (*add)(SceneObject& row, int32_t tapRate) = nullptr;
};

// The kinds of booster the content may name: the four of the game, and any kind added before
// the content is read.
class BoosterKinds {
 public:
  // Null for a name no kind carries. The entry stays where it is when kinds are added.
  static const BoosterKind* Find(std::string_view kind);
  // Adds a kind, or replaces the one of the same name.
  static void Add(BoosterKind kind);
};

}  // namespace verdant
