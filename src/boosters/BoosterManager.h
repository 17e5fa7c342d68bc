#pragma once

#include <vector>

#include "engine/SceneSingleton.h"
#include "persistence/GameData.h"

namespace verdant {

class Booster;

// Holds the boosters in their fixed order: 0 Watering, 1 Fertilizer, 2 Pesticide, 3 Scarecrow,
// then any further kind the content adds. The order is load-bearing: the bonus totals bind their
// callbacks by position and saved levels are applied by position.
class BoosterManager : public SceneSingleton<BoosterManager> {
 public:
  static constexpr const char* kClassName = "BoosterManager";
  static constexpr size_t WATERING = 0;
  static constexpr size_t FERTILIZER = 1;
  static constexpr size_t PESTICIDE = 2;
  static constexpr size_t SCARECROW = 3;

  // The saved section: one record (id and level) per booster of the list, in list order; an
  // empty entry is skipped, so the list is compact. The save holds the first four boosters; a
  // further kind starts at level 1 in every run.
  BoosterListData GetBoosterListData() const;
  // A new game: every booster at level 1.
  void CreateDefaultBoostersData();
  // A saved game: the i-th record's level goes to the i-th booster, whatever id it carries. A
  // level below 1 (which would make upgrades free or pay the player) becomes 1, and a booster
  // without a record starts at 1.
  void LoadBoosterData(const BoosterListData& data);

  std::vector<Booster*> boosters;  // set in the scene
};

}  // namespace verdant
