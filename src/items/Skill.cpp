/*
 * Turns an item level into bonus values and into the text that describes them. SetLevel stores the
 * level, then SetAllBonus copies the table value of each enabled kind into its stored field, which
 * Bonus returns. GetBonus works from the level it is given instead, so GetItemInfo can show level
 * 1 beside the current level without touching the stored values.
 */
#include "items/Skill.h"

#include "items/SkillData.h"

namespace verdant {
namespace {

// What the information dialog says about each kind, in kind order.
struct KindText {
  const char* info;     // after the level-1 value
  const char* closing;  // after the current value
  const char* image;    // inline picture tag, with its trailing blank
};

constexpr const char* kPercentClose = "%)</color>\n";

// Indexed by the numeric value of SkillKind, so a row out of enum order would give a kind another
// kind's text and picture. Clicks have their own closing because they are a count, not a
// percentage.
constexpr std::array<KindText, 8> kTexts = {{
    {"% increased Experience <color=#BF1F19>(+", kPercentClose, "<sprite=0> "},
    {"% increased all Plants Gold <color=#BF1F19>(+", kPercentClose, "<sprite=1> "},
    {"% income while far away <color=#BF1F19>(+", kPercentClose, "<sprite=2> "},
    {"% gold when using Fertilizer <color=#BF1F19>(+", kPercentClose, "<sprite=3> "},
    {"% gold when using Pesticide <color=#BF1F19>(+", kPercentClose, "<sprite=4> "},
    {" click when using Watering <color=#BF1F19>(+", " click)</color>\n", "<sprite=5> "},
    {"% increased gold of Golden Butterfly <color=#BF1F19>(+", kPercentClose, "<sprite=6> "},
    {"% increased ruby of Green Butterfly <color=#BF1F19>(+", kPercentClose, "<sprite=7> "},
}};

// Field of a kind on a skill, for both const and mutable access.
template <class S>
auto& FlagOf(S& s, SkillKind kind) {
  // The last kind is returned after the switch, so every path yields a reference. For a const
  // skill the result is a const reference.
  switch (kind) {
    case SkillKind::Exp: return s.enableIncreaseExp;
    case SkillKind::Gold: return s.enableIncreaseGold;
    case SkillKind::IdleGold: return s.enableIncreaseIdleGold;
    case SkillKind::X3Gold: return s.enableIncreaseBEx3Gold;
    case SkillKind::GetGold: return s.enableIncreaseBEGetGold;
    case SkillKind::Click: return s.enableIncreaseBE10ClickPerSec;
    case SkillKind::GoldOfButterfly: return s.enableIncreaseGoldOfButterfly;
    case SkillKind::RubyOfButterfly: break;
  }
  return s.enableIncreaseRubyOfButterfly;
}

// Must pair each kind with the bonus that its flag in FlagOf enables; otherwise SetAllBonus would
// test one kind and overwrite another.
template <class S>
auto& FieldOf(S& s, SkillKind kind) {
  switch (kind) {
    case SkillKind::Exp: return s.bonusExpPercent;
    case SkillKind::Gold: return s.bonusGoldPercent;
    case SkillKind::IdleGold: return s.bonusIdleGoldPercent;
    case SkillKind::X3Gold: return s.bonusX3GoldPercent;
    case SkillKind::GetGold: return s.bonusGetGoldPercent;
    case SkillKind::Click: return s.bonusClick;
    case SkillKind::GoldOfButterfly: return s.bonusGoldOfButterflyPercent;
    case SkillKind::RubyOfButterfly: break;
  }
  return s.bonusRubyOfButterflyPercent;
}

}  // namespace

void Skill::SetLevel(int32_t v) {
  // Stored first because SetAllBonus reads the level from this field.
  level = v;
  SetAllBonus();
}

void Skill::SetAllBonus() {
  for (SkillKind k : kSkillKinds) {
    if (IsEnabled(k)) FieldOf(*this, k) = GetBonus(k, level);
  }
}

// For an item that is not Normal, level 21 reads 20 * 50 + 100 = 1100 from the table and returns
// 2200; level 0 returns 0.
int32_t Skill::GetBonusExpPercent(int32_t l) const { return Doubled(SkillData::At(SkillData::ExpPercent, l)); }
int32_t Skill::GetBonusGoldPercent(int32_t l) const { return Doubled(SkillData::At(SkillData::GoldPercent, l)); }
int32_t Skill::GetBonusIdleGoldPercent(int32_t l) const {
  return Doubled(SkillData::At(SkillData::IdleGoldPercent, l));
}
int32_t Skill::GetBonusX3GoldPercent(int32_t l) const { return Doubled(SkillData::At(SkillData::X3GoldPercent, l)); }
int32_t Skill::GetBonusGetGoldPercent(int32_t l) const { return Doubled(SkillData::At(SkillData::GetGoldPercent, l)); }
// Not doubled: level 7 gives 7 for any item, and levels past 30 stay at 30.
int32_t Skill::GetBonusClick(int32_t l) const { return SkillData::At(SkillData::Click, l); }
int32_t Skill::GetBonusGoldOfButterflyPercent(int32_t l) const {
  return Doubled(SkillData::At(SkillData::GoldOfButterflyPercent, l));
}
int32_t Skill::GetBonusRubyOfButterflyPercent(int32_t l) const {
  return SkillData::At(SkillData::RubyOfButterflyPercent, l);
}

bool Skill::IsEnabled(SkillKind kind) const { return FlagOf(*this, kind); }
// Changes the flag alone; the stored bonus keeps its old value until the next SetAllBonus or
// SetLevel.
void Skill::SetEnabled(SkillKind kind, bool enabled) { FlagOf(*this, kind) = enabled; }
int32_t Skill::Bonus(SkillKind kind) const { return FieldOf(*this, kind); }

int32_t Skill::GetBonus(SkillKind kind, int32_t l) const {
  switch (kind) {
    case SkillKind::Exp: return GetBonusExpPercent(l);
    case SkillKind::Gold: return GetBonusGoldPercent(l);
    case SkillKind::IdleGold: return GetBonusIdleGoldPercent(l);
    case SkillKind::X3Gold: return GetBonusX3GoldPercent(l);
    case SkillKind::GetGold: return GetBonusGetGoldPercent(l);
    case SkillKind::Click: return GetBonusClick(l);
    case SkillKind::GoldOfButterfly: return GetBonusGoldOfButterflyPercent(l);
    case SkillKind::RubyOfButterfly: break;
  }
  return GetBonusRubyOfButterflyPercent(l);
}

std::string Skill::GetItemInfo() const {
  std::string text;
  for (SkillKind k : kSkillKinds) {
    if (!IsEnabled(k)) continue;
    const KindText& t = kTexts[static_cast<size_t>(k)];
    text += "+";
    text += std::to_string(GetBonus(k, 1));
    text += t.info;
    // With Exp enabled at level 3 on an item that is not Normal, the line reads "+100% increased
    // Experience (+300%)", the bracketed part in colour.
    text += std::to_string(GetBonus(k, level));
    text += t.closing;
  }
  return text;
}

std::string Skill::GetItemBonusImage() const {
  std::string text;
  for (SkillKind k : kSkillKinds) {
    if (IsEnabled(k)) text += kTexts[static_cast<size_t>(k)].image;
  }
  return text;
}

}  // namespace verdant
