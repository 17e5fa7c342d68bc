/*
 * Checks the numbers and texts that a Skill derives from the tables in SkillData. A bonus can be
 * computed for a level passed in, or read back as the value stored when the level was set, and the
 * value test holds both routes to the same result. Items that are not Normal get double the
 * percentages, except for green-butterfly rubies. Where stored values matter, the tests set the
 * rarity and the enabled kinds first and the level last, because setting the level fills in
 * enabled kinds only.
 */
#include <gtest/gtest.h>

#include "items/Skill.h"
#include "items/SkillData.h"

namespace verdant {
namespace {

Skill Only(SkillKind kind, bool normal, int32_t level) {
  Skill s;
  s.isNormalItem = normal;
  s.SetEnabled(kind, true);
  // With the flag still off, this call would leave the kind's stored bonus untouched, and the
  // Bonus() check below would read the default.
  s.SetLevel(level);
  return s;
}

// One row covers both rarities: `normal` is expected when isNormalItem is true, `other` when it is
// false.
struct ValueCase {
  SkillKind kind;
  int32_t level;
  int32_t normal;
  int32_t other;
};

// Levels 1, 20, 21 (the step doubles) and 30 (the top) for every kind; clicks and green-butterfly
// rubies are the same for every rarity.
TEST(SkillTest, ValuesByKindLevelAndRarity) {
  // Normal Exp shows the step: 20 levels of 50 give 1000, level 21 adds 100 for 1100, and level 30
  // reaches 1000 + 10 * 100 = 2000.
  const ValueCase cases[] = {
      {SkillKind::Exp, 1, 50, 100},
      {SkillKind::Exp, 20, 1000, 2000},
      {SkillKind::Exp, 21, 1100, 2200},
      {SkillKind::Exp, 30, 2000, 4000},
      {SkillKind::Gold, 1, 50, 100},
      {SkillKind::Gold, 20, 1000, 2000},
      {SkillKind::Gold, 21, 1100, 2200},
      {SkillKind::Gold, 30, 2000, 4000},
      {SkillKind::X3Gold, 1, 50, 100},
      {SkillKind::X3Gold, 20, 1000, 2000},
      {SkillKind::X3Gold, 21, 1100, 2200},
      {SkillKind::X3Gold, 30, 2000, 4000},
      {SkillKind::IdleGold, 1, 5, 10},
      {SkillKind::IdleGold, 20, 100, 200},
      {SkillKind::IdleGold, 21, 110, 220},
      {SkillKind::IdleGold, 30, 200, 400},
      {SkillKind::IdleGold, 25, 150, 300},
      {SkillKind::GetGold, 1, 5, 10},
      {SkillKind::GetGold, 20, 100, 200},
      {SkillKind::GetGold, 21, 110, 220},
      {SkillKind::GetGold, 30, 200, 400},
      {SkillKind::GoldOfButterfly, 1, 5, 10},
      {SkillKind::GoldOfButterfly, 20, 100, 200},
      {SkillKind::GoldOfButterfly, 21, 110, 220},
      {SkillKind::GoldOfButterfly, 30, 200, 400},
      {SkillKind::Click, 1, 1, 1},
      {SkillKind::Click, 12, 12, 12},
      {SkillKind::Click, 20, 20, 20},
      {SkillKind::Click, 21, 21, 21},
      {SkillKind::Click, 30, 30, 30},
      {SkillKind::RubyOfButterfly, 1, 5, 5},
      {SkillKind::RubyOfButterfly, 20, 100, 100},
      {SkillKind::RubyOfButterfly, 21, 105, 105},
      {SkillKind::RubyOfButterfly, 30, 150, 150},
  };
  for (const ValueCase& c : cases) {
    const auto k = static_cast<int>(c.kind);
    for (bool normal : {true, false}) {
      const Skill s = Only(c.kind, normal, c.level);
      const int32_t want = normal ? c.normal : c.other;
      EXPECT_EQ(s.GetBonus(c.kind, c.level), want) << "kind " << k << " level " << c.level << " normal " << normal;
      // GetBonus above works from its level argument, while this reads what SetLevel stored inside
      // Only().
      EXPECT_EQ(s.Bonus(c.kind), want) << "the level setter stores the value, kind " << k;
    }
  }
  // The named operations agree with the kind-addressed one.
  Skill other;
  // No kind is enabled and no level is set here, so these results depend on the rarity and the
  // argument alone.
  other.isNormalItem = false;
  EXPECT_EQ(other.GetBonusExpPercent(30), 4000);
  EXPECT_EQ(other.GetBonusGoldPercent(1), 100);
  EXPECT_EQ(other.GetBonusIdleGoldPercent(25), 300);
  EXPECT_EQ(other.GetBonusX3GoldPercent(21), 2200);
  EXPECT_EQ(other.GetBonusGetGoldPercent(30), 400);
  EXPECT_EQ(other.GetBonusClick(30), 30);
  EXPECT_EQ(other.GetBonusGoldOfButterflyPercent(30), 400);
  EXPECT_EQ(other.GetBonusRubyOfButterflyPercent(30), 150);
}

TEST(SkillTest, TablesHaveTheirLengthsAndSteps) {
  EXPECT_EQ(SkillData::ExpPercent.size(), 35u);
  // 20 steps of 50 and 15 of 100 make 2500. The percentage table runs five entries past level 30.
  EXPECT_EQ(SkillData::ExpPercent.back(), 2500);
  EXPECT_EQ(SkillData::IdleGoldPercent.back(), 250);
  EXPECT_EQ(SkillData::Click.size(), 30u);
  EXPECT_EQ(SkillData::RubyOfButterflyPercent.size(), 30u);
  // Index i holds level i + 1, so the first doubled step is from index 19 to 20, which is level
  // 21.
  for (size_t i = 1; i < 35; ++i) {
    EXPECT_EQ(SkillData::ExpPercent[i] - SkillData::ExpPercent[i - 1], i < 20 ? 50 : 100) << i;
    EXPECT_EQ(SkillData::IdleGoldPercent[i] - SkillData::IdleGoldPercent[i - 1], i < 20 ? 5 : 10) << i;
  }
}

// Levels below 1 give 0, and levels past the end give the last entry.
TEST(SkillTest, LevelsOutsideTheTablesNeverReadOutsideThem) {
  Skill s;
  s.isNormalItem = true;
  EXPECT_EQ(s.GetBonusExpPercent(0), 0);
  EXPECT_EQ(s.GetBonusClick(-4), 0);
  EXPECT_EQ(s.GetBonusClick(31), 30);
  // The cap is the table's own length, not level 30: Gold stops at its 35th entry, 2500, where
  // level 30 would give 2000.
  EXPECT_EQ(s.GetBonusGoldPercent(99), 2500);
}

TEST(SkillTest, DisabledKindsKeepTheirValue) {
  Skill s;
  s.enableIncreaseGold = true;
  s.bonusExpPercent = 0;
  s.SetLevel(7);
  // The rarity is left at its default, which counts as not Normal: 7 * 50 = 350, doubled to 700.
  EXPECT_EQ(s.bonusGoldPercent, 700);
  EXPECT_EQ(s.bonusExpPercent, 0);
  EXPECT_EQ(s.bonusClick, 0);
}

TEST(SkillTest, InfoLineShowsTheLevelOneValueThenTheCurrentOne) {
  // Level 3 of Normal Gold is 3 * 50 = 150, while the leading figure stays at the level 1 value of
  // 50.
  EXPECT_EQ(Only(SkillKind::Gold, true, 3).GetItemInfo(),
            "+50% increased all Plants Gold <color=#BF1F19>(+150%)</color>\n");
  EXPECT_EQ(Only(SkillKind::Exp, true, 1).GetItemInfo(), "+50% increased Experience <color=#BF1F19>(+50%)</color>\n");
  // With nothing enabled, both texts are empty, without a stray newline or space.
  EXPECT_EQ(Skill{}.GetItemInfo(), "");
  EXPECT_EQ(Skill{}.GetItemBonusImage(), "");
}

// Every kind's line at the top level for an item that is not Normal.
TEST(SkillTest, InfoLinesOfEveryKindInTableOrder) {
  Skill s;
  s.isNormalItem = false;
  for (SkillKind k : kSkillKinds) s.SetEnabled(k, true);
  s.SetLevel(30);
  // Both figures follow the rarity, so Experience starts from 100 rather than 50. Clicks carry a
  // word in place of the percent sign.
  EXPECT_EQ(s.GetItemInfo(),
            "+100% increased Experience <color=#BF1F19>(+4000%)</color>\n"
            "+100% increased all Plants Gold <color=#BF1F19>(+4000%)</color>\n"
            "+10% income while far away <color=#BF1F19>(+400%)</color>\n"
            "+100% gold when using Fertilizer <color=#BF1F19>(+4000%)</color>\n"
            "+10% gold when using Pesticide <color=#BF1F19>(+400%)</color>\n"
            "+1 click when using Watering <color=#BF1F19>(+30 click)</color>\n"
            "+10% increased gold of Golden Butterfly <color=#BF1F19>(+400%)</color>\n"
            "+5% increased ruby of Green Butterfly <color=#BF1F19>(+150%)</color>\n");
  EXPECT_EQ(s.GetItemBonusImage(),
            "<sprite=0> <sprite=1> <sprite=2> <sprite=3> <sprite=4> <sprite=5> <sprite=6> <sprite=7> ");
}

// The Pesticide flag is declared before the Fertilizer flag, but Fertilizer is listed first.
TEST(SkillTest, FertilizerBeforePesticide) {
  Skill s;
  s.isNormalItem = true;
  s.enableIncreaseBEGetGold = true;
  s.enableIncreaseBEx3Gold = true;
  s.SetLevel(21);
  EXPECT_EQ(s.GetItemInfo(),
            "+50% gold when using Fertilizer <color=#BF1F19>(+1100%)</color>\n"
            "+5% gold when using Pesticide <color=#BF1F19>(+110%)</color>\n");
  // The sprite number belongs to the kind, not to its place in the output: these two keep 3 and 4
  // although no other kind is listed.
  EXPECT_EQ(s.GetItemBonusImage(), "<sprite=3> <sprite=4> ");
}

}  // namespace
}  // namespace verdant
