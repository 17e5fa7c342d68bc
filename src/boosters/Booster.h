#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace verdant {

class AudioManager;
class BonusManager;
class BoosterTimer;
class Button;
class Player;
class RichText;

// One booster of the booster page: its level, the gold price of its next upgrade, and the three
// labels of its row (name, description, price). Each kind overrides the virtual operations to
// compute its own values and description, and a kind with a use button says what one use does;
// every other value is recomputed from the level, which is all that is saved.
class Booster : public Component {
 public:
  // Reading returns the level; writing stores it, then recomputes the price and the values.
  int32_t Level() const { return level; }
  void SetLevel(int32_t value);
  int64_t UpgradeCost() const { return upgradeCost; }
  void SetUpgradeCost(int64_t value) { upgradeCost = value; }

  // Caches the player, the bonus totals and the audio. The game controller calls it for every
  // booster while the scene is created, before the game loads.
  void ReferObject();
  // The cost button: pays the price of the current level and rises one level. A press is
  // refused when the gold no longer covers the price (the button's look may be a second old).
  void OnClickUpgrade();
  // Samples the player's gold: the cost button is interactable exactly when it covers the price.
  void CostButtonListener();

  virtual void GetBoosterUpgradeCost() {}
  // What one press of the use button does, run by the use timer inside its cycle between the
  // start and the cooldown (the passive kind does nothing here).
  virtual Routine Use(BoosterTimer& timer);
  virtual void UpdateValue() {}
  virtual void UpdateUI() {}
  // Bound by the bonus totals to the change callback of this kind's bonus.
  virtual void OnBonusValueChange() {}

  static constexpr float COST_CHECK_PERIOD = 1.0f;  // seconds of game time

  int32_t period = 0;  // seconds of effect (Fertilizer, Watering)
  int64_t amount = 0;  // gold before bonuses (Pesticide, Scarecrow)
  int64_t gold = 0;    // the player's gold at the last cost check
  Player* player = nullptr;
  BonusManager* bonusManager = nullptr;
  // Set in the scene.
  RichText* nameText = nullptr;
  RichText* descText = nullptr;
  RichText* costText = nullptr;
  Button* costButton = nullptr;
  int32_t id = 0;
  std::string name;
  // A field start value rather than a creation step: the game loads before the boosters'
  // creation hooks run, and must find level 1 here when a save has no record for this booster.
  int32_t level = 1;
  int64_t upgradeCost = 0;
  bool costButtonInteractable = false;  // last state given to costButton
  AudioManager* audioManager = nullptr;
  std::string nameSB;
  std::string descSB;
  std::string costSB;

 protected:
  // Records the cost button's state.
  void OnCreate() override;
  // Starts the once-a-second cost check.
  void OnStart() override;

  // The common label format: "Lv" + level + ". " + name, the formatted price, and the kind's
  // description (already written into descSB).
  void DrawLabels();
  // Sets amount to `base` and returns it with `percent` % more (the extra in single precision,
  // truncated), saturated: the gold kinds' total.
  int64_t SetAmountWithBonus(int64_t base, int32_t percent);
  // The gold kinds' description, "Receive " + the formatted `value` + `unit`, then the labels.
  void DrawGoldLabels(int64_t value, const char* unit);

 private:
  Routine CostCheck();
};

// The shortest decimal form of a single ("2", "2.15"), as descriptions print numbers.
std::string ShortestNumber(float value);

}  // namespace verdant
