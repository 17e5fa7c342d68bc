/*
 * Checks what the item page shows and does on the real main scene: rows, stars, upgrades, the
 * limit per kind, and the split and information dialogs. A test first fills the inventory, mostly
 * with Give for spare copies and GiveUpgraded for levelled ones, then finds the entry's row with
 * RowOf and reads its widgets or presses its buttons. Pressing Upgrade only starts an animation,
 * and the items change once it has run, so those tests read the state right after the press and
 * again after 0.7 seconds. Split takes effect only when its dialog is confirmed.
 */
#include "ItemPageFixture.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/ui/IconSet.h"
#include "ui/MyColor.h"

namespace verdant {
namespace {

using ItemPageSceneTest = ItemPageFixture;

// Kinds of the shipped catalogue: 0-5 Normal, 6-11 Epic, 12-17 Legendary.
constexpr int32_t kEpic = 7;

TEST_F(ItemPageSceneTest, NewGameShowsThePlaceholderUntilTheFirstChest) {
  OpenItemPage();
  EXPECT_TRUE(Rows().empty());
  ASSERT_NE(list->emptyItem, nullptr);
  EXPECT_TRUE(list->emptyItem->ActiveSelf());
  ASSERT_TRUE(Press(Chest(0)->buyButton));
  // The placeholder goes with the purchase itself, before the reveal has run or OK is pressed.
  EXPECT_FALSE(list->emptyItem->ActiveSelf());
  // Lets the reveal finish, since the panel's OK is pressed next.
  host.RunFor(4.0);
  ASSERT_TRUE(Press(okButton));
  EXPECT_FALSE(Rows().empty());
  // Hanging every copy leaves no spare one; the placeholder stays away.
  for (const ItemPtr& e : items->items) {
    if (e->amount > 0) e->amount = 0;
  }
  // Setting the amounts directly tells nobody, so the list has to be refreshed before the
  // placeholder is read.
  items->UpdateInventory();
  EXPECT_FALSE(list->emptyItem->ActiveSelf());
}

// What a row shows and offers, keyed by level, hanging and the kind's spare copies.
TEST_F(ItemPageSceneTest, RowRedrawTable) {
  struct Case {
    const char* what;
    int32_t level;
    bool hung;
    int32_t spare;  // the kind's spare level-1 copies
    // Written as spare/cost, with the spare count in red when it falls short: one spare at level
    // 5, which costs two, gives a red 1 before "/2".
    std::string price;
    // At level 30 this stays true even with no spares; there it is the group's refusal of touches
    // that stops a press.
    bool upgradable;    // upgrade button interactable
    bool upgradeTouch;  // its group takes touches
    const char* caption;
    bool placeShown;
    bool splitShown;
  };
  const std::string red = "<color=#BF1F19>";
  const Case cases[] = {
      {"one spare copy: plain price, but no copy left to spend", 1, false, 1, "1/1", false, true, "Upgrade", true,
       false},
      {"two spare copies", 1, false, 2, "2/1", true, true, "Upgrade", true, false},
      {"hung level-1 copy with one spare", 1, true, 1, "1/1", true, true, "Upgrade", false, false},
      {"hung level-1 copy, no spare", 1, true, 0, red + "0</color>/1", false, true, "Upgrade", false, false},
      {"level 4 with one spare", 4, false, 1, "1/1", true, true, "Upgrade", true, true},
      {"level 5 one short", 5, false, 1, red + "1</color>/2", false, true, "Upgrade", true, true},
      {"level 5 with enough", 5, false, 2, "2/2", true, true, "Upgrade", true, true},
      {"level 10 costs three", 10, false, 2, red + "2</color>/3", false, true, "Upgrade", true, true},
      {"hung level 12", 12, true, 3, "3/3", true, true, "Upgrade", false, false},
      {"level 30", 30, false, 9, "9/7", true, false, "Max", true, true},
      {"hung level 30", 30, true, 0, red + "0</color>/7", true, false, "Max", false, false},
  };
  // Counts up only for hung cases, so the four of them take places 0 to 3.
  int32_t place = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh kind for each case keeps the entries apart.
    const int32_t kind = static_cast<int32_t>(&c - cases);
    ItemPtr entry;
    // An unhung level-1 entry is the kind's material item itself, so its own copy is part of the
    // spare count. That is why one spare shows "1/1" yet cannot upgrade: one copy must become the
    // new item and another must be spent.
    if (c.level == 1 && !c.hung) {
      Give(kind, c.spare);
      entry = Material(kind);
    } else if (c.level == 1) {
      // One copy more than the case asks for, because the next line takes one out to hang; c.spare
      // copies remain.
      Give(kind, c.spare + 1);
      entry = items->TakeCopyToHang(Material(kind));
      garden->HangItem(entry, place++);
      items->CommitHang(Material(kind), entry);
    } else {
      if (c.spare > 0) Give(kind, c.spare);
      entry = GiveUpgraded(kind, c.level);
      if (c.hung) {
        // An upgraded entry hangs as itself, so no copy is taken from the material item and a
        // refresh is enough.
        garden->HangItem(entry, place++);
        items->UpdateInventory();
      }
    }
    ItemInventorySlotUI* row = RowOf(entry);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Text(row->price), c.price);
    EXPECT_EQ(row->upgradeButton->interactable, c.upgradable);
    EXPECT_EQ(row->upgradeButtonCG->alpha, 1.0f);
    EXPECT_EQ(row->upgradeButtonCG->blocksRaycasts, c.upgradeTouch);
    EXPECT_EQ(Text(row->upgradeText), c.caption);
    EXPECT_EQ(Shown(row->placeButtonCG), c.placeShown);
    EXPECT_EQ(Hidden(row->placeButtonCG), !c.placeShown);
    EXPECT_EQ(row->placeButton->interactable, !c.hung);
    EXPECT_EQ(Shown(row->splitButtonCG), c.splitShown);
    EXPECT_EQ(row->hungCG->alpha, c.hung ? 1.0f : 0.0f);
    EXPECT_EQ(Text(row->name), "Lv " + std::to_string(c.level) + ". " + entry->name);
    EXPECT_TRUE(SameColor(row->name->color, ItemInventorySlotUI::GetColor(entry->rarity)));
    EXPECT_EQ(Text(row->amount), std::to_string(entry->amount));
    EXPECT_EQ(Text(row->bonusText), entry->Skill().GetItemBonusImage());
  }
}

