#include <gtest/gtest.h>

#include <string>

#include "support/SceneFixture.h"

namespace verdant {
namespace {

// A game started from the fixture's options: the player's numbers arrive through a saved game
// that the ordinary load reads, and the page asked for is opened through the footer and its tab.
struct StartCase {
  const char* name;
  ScenePage page;
  bool leftPanel;  // the page sits in the left panel (else the right one)
  int32_t tab;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

struct StartedScene : SceneFixture, ::testing::WithParamInterface<StartCase> {
  StartedScene() {
    options.level = 12;
    options.exp = 300;
    options.gold = 123456;
    options.ruby = 42;
    options.settleSeconds = 1.0;
    options.page = GetParam().page;
  }
};

TEST_P(StartedScene, LoadsTheSavedNumbersAndOpensThePage) {
  const StartCase& c = GetParam();
  EXPECT_EQ(SaveSystem::LastLoadSource(), SaveSystem::LoadSource::SaveFile);
  EXPECT_EQ(player->level, 12);
  EXPECT_EQ(player->currentExp, 300);
  EXPECT_EQ(player->gold, 123456);
  EXPECT_EQ(player->ruby, 42);
  EXPECT_EQ(Text(playerUI->level), "12");
  EXPECT_EQ(Text(playerUI->gold), "123K");
  EXPECT_EQ(RubyLabel(), "42");
  if (c.page == ScenePage::None) {
    EXPECT_FALSE(Shown(LeftPanelGroup()));
    EXPECT_FALSE(Shown(RightPanelGroup()));
    return;
  }
  EXPECT_EQ(Shown(LeftPanelGroup()), c.leftPanel);
  EXPECT_EQ(Shown(RightPanelGroup()), !c.leftPanel);
  EXPECT_EQ((c.leftPanel ? left->parts : right->parts).tabIndex, c.tab);
}

INSTANTIATE_TEST_SUITE_P(Pages, StartedScene,
                         ::testing::Values(StartCase{"NoPage", ScenePage::None, false, 0},
                                           StartCase{"Shop", ScenePage::Shop, true, 0},
                                           StartCase{"Boosters", ScenePage::Boosters, true, 1},
                                           StartCase{"Items", ScenePage::Items, true, 2},
                                           StartCase{"Wheel", ScenePage::Wheel, false, 0},
                                           StartCase{"Inventory", ScenePage::Inventory, false, 1},
                                           StartCase{"Settings", ScenePage::Settings, false, 2}),
                         [](const ::testing::TestParamInfo<StartCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace verdant
