/*
 * Checks chest purchases from the rarity roll to the opening panel and the chest's information
 * dialog. A purchase draws a rarity and then a kind within it for each item, adds the results to
 * the stock of spare copies, and hands the same items to the panel, which reveals them on a timer.
 * The draw tests replace a chest's random source to fix the outcome, while the scene tests open
 * the item page first and then press real buttons. Ruby balance, stock and panel state are shared
 * through the fixture, so each check depends on the steps before it.
 */
#include "ItemPageFixture.h"

#include <set>

namespace verdant {
namespace {

using ChestSceneTest = ItemPageFixture;

// The four arguments are percentage shares in rarity order, Normal to Mythical. They need not add
// to 100, which lets the cases below leave a gap at the top.
Chest WithTable(int32_t a, int32_t b, int32_t c, int32_t d) {
  Chest chest;
  chest.itemProbability = {{{Rarity::Normal, a}, {Rarity::Epic, b}, {Rarity::Legendary, c}, {Rarity::Mythical, d}}};
  return chest;
}

// Shares add up in rarity order, and a roll takes the first rarity whose running sum reaches it.
// With 70/25/5 the sums are 70, 95 and 100, so 70 is still Normal, 71 is Epic and 96 is Legendary.
// A share of 0 can't be hit, and a roll past the final sum, such as 91 against 90, gives Normal.
TEST(ChestDrawTest, RarityForEachRoll) {
  struct Case {
    const char* what;
    Chest chest;
    int32_t roll;
    int32_t rarity;
  };
  const Case cases[] = {
      {"70/25/5: first roll", WithTable(70, 25, 5, 0), 1, 0},
      {"70/25/5: last Normal", WithTable(70, 25, 5, 0), 70, 0},
      {"70/25/5: first Epic", WithTable(70, 25, 5, 0), 71, 1},
      {"70/25/5: last Epic", WithTable(70, 25, 5, 0), 95, 1},
      {"70/25/5: first Legendary", WithTable(70, 25, 5, 0), 96, 2},
      {"70/25/5: last roll", WithTable(70, 25, 5, 0), 100, 2},
      {"0 first: never Normal", WithTable(0, 100, 0, 0), 1, 1},
      {"0 first: top roll", WithTable(0, 100, 0, 0), 100, 1},
      {"adds to 90: inside", WithTable(70, 20, 0, 0), 90, 1},
      {"adds to 90: past the sum falls back", WithTable(70, 20, 0, 0), 91, 0},
      {"adds to 90: top roll falls back", WithTable(70, 20, 0, 0), 100, 0},
      {"all Mythical", WithTable(0, 0, 0, 100), 50, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(ChestManager::RarityForRoll(c.chest, c.roll), c.rarity) << c.what;
}

TEST_F(ChestSceneTest, DrawsThroughTheInjectedRoll) {
  ChestManager* m = Chest(0);
  std::vector<std::pair<int32_t, int32_t>> asked;
  int32_t answer = 0;
  // The lambda captures by reference, so setting answer before a draw decides its result, and
  // asked records the bounds requested. The low bound is included and the high one excluded, as
  // with 1 and 101 for rolls of 1 to 100.
  m->randomRange = [&](int32_t low, int32_t high) {
    asked.emplace_back(low, high);
    return answer;
  };
  m->chest = WithTable(70, 25, 5, 0);
  answer = 96;
  EXPECT_EQ(m->RandomItemRarity(), 2);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::make_pair(1, 101)) << "rolls 1 to 100";
  // Kinds: each rarity's run of ids, both ends included.
  struct Kind {
    int32_t rarity, low, high;
  };
  // Each rarity owns six consecutive ids, so Epic covers 6 to 11 and must ask for the range 6 to
  // 12. Testing both ends catches a run shifted or cut short by one.
  for (const Kind& k : {Kind{0, 0, 5}, Kind{1, 6, 11}, Kind{2, 12, 17}}) {
    for (int32_t id : {k.low, k.high}) {
      asked.clear();
      answer = id;
      ItemPtr item = m->RandomItem(k.rarity);
      ASSERT_TRUE(item);
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0], std::make_pair(k.low, k.high + 1));
      EXPECT_EQ(item->id, id);
      EXPECT_EQ(static_cast<int32_t>(item->rarity), k.rarity);
      EXPECT_EQ(item->level, 1);
      EXPECT_FALSE(item->isHanging);
      EXPECT_NE(item, itemSet->Template(id)) << "a copy, never the template";
    }
  }
  // No Mythical kind exists: the draw falls back to the Normal kinds instead of reading past the
  // table or handing out a kind of another rarity.
  for (int32_t rarity : {3, 4, -1}) {
    asked.clear();
    // 5 is the last Normal id, so it is a valid answer for the fallback range of 0 to 6.
    answer = 5;
    ItemPtr item = m->RandomItem(rarity);
    ASSERT_TRUE(item) << rarity;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(0, 6)) << rarity;
    EXPECT_EQ(item->rarity, Rarity::Normal);
  }
}

