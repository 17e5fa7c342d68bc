/*
 * Connects the save system to the booster manager, which does the work for saving, new games and
 * loading.
 */
#include "boosters/BoosterSection.h"

#include "boosters/BoosterManager.h"

namespace verdant {

void BoosterSection::Save(const SaveManagers& live, GameData& out) {
  // Without a manager, out keeps the booster data it had.
  if (live.boosterManager) out.boosterListData = live.boosterManager->GetBoosterListData();
}

void BoosterSection::NewGame(const SaveManagers& live) { live.boosterManager->CreateDefaultBoostersData(); }

void BoosterSection::Load(const SaveManagers& live, const GameData& saved) {
  live.boosterManager->LoadBoosterData(saved.boosterListData);
}

}  // namespace verdant
