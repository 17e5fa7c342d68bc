/*
 * Checks that the running totals in BonusManager match what the hanging items give, through
 * hanging, taking down, level changes and restoring. The scene fixture supplies the manager, and
 * SetUp subscribes a BonusLog to six of its callbacks before a test body runs. Tests build an item
 * with chosen skill kinds, drive it through SetIsHanging and SetLevel, then compare the totals and
 * often the order of the callbacks. The log grows for the whole test, so a test that judges one
 * later step by itself clears the entries first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/ItemSceneFixture.h"

namespace verdant {
namespace {

// Records each callback with every total as it stood when the callback ran.
struct BonusLog {
  struct Entry {
    std::string callback;
    // Indexed by the SkillKind value: exp 0, gold 1, idle gold 2, x3 gold 3, get gold 4, click 5,
    // then butterfly gold 6 and butterfly ruby 7. The expected arrays below rely on this order.
    std::array<int32_t, 8> totals;
  };
  std::vector<Entry> entries;
  BonusManager* bm = nullptr;

  // The manager is stored before the hooks go in because the handlers read their totals through
  // it. The two butterfly kinds have no hook here, so a change to them shows only in the totals.
  void Watch(BonusManager* m) {
    bm = m;
    Hook(m->OnExpPercentChange, "exp", 1);
    Hook(m->OnGoldPercentChange, "gold", 2);
    Hook(m->OnIdleGoldPercentChange, "idle", 3);
    Hook(m->OnX3GoldPercentChange, "x3", 4);
    Hook(m->OnGetGoldPercentChange, "getGold", 5);
    Hook(m->OnClickPerSecChange, "click", 6);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> n;
    for (const Entry& e : entries) n.push_back(e.callback);
    return n;
  }

 private:
  void Hook(Delegate<>& d, std::string name, uintptr_t tag) {
    // The tag gives each of the six subscriptions its own key under one owner. The name is
    // captured by value since the parameter is gone when the callback runs; the log itself is
    // captured by address and must not move while subscribed.
    d.Add(DelegateKey::Tagged(this, tag), [this, name] {
      Entry e{name, {}};
      for (SkillKind k : kSkillKinds) e.totals[static_cast<size_t>(k)] = bm->Total(k);
      entries.push_back(e);
    });
  }
};

std::array<int32_t, 8> Totals(const BonusManager& bm) {
  std::array<int32_t, 8> t{};
  for (SkillKind k : kSkillKinds) t[static_cast<size_t>(k)] = bm.Total(k);
  return t;
}

struct BonusManagerItemTest : ItemSceneFixture {
  BonusLog log;
  void SetUp() override {
    // The base goes first: it provides the manager that the log subscribes to.
    ItemSceneFixture::SetUp();
    log.Watch(bm);
  }

  // A copy whose skill enables exactly these kinds.
  ItemPtr WithKinds(std::initializer_list<SkillKind> kinds, bool normal, int32_t level) {
    ItemPtr item = Copy(0);
    // The fresh skill drops the kinds that item 0 came with. Kinds and the normal flag are set
    // before the level, because SetLevel works out the bonus values from them.
    item->skill = Skill{};
    item->skill.isNormalItem = normal;
    for (SkillKind k : kinds) item->skill.SetEnabled(k, true);
    item->SetLevel(level);
    return item;
  }
};

TEST_F(BonusManagerItemTest, EachKindChangesThenRaisesItsCallbackBeforeTheNextKind) {
  // The kinds are listed out of order on purpose: the callbacks must follow the manager's fixed
  // order, not the order of enabling.
  ItemPtr item = WithKinds({SkillKind::Click, SkillKind::GetGold, SkillKind::X3Gold, SkillKind::Gold, SkillKind::Exp,
                            SkillKind::IdleGold, SkillKind::GoldOfButterfly, SkillKind::RubyOfButterfly},
                           false, 2);
  item->SetIsHanging(true);
  ASSERT_EQ(log.Names(), (std::vector<std::string>{"exp", "gold", "idle", "x3", "getGold", "click"}));
  // At each callback, its own kind and the ones before it have moved, the later ones not yet.
  const auto& e = log.entries;
  EXPECT_EQ(e[0].totals, (std::array<int32_t, 8>{200, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(e[1].totals, (std::array<int32_t, 8>{200, 200, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(e[3].totals, (std::array<int32_t, 8>{200, 200, 20, 200, 0, 0, 0, 0}));
  EXPECT_EQ(e[4].totals, (std::array<int32_t, 8>{200, 200, 20, 200, 20, 0, 0, 0}));
  EXPECT_EQ(e[5].totals, (std::array<int32_t, 8>{200, 200, 20, 200, 20, 2, 0, 0}));
  // The butterfly kinds are added after the click callback, so they read 0 in the last log entry
  // and show up only here.
  EXPECT_EQ(Totals(*bm), (std::array<int32_t, 8>{200, 200, 20, 200, 20, 2, 20, 10}));
  EXPECT_EQ(bm->goldOfButterflyPercent, 20);
  EXPECT_EQ(bm->rubyOfButterflyPercent, 10);
}

TEST_F(BonusManagerItemTest, HangingTwiceAddsOnce) {
  // A normal item gives 50 gold percent per level here, so level 4 gives 200; a second add would
  // read 400.
  ItemPtr item = WithKinds({SkillKind::Gold}, true, 4);
  item->SetIsHanging(true);
  item->SetIsHanging(true);
  EXPECT_EQ(bm->goldPercent, 200);
  EXPECT_EQ(log.entries.size(), 1u);
  item->SetIsHanging(false);
  item->SetIsHanging(false);
  EXPECT_EQ(bm->goldPercent, 0);
  EXPECT_EQ(log.entries.size(), 2u);
}

TEST_F(BonusManagerItemTest, TwoGoldItemsSumAndEachRaisesTheCallback) {
  WithKinds({SkillKind::Gold}, true, 3)->SetIsHanging(true);
  WithKinds({SkillKind::Gold, SkillKind::Exp}, false, 1)->SetIsHanging(true);
  // The normal item brings 3 x 50 and the other one 1 x 100, since items that are not normal give
  // 100 per level at these levels.
  EXPECT_EQ(bm->goldPercent, 150 + 100);
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"gold", "exp", "gold"}));
}

TEST_F(BonusManagerItemTest, HangUpgradeTakeDownReturnsEveryTotalToItsStart) {
  bm->goldPercent = 7;  // totals other items already hold stay as they were
  const auto start = Totals(*bm);
  ItemPtr watering = WithKinds({SkillKind::Click}, true, 5);
  watering->SetIsHanging(true);
  EXPECT_EQ(bm->clickPerSec, 5);
  log.entries.clear();
  // On a hanging item a level write moves the total by the difference, 5 to 6, instead of adding
  // the new value on top, and raises the callback once.
  watering->SetLevel(6);
  EXPECT_EQ(bm->clickPerSec, 6);
  EXPECT_EQ(log.Names(), std::vector<std::string>{"click"});
  watering->SetIsHanging(false);
  EXPECT_EQ(Totals(*bm), start);

  // The same with every kind, across the level-20/21 step where the tables double their step.
  ItemPtr all = WithKinds({SkillKind::Exp, SkillKind::Gold, SkillKind::IdleGold, SkillKind::X3Gold, SkillKind::GetGold,
                           SkillKind::Click, SkillKind::GoldOfButterfly, SkillKind::RubyOfButterfly},
                          false, 19);
  all->SetIsHanging(true);
  all->SetLevel(20);
  all->SetLevel(21);
  // Levels 1 to 20 give 100 each and level 21 gives 200: 2000 + 200 = 2200. Click and butterfly
  // ruby keep an even step across the boundary, 21 x 1 and 21 x 5.
  EXPECT_EQ(bm->expPercent, 2200);
  EXPECT_EQ(bm->clickPerSec, 21);
  EXPECT_EQ(bm->rubyOfButterflyPercent, 105);
  all->SetIsHanging(false);
  EXPECT_EQ(Totals(*bm), start);
}

TEST_F(BonusManagerItemTest, UpgradingACopyThatDoesNotHangChangesNothing) {
  ItemPtr hung = WithKinds({SkillKind::Gold}, true, 2);
  hung->SetIsHanging(true);
  // The clone is taken from a hanging item but does not hang itself, so its level writes must not
  // reach the totals.
  ItemPtr spare = hung->GetClone();
  log.entries.clear();
  const auto before = Totals(*bm);
  spare->SetLevel(3);
  spare->SetLevel(4);
  EXPECT_EQ(Totals(*bm), before);
  EXPECT_TRUE(log.entries.empty());
  // Separate skills: the hung copy kept its level and values.
  EXPECT_EQ(hung->skill.level, 2);
  EXPECT_EQ(hung->skill.bonusGoldPercent, 100);
  EXPECT_EQ(spare->skill.bonusGoldPercent, 200);
}

TEST_F(BonusManagerItemTest, AButterflyOnlyItemRaisesNoCallback) {
  // The log is not cleared between rounds, so one stray callback from hanging, upgrading or taking
  // down would fail the check. Each round also takes its item down, which is why the total below
  // is exactly 3 x 10.
  for (SkillKind k : {SkillKind::GoldOfButterfly, SkillKind::RubyOfButterfly}) {
    ItemPtr item = WithKinds({k}, false, 3);
    item->SetIsHanging(true);
    item->SetLevel(4);
    item->SetIsHanging(false);
    EXPECT_TRUE(log.entries.empty()) << static_cast<int>(k);
  }
  ItemPtr item = WithKinds({SkillKind::GoldOfButterfly}, false, 3);
  item->SetIsHanging(true);
  EXPECT_EQ(bm->goldOfButterflyPercent, 30);
}

TEST_F(BonusManagerItemTest, AnItemWithoutKindsChangesNothing) {
  ItemPtr item = WithKinds({}, true, 5);
  const auto before = Totals(*bm);
  item->SetIsHanging(true);
  item->SetLevel(6);
  EXPECT_EQ(Totals(*bm), before);
  EXPECT_TRUE(log.entries.empty());
}

// The upgrade rule assumes one level at a time; any other level write on a hanging item still
// leaves the totals equal to its current values.
TEST_F(BonusManagerItemTest, LevelJumpsOnAHangingItemKeepTheTotalsExact) {
  ItemPtr item = WithKinds({SkillKind::Gold, SkillKind::Click}, false, 3);
  item->SetIsHanging(true);
  // A repeated write, a fall and a jump over the level-20 step: level 30 gives 20 x 100 + 10 x 200
  // = 4000. Level 31 keeps the value of level 30, and level 0 gives that of level 1, so levels are
  // held between 1 and 30. The click total is compared with the stored level for that reason.
  const std::pair<int32_t, int32_t> writes[] = {{10, 1000}, {10, 1000}, {4, 400}, {30, 4000}, {31, 4000}, {0, 100}};
  for (auto [level, gold] : writes) {
    item->SetLevel(level);
    EXPECT_EQ(bm->goldPercent, gold) << "after writing level " << level;
    EXPECT_EQ(bm->clickPerSec, item->level) << "after writing level " << level;
  }
  item->SetIsHanging(false);
  EXPECT_EQ(bm->goldPercent, 0);
  EXPECT_EQ(bm->clickPerSec, 0);
}

TEST_F(BonusManagerItemTest, TheTotalsLinkIsMadeOnTheFirstWriteAndCopied) {
  // A fresh clone has no link to the manager yet; the first SetIsHanging finds it, and later
  // clones carry it along.
  ItemPtr item = set->Template(2)->GetClone();
  EXPECT_FALSE(item->bm);
  item->SetIsHanging(true);
  EXPECT_EQ(item->bm.get(), bm);
  EXPECT_EQ(item->GetClone()->bm.get(), bm);
  EXPECT_FALSE(set->Template(2)->bm) << "the template is never touched";
}

TEST_F(BonusManagerItemTest, RestoringASavedEntry) {
  ItemPtr item = set->Template(2)->GetClone();  // Honey Pot: plant gold
  // SetItem accepts a type declared right here, so it needs just these field names and not a
  // particular save class.
  struct {
    int32_t id = 2, level = 6, amount = -3;
    bool isHanging = true;
  } saved;
  item->SetItem(saved);
  EXPECT_EQ(item->level, 6);
  // The price follows from the restored level: 6 / 5 + 1 = 2 in whole numbers.
  EXPECT_EQ(item->ugradePrice, 2);
  EXPECT_EQ(item->amount, 0) << "a damaged count never becomes a negative stock";
  EXPECT_TRUE(item->isHanging);
  // Restoring an entry that hangs also puts its bonus into the totals: level 6 x 50 = 300.
  EXPECT_EQ(bm->goldPercent, 300);
}

}  // namespace
}  // namespace verdant