// Stars fill in bands of five levels, and each band has its own tint: filled is (level - 1) % 5 +
// 1. Level 6 gives 1 in the second band, level 25 gives 5 in the fifth. Empty stars carry the tint
// too.
TEST_F(ItemPageSceneTest, StarsFollowTheLevel) {
  struct Case {
    int32_t level;
    int filled;
    Color tint;
  };
  const Case cases[] = {{1, 1, MyColor::WHILE},    {4, 4, MyColor::WHILE},   {5, 5, MyColor::WHILE},
                        {6, 1, MyColor::IGREEN},   {10, 5, MyColor::IGREEN}, {11, 1, MyColor::IBLUE},
                        {25, 5, MyColor::IYELLOW}, {30, 5, MyColor::IRED}};
  int32_t kind = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // Level 1 is shown by the material item's own row, so that case gives a spare copy instead of
    // adding a separate entry.
    ItemPtr entry = c.level == 1 ? (Give(kind, 1), Material(kind)) : GiveUpgraded(kind, c.level);
    ++kind;
    ItemInventorySlotUI* row = RowOf(entry);
    ASSERT_NE(row, nullptr);
    int filled = 0;
    for (size_t i = 0; i < row->itemStar->itemStarSlots.size(); ++i) {
      const ItemStarSlot* s = row->itemStar->itemStarSlots[i];
      ASSERT_EQ(s->id, static_cast<int32_t>(i));
      const bool full = s->icon->sprite == s->fillStar;
      EXPECT_EQ(full, static_cast<int>(i) < c.filled) << "star " << i;
      filled += full ? 1 : 0;
      EXPECT_TRUE(SameColor(s->icon->color, c.tint)) << "star " << i;
    }
    EXPECT_EQ(filled, c.filled);
  }
}

