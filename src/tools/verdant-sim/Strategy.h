#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace verdant {

class SimGame;

// What a run lets its player do.
struct StrategySettings {
  bool adverts = false;        // watches every advertisement the game offers
  double tapsPerSecond = 5.0;  // the tapper's taps on planted slots
  // Parts of the game the player leaves alone, to measure what each adds: "watering",
  // "fertilizer", "pesticide", "scarecrow", "chests", "butterflies".
  std::set<std::string> without;
  // Seconds of absence in each cycle and the cycle's length (0: always in the game).
  double awaySeconds = 0.0;
  double awayCycle = 0.0;

  bool Uses(const std::string& part) const { return without.count(part) == 0; }
};

// A simulated player: looks at the game between frames and presses what a tap reaches. Each
// strategy is a class of its own file that registers itself by name.
class Strategy {
 public:
  explicit Strategy(StrategySettings settings) : settings_(std::move(settings)) {}
  virtual ~Strategy() = default;

  // One look at the game. Returns whether it pressed something; it is asked again at once then,
  // so one call need press no more than one thing.
  virtual bool Act(SimGame& game) = 0;
  // Player time of its next decision that no change in the game brings (a tap due, a session
  // to end); negative: none.
  virtual double NextWake(const SimGame&) const { return -1.0; }
  // The absence plan when the run gives none: seconds away and the cycle's length.
  virtual void DefaultAway(double& away, double& cycle) const {
    away = 0.0;
    cycle = 0.0;
  }

  const StrategySettings& Settings() const { return settings_; }
  StrategySettings& Settings() { return settings_; }

 protected:
  // What every player who is in the game does first: claims a ready level-up, closes the idle
  // reward and the new plant card.
  bool Claim(SimGame& game);
  // Catches the butterflies in sight, opens stored rewards, spins the wheel when a ticket is held
  // (the wheel's advertisement is a last resort of each strategy: WatchWheelAdvert).
  bool Collect(SimGame& game);
  // Hangs the item worth most in a free garden place and upgrades hung items when it can;
  // `value` scores an item row.
  bool Tend(SimGame& game, const std::function<double(int32_t itemId, int32_t level)>& value);

  StrategySettings settings_;

 private:
  std::set<std::pair<int32_t, int32_t>> stuckUpgrades_;  // item kinds and levels whose upgrade did nothing
};

// The strategies by name.
class StrategyRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Strategy>(const StrategySettings&)>;
  static bool Add(const std::string& name, std::string description, Factory factory);
  static std::unique_ptr<Strategy> Create(const std::string& name, const StrategySettings& settings);
  static std::vector<std::string> Names();
  static std::string Describe(const std::string& name);
};

}  // namespace verdant
