#include "core/PlayerUI.h"

namespace verdant {

void PlayerUI::ReadyLevelUp() { isMaxExp = true; }

}  // namespace verdant
