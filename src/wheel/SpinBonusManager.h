#pragma once

#include <cstdint>

#include "engine/SceneSingleton.h"

namespace verdant {

class BonusManager;
class RichText;

// The lucky wheel's income multiplier for the running game: 1 at start, it only rises. Every
// change is handed to the bonus totals, so each planted plant's gold follows it.
class SpinBonusManager : public SceneSingleton<SpinBonusManager> {
 public:
  static constexpr const char* kClassName = "SpinBonusManager";

  int32_t Bonus() const { return bonus; }
  // A value different from the current one is stored and becomes the bonus totals' SpinReward;
  // the same value does nothing.
  void SetBonus(int32_t value);

  RichText* bonusText = nullptr;  // "x3"; set in the scene
  int32_t bonus = 1;
  BonusManager* bonusManager = nullptr;

 protected:
  void OnCreate() override;
};

}  // namespace verdant
