/*
 * Converts the booster list to saved records and back, setting levels through SetLevel so that
 * prices and values follow.
 */
#include "boosters/BoosterManager.h"

#include <algorithm>

#include "boosters/Booster.h"
#include "core/Formula.h"
#include "persistence/SaveRules.h"

namespace verdant {

BoosterListData BoosterManager::GetBoosterListData() const {
  BoosterListData data;
  for (const Booster* b : boosters) {
    // Counts records written, not list positions, so null entries use up none of the limit.
    if (data.boosters.size() == SaveRules::BOOSTER_COUNT) break;
    if (b) data.boosters.push_back(BoosterData{b->id, b->level});
  }
  return data;
}

void BoosterManager::CreateDefaultBoostersData() {
  for (Booster* b : boosters) {
    if (b) b->SetLevel(1);
  }
}

void BoosterManager::LoadBoosterData(const BoosterListData& data) {
  for (size_t i = 0; i < boosters.size(); ++i) {
    Booster* b = boosters[i];
    if (!b) continue;
    const bool saved = i < data.boosters.size() && data.boosters[i].has_value();
    // A saved 0 loads as 1, and a level above MAX_LEVEL is cut to it.
    b->SetLevel(saved ? std::clamp(data.boosters[i]->level, 1, Formula::MAX_LEVEL) : 1);
  }
}

}  // namespace verdant
