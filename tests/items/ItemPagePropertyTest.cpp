#include "ItemPageFixture.h"

#include <iostream>
#include <random>

#include "engine/Random.h"
#include "items/BonusManager.h"

namespace verdant {
namespace {

// Random play of the item page on the real main scene: chests bought, copies placed in the
// garden, taken down in modify mode, upgraded and split, with the presses landing at random
// moments of the upgrade animation (so splits, re-sorts and hangs fall between a press and its
// event). Whatever happens, no copy of a kind is made or lost: per kind, the spare copies plus
// the copies bound in its other entries equal what the chests gave. Hung items are the garden's
// own objects and make up the bonus totals, and in the end no upgrade is left pending.
struct ItemPagePropertyTest : ItemPageFixture {
  std::mt19937 rng;
  std::array<int32_t, 18> received{};
  int steps = 0;
  // What the play really did, so a run that only bounced off refusals shows up.
  int hangs = 0, takeDowns = 0, upgrades = 0, splits = 0;
  int HungCount() const {
    int n = 0;
    for (const ItemPtr& h : garden->items) n += h ? 1 : 0;
    return n;
  }
  int LevelSum() const {
    int n = 0;
    for (const ItemPtr& e : items->items) n += e->level - 1;
    return n;
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  double Seconds(double hi) { return std::uniform_real_distribution<double>(0.0, hi)(rng); }

  // A press right after opening can find the panel still sliding in: opened while it was
  // still closing, it only starts once the closing has run. A finger lifted after the button
  // moved away from it clicks nothing, so the play waits for the panel to come to rest.
  void SettlePanel() {
    host.Render();
    Rect was = leftBackButton->gameObject().GetComponent<RectTransform>()->ScreenRect();
    for (int i = 0; i < 120; ++i) {
      host.Frame();
      host.Render();
      const Rect now = leftBackButton->gameObject().GetComponent<RectTransform>()->ScreenRect();
      if (now.x == was.x && now.y == was.y) return;
      was = now;
    }
    FAIL() << "the item panel never came to rest";
  }
  void OpenPage() {
    OpenItemPage();
    if (!HasFatalFailure()) SettlePanel();
  }
  void ClosePanel() {
    if (!PanelOpen()) return;
    SettlePanel();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Press(leftBackButton));
    host.RunFor(0.6);
  }
  // A random shown row whose button `name` could take a press.
  ItemInventorySlotUI* RandomRow(const char* name) {
    std::vector<ItemInventorySlotUI*> ok;
    for (ItemInventorySlotUI* r : Rows()) {
      Button* b = RowButton(r, name);
      if (b && b->IsInteractable() && b->gameObject().GetComponent<CanvasGroup>() &&
          b->gameObject().GetComponent<CanvasGroup>()->blocksRaycasts) {
        ok.push_back(r);
      }
    }
    if (ok.empty()) return nullptr;
    return ok[static_cast<size_t>(Pick(static_cast<int>(ok.size())))];
  }

  void BuyChest() {
    OpenPage();
    ChestManager* chest = Chest(static_cast<size_t>(Pick(3)));
    player->SetRuby(chest->chest.price + Pick(3));
    ASSERT_TRUE(Press(chest->buyButton));
    for (const ItemPtr& it : chest->recievedItems) ++received.at(static_cast<size_t>(it->id));
    host.RunFor(1.1 + 0.5 * static_cast<double>(chest->recievedItems.size()));
    ASSERT_TRUE(Press(okButton));
  }
  void Place() {
    OpenPage();
    ItemInventorySlotUI* row = RandomRow("Place");
    if (!row) return;
    ASSERT_TRUE(PressOnRow(row, RowButton(row, "Place")));
    if (garden->gardenMode != GardenMode::HANGITEM) return;  // "Upgrading" or "Maximum 4/4"
    host.RunFor(Seconds(0.9));
    const int choice = Pick(4);
    if (choice == 0) {
      host.RunFor(0.6);
      ASSERT_TRUE(Press(cancelButton));
    } else {
      // Mostly a free place, sometimes a taken one (which hangs nothing), then cancel if needed.
      const int32_t place = choice == 1 ? Pick(static_cast<int>(garden->items.size())) : FreePlace();
      if (place >= 0) TapPlace(place);
      if (garden->gardenMode == GardenMode::HANGITEM) {
        host.RunFor(0.6);
        ASSERT_TRUE(Press(cancelButton));
      }
    }
    ASSERT_EQ(garden->gardenMode, GardenMode::NORMAL);
  }
  void TakeDown() {
    std::vector<int32_t> hung;
    for (size_t i = 0; i < garden->items.size(); ++i) {
      if (garden->items[i]) hung.push_back(static_cast<int32_t>(i));
    }
    if (hung.empty()) return;
    ClosePanel();
    ASSERT_TRUE(Press(modifyButton));
    TapPlace(hung[static_cast<size_t>(Pick(static_cast<int>(hung.size())))]);
    ASSERT_TRUE(Press(addToInventoryButton));
    ASSERT_TRUE(Press(modifyButton));
    ASSERT_EQ(garden->gardenMode, GardenMode::NORMAL);
  }
  void Upgrade() {
    OpenPage();
    if (ItemInventorySlotUI* row = RandomRow("Upgrade")) {
      ASSERT_TRUE(PressOnRow(row, row->upgradeButton));
    }
    host.RunFor(Seconds(0.7));
  }
  void Split(bool confirm) {
    OpenPage();
    ItemInventorySlotUI* row = RandomRow("Split");
    if (!row) return;
    ASSERT_TRUE(PressOnRow(row, RowButton(row, "Split")));
    // An upgrade event between the finger's press and its lift may have moved the list, so the
    // button pressed no longer offers a split: nothing opens then.
    if (!dialog->IsOpen()) return;
    if (confirm) {
      ASSERT_TRUE(Press(dialogOK));
    } else {
      ASSERT_TRUE(Press(dialogBackdrop, {0.05f, 0.05f}));
    }
    ASSERT_FALSE(dialog->IsOpen());
  }

