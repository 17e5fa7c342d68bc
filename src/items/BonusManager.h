#pragma once

#include <cstdint>

#include "engine/Delegate.h"
#include "engine/SceneSingleton.h"
#include "items/Skill.h"

namespace verdant {

class BoosterManager;
class Item;

// The game-wide bonus totals that hung items produce, plus the wheel's gold multiplier and the
// Fertilizer's x3-gold flag. Every setter stores and then raises its change callback, even when
// the value is unchanged; planted plants and boosters recompute from the callbacks. Each of the
// eight item totals is the sum, over the hanging items, of the item's current bonus for the kind.
class BonusManager : public SceneSingleton<BonusManager> {
 public:
  static constexpr const char* kClassName = "BonusManager";

  int32_t GoldPercent() const { return goldPercent; }
  void SetGoldPercent(int32_t v);
  int32_t ExpPercent() const { return expPercent; }
  void SetExpPercent(int32_t v);
  int32_t IdleGoldPercent() const { return idleGoldPercent; }
  void SetIdleGoldPercent(int32_t v);
  int32_t GetGoldPercent() const { return getGoldPercent; }
  void SetGetGoldPercent(int32_t v);
  int32_t X3GoldPercent() const { return x3GoldPercent; }
  void SetX3GoldPercent(int32_t v);
  int32_t ClickPerSec() const { return clickPerSec; }
  void SetClickPerSec(int32_t v);
  int32_t SpinReward() const { return spinReward; }
  void SetSpinReward(int32_t v);  // raises OnGoldPercentChange
  bool IsX3Gold() const { return isX3Gold; }
  void SetIsX3Gold(bool v);  // raises OnGoldPercentChange
  // The butterfly totals have no callback.
  int32_t RubyOfButterflyPercent() const { return rubyOfButterflyPercent; }
  void SetRubyOfButterflyPercent(int32_t v) { rubyOfButterflyPercent = v; }
  int32_t GoldOfButterflyPercent() const { return goldOfButterflyPercent; }
  void SetGoldOfButterflyPercent(int32_t v) { goldOfButterflyPercent = v; }

  // The item side. Each visits the kinds the item's skill enables, in skill-kind order, and
  // raises that kind's callback right after changing its total (the butterfly totals have none).
  // An item starts to hang: add its current values.
  void AddStatsWhenHangItem(const Item& item);
  // An item stops hanging: subtract its current values.
  void SubtractStats(const Item& item);
  // A hanging item has just risen one level (its skill already holds the new values): add the
  // difference between the new values and those of the level below.
  void AddStatsWhenUpgradeItem(const Item& item);

  // While a batch is open (loading a saved garden) the totals change without their callbacks;
  // closing it raises each callback whose total changed once, so many items hung at once cost
  // one pass over the plants instead of one per item. The totals come out the same.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  // The total a kind adds to, and its write through the property (raising the callback if the
  // kind has one).
  int32_t Total(SkillKind kind) const;
  void SetTotal(SkillKind kind, int32_t v);

  // Called once by the game controller while the scene is created, before the game loads:
  // caches the booster manager and binds each booster's bonus callback by its list position
  // (Watering clicks, Fertilizer x3 gold, Pesticide gold, Scarecrow idle gold), each only while
  // that callback list is still empty.
  void ReferObjects();

  // Percent totals (start values as at scene start).
  int32_t goldPercent = 0;             // plant gold
  int32_t expPercent = 0;              // experience
  int32_t idleGoldPercent = 0;         // Scarecrow's idle gold
  int32_t rubyOfButterflyPercent = 0;  // green butterfly's rubies
  int32_t goldOfButterflyPercent = 0;  // golden butterfly's gold
  int32_t getGoldPercent = 0;          // Pesticide's gold
  int32_t x3GoldPercent = 0;           // Fertilizer's x3-gold mode
  int32_t clickPerSec = 0;             // extra Watering taps per second
  int32_t spinReward = 1;              // wheel multiplier of plant gold
  bool isX3Gold = false;               // the Fertilizer's x3-gold mode runs

  Delegate<> OnGoldPercentChange;
  Delegate<> OnExpPercentChange;
  Delegate<> OnIdleGoldPercentChange;
  Delegate<> OnX3GoldPercentChange;
  Delegate<> OnGetGoldPercentChange;
  Delegate<> OnClickPerSecChange;

  BoosterManager* boosterManager = nullptr;

 private:
  // Raises `callback` now, or marks it (bit `bit`) for the batch's end.
  void Raise(Delegate<>& callback, uint32_t bit);
  int batchDepth_ = 0;
  uint32_t pending_ = 0;  // callbacks held back by the open batch, one bit each
};

}  // namespace verdant