TEST_F(ItemPageSceneTest, UpgradeAnimatesThenUpgradesOnce) {
  Give(kEpic, 5);
  ItemPtr material = Material(kEpic);
  OpenItemPage();
  ItemInventorySlotUI* row = RowOf(material);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(PressOnRow(row, row->upgradeButton));
  EXPECT_TRUE(ItemInventory::isUpgrading);
  EXPECT_EQ(material->amount, 5) << "the upgrade waits for its animation";
  // Going from level 1 to 2 fills the second star, index 1, so that is the one animating.
  EXPECT_TRUE(row->itemStar->itemStarSlots[1]->animator->IsInState("Star"));
  // A second press meanwhile only says so.
  ASSERT_TRUE(Press(row->upgradeButton));
  EXPECT_EQ(Text(report->report), "Upgrading");
  host.RunFor(0.7);
  EXPECT_FALSE(ItemInventory::isUpgrading);
  // Of five copies, one became the level-2 item and one paid the cost, leaving three.
  EXPECT_EQ(material->amount, 3);
  // One material entry for each of the 18 kinds, plus the new level-2 entry.
  ASSERT_EQ(items->items.size(), 19u);
  ItemPtr copy = items->items.front()->id == kEpic ? items->items.front() : nullptr;
  // Sorting may put the new entry anywhere, so it is recognised as the one of this kind that is
  // not the material item.
  for (const ItemPtr& e : items->items) {
    if (e->id == kEpic && e != material) copy = e;
  }
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->level, 2);
  EXPECT_EQ(copy->amount, 1);
  EXPECT_EQ(copy->ugradePrice, 1);
  // Three spare copies plus the two bound in the level-2 entry.
  EXPECT_EQ(CopiesOf(kEpic), 5);
  // The new entry's row shows two white stars at rest.
  ItemInventorySlotUI* copyRow = RowOf(copy);
  ASSERT_NE(copyRow, nullptr);
  EXPECT_EQ(copyRow->itemStar->itemStarSlots[1]->icon->sprite, "ui/star");
  EXPECT_EQ(copyRow->itemStar->itemStarSlots[2]->icon->sprite, "ui/star_border");
}

// Level 10 is a full second band. On the press all five stars empty and take the next band's tint,
// while the level itself rises only after the animation. Unlike a level-1 upgrade, the entry is
// raised in place.
TEST_F(ItemPageSceneTest, UpgradingAFullRowStartsTheNextBandEmpty) {
  Give(kEpic, 3);
  ItemPtr entry = GiveUpgraded(kEpic, 10);
  OpenItemPage();
  ItemInventorySlotUI* row = RowOf(entry);
  ASSERT_TRUE(PressOnRow(row, row->upgradeButton));
  for (const ItemStarSlot* s : row->itemStar->itemStarSlots) {
    EXPECT_EQ(s->icon->sprite, s->borderStar) << "star " << s->id;
    EXPECT_TRUE(SameColor(s->icon->color, MyColor::IBLUE)) << "star " << s->id;
  }
  EXPECT_TRUE(row->itemStar->itemStarSlots[0]->animator->IsInState("Star"));
  host.RunFor(0.7);
  EXPECT_EQ(entry->level, 11);
  EXPECT_EQ(Material(kEpic)->amount, 0) << "level 10 to 11 spends three";
  EXPECT_EQ(row->itemStar->itemStarSlots[0]->icon->sprite, "ui/star");
  EXPECT_EQ(row->itemStar->itemStarSlots[1]->icon->sprite, "ui/star_border");
}