  void CheckInvariants() {
    for (int32_t kind = 0; kind < 18; ++kind) {
      ASSERT_EQ(CopiesOf(kind), received[static_cast<size_t>(kind)]) << "kind " << kind << " after step " << steps;
    }
    std::array<int64_t, 8> want{};
    for (const ItemPtr& h : garden->items) {
      if (!h) continue;
      ASSERT_TRUE(h->isHanging);
      ASSERT_EQ(std::count(items->items.begin(), items->items.end(), h), 1) << "step " << steps;
      for (size_t k = 0; k < kSkillKinds.size(); ++k) {
        if (h->Skill().IsEnabled(kSkillKinds[k])) want[k] += h->Skill().Bonus(kSkillKinds[k]);
      }
    }
    for (size_t k = 0; k < kSkillKinds.size(); ++k) {
      ASSERT_EQ(BonusManager::Instance()->Total(kSkillKinds[k]), want[k]) << "bonus kind " << k << " step " << steps;
    }
    for (const ItemPtr& e : items->items) {
      if (!e->isHanging) continue;
      ASSERT_NE(std::find(garden->items.begin(), garden->items.end(), e), garden->items.end()) << "step " << steps;
    }
  }

  void Play(uint32_t seed, int count) {
    rng.seed(seed);
    // The game's own draws (what a chest gives) follow the seed too, whatever ran before.
    Random::Shared().Seed(seed);
    ExpandGarden();
    if (HasFatalFailure()) return;
    player->level = 1;
    int hungBefore = 0, levelsBefore = 0, entriesBefore = static_cast<int>(items->items.size());
    for (steps = 0; steps < count; ++steps) {
      const int op = received == std::array<int32_t, 18>{} ? 0 : Pick(12);
      switch (op) {
        case 0:
        case 1: BuyChest(); break;
        case 2:
        case 3: Place(); break;
        case 4: TakeDown(); break;
        case 5:
        case 6: Upgrade(); break;
        case 7: Split(true); break;
        case 8: Split(false); break;
        case 9:
          // An upgrade pressed, then a split straight after, inside the animation.
          Upgrade();
          if (!HasFatalFailure()) Split(true);
          break;
        case 10:
          // An upgrade pressed, then at once a place press (refused while it runs).
          Upgrade();
          if (!HasFatalFailure()) Place();
          break;
        default: host.RunFor(Seconds(1.0)); break;
      }
      if (HasFatalFailure()) return;
      CheckInvariants();
      if (HasFatalFailure()) return;
      const int hung = HungCount(), levels = LevelSum(), entries = static_cast<int>(items->items.size());
      hangs += hung > hungBefore ? 1 : 0;
      takeDowns += hung < hungBefore ? 1 : 0;
      upgrades += levels > levelsBefore ? 1 : 0;
      splits += levels < levelsBefore && entries <= entriesBefore ? 1 : 0;
      hungBefore = hung;
      levelsBefore = levels;
      entriesBefore = entries;
    }
    host.RunFor(1.0);
    EXPECT_FALSE(ItemInventory::isUpgrading);
    CheckInvariants();
    EXPECT_GT(hangs, 5);
    EXPECT_GT(takeDowns, 2);
    EXPECT_GT(upgrades, 5);
    EXPECT_GT(splits, 2);
    std::cout << "hangs " << hangs << ", take-downs " << takeDowns << ", upgrades " << upgrades << ", splits " << splits
              << "\n";
  }
};

TEST_F(ItemPagePropertyTest, SeedOne) { Play(1, 160); }
TEST_F(ItemPagePropertyTest, SeedTwo) { Play(2, 160); }
TEST_F(ItemPagePropertyTest, SeedThree) { Play(20261223, 160); }

}  // namespace
}  // namespace verdant
