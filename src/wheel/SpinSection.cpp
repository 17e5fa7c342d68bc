#include "wheel/SpinSection.h"

#include <algorithm>

#include "wheel/SpinManager.h"

namespace verdant {

SpinData SpinData::From(const SpinManager& spinManager) { return SpinData{spinManager.JackpotPrize()}; }

void SpinSection::Save(const SaveManagers& live, GameData& out) {
  out.spinData = live.spinManager ? SpinData::From(*live.spinManager) : SpinData{};
}

void SpinSection::NewGame(const SaveManagers& live) { live.spinManager->SetJackpotPrize(0); }

void SpinSection::Load(const SaveManagers& live, const GameData& saved) {
  // A hostile file's negative jackpot would take rubies away when won: it counts as none.
  live.spinManager->SetJackpotPrize(saved.spinData ? std::max(saved.spinData->jackpotPrize, 0) : 0);
}

}  // namespace verdant