TEST_F(ItemPageSceneTest, MaximumFourOfOneKindWhileAnotherKindCanHang) {
  // With eight places, four are still free after four hangs, so the fifth press can only be
  // refused by the limit per kind.
  ExpandGarden();
  Give(3, 5);
  Give(5, 1);
  for (int i = 0; i < 4; ++i) {
    // The row is looked up afresh each time, as hanging changes the list. A fatal failure inside
    // HangFromRow only leaves that helper, hence the check after it.
    HangFromRow(RowOf(Material(3)), FreePlace());
    if (HasFatalFailure()) return;
  }
  ASSERT_EQ(HungOfKind(3), 4);
  OpenItemPage();
  ItemInventorySlotUI* row = RowOf(Material(3));
  ASSERT_TRUE(PressOnRow(row, RowButton(row, "Place")));
  EXPECT_EQ(Text(report->report), "Maximum 4/4");
  EXPECT_EQ(garden->gardenMode, GardenMode::NORMAL);
  EXPECT_TRUE(PanelOpen());
  EXPECT_EQ(Material(3)->amount, 1);
  // A different kind still hangs in one of the four free places.
  HangFromRow(RowOf(Material(5)), FreePlace());
  EXPECT_EQ(HungOfKind(5), 1);
  EXPECT_EQ(Material(5)->amount, 0);
  EXPECT_EQ(garden->gardenMode, GardenMode::NORMAL);
}

// A level-6 item returns seven copies: its own, one for each of the four steps up to level 5, and
// two for the step from 5 to 6. No spares were given beforehand, so the material item ends at
// exactly 7.
TEST_F(ItemPageSceneTest, SplitDialogNamesWhatComesBack) {
  ItemPtr entry = GiveUpgraded(kEpic, 6);
  OpenItemPage();
  ItemInventorySlotUI* row = RowOf(entry);
  ASSERT_TRUE(PressOnRow(row, RowButton(row, "Split")));
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(Text(dialog->title), "Split <color=#2B53B4>Lv 6. " + entry->name + "</color>");
  EXPECT_EQ(Text(dialog->content),
            " - Recieve <color=#BF1F19>7</color><color=#2B53B4> Lv1. " + entry->name + "</color>");
  EXPECT_FALSE(dialog->secondButton->ActiveSelf());
  ASSERT_TRUE(Press(dialogOK));
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(Material(kEpic)->amount, 7);
  EXPECT_EQ(std::count(items->items.begin(), items->items.end(), entry), 0);
  EXPECT_EQ(RowOf(entry), nullptr);
}

// Kind 14 is Legendary, and its title is expected in a different colour from the Epic one in the
// split dialog.
TEST_F(ItemPageSceneTest, InformationCarriesTheLevel) {
  ItemPtr entry = GiveUpgraded(14, 3);
  OpenItemPage();
  ItemInventorySlotUI* row = RowOf(entry);
  ASSERT_TRUE(PressOnRow(row, RowButton(row, "Info")));
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(Text(dialog->title), "<color=#8F0DB4>Lv 3. " + entry->name + "</color>");
  EXPECT_EQ(Text(dialog->content), entry->Skill().GetItemInfo());
  ASSERT_TRUE(Press(dialogOK));
  EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(ItemPageSceneTest, BonusIconsAreAllKnownPictures) {
  std::ifstream in(std::filesystem::path(VERDANT_SOURCE_DIR) / "assets" / "art" / "manifest.json");
  const nlohmann::json images = nlohmann::json::parse(in).at("images");
  // Every tag a row or a dialog writes (0 experience, 1 gold, 2-7 the other skills, 8 ruby).
  for (int k = 0; k <= 8; ++k) {
    const std::string* name = IconSet::Default().Find(k);
    // Fatal, because the name is dereferenced on the next line and again after the loop.
    ASSERT_NE(name, nullptr) << "<sprite=" << k << ">";
    EXPECT_TRUE(images.contains(*name)) << *name;
  }
  for (int k = 2; k <= 7; ++k) EXPECT_EQ(*IconSet::Default().Find(k), "skill/" + std::to_string(k));
  // A Legendary kind lists three kinds of bonus on its row.
  ItemPtr entry = GiveUpgraded(16, 2);
  ItemInventorySlotUI* row = RowOf(entry);
  ASSERT_NE(row, nullptr);
  const std::string& text = row->bonusText->Text();
  int tags = 0;
  // Counts opening tags by searching on from one character past the last match.
  for (size_t at = text.find("<sprite="); at != std::string::npos; at = text.find("<sprite=", at + 1)) ++tags;
  EXPECT_EQ(tags, 3);
}

}  // namespace
}  // namespace verdant
