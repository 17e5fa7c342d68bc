#pragma once

#include <cstdint>

#include "items/Skill.h"

namespace verdant {

class SimGame;

// A player's estimate of what a purchase adds to the gold earned per second, from what the game
// shows: the garden's base gold per tick, the bonus totals, the boosters' levels. Boosters are
// reckoned as used whenever ready (an effect, then a 91-second cooldown); the Scarecrow and
// idle-gold items count for the share of each absence the idle reward pays; butterfly gold
// counts at the rate measured so far.
class IncomeModel {
 public:
  static constexpr double COOLDOWN = 91.0;  // seconds from an effect's end to the next use

  IncomeModel(const SimGame& game, double butterflyGoldPerSecond, double awaySeconds, double awayCycle,
              bool useWatering, bool useFertilizer, bool usePesticide);

  // Gold per second one more level of the shop entry adds (buying it when it is offered).
  double PlantGain(int32_t plantId) const;
  // 0 Watering, 1 Fertilizer, 2 Pesticide, 3 Scarecrow: one more level.
  double BoosterGain(int32_t index) const;
  // A bonus of `amount` (percent, or taps per second) of one kind.
  double SkillGain(SkillKind kind, int32_t amount) const;
  // Hanging one copy of a catalogue item at `level`.
  double ItemGain(int32_t itemId, int32_t level) const;
  // One more copy of the item: hung in a free place, or spent on upgrading a hung one.
  double CopyGain(int32_t itemId) const;
  // Expected gold per second per ruby of a chest.
  double ChestGainPerRuby(int32_t chest) const;

  // Base gold of one tick of the whole garden, times the wheel multiplier.
  double BaseGold() const { return baseGold_; }
  // What one gold of base income earns per second, bonuses and boosters included.
  double Multiplier() const;

 private:
  const SimGame& game_;
  double baseGold_ = 0.0;
  double butterflyGold_ = 0.0;
  double idleShare_ = 0.0;  // seconds paid by the idle reward per second of play and absence
  double goldPercent_ = 0.0, x3Percent_ = 0.0, getGoldPercent_ = 0.0, idlePercent_ = 0.0;
  double clicks_ = 0.0;
  double multiplier_ = 1.0;  // Multiplier(), which every plant's gain shares
  int32_t levels_[4] = {};
  bool watering_ = true, fertilizer_ = true, pesticide_ = true;
};

}  // namespace verdant
