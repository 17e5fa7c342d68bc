/*
 * Switches the number notation through the settings page and checks that gold, income, cloud
 * price, shop price and booster cost are all redrawn in it. Drawn() collects the five texts, which
 * are compared with FormatNumber called with the notation spelled out. The choice is also read
 * back from storage and after a restart. The current notation is shared by the whole process, so
 * teardown puts it back to Short.
 */
#include <gtest/gtest.h>

#include <string>

#include "boosters/Booster.h"
#include "boosters/BoosterManager.h"
#include "core/FormatNumber.h"
#include "core/MConstant.h"
#include "engine/PrefsFile.h"
#include "ui/MyColor.h"
#include "ui/SettingsSceneFixture.h"

namespace verdant {
namespace {

// The notation setting on the further settings page: every amount on screen follows it at once
// and at the next launch; countdowns do not.
struct NumberNotationScene : SettingsSceneFixture {
  NumberNotationScene() {
    options.gold = 12'345'678;
    options.level = 3;
  }
  void TearDown() override {
    FormatNumber::SetNotation(Notation::Short);
    SettingsSceneFixture::TearDown();
  }
  // The amounts of every kind of view that shows one.
  struct Amounts {
    std::string gold, perSecond, cloud, shopPrice, boosterCost;
  };
  Amounts Drawn() {
    // The frame lets the labels take up a notation chosen since the last one.
    host.Frame();
    return {Text(playerUI->gold), Text(playerUI->goldPerSecond), Text(topCloud->goldText), Text(Row(0)->plantBuyPrice),
            Text(BoosterManager::Instance()->boosters.at(1)->costText)};
  }
  void OpenMore() {
    // An ASSERT in a helper leaves only the helper, so the tests look at HasFatalFailure() after
    // calling it.
    OpenSettings();
    ASSERT_TRUE(Press(PageButton("More")));
    ASSERT_TRUE(Shown(settings->moreCG));
  }
  void Choose(const char* name) { ASSERT_TRUE(Press(PageButton(name))) << name; }
};

TEST_F(NumberNotationScene, EveryAmountFollowsTheChoiceAndTheNextLaunchKeepsIt) {
  Start();
  Place(MakePlant(12, 1), 0);  // 1.4^12 * 25: 1 417 gold a tick
  const int64_t perSecond = garden->plants[0]->totalGold;
  ASSERT_GE(perSecond, 1000);
  OpenMore();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(prefs().HasKey(MConstant::NUMBER_NOTATION)) << "nothing is written until the player chooses";
  struct Case {
    const char* button;
    Notation notation;
  };
  // Short comes last, so the loop ends with 504000 drawn as 504K, which is checked after it.
  for (const Case& c : {Case{"Scientific", Notation::Scientific}, Case{"Engineering", Notation::Engineering},
                        Case{"Short", Notation::Short}}) {
    SCOPED_TRACE(c.button);
    Choose(c.button);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(settings->NumberNotation(), c.notation);
    // A toggle's index is its notation's number: the toggle at the chosen number has to be blue
    // and the others light blue.
    for (size_t i = 0; i < settings->notationToggle.size(); ++i) {
      EXPECT_EQ(settings->notationToggle[i]->color,
                static_cast<int32_t>(i) == static_cast<int32_t>(c.notation) ? MyColor::BLUE : MyColor::LIGHT_BLUE);
    }
    const Amounts a = Drawn();
    EXPECT_EQ(a.gold, FormatNumber::ToFormatName(player->gold, c.notation));
    EXPECT_EQ(a.perSecond, "+" + FormatNumber::ToFormatName(perSecond, c.notation) + "/s");
    EXPECT_EQ(a.cloud, FormatNumber::ToFormatName(504000, c.notation));
    EXPECT_EQ(a.shopPrice, FormatNumber::ToFormatName(1650, c.notation));
    EXPECT_EQ(a.boosterCost, FormatNumber::ToFormatName(8250, c.notation));
    // A second reader loads the stored file afresh, so a value held only in the running game's
    // memory fails. A missing key reads as -1, which matches none of the three cases.
    PrefsFile disk(&host.storage());
    disk.Load();
    EXPECT_EQ(disk.GetInt(MConstant::NUMBER_NOTATION, -1), static_cast<int32_t>(c.notation));
  }
  EXPECT_EQ(Drawn().cloud, "504K");
  EXPECT_TRUE(Press(settings->moreCG->gameObject().FindChild("Close")));
  EXPECT_FALSE(settings->IsMoreShown());

  ASSERT_TRUE(Press(PageButton("More")));
  // Engineering differs from the Short the loop ended on, so a launch that falls back to Short
  // fails below.
  Choose("Engineering");
  ASSERT_FALSE(HasFatalFailure());
  Restart();
  EXPECT_EQ(FormatNumber::CurrentNotation(), Notation::Engineering);
  EXPECT_EQ(Drawn().gold, "12.3e6");
  EXPECT_EQ(Drawn().cloud, "504e3");
  // A countdown stays minutes and seconds.
  EXPECT_EQ(FormatNumber::ToTimeFormat(90), "01:30");
}

TEST_F(NumberNotationScene, AStoredValueThatIsNoNotationReadsAsTheShortForm) {
  for (int32_t stored : {3, -1, 1000}) {
    SCOPED_TRACE(stored);
    FormatNumber::SetNotation(Notation::Scientific);  // as a previous game in this process left it
    prefs().SetInt(MConstant::NUMBER_NOTATION, stored);
    Start();
    EXPECT_EQ(FormatNumber::CurrentNotation(), Notation::Short);
    EXPECT_EQ(Drawn().gold, "12.3M");
  }
}

}  // namespace
}  // namespace verdant
