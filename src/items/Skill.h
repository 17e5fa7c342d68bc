#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace verdant {

// The eight bonus kinds a skill can enable, in the fixed order in which the skill texts and the
// bonus totals visit them. Fertilizer comes before Pesticide here, the reverse of the order of
// their enable flags.
enum class SkillKind : int32_t {
  Exp = 0,          // experience
  Gold,             // plant gold
  IdleGold,         // income while away (Scarecrow)
  X3Gold,           // Fertilizer gold
  GetGold,          // Pesticide gold
  Click,            // extra Watering taps per second
  GoldOfButterfly,  // golden butterfly gold
  RubyOfButterfly,  // green butterfly rubies
};

inline constexpr std::array<SkillKind, 8> kSkillKinds = {
    SkillKind::Exp,     SkillKind::Gold,  SkillKind::IdleGold,        SkillKind::X3Gold,
    SkillKind::GetGold, SkillKind::Click, SkillKind::GoldOfButterfly, SkillKind::RubyOfButterfly};

// An item's skill: which bonus kinds it enables and their current values at the owning item's
// level. Every item copy owns its own Skill (held by value), so upgrading one copy never touches
// another copy or the catalogue template.
class Skill {
 public:
  int32_t Level() const { return level; }
  // Stores the level, then recomputes every enabled bonus.
  void SetLevel(int32_t v);
  // Sets each enabled kind's bonus to its value at the current level; disabled kinds keep theirs.
  void SetAllBonus();

  int32_t BonusExpPercent() const { return bonusExpPercent; }
  void SetBonusExpPercent(int32_t v) { bonusExpPercent = v; }
  int32_t BonusGoldPercent() const { return bonusGoldPercent; }
  void SetBonusGoldPercent(int32_t v) { bonusGoldPercent = v; }
  int32_t BonusIdleGoldPercent() const { return bonusIdleGoldPercent; }
  void SetBonusIdleGoldPercent(int32_t v) { bonusIdleGoldPercent = v; }
  int32_t BonusX3GoldPercent() const { return bonusX3GoldPercent; }
  void SetBonusX3GoldPercent(int32_t v) { bonusX3GoldPercent = v; }
  int32_t BonusGetGoldPercent() const { return bonusGetGoldPercent; }
  void SetBonusGetGoldPercent(int32_t v) { bonusGetGoldPercent = v; }
  int32_t BonusClick() const { return bonusClick; }
  void SetBonusClick(int32_t v) { bonusClick = v; }
  int32_t BonusGoldOfButterflyPercent() const { return bonusGoldOfButterflyPercent; }
  void SetBonusGoldOfButterflyPercent(int32_t v) { bonusGoldOfButterflyPercent = v; }
  int32_t BonusRubyOfButterflyPercent() const { return bonusRubyOfButterflyPercent; }
  void SetBonusRubyOfButterflyPercent(int32_t v) { bonusRubyOfButterflyPercent = v; }

  // Values at a level, from the skill tables; the six percent kinds other than clicks and green
  // butterfly rubies are doubled for items that are not Normal. They ignore the stored level.
  int32_t GetBonusExpPercent(int32_t level) const;
  int32_t GetBonusGoldPercent(int32_t level) const;
  int32_t GetBonusIdleGoldPercent(int32_t level) const;
  int32_t GetBonusX3GoldPercent(int32_t level) const;
  int32_t GetBonusGetGoldPercent(int32_t level) const;
  int32_t GetBonusClick(int32_t level) const;
  int32_t GetBonusGoldOfButterflyPercent(int32_t level) const;
  int32_t GetBonusRubyOfButterflyPercent(int32_t level) const;

  // The same, addressed by kind (the order-driven code of the totals and texts uses these).
  bool IsEnabled(SkillKind kind) const;
  void SetEnabled(SkillKind kind, bool enabled);
  int32_t Bonus(SkillKind kind) const;
  int32_t GetBonus(SkillKind kind, int32_t level) const;

  // One line per enabled kind: "+", the level-1 value, the kind's text, the current value, the
  // closing text. Empty when no kind is enabled.
  std::string GetItemInfo() const;
  // One inline picture tag per enabled kind, "<sprite=0> " to "<sprite=7> ".
  std::string GetItemBonusImage() const;

  Skill GetClone() const { return *this; }

  int32_t level = 0;  // the owning item's level; written through SetLevel
  bool enableIncreaseExp = false;
  bool enableIncreaseGold = false;
  bool enableIncreaseIdleGold = false;
  bool enableIncreaseBEGetGold = false;        // Pesticide
  bool enableIncreaseBEx3Gold = false;         // Fertilizer
  bool enableIncreaseBE10ClickPerSec = false;  // Watering
  bool enableIncreaseGoldOfButterfly = false;
  bool enableIncreaseRubyOfButterfly = false;
  bool isNormalItem = false;  // false doubles the doubled kinds
  // Authored rarity marks; nothing reads them.
  bool isEpicItem = false;
  bool isLegendaryItem = false;
  bool isMythicalItem = false;
  // Current values, percent unless noted; a disabled kind keeps its authored value (zero).
  int32_t bonusExpPercent = 0;
  int32_t bonusGoldPercent = 0;
  int32_t bonusIdleGoldPercent = 0;
  int32_t bonusX3GoldPercent = 0;
  int32_t bonusGetGoldPercent = 0;
  int32_t bonusClick = 0;  // extra Watering taps per second
  int32_t bonusGoldOfButterflyPercent = 0;
  int32_t bonusRubyOfButterflyPercent = 0;

 private:
  int32_t Doubled(int32_t value) const { return isNormalItem ? value : value * 2; }
};

}  // namespace verdant
