#include <cmath>

#include "GreedyStrategy.h"
#include "SimGame.h"

namespace verdant {
namespace {

// The greedy player who also taps the planted slots, `tapsPerSecond` taps a second spread over
// them in turn, for as long as the game is open.
class TapperStrategy : public GreedyStrategy {
 public:
  using GreedyStrategy::GreedyStrategy;

  bool Act(SimGame& game) override { return Play(game) || Tap(game) || game.WatchWheelAdvert(); }

  double NextWake(const SimGame& game) const override {
    const double rate = settings_.tapsPerSecond;
    if (rate <= 0.0) return -1.0;
    return game.Now() - game.PlayedSeconds() + static_cast<double>(taps_ + 1) / rate;
  }

 private:
  bool Tap(SimGame& game) {
    const double rate = settings_.tapsPerSecond;
    if (rate <= 0.0) return false;
    const auto due = static_cast<int64_t>(std::floor(game.PlayedSeconds() * rate)) - taps_;
    if (due <= 0) return false;
    taps_ += due;
    return game.TapPlants(static_cast<int32_t>(due));
  }

  int64_t taps_ = 0;  // taps made (or due while no plant stood) since the simulation began
};

const bool registered =
    StrategyRegistry::Add("tapper", "greedy plus --taps-per-second taps on the planted slots (5 unless given)",
                          [](const StrategySettings& s) { return std::make_unique<TapperStrategy>(s); });

}  // namespace
}  // namespace verdant
