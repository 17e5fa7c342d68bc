#include "persistence/SaveSystem.h"

namespace verdant {

bool SaveSystem::SaveGame(GameController& controller) { return writer ? writer(controller) : false; }

}  // namespace verdant
