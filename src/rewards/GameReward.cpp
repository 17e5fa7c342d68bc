/*
 * Multiplies with saturation: 500 at 300 percent pays 1500, at 150 only 500.
 */
#include "rewards/GameReward.h"

#include "engine/Math.h"

namespace verdant {

int64_t GameReward::Payout() const { return Mathf::MulSat64(amount, bonusPercent / 100); }

}  // namespace verdant
