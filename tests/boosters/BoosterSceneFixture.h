#pragma once

#include <gtest/gtest.h>

#include <string>

#include "boosters/Booster.h"
#include "boosters/BoosterManager.h"
#include "boosters/BoosterTimer.h"
#include "boosters/FertilizerBooster.h"
#include "boosters/PesticideBooster.h"
#include "boosters/ScarecrowBooster.h"
#include "boosters/WateringBooster.h"
#include "items/BonusManager.h"
#include "plants/ShopSceneFixture.h"
#include "ui/PromptManager.h"

namespace verdant {

// The real main scene of a new game with the booster page at hand: the four boosters in the
// manager's order, the three use timers, and presses on their buttons through the open left
// panel's booster tab.
struct BoosterSceneFixture : ShopSceneFixture {
  BoosterManager* manager = nullptr;
  PromptManager* prompts = nullptr;
  WateringBooster* watering = nullptr;
  FertilizerBooster* fertilizer = nullptr;
  PesticideBooster* pesticide = nullptr;
  ScarecrowBooster* scarecrow = nullptr;

  void SetUp() override {
    ShopSceneFixture::SetUp();
    if (HasFatalFailure()) return;
    manager = BoosterManager::Instance();
    prompts = PromptManager::Instance();
    ASSERT_EQ(manager->boosters.size(), 4u);
    watering = dynamic_cast<WateringBooster*>(manager->boosters[0]);
    fertilizer = dynamic_cast<FertilizerBooster*>(manager->boosters[1]);
    pesticide = dynamic_cast<PesticideBooster*>(manager->boosters[2]);
    scarecrow = dynamic_cast<ScarecrowBooster*>(manager->boosters[3]);
    ASSERT_NE(watering, nullptr);
    ASSERT_NE(fertilizer, nullptr);
    ASSERT_NE(pesticide, nullptr);
    ASSERT_NE(scarecrow, nullptr);
    ASSERT_EQ(ScarecrowBooster::Instance(), scarecrow);
  }

  Booster* At(size_t i) const { return manager->boosters.at(i); }
  // The use timer on a booster's row (none for the Scarecrow).
  static BoosterTimer* TimerOf(const Booster* b) { return b->gameObject().GetComponent<BoosterTimer>(); }
  static std::string Desc(const Booster* b) { return Text(b->descText); }
  static std::string Name(const Booster* b) { return Text(b->nameText); }
  static std::string Price(const Booster* b) { return Text(b->costText); }
  static std::string TimerLabel(const BoosterTimer* t) { return Text(t->timerText); }

  // Opens the left panel on its booster tab, as the player does.
  void OpenBoosters() { OpenPage(ScenePage::Boosters); }
  // Presses a booster's use button; returns the game time of the press.
  double Use(const Booster* b) {
    BoosterTimer* t = TimerOf(b);
    EXPECT_TRUE(Press(t->useBoosterButton)) << b->name;
    return Now();
  }
  void Upgrade(const Booster* b) { EXPECT_TRUE(Press(b->costButton)) << b->name; }
};

}  // namespace verdant
