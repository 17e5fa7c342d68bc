/*
 * Pins the economy's arithmetic and the way amounts are written on screen. Where a level is
 * enough, the tests call Formula directly; those that set bonuses or planted slots build a
 * headless scene first and then call Formula::ReferObject, so that Formula works with that scene's
 * managers. Expected values are exact integers, truncation and upper limits included. The
 * formatting tests share one current notation, so a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"

#include <functional>
#include <limits>

#include "boosters/Booster.h"
#include "core/FormatNumber.h"
#include "core/Formula.h"
#include "core/Player.h"
#include "garden/Garden.h"
#include "garden/Plant.h"
#include "items/BonusManager.h"
#include "platform/headless/HeadlessHost.h"

namespace verdant {
namespace {

// The economy's examples, bit-exact.
TEST(FormulaTest, BaseCurveThresholdsAndPrices) {
  struct Case {
    const char* what;
    int64_t got;
    int64_t want;
  };
  // The experience for a level more than doubles from 50 to 51 (1278000 to 2837232), just where
  // TierFactor steps from 1 to 2. BoosterIdleGold is a truncated fiftieth of the base curve: 165 /
  // 50 = 3.3, paid as 3.
  const Case cases[] = {
      {"BaseValue(1)", Formula::BaseValue(1), 165},
      {"BaseValue(5)", Formula::BaseValue(5), 1500},
      {"BaseValue(10)", Formula::BaseValue(10), 5600},
      {"BaseValue(20)", Formula::BaseValue(20), 33600},
      {"BaseValue(50)", Formula::BaseValue(50), 1278000},
      {"LevelUpExp(1)", Formula::GetPlayerLevelUpExp(1), 165},
      {"LevelUpExp(2)", Formula::GetPlayerLevelUpExp(2), 384},
      {"LevelUpExp(50)", Formula::GetPlayerLevelUpExp(50), 1278000},
      {"LevelUpExp(51)", Formula::GetPlayerLevelUpExp(51), 2837232},
      {"ExpandPrice(1)", Formula::GetExpandGardenPrice(1), 504000},
      {"ExpandPrice(2)", Formula::GetExpandGardenPrice(2), 10850000},
      {"ExpandPrice(3)", Formula::GetExpandGardenPrice(3), 245784000},
      {"BoosterPeriod(1)", Formula::GetBoosterPeriod(1), 10},
      {"BoosterGold(1)", Formula::GetBoosterGold(1), 1980},
      {"BoosterIdleGold(1)", Formula::GetBoosterIdleGold(1), 3},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  struct Tier {
    int32_t level;
    int32_t factor;
    int32_t butterfly;
  };
  // Both sides of each boundary are listed, so a limit moved by one level fails: 50 still has
  // factor 1, 51 has 2.
  const Tier tiers[] = {{50, 1, 25},  {51, 2, 24},  {100, 2, 24}, {101, 3, 23},  {150, 3, 23},  {151, 5, 22},
                        {200, 5, 22}, {201, 7, 20}, {220, 7, 20}, {221, 10, 18}, {240, 10, 18}, {241, 15, 15}};
  for (const Tier& t : tiers) {
    EXPECT_EQ(Formula::TierFactor(t.level), t.factor) << t.level;
    EXPECT_EQ(Formula::ButterflyFactor(t.level), t.butterfly) << t.level;
  }
}

TEST(FormulaTest, BaseCurvePastTheSixtyFourBitRangeSaturates) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t previous = 0;
  // A wrapped product would show as a drop or a negative value. Equal neighbours have to pass,
  // since the curve is flat once capped.
  for (int32_t level = 1; level <= 2000; level += 7) {
    const int64_t v = Formula::BaseValue(level);
    ASSERT_GE(v, previous) << "the curve never wraps around, level " << level;
    previous = v;
  }
  EXPECT_EQ(Formula::BaseValue(460), kMax);
  EXPECT_EQ(Formula::GetPlayerLevelUpExp(460), kMax);
  EXPECT_EQ(Formula::GetExpandGardenPrice(40), kMax);
  EXPECT_GT(Formula::BaseValue(400), 0);
}

// Where each result leaves the 64-bit range, in reach of a long game: the level before pays
// its exact amount, the edge and everything after is capped, never wrapped or negative.
TEST(FormulaTest, ResultsPastTheSixtyFourBitRangeAreCapped) {
  constexpr int64_t kCap = Formula::CAPPED;
  // Gives the upgrade-cost formulas, which write into a Booster, the same shape as those that
  // return a value. The inner lambda copies the function pointer, so it stays valid after cost
  // returns.
  const auto cost = [](void (*formula)(Booster&)) {
    return [formula](int32_t level) {
      Booster b;
      b.level = level;
      formula(b);
      return b.upgradeCost;
    };
  };
  struct Edge {
    const char* what;
    std::function<int64_t(int32_t)> result;
    int32_t firstCapped;  // the argument from which the result is capped
  };
  const Edge edges[] = {
      {"price of garden row 18 (17 rows, player level 340)", Formula::GetExpandGardenPrice, 17},
      {"Watering upgrade past level 367", cost(Formula::GetWateringBoosterUpgradeCost), 368},
      {"Fertilizer upgrade", cost(Formula::GetFertilizerBoosterUpgradeCost), 375},
      {"Scarecrow upgrade", cost(Formula::GetScarecrowBoosterUpgradeCost), 381},
      {"Pesticide upgrade", cost(Formula::GetPesticideBoosterUpgradeCost), 389},
      {"level-up experience past level 390", Formula::GetPlayerLevelUpExp, 391},
      {"Pesticide gold", Formula::GetBoosterGold, 394},
      {"base curve", Formula::BaseValue, 429},
      {"Scarecrow gold per second", Formula::GetBoosterIdleGold, 484},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.what);
    // Together with the loop below this pins the edge to a single level: the base curve is still
    // under the cap at 428 and capped at 429.
    const int64_t inside = e.result(e.firstCapped - 1);
    EXPECT_GT(inside, 0);
    EXPECT_LT(inside, kCap);
    // The last level whose L * (L + 10) fits in 32 bits, the first that does not, and the top.
    for (const int32_t at : {e.firstCapped, Formula::MAX_LEVEL, Formula::MAX_LEVEL + 1, INT32_MAX}) {
      EXPECT_EQ(e.result(at), kCap) << at;
    }
  }
  // The Scarecrow's share is taken before the cap: where the base curve is capped, it still
  // pays its exact fiftieth, more than a fiftieth of the cap.
  EXPECT_EQ(Formula::BaseValue(429), kCap);
  // Dividing an already capped base value would give exactly kCap / 50, so the strict comparison
  // tells the two orders of calculation apart.
  EXPECT_GT(Formula::GetBoosterIdleGold(429), kCap / 50);
  // Periods are capped in 32 bits the same way.
  EXPECT_EQ(Formula::GetBoosterPeriod(INT32_MAX), INT32_MAX);
}

// A price or base of 0 means that column is not checked for the row, not that the plant is free or
// earns nothing.
struct PlantCase {
  int32_t id, generation, level;
  int64_t price, base;
};

TEST(FormulaTest, PlantPricesAndBaseProfits) {
  HeadlessHost host;
  host.engine().LoadScene("s", [](Scene&) {});
  // Traced for plant 0: level 39 costs 165 * 39 = 6435. Level 0 costs ten steps' worth: 10 * 165 =
  // 1650 in generation 1 and 10 * 165 * 41 = 67650 in generation 2, which counts on from the 40
  // levels before it.
  const PlantCase cases[] = {
      {0, 1, 0, 1650, 25},
      {0, 1, 1, 165, 25},
      {0, 1, 39, 6435, 0},
      {0, 2, 0, 67650, 25},
      {1, 1, 0, 15000, 35},
      {0, 1, 6, 0, 35},
      {2, 1, 1, 0, 48},
      // (generation - 1) * 40 + level past 32 bits: 165 * 2 400 000 001, not a wrapped price.
      {0, 60000001, 1, 396000000165, 25},
  };
  for (const PlantCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "plant " << c.id << " generation " << c.generation << " level " << c.level);
    Plant p;
    p.id = c.id;
    p.SetGeneration(c.generation);
    p.SetLevel(c.level);
    if (c.price) {
      EXPECT_EQ(p.upgradePrice, c.price) << c.id << "/" << c.generation << "/" << c.level;
    }
    if (c.base) {
      EXPECT_EQ(p.baseGold, c.base) << c.id << "/" << c.level;
      EXPECT_EQ(p.baseExp, c.base);
      EXPECT_EQ(p.totalGold, c.base) << "no bonus: total equals base";
    }
  }
}

TEST(FormulaTest, TotalsFollowTheBonusTotals) {
  HeadlessHost host;
  BonusManager* bm = nullptr;
  host.engine().LoadScene("s", [&](Scene& s) {
    SceneObject* o = s.CreateObject("bonus");
    // The manager is looked up by tag. Without it Formula would not work with bm, and the bonuses
    // set below would leave the totals unchanged.
    o->SetTag("BonusManager");
    bm = o->AddComponent<BonusManager>();
  });
  Formula::ReferObject();
  Plant p;
  p.baseGold = 100;
  p.baseExp = 25;
  bm->goldPercent = 50;
  Formula::GetTotalGoldProfit(p);
  EXPECT_EQ(p.totalGold, 150);
  bm->isX3Gold = true;
  bm->x3GoldPercent = 20;
  // Tripling applies to the base alone and the percentages are added, not compounded: 300 + 50 +
  // 20 = 370, where 100 * 1.5 * 3 would give 450.
  Formula::GetTotalGoldProfit(p);
  EXPECT_EQ(p.totalGold, 370);
  bm->isX3Gold = false;
  bm->goldPercent = 0;
  bm->spinReward = 2;
  // x3GoldPercent is still 20 but counts for nothing while isX3Gold is off, so the spin reward
  // alone gives 100 * 2.
  Formula::GetTotalGoldProfit(p);
  EXPECT_EQ(p.totalGold, 200);
  bm->expPercent = 10;
  // 25 plus 10 % is 27.5, truncated to 27. spinReward is still 2 here and leaves experience alone.
  Formula::GetTotalExpProfit(p);
  EXPECT_EQ(p.totalExp, 27);
}

TEST(FormulaTest, RewardsOfAnEmptyAndAPlantedGarden) {
  HeadlessHost host;
  BonusManager* bm = nullptr;
  Garden* garden = nullptr;
  Player* player = nullptr;
  host.engine().LoadScene("s", [&](Scene& s) {
    SceneObject* o = s.CreateObject("managers");
    bm = o->AddComponent<BonusManager>();
    garden = o->AddComponent<Garden>();
    player = o->AddComponent<Player>();
  });
  // Found through the accessor's lookup: tag the object for each class in turn.
  bm->gameObject().SetTag("BonusManager");
  ASSERT_EQ(BonusManager::Instance(), bm);
  bm->gameObject().SetTag("Garden");
  ASSERT_EQ(Garden::Instance(), garden);
  bm->gameObject().SetTag("Player");
  ASSERT_EQ(Player::Instance(), player);
  // The object now carries only the Player tag, so the three Instance calls have to come first:
  // Formula relies on what they already found.
  Formula::ReferObject();
  ASSERT_EQ(Formula::garden(), garden);

  // With four empty slots AllPlantProfits falls back to its argument. Both rewards then build on
  // 25: 25 * 30 = 750 for the level-up, 25 * 25 = 625 for the butterfly, whose factor is 25 up to
  // level 50.
  garden->plants.assign(4, nullptr);
  EXPECT_EQ(Formula::AllPlantProfits(25), 25);
  EXPECT_EQ(Formula::GetGoldLevelUpReward(1), 750);
  player->level = 1;
  EXPECT_EQ(Formula::GetGoldenButterflyReward(*player), 625);

  auto planted = std::make_shared<Plant>();
  planted->totalGold = 1000;
  garden->plants[2] = planted;
  // The plant's profit replaces the fallback instead of adding to it: 1000 * 25 plus 10 % is
  // 27500. The level-up reward stays at 1000 * 30, untouched by the butterfly bonus.
  bm->goldOfButterflyPercent = 10;
  EXPECT_EQ(Formula::GetGoldenButterflyReward(*player), 27500);
  EXPECT_EQ(Formula::GetGoldLevelUpReward(7), 30000);

  bm->rubyOfButterflyPercent = 20;
  for (int i = 0; i < 200; ++i) {
    const int64_t r = Formula::GetRubyButterflyReward();
    ASSERT_GE(r, 41 + 8);  // 41 plus 20 % truncated
    ASSERT_LE(r, 72);      // 60 plus 20 %
  }
  // The draw pinned: the shared source is seeded so that its next draw from 41..60 is the
  // wanted number. Drawing 50 with 20 % pays 60; the ends pay 41 + 8 and 60 + 12.
  struct DrawCase {
    int32_t drawn;
    int64_t paid;
  };
  for (const DrawCase c : {DrawCase{50, 60}, DrawCase{41, 49}, DrawCase{60, 72}}) {
    SCOPED_TRACE(c.drawn);
    uint64_t seed = 1;
    // Range excludes its upper end, so 61 lets 60 come up. The limit on seed turns a number that
    // never comes up into a failure instead of an endless loop.
    for (;; ++seed) {
      Random probe(seed);
      if (probe.Range(41, 61) == c.drawn) break;
      ASSERT_LT(seed, 100000u);
    }
    // Nothing else may draw between this and the reward, or the pinned number would be used up.
    Random::Shared().Seed(seed);
    EXPECT_EQ(Formula::GetRubyButterflyReward(), c.paid);
  }
}

// Leaving the inner block destroys the host with its scene. The check inside shows the cache was
// filled, so the null afterwards comes from the scene's end.
TEST(FormulaTest, ItemlessFormulaCachesExpireWithTheirScene) {
  {
    HeadlessHost host;
    host.engine().LoadScene("s", [](Scene&) {});
    Formula::ReferObject();
    EXPECT_NE(Formula::bm(), nullptr);
  }
  EXPECT_EQ(Formula::bm(), nullptr) << "a cache into a destroyed scene reads as empty, never dangles";
}

TEST(FormatNumberTest, ShortFormsAndCountdowns) {
  struct Case {
    int64_t in;
    const char* out;
  };
  // Digits are cut, not rounded (1999 is 1.99K), and trailing zeros go: 10050 is 10.0 thousand,
  // written 10K. Negative amounts are written whole, down to the minimum, whose positive
  // counterpart does not fit in 64 bits.
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1K"},
      {1234, "1.23K"},
      {1999, "1.99K"},
      {10050, "10K"},
      {12345, "12.3K"},
      {123456, "123K"},
      {999999, "999K"},
      {1500000, "1.5M"},
      {999999999, "990M"},
      {2500000000LL, "2.5B"},
      {123456789012345LL, "123Tri"},
      {2500000000000000LL, "2.5Qua"},  // the single-precision step is absorbed by the rounding
      // 10^16 is a little above itself in single precision, so cutting 3e18 to three digits
      // loses one unit of the third digit.
      {3000000000000000000LL, "2.99Qui"},
      {-1, "-1"},
      {-1234567, "-1,234,567"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumber::ToFormatName(c.in), c.out) << c.in;

  // Minutes are not carried into hours: 6000 seconds read 100:00.
  const std::pair<int32_t, const char*> times[] = {
      {0, "00:00"}, {59, "00:59"}, {61, "01:01"}, {600, "10:00"}, {6000, "100:00"}};
  for (const auto& [in, out] : times) EXPECT_EQ(FormatNumber::ToTimeFormat(in), out) << in;
}

TEST(FormatNumberTest, ScientificAndEngineeringFormsAtEveryMagnitude) {
  struct Case {
    int64_t in;
    const char* scientific;
    const char* engineering;
  };
  // Scientific keeps one digit before the point; Engineering keeps the exponent a multiple of
  // three: 12345 is 1.23e4 or 12.3e3. Below 1000 and for negatives the two agree.
  const Case cases[] = {
      {0, "0", "0"},
      {7, "7", "7"},
      {999, "999", "999"},
      {-1, "-1", "-1"},
      {-1234567, "-1,234,567", "-1,234,567"},
      {1000, "1e3", "1e3"},
      {1999, "1.99e3", "1.99e3"},  // cut, as the short form cuts
      {12345, "1.23e4", "12.3e3"},
      {123456, "1.23e5", "123e3"},
      {1500000, "1.5e6", "1.5e6"},
      {10050000, "1e7", "10e6"},
      {999999999, "9.9e8", "990e6"},  // the same cut as 990M
      {2500000000LL, "2.5e9", "2.5e9"},
      {10000000000LL, "1e10", "10e9"},
      {100000000000LL, "1e11", "100e9"},
      {1234567890123LL, "1.23e12", "1.23e12"},
      {10000000000000LL, "1e13", "10e12"},  // 10^11 is inexact in single precision
      {123456789012345LL, "1.23e14", "123e12"},
      {1234567890123456LL, "1.23e15", "1.23e15"},
      {45678901234567890LL, "4.56e16", "45.6e15"},
      {789123456789012345LL, "7.89e17", "789e15"},
      {3000000000000000000LL, "2.99e18", "2.99e18"},
      {std::numeric_limits<int64_t>::max(), "9.22e18", "9.22e18"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808", "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber::ToFormatName(c.in, Notation::Scientific), c.scientific) << c.in;
    EXPECT_EQ(FormatNumber::ToFormatName(c.in, Notation::Engineering), c.engineering) << c.in;
  }
}

TEST(FormatNumberTest, TheChosenNotationAppliesToAmountsAndNotToCountdowns) {
  // This setting applies whenever ToFormatName gets no explicit notation, as in the short-form
  // test. The checks here are EXPECT, which carry on after a failure, so the restore below is
  // still reached.
  const Notation before = FormatNumber::CurrentNotation();
  FormatNumber::SetNotation(Notation::Engineering);
  EXPECT_EQ(FormatNumber::ToFormatName(123456789012345LL), "123e12");
  EXPECT_EQ(FormatNumber::ToTimeFormat(61), "01:01");
  FormatNumber::SetNotation(Notation::Short);
  EXPECT_EQ(FormatNumber::ToFormatName(123456789012345LL), "123Tri");
  FormatNumber::SetNotation(before);
  // What a preferences file may hold: only the three known values mean anything.
  const std::pair<int32_t, Notation> stored[] = {{0, Notation::Short},
                                                 {1, Notation::Scientific},
                                                 {2, Notation::Engineering},
                                                 {3, Notation::Short},
                                                 {-1, Notation::Short}};
  for (const auto& [in, out] : stored) EXPECT_EQ(FormatNumber::NotationFrom(in), out) << in;
}

}  // namespace
}  // namespace verdant