TEST_F(ChestSceneTest, ExactPriceLeavesNothingAndEveryButtonTurnsOff) {
  OpenItemPage();
  ChestManager* cheapest = Chest(0);
  player->SetRuby(cheapest->chest.price);
  host.RunFor(1.0);
  EXPECT_TRUE(cheapest->buyButton->interactable);
  EXPECT_FALSE(Chest(1)->buyButton->interactable);
  ASSERT_TRUE(Press(cheapest->buyButton));
  EXPECT_EQ(player->ruby, 0);
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(Chest(i)->buyButton->interactable) << "chest " << i;
  EXPECT_TRUE(opening->IsOpen());
  ASSERT_EQ(cheapest->recievedItems.size(), static_cast<size_t>(cheapest->chest.itemNumber));
  int32_t copies = 0;
  // The sum over all 18 kinds equals the item count because no spare copies were owned before this
  // purchase.
  for (int32_t k = 0; k < 18; ++k) copies += Material(k)->amount;
  EXPECT_EQ(copies, cheapest->chest.itemNumber);
  // Rubies coming in switch the buttons back on as they become affordable.
  player->GetRuby(Chest(1)->chest.price);
  // The balance was 0, so it now equals the second chest's price, which also covers the first
  // chest but not the third.
  EXPECT_TRUE(Chest(0)->buyButton->interactable);
  EXPECT_TRUE(Chest(1)->buyButton->interactable);
  EXPECT_FALSE(Chest(2)->buyButton->interactable);
}

TEST_F(ChestSceneTest, OneRubyShortDoesNothing) {
  OpenItemPage();
  ChestManager* chest = Chest(1);
  player->SetRuby(chest->chest.price - 1);
  EXPECT_FALSE(chest->buyButton->interactable);
  EXPECT_TRUE(Press(chest->buyButton));  // pressed on screen, but it cannot click
  // Calling the handler directly bypasses the disabled button, so the handler has to check the
  // price itself.
  chest->OnClickBuyChest();              // and a press that still arrives is refused
  EXPECT_EQ(player->ruby, chest->chest.price - 1);
  EXPECT_FALSE(opening->IsOpen());
  EXPECT_TRUE(chest->recievedItems.empty());
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(dialog->IsOpen() == false);
}

TEST_F(ChestSceneTest, FiveItemsRevealHalfASecondApartThenOK) {
  OpenItemPage();
  ChestManager* chest = Chest(2);
  ASSERT_EQ(chest->chest.itemNumber, 5);
  player->SetRuby(chest->chest.price);
  host.RunFor(0.1);
  ASSERT_TRUE(Press(chest->buyButton));
  const double bought = host.engine().GetTime().time - 1.0 / 60.0;  // the click came on the release frame
  ASSERT_TRUE(opening->IsOpen());
  ASSERT_TRUE(opening->flare->ActiveSelf());
  const auto& slots = *opening->slotInChestUIs;
  ASSERT_EQ(slots.size(), 5u);
  auto visible = [&](size_t i) { return slots[i]->slotCG->alpha == 1.0f; };
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_TRUE(slots[i]->gameObject().ActiveSelf());
    EXPECT_EQ(slots[i]->item, chest->recievedItems[i]);
    EXPECT_EQ(slots[i]->itemIcon->sprite, chest->recievedItems[i]->sprite);
    EXPECT_EQ(slots[i]->background->sprite, chest->recievedItems[i]->background);
    EXPECT_FALSE(visible(i));
  }
  // Each slot turns up on its half second (the frame that reaches it); OK a second after the last.
  for (size_t i = 0; i < 5; ++i) {
    // Slot 0 is due 0.5 s after the click and slot 4 at 2.5 s. The loop below stops within 0.02 s
    // of the deadline, slightly more than one 60 Hz frame, so it ends before the reveal; the 0.04
    // s run then carries time past it.
    const double at = bought + 0.5 * static_cast<double>(i + 1);
    while (host.engine().GetTime().time < at - 0.02) host.Frame();
    EXPECT_FALSE(visible(i)) << "slot " << i << " early";
    host.RunFor(0.04);
    EXPECT_TRUE(visible(i)) << "slot " << i << " late";
    if (i + 1 < 5) {
      EXPECT_FALSE(visible(i + 1));
    }
  }
  while (host.engine().GetTime().time < bought + 3.5 - 0.02) host.Frame();
  EXPECT_TRUE(Hidden(opening->okCG));
  EXPECT_FALSE(Press(okButton)) << "OK is not there yet";
  EXPECT_TRUE(opening->IsOpen());
  // OK is due at 3.5 s, one second after the last slot, and this run crosses that moment.
  host.RunFor(0.05);
  EXPECT_TRUE(Shown(opening->okCG));
  ASSERT_TRUE(Press(okButton));
  EXPECT_FALSE(opening->IsOpen());
  EXPECT_FALSE(opening->flare->ActiveSelf());
  for (const SlotInChestUI* s : slots) EXPECT_FALSE(s->gameObject().ActiveSelf());
}

