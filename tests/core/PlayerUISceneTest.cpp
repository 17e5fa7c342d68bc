#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "plants/ShopSceneFixture.h"
#include "support/SceneFixture.h"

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
      {"GetRuby(20): its second notice restarts the count", [](Player& p) { p.GetRuby(20); },
       Numbers({102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 120})},
      {"one notice, 100 to 95", [](Player& p) { Notify(p, 95); }, Numbers({99, 98, 97, 96, 95})},
      {"one notice, 100 to 0", [](Player& p) { Notify(p, 0); }, Numbers({90, 80, 70, 60, 50, 40, 30, 20, 10, 0})},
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

// The experience bar fills by the share of the level's threshold gathered so far: 165 at level 1.
TEST_F(PlayerUIScene, TheExperienceBarFillsByTheShareOfTheThresholdGathered) {
  struct Gain {
    const char* name;
    int64_t exp;
    float fill;  // currentExp / 165 after the gain
  };
  const Gain gains[] = {
      {"33 of 165", 33, 0.2f},
      {"66 of 165", 33, 0.4f},
      {"164 of 165", 98, 164.0f / 165.0f},
      {"165 of 165: full, the bar still shows", 1, 1.0f},
  };
  ASSERT_EQ(player->levelUpExp, 165);
  EXPECT_EQ(playerUI->levelSlider->fillAmount, 0.0f);
  for (const Gain& g : gains) {
    SCOPED_TRACE(g.name);
    player->GetExp(g.exp);
    host.Frame();
    EXPECT_FLOAT_EQ(playerUI->levelSlider->fillAmount, g.fill);
    EXPECT_TRUE(Shown(playerUI->levelSliderCG));
    EXPECT_TRUE(Hidden(playerUI->levelUpButtonCG));
  }
  // The next gain finds the bar full: it is discarded and the level-up button takes the bar's place.
  player->GetExp(10);
  EXPECT_EQ(player->currentExp, 165);
  EXPECT_TRUE(PlayerUI::isMaxExp);
  EXPECT_TRUE(Shown(playerUI->levelUpButtonCG));
  EXPECT_EQ(playerUI->levelSliderCG->alpha, 0.0f);
}

// The bonus button's summary: the player's experience, what the garden yields a second, and
// every bonus total, each on its line.
TEST_F(PlayerUIScene, TheBonusSummaryListsExperienceIncomeAndEveryBonus) {
  BonusManager* b = BonusManager::Instance();
  b->SetExpPercent(200);   // experience x3
  b->SetGoldPercent(100);  // gold x2
  b->SetIdleGoldPercent(15);
  b->SetX3GoldPercent(30);
  b->SetGetGoldPercent(40);
  b->SetClickPerSec(3);
  b->SetGoldOfButterflyPercent(60);
  b->SetRubyOfButterflyPercent(70);
  // Plant 0 and plant 1 at level 1 yield 25 and 35 a tick before bonuses.
  Place(MakePlant(0, 1), 0);
  Place(MakePlant(1, 1), 1);
  player->GetExp(1400);  // a level-1 bar takes 165

  SceneObject* button = FindUnder(scene->Find("HUD"), "Bonus");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(Press(button));
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(Text(dialog->title), "Bonus");
  EXPECT_EQ(Text(dialog->content),
            "Exp: 1.4K/165\n"
            "\n"
            "180 <sprite=0> per second\n"  // 3 x 25 + 3 x 35
            "120 <sprite=1> per second\n"  // 2 x 25 + 2 x 35
            "\n"
            "<color=#BF1F19>+200%</color> increased Experience\n"
            "<color=#BF1F19>+100%</color> increased all Plants Gold\n"
            "<color=#BF1F19>+15%</color> income while far away\n"
            "<color=#BF1F19>+30%</color> gold when using Fertilizer\n"
            "<color=#BF1F19>+40%</color> gold when using Pesticide\n"
            "<color=#BF1F19>+3 click</color> when using Watering\n"
            "<color=#BF1F19>+60%</color> increased gold of Golden Butterfly\n"
            "<color=#BF1F19>+70%</color> increased ruby of Green Butterfly\n");
  EXPECT_FALSE(dialog->secondButton->ActiveSelf());
  EXPECT_TRUE(Hidden(dialog->cancelButtonCG));
  ASSERT_TRUE(Press(dialogOK));
  EXPECT_FALSE(dialog->IsOpen());
}

// A saved game as it was left, loaded at start.
struct SavedBar {
  const char* name;
  int32_t level;
  int64_t exp;
  int64_t threshold;  // the level's experience threshold, from the levelling rules
  bool full;
};
void PrintTo(const SavedBar& c, std::ostream* os) { *os << c.name; }

struct SavedBarScene : SceneFixture, ::testing::WithParamInterface<SavedBar> {
  SavedBarScene() {
    options.level = GetParam().level;
    options.exp = GetParam().exp;
  }
};

// A loaded game whose experience already fills the bar offers the level-up at once; any other
// shows the bar filled by its share of the threshold.
TEST_P(SavedBarScene, ShowsTheBarOrTheLevelUpButtonFromTheFirstFrame) {
  const SavedBar& c = GetParam();
  ASSERT_EQ(player->level, c.level);
  ASSERT_EQ(player->currentExp, c.exp);
  EXPECT_EQ(player->levelUpExp, c.threshold);
  EXPECT_EQ(PlayerUI::isMaxExp, c.full);
  if (c.full) {
    EXPECT_TRUE(Shown(playerUI->levelUpButtonCG));
    EXPECT_EQ(playerUI->levelSliderCG->alpha, 0.0f);
    ASSERT_TRUE(Press(levelUpButton));
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(Text(dialog->title), "Level Up Reward");
  } else {
    EXPECT_TRUE(Shown(playerUI->levelSliderCG));
    EXPECT_TRUE(Hidden(playerUI->levelUpButtonCG));
    EXPECT_FLOAT_EQ(playerUI->levelSlider->fillAmount, static_cast<float>(c.exp) / static_cast<float>(c.threshold));
    EXPECT_FALSE(Press(levelUpButton)) << "the hidden button takes no press";
    EXPECT_FALSE(dialog->IsOpen());
  }
}

INSTANTIATE_TEST_SUITE_P(Loaded, SavedBarScene,
                         ::testing::Values(SavedBar{"Level1_Empty", 1, 0, 165, false},
                                           SavedBar{"Level10_Quarter", 10, 1400, 5600, false},
                                           SavedBar{"Level10_OneShort", 10, 5599, 5600, false},
                                           SavedBar{"Level10_Full", 10, 5600, 5600, true},
                                           SavedBar{"Level10_Over", 10, 9000, 5600, true},
                                           SavedBar{"Level1_Full", 1, 165, 165, true},
                                           SavedBar{"Level51_Half", 51, 1418616, 2837232, false}),
                         [](const ::testing::TestParamInfo<SavedBar>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace verdant
