/*
 * Keeps the table that maps a kind's name to the function adding its component to a row. Find and
 * Add share one list, created on first use with the four built-in kinds, and names match exactly.
 */
#include "boosters/BoosterKinds.h"

#include <deque>

#include "boosters/FertilizerBooster.h"
#include "boosters/PesticideBooster.h"
#include "boosters/ScarecrowBooster.h"
#include "boosters/WateringBooster.h"
#include "engine/SceneObject.h"

namespace verdant {
namespace {

template <class T>
Booster* Add(SceneObject& row, int32_t) {
  return row.AddComponent<T>();
}

Booster* AddWatering(SceneObject& row, int32_t tapRate) {
  auto* w = row.AddComponent<WateringBooster>();
  w->totalClick = tapRate;
  return w;
}

// The passive Scarecrow is also a scene singleton, found by its tag.
Booster* AddScarecrow(SceneObject& row, int32_t) {
  row.SetTag(ScarecrowBooster::kClassName);
  return row.AddComponent<ScarecrowBooster>();
}

std::deque<BoosterKind>& Kinds() {
  // A deque leaves its elements in place when one is appended, so pointers handed out by Find stay
  // valid; a vector could move them.
  static std::deque<BoosterKind> kinds = {
      {"Watering", true, true, &AddWatering},
      {"Fertilizer", true, false, &Add<FertilizerBooster>},
      {"Pesticide", true, false, &Add<PesticideBooster>},
      {"Scarecrow", false, false, &AddScarecrow},
  };
  return kinds;
}

}  // namespace

const BoosterKind* BoosterKinds::Find(std::string_view kind) {
  for (const BoosterKind& k : Kinds()) {
    if (k.kind == kind) return &k;
  }
  return nullptr;
}

void BoosterKinds::Add(BoosterKind kind) {
  for (BoosterKind& k : Kinds()) {
    if (k.kind == kind.kind) {
      // Overwritten in place: a pointer from an earlier Find now reads the new kind.
      k = std::move(kind);
      return;
    }
  }
  Kinds().push_back(std::move(kind));
}

}  // namespace verdant