TEST_F(ChestSceneTest, TheOpenPanelCoversTheScreen) {
  OpenItemPage();
  // Enough rubies for a second purchase, so an unchanged balance shows that the panel blocked the
  // press, not a lack of money.
  player->SetRuby(1000);
  ASSERT_TRUE(Press(Chest(0)->buyButton));
  // The buy button stays where it was, under the panel: a second purchase cannot be pressed.
  EXPECT_FALSE(Press(Chest(0)->buyButton));
  EXPECT_EQ(player->ruby, 1000 - Chest(0)->chest.price);
}

TEST_F(ChestSceneTest, TwoOfOneKindInOnePurchase) {
  OpenItemPage();
  ChestManager* chest = Chest(0);
  // Every roll gives Normal, and the kind draw alternates between kinds 2 and 2 and 4.
  std::vector<int32_t> kinds{2, 2, 4};
  size_t next = 0;
  // An upper bound of 101 marks the rarity roll, which gets 1; kind draws have much smaller bounds
  // and take the next id from the list. Telling them apart by bound keeps this working whatever
  // order the two draws come in.
  chest->randomRange = [&](int32_t low, int32_t high) { return high == 101 ? low : kinds.at(next++ % kinds.size()); };
  ASSERT_TRUE(Press(chest->buyButton));
  ASSERT_EQ(chest->recievedItems.size(), 3u);
  EXPECT_EQ(Material(2)->amount, 2);
  EXPECT_EQ(Material(4)->amount, 1);
  EXPECT_EQ(items->items.size(), 18u) << "level-1 copies add to their stock, no entry";
  // Three items are all revealed by 1.5 s, so 3 s is ample.
  host.RunFor(3.0);
  const auto& slots = *opening->slotInChestUIs;
  EXPECT_EQ(slots[0]->item->id, 2);
  EXPECT_EQ(slots[1]->item->id, 2);
  EXPECT_EQ(slots[2]->item->id, 4);
  EXPECT_TRUE(slots[1]->slotCG->alpha == 1.0f);
  // The chest gave three items, so the fourth slot stays switched off.
  EXPECT_FALSE(slots[3]->gameObject().ActiveSelf());
  EXPECT_EQ(Text(slots[0]->itemName), slots[0]->item->name);
}

TEST_F(ChestSceneTest, InformationShowsNameAndDescription) {
  OpenItemPage();
  Button* info = ButtonAt(&Chest(1)->gameObject(), "Info");
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(Press(info));
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(Text(dialog->title), Chest(1)->chest.name);
  const std::string& desc = Chest(1)->chest.desc;
  // The shipped text stores the break as two characters, a backslash and an n. The expected text
  // replaces that pair with a real newline, hence the skip of 2.
  const size_t br = desc.find("\\n");
  ASSERT_NE(br, std::string::npos) << "the shipped description has a line break";
  EXPECT_EQ(Text(dialog->content), desc.substr(0, br) + "\n" + desc.substr(br + 2));
  EXPECT_FALSE(dialog->secondButton->ActiveSelf());
  ASSERT_TRUE(Press(dialogOK));
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(player->ruby, 100) << "nothing bought";
}

}  // namespace
}  // namespace verdant
