#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FormatNumber.h"
#include "core/MConstant.h"
#include "plants/ShopSceneFixture.h"

namespace verdant {
namespace {

// A first session played through the screen: buy the first plant, plant it, let it earn and tap
// it, upgrade it whenever the shop allows, claim every level-up with "Get", and meet the new-plant
// card at level 5. Every change of the gold is booked as it happens and must be explained by an
// income payment of the planted plant, a purchase or upgrade at its price, or a level-up reward.
struct FirstSession : ShopSceneFixture {
  enum class Kind { Income, Price, Reward };
  struct Booking {
    Kind kind;
    int64_t amount;
  };
  std::vector<Booking> book;
  std::vector<int64_t> unexplained;
  int64_t lastGold = 0;
  PlantPtr planted;  // the plant standing in slot 0
  bool inReward = false;

  void StartBooking() {
    lastGold = player->gold;
    player->OnUpdateGoldUICallback.Add(DelegateKey::Tagged(this, 1), [this] {
      const int64_t d = player->gold - lastGold;
      lastGold = player->gold;
      if (d == 0) return;
      if (inReward && d == playerUI->goldReward) book.push_back({Kind::Reward, d});
      else if (planted && d == planted->totalGold) book.push_back({Kind::Income, d});
      else if (planted && d == -planted->upgradePrice) book.push_back({Kind::Price, d});
      else if (!planted && d == -shop->plants[0]->upgradePrice) book.push_back({Kind::Price, d});
      else unexplained.push_back(d);
    });
  }
  void TearDown() override {
    player->OnUpdateGoldUICallback.Remove(DelegateKey::Tagged(this, 1));
    ShopSceneFixture::TearDown();
  }
  int64_t Sum(Kind k) const {
    int64_t s = 0;
    for (const Booking& b : book) s += b.kind == k ? b.amount : 0;
    return s;
  }
  int Count(Kind k) const {
    int n = 0;
    for (const Booking& b : book) n += b.kind == k ? 1 : 0;
    return n;
  }
};

TEST_F(FirstSession, FromANewGameToTheFifthLevel) {
  ASSERT_EQ(player->level, 1);
  ASSERT_EQ(player->gold, 2000);
  ASSERT_EQ(player->ruby, 100);
  ASSERT_EQ(RubyLabel(), "100");
  StartBooking();

  // The first plant.
  OpenShop();
  const PlantPtr first = shop->plants[0];
  const int64_t buyPrice = first->upgradePrice;
  ASSERT_LE(buyPrice, player->gold);
  BuyAndPlant(0, 0);
  ASSERT_FALSE(HasFatalFailure());
  planted = garden->plants[0];
  ASSERT_EQ(planted, first);
  ASSERT_EQ(first->level, 1);
  ASSERT_EQ(player->gold, 2000 - buyPrice);

  int upgrades = 0;
  int claims = 0;
  double played = 0.0;
  while (player->level < 5 && played < 900.0) {
    ASSERT_TRUE(TapSlot(0));
    host.RunFor(0.25);
    played += 0.25 + 2.0 / 60.0;
    if (!Shown(playerUI->levelUpButtonCG)) continue;

    // The level-up: the dialog offers thirty seconds of the garden's income.
    ASSERT_TRUE(Press(levelUpButton));
    ASSERT_TRUE(dialog->IsOpen());
    const int64_t offer = 30 * planted->totalGold;
    EXPECT_EQ(Text(dialog->content), "+" + FormatNumber::ToFormatName(offer) + " <sprite=1>\n+20 <sprite=8>");
    const int32_t level = player->level;
    inReward = true;
    ASSERT_TRUE(Press(dialogOK));
    inReward = false;
    ++claims;
    ASSERT_EQ(player->level, level + 1);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(Shown(playerUI->levelSliderCG));
    if (player->level == 5) break;

    // Spend on upgrades while the shop lets the player.
    OpenShop();
    for (int i = 0; i < 4 && Row(0)->upgradeButton->interactable && player->gold >= first->upgradePrice; ++i) {
      const int32_t before = first->level;
      ASSERT_TRUE(Press(Row(0)->upgradeButton));
      ASSERT_EQ(first->level, before + 1);
      ++upgrades;
    }
    ASSERT_TRUE(Press(leftBackButton));
    host.RunFor(0.6);
    played += 0.6;
  }
  ASSERT_EQ(player->level, 5) << "after " << played << " s of play";

  // The card introduces the plant of the row this level unlocks.
  const PlantPtr& second = plantSet->plantSet[1];
  EXPECT_TRUE(card->IsShown());
  EXPECT_EQ(Text(card->text), "New Plant\n" + second->Name());
  EXPECT_EQ(card->plantImage->sprite, second->ShowcasePicture());
  EXPECT_TRUE(Row(1)->EnoughLevel());
  EXPECT_EQ(Text(Row(1)->buyText), "Buy");
  EXPECT_EQ(Text(Row(1)->plantProfit), FormatNumber::ToFormatName(shop->plants[1]->baseGold));
  EXPECT_FALSE(Row(2)->EnoughLevel());
  EXPECT_EQ(Text(Row(2)->buyText), "Lvl 10");
  ASSERT_TRUE(Press(cardButton));
  EXPECT_FALSE(card->IsShown());

  // The books: every gold change explained, and they add up to the gold shown.
  EXPECT_TRUE(unexplained.empty()) << unexplained.size() << " unexplained gold changes, the first "
                                   << (unexplained.empty() ? 0 : unexplained.front());
  EXPECT_EQ(claims, 4);
  EXPECT_EQ(Count(Kind::Reward), 4);
  EXPECT_EQ(Count(Kind::Price), 1 + upgrades);
  EXPECT_GE(upgrades, 1) << "the session upgraded the plant";
  EXPECT_GT(Count(Kind::Income), 0);
  EXPECT_EQ(first->level, 1 + upgrades);
  EXPECT_EQ(player->gold, 2000 + Sum(Kind::Income) + Sum(Kind::Reward) + Sum(Kind::Price));
  EXPECT_GE(player->gold, 0);
  EXPECT_GE(Sum(Kind::Reward), 4 * 750);
  EXPECT_EQ(player->ruby, 100 + 4 * MConstant::LEVELUP_RUBY_REWARD);
  host.RunFor(0.6);
  EXPECT_EQ(RubyLabel(), std::to_string(player->ruby));
  EXPECT_EQ(Text(playerUI->gold), FormatNumber::ToFormatName(player->gold));
  EXPECT_EQ(Text(playerUI->level), "5");
  // The plant is still where it was planted, earning, and the row offers its next upgrade.
  EXPECT_EQ(garden->plants[0], first);
  EXPECT_TRUE(Slot(0)->IsTicking());
  EXPECT_TRUE(Row(0)->IsUpgradeMode());
  EXPECT_EQ(Text(Row(0)->plantName), "Lv " + std::to_string(first->level) + ". " + first->Name());
}

}  // namespace
}  // namespace verdant
