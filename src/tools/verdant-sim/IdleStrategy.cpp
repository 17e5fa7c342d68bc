#include "SimGame.h"
#include "Strategy.h"

namespace verdant {
namespace {

// Buys the first plant and plants it, then only claims level-ups (they are never automatic)
// and takes the idle reward when it comes back.
class IdleStrategy : public Strategy {
 public:
  using Strategy::Strategy;

  bool Act(SimGame& game) override {
    if (Claim(game)) return true;
    return game.PlantsPlanted() == 0 && game.BuyPlant(0);
  }
};

const bool registered =
    StrategyRegistry::Add("idle", "buys the first plant, then only claims level-ups and takes the idle reward",
                          [](const StrategySettings& s) { return std::make_unique<IdleStrategy>(s); });

}  // namespace
}  // namespace verdant
