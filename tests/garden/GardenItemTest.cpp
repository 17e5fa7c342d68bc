/*
 * These tests hang items from the inventory in the garden's item places, then inspect, move and
 * take them down, checking that the bonus totals follow. The path is fixed: take a copy from a
 * stocked inventory entry, give it to the garden with a success event, switch to hang mode, then
 * tap a place. A successful tap runs the event, which commits the copy against the entry, and
 * returns the garden to normal mode. Most checks compare snapshots of the bonus totals taken
 * before and after such steps.
 */
#include "MainSceneFixture.h"

#include <array>

#include "engine/ui/RichText.h"
#include "items/Skill.h"

namespace verdant {
namespace {

// Items in the garden: hanging from the inventory, the item-information dialog, and moves that
// must leave the bonus totals as they were.
struct GardenItemTest : MainSceneFixture {
  // The inventory entry of a kind, with one spare copy to hang.
  ItemPtr StockedEntry(int32_t kind) {
    // `kind` serves as the index into the catalogue here and as the id for the inventory lookup
    // below, so the two must agree. Level and amount are set on a clone, which leaves the
    // catalogue's own item unchanged.
    ItemPtr copy = Content().itemSet.at(static_cast<size_t>(kind))->GetClone();
    copy->SetLevel(1);
    copy->amount = 1;
    itemInventory->AddItems({copy});
    ItemPtr entry = itemInventory->FindMaterialItem(kind);
    EXPECT_TRUE(entry && entry->amount >= 1);
    return entry;
  }
  // What the inventory screen's place button does, then the tap on a place.
  ItemPtr HangFromInventory(int32_t kind, int32_t place) {
    ItemPtr entry = StockedEntry(kind);
    ItemPtr hung = itemInventory->TakeCopyToHang(entry);
    EXPECT_TRUE(hung);
    garden->itemNeedHanging = hung;
    // The garden keeps this event after the helper returns, so the pointers are captured by value.
    // The item and the event are both set before the tap that uses them.
    garden->AssignHangItemEvent([this, entry, hung] { itemInventory->CommitHang(entry, hung); });
    garden->ChangeToHangItemMode();
    TapItemSlot(place);
    return hung;
  }
  // Element i belongs to kSkillKinds[i]. The first test walks all eight elements and indexes
  // kSkillKinds with them, so the two sizes must stay equal.
  std::array<int32_t, 8> Totals() const {
    std::array<int32_t, 8> t{};
    for (size_t i = 0; i < kSkillKinds.size(); ++i) t[i] = bonus->Total(kSkillKinds[i]);
    return t;
  }
  // Returns the first match in catalogue order, or -1 when there is none. A -1 must not reach
  // StockedEntry, where the cast to size_t makes it a huge index that at() rejects.
  int32_t KindOfRarity(Rarity r) const {
    for (const ItemPtr& it : Content().itemSet) {
      if (it && it->rarity == r) return it->id;
    }
    return -1;
  }
};

TEST_F(GardenItemTest, HangingFromTheInventoryShowsTheItemAndAddsItsBonus) {
  Place(MakePlant(0, 1), 0);
  const std::string plantPicture = SlotPicture(0);
  const auto before = Totals();
  ItemPtr entry = StockedEntry(0);
  const int32_t stock = entry->amount;
  ItemPtr hung = itemInventory->TakeCopyToHang(entry);
  ASSERT_TRUE(hung);
  garden->itemNeedHanging = hung;
  int successes = 0;
  garden->AssignHangItemEvent([&] {
    ++successes;
    itemInventory->CommitHang(entry, hung);
  });
  garden->ChangeToHangItemMode();
  // Placing: empty places show the mark, plant slots keep their look.
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(ItemSlot(i)->sprite->sprite, ItemSlot(i)->itemMark);
  EXPECT_EQ(SlotPicture(0), plantPicture);
  EXPECT_EQ(SlotPicture(1), "");
  // A plant slot tap does nothing in this mode.
  const int64_t gold = player->gold;
  TapPlantSlot(0);
  EXPECT_EQ(player->gold, gold);
  EXPECT_EQ(garden->gardenMode, GardenMode::HANGITEM);

  TapItemSlot(2);

  EXPECT_EQ(garden->items[2], hung);
  EXPECT_EQ(ItemSlot(2)->item, hung);
  EXPECT_EQ(ItemSlot(2)->sprite->sprite, hung->sprite);
  EXPECT_FALSE(hung->sprite.empty());
  EXPECT_TRUE(hung->isHanging);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(garden->gardenMode, GardenMode::NORMAL);
  for (int32_t i : {0, 1, 3}) EXPECT_EQ(ItemSlot(i)->sprite->sprite, "");
  // Taking the copy and committing it cost one item together, not one each.
  EXPECT_EQ(entry->amount, stock - 1);
  const auto after = Totals();
  bool changed = false;
  for (size_t i = 0; i < after.size(); ++i) {
    const SkillKind k = kSkillKinds[i];
    EXPECT_EQ(after[i], before[i] + (hung->Skill().IsEnabled(k) ? hung->Skill().Bonus(k) : 0)) << static_cast<int>(k);
    changed = changed || after[i] != before[i];
  }
  // Without this, an item with no enabled bonus would pass the loop above and prove nothing.
  EXPECT_TRUE(changed);
}

TEST_F(GardenItemTest, HangModeTapOnAnOccupiedPlaceHangsNothing) {
  ItemPtr first = HangFromInventory(1, 0);
  ASSERT_EQ(garden->items[0], first);
  ItemPtr entry = StockedEntry(2);
  ItemPtr second = itemInventory->TakeCopyToHang(entry);
  garden->itemNeedHanging = second;
  int successes = 0;
  // This event only counts; it commits nothing, so a wrongly accepted tap would show up as a
  // success.
  garden->AssignHangItemEvent([&] { ++successes; });
  garden->ChangeToHangItemMode();
  TapItemSlot(0);
  EXPECT_EQ(garden->items[0], first);
  EXPECT_FALSE(second->isHanging);
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(garden->gardenMode, GardenMode::HANGITEM);
}

TEST_F(GardenItemTest, InfoDialogNamesTheItemInItsRarityColour) {
  struct Case {
    Rarity rarity;
    const char* code;
  };
  const Case cases[] = {{Rarity::Normal, "#03B41F"},
                        {Rarity::Epic, "#2B53B4"},
                        {Rarity::Legendary, "#8F0DB4"},
                        {Rarity::Mythical, "#BF1F19"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const int32_t place = 1;
    // The place still holds the previous round's item, and a hang-mode tap on an occupied place is
    // refused.
    garden->TakeDownItem(place);
    const int32_t kind = KindOfRarity(c.rarity);
    ItemPtr hung;
    if (kind >= 0) {
      hung = HangFromInventory(kind, place);
      Advance(0.6);  // the placing interface has come back
    } else {
      // The shipped catalogue has no item of this rarity: hang a copy dressed as one.
      ASSERT_EQ(c.rarity, Rarity::Mythical);
      hung = Content().itemSet.front()->GetClone();
      hung->rarity = c.rarity;
      // This hangs directly, bypassing the inventory and hang mode, so there is no interface to
      // wait for.
      garden->HangItem(hung, place);
    }
    ASSERT_EQ(garden->items[static_cast<size_t>(place)], hung);
    ASSERT_EQ(garden->gardenMode, GardenMode::NORMAL);
    TapItemSlot(place);
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->title->Text(), std::string("<color=") + c.code + ">" + hung->name + "</color>");
    EXPECT_EQ(dialog->content->Text(), hung->Skill().GetItemInfo());
    EXPECT_FALSE(dialog->secondButton->ActiveSelf());
    EXPECT_EQ(dialog->cancelButtonCG->alpha, 0.0f);
    // OK closes it.
    ASSERT_TRUE(dialog->OKButtonEvent);
    dialog->OnClickOKButton();
    EXPECT_FALSE(dialog->IsOpen());
  }
  EXPECT_GE(KindOfRarity(Rarity::Legendary), 0);
  // A value outside the table falls back to the Normal colour.
  EXPECT_EQ(Garden::GetColorCode(static_cast<Rarity>(7)), "#03B41F");
}

TEST_F(GardenItemTest, TapOnAnEmptyPlaceInNormalModeOpensNothing) {
  TapItemSlot(3);
  EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(GardenItemTest, MovingHungItemsLeavesTheBonusTotalsAsTheyWere) {
  ItemPtr a = HangFromInventory(KindOfRarity(Rarity::Legendary), 0);
  ItemPtr b = HangFromInventory(KindOfRarity(Rarity::Epic), 1);
  PlantPtr p = MakePlant(4, 10);
  Place(p, 0);
  const auto totals = Totals();
  // The plant's gold is watched as well as the totals, since a bonus change would reach it through
  // its subscription.
  const int64_t plantGold = p->totalGold;
  const size_t goldListeners = bonus->OnGoldPercentChange.Count();

  ToggleModify();
  struct Move {
    int32_t from, to;
  };
  // To an empty place, a trade of two hung items, and back to its own place.
  for (Move m : {Move{0, 2}, Move{1, 2}, Move{2, 2}}) {
    SCOPED_TRACE(m.to);
    TapItemSlot(m.from);
    TapItemSlot(m.to);
    EXPECT_EQ(Totals(), totals);
    EXPECT_EQ(p->totalGold, plantGold);
  }
  // Traced: a starts at 0 and b at 1. Move 0 to 2 puts a at 2; the trade of 1 and 2 puts b at 2
  // and a at 1; 2 to 2 changes nothing.
  EXPECT_EQ(garden->items[0], nullptr);
  EXPECT_EQ(garden->items[1], a);
  EXPECT_EQ(garden->items[2], b);
  EXPECT_EQ(ItemSlot(1)->sprite->sprite, a->sprite);
  EXPECT_EQ(ItemSlot(2)->sprite->sprite, b->sprite);
  // The garden is still in modify mode, so an empty place shows its mark rather than no picture.
  EXPECT_EQ(ItemSlot(0)->sprite->sprite, ItemSlot(0)->itemMark);
  EXPECT_TRUE(a->isHanging);
  EXPECT_TRUE(b->isHanging);
  EXPECT_EQ(bonus->OnGoldPercentChange.Count(), goldListeners);
}

TEST_F(GardenItemTest, PuttingAHungItemBackTakesItsBonusOff) {
  const auto empty = Totals();
  ItemPtr a = HangFromInventory(KindOfRarity(Rarity::Legendary), 2);
  // Proves the item really added something, so the later return to `empty` means its bonus was
  // removed.
  ASSERT_NE(Totals(), empty);
  ToggleModify();
  // This tap selects the item; PutItemToInventory takes no argument and acts on that selection.
  TapItemSlot(2);
  garden->PutItemToInventory();
  EXPECT_EQ(garden->items[2], nullptr);
  EXPECT_FALSE(a->isHanging);
  EXPECT_EQ(Totals(), empty);
  EXPECT_EQ(ItemSlot(2)->sprite->sprite, ItemSlot(2)->itemMark);
}

}  // namespace
}  // namespace verdant
