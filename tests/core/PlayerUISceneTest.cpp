#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "plants/ShopSceneFixture.h"

namespace verdant {
namespace {

using PlayerUIScene = ShopSceneFixture;

TEST_F(PlayerUIScene, TheFirstLevelUpOffersSevenHundredFiftyGoldAndTwentyRubiesAndOnlyGetClosesIt) {
  ASSERT_EQ(player->level, 1);
  ASSERT_EQ(player->ruby, 100);
  FillExp();
  EXPECT_TRUE(PlayerUI::isMaxExp);
  EXPECT_EQ(playerUI->levelSliderCG->alpha, 0.0f);
  EXPECT_TRUE(Shown(playerUI->levelUpButtonCG));

  ASSERT_TRUE(Press(levelUpButton));
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(Text(dialog->title), "Level Up Reward");
  EXPECT_EQ(Text(dialog->content), "+750 <sprite=1>\n+20 <sprite=8>");
  EXPECT_EQ(dialog->content->fontSize, 150.0f);
  EXPECT_EQ(dialog->content->verticalAlignment, VerticalAlign::Top);
  EXPECT_EQ(Text(dialog->firstButtonText), "Get");
  EXPECT_TRUE(dialog->secondButton->ActiveSelf()) << "the x2 button is shown";
  EXPECT_EQ(Text(dialog->secondButtonText), "x2 <sprite=0> <sprite=1>");
  EXPECT_FALSE(dialogSecond->IsInteractable()) << "no advertisement is loaded";
  EXPECT_TRUE(Hidden(dialog->cancelButtonCG));

  const int64_t gold = player->gold;
  // Neither the disabled x2 button nor the backdrop does anything.
  Press(dialogSecond);
  ASSERT_TRUE(Press(dialogBackdrop, {0.5f, 0.04f}));  // above the panel
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(player->level, 1);
  EXPECT_EQ(player->gold, gold);
  EXPECT_EQ(Text(dialog->content), "+750 <sprite=1>\n+20 <sprite=8>");

  ASSERT_TRUE(Press(dialogOK));
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(player->level, 2);
  EXPECT_EQ(player->currentExp, 0);
  EXPECT_EQ(player->levelUpExp, 384);
  EXPECT_EQ(player->gold, gold + 750);
  EXPECT_EQ(player->ruby, 120);
  EXPECT_FALSE(PlayerUI::isMaxExp);
  EXPECT_TRUE(Shown(playerUI->levelSliderCG)) << "the bar is back";
  EXPECT_TRUE(Hidden(playerUI->levelUpButtonCG));
  EXPECT_EQ(playerUI->levelSlider->fillAmount, 0.0f);
  EXPECT_EQ(Text(playerUI->level), "2");
  EXPECT_FALSE(card->IsShown());
  // The dialog is back to its own look for the next use.
  EXPECT_EQ(Text(dialog->firstButtonText), "OK");
  EXPECT_FALSE(dialog->secondButton->ActiveSelf());
  EXPECT_TRUE(dialogSecond->interactable);
  host.RunFor(0.6);
  EXPECT_EQ(RubyLabel(), "120");

  // Pressing the now hidden level-up button's place opens nothing.
  Press(levelUpButton);
  EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(PlayerUIScene, AWatchedAdvertisementDoublesTheRewardOnce) {
  FillExp();
  ASSERT_TRUE(Press(levelUpButton));
  // The advertisement's reward callback, as the placement would raise it.
  playerUI->RewardUser();
  EXPECT_EQ(Text(dialog->content), "+1.5K <sprite=1>\n+40 <sprite=8>");
  EXPECT_FALSE(dialog->secondButton->ActiveSelf());
  const int64_t gold = player->gold;
  ASSERT_TRUE(Press(dialogOK));
  EXPECT_EQ(player->gold, gold + 1500);
  EXPECT_EQ(player->ruby, 140);
  EXPECT_EQ(player->level, 2);
}

// The ruby label, after each change of its text, from a shown 100.
struct RubyCase {
  const char* name;
  std::function<void(Player&)> change;
  std::vector<std::string> labels;
};

std::vector<std::string> Numbers(std::initializer_list<int> v) {
  std::vector<std::string> out;
  for (int n : v) out.push_back(std::to_string(n));
  return out;
}

void Notify(Player& p, int64_t total) {
  p.ruby = total;
  p.OnUpdateRubyUICallback();
}

TEST_F(PlayerUIScene, TheRubyLabelCountsInStepsOfATwentiethOfASecond) {
  const std::vector<RubyCase> cases{
      {"one notice, 100 to 120", [](Player& p) { Notify(p, 120); },
       Numbers({102, 104, 106, 108, 110, 112, 114, 116, 118, 120})},
      {"one notice, 100 to 103", [](Player& p) { Notify(p, 103); }, Numbers({101, 102, 103})},
      {"GetRuby(20): its second notice restarts the count",
       [](Player& p) { p.GetRuby(20); }, Numbers({102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 120})},
      {"one notice, 100 to 95", [](Player& p) { Notify(p, 95); }, Numbers({99, 98, 97, 96, 95})},
      {"one notice, 100 to 0", [](Player& p) { Notify(p, 0); },
       Numbers({90, 80, 70, 60, 50, 40, 30, 20, 10, 0})},
      {"one notice, 100 to 137 (the last step lands exactly)", [](Player& p) { Notify(p, 137); },
       Numbers({103, 106, 109, 112, 115, 118, 121, 124, 127, 137})},
  };
  for (const RubyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Notify(*player, 100);
    host.RunFor(1.0);
    ASSERT_EQ(RubyLabel(), "100");
    ASSERT_FALSE(playerUI->isIncreaseRuby);

    c.change(*player);
    std::vector<std::string> labels{RubyLabel()};  // the first step is drawn at once
    std::vector<int> changedAt{0};
    for (int frame = 1; frame <= 90; ++frame) {
      host.Frame();
      if (RubyLabel() != labels.back()) {
        labels.push_back(RubyLabel());
        changedAt.push_back(frame);
      }
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_FALSE(playerUI->isIncreaseRuby);
    EXPECT_EQ(RubyLabel(), std::to_string(player->ruby));
    for (size_t i = 1; i < changedAt.size(); ++i) {
      const int gap = changedAt[i] - changedAt[i - 1];
      EXPECT_TRUE(gap == 3 || gap == 4) << "step " << i << " came " << gap << " frames after the one before";
    }
  }
}

}  // namespace
}  // namespace verdant
