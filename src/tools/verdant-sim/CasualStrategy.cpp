#include "SimGame.h"
#include "Strategy.h"

namespace verdant {
namespace {

// Opens the game four times a day for a quarter of an hour. While in, it claims what is ready,
// catches the butterflies it sees, uses the boosters and buys whatever it can afford in one
// fixed order: new plants, plant levels (lowest line first), a garden row, booster levels, the
// cheapest chest; it hangs the rarest item it has.
class CasualStrategy : public Strategy {
 public:
  using Strategy::Strategy;

  void DefaultAway(double& away, double& cycle) const override {
    cycle = 6.0 * 3600.0;
    away = cycle - 15.0 * 60.0;
  }

  bool Act(SimGame& game) override {
    if (Claim(game) || Collect(game)) return true;
    if (game.PlantsPlanted() > 0) {
      for (int32_t i = 0; i < 3; ++i) {
        if (settings_.Uses(kBoosters[i]) && game.UseBooster(i)) return true;
      }
    }
    if (Tend(game, [](int32_t id, int32_t level) { return id * 100.0 + level; })) return true;
    const std::vector<SimGame::PlantOffer> offers = game.PlantOffers();
    if (game.EmptyPlantSlots() > 0) {
      for (const SimGame::PlantOffer& o : offers) {
        if (o.level == 0 && o.pressable && game.BuyPlant(o.id)) return true;
      }
    }
    for (const SimGame::PlantOffer& o : offers) {
      if (o.level > 0 && o.pressable && game.UpgradePlant(o.id)) return true;
    }
    if (game.EmptyPlantSlots() == 0 && game.ExpandGarden()) return true;
    for (int32_t i = 0; i < 4; ++i) {
      if (settings_.Uses(kBoosters[i]) && game.UpgradeBooster(i)) return true;
    }
    if (settings_.Uses("chests") && game.BuyChest(0)) return true;
    return game.WatchWheelAdvert();
  }

 private:
  static constexpr const char* kBoosters[] = {"watering", "fertilizer", "pesticide", "scarecrow"};
};

const bool registered = StrategyRegistry::Add(
    "casual", "opens the game 15 minutes every 6 hours and buys what it can afford in a fixed order",
    [](const StrategySettings& s) { return std::make_unique<CasualStrategy>(s); });

}  // namespace
}  // namespace verdant
