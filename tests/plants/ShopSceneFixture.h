#pragma once

#include "support/SceneFixture.h"

namespace verdant {

// The shared main-scene fixture on a new game whose start-up ruby count (0 up to the new
// game's 100) has played out: the shop, panel and level-up tests start from there.
struct ShopSceneFixture : SceneFixture {
  ShopSceneFixture() { options.settleSeconds = 1.0; }
};

}  // namespace verdant
