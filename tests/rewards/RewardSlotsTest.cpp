/*
 * Follows stored butterfly rewards from the catch through the slots and the dialog to the payout,
 * the discard or the save file. Each slot mirrors the entry of the same index in the reward
 * manager's list, so the tests check both sides after a change. An advertisement raises a reward's
 * bonus percentage, and the payout is the amount times that percentage over 100. The dialog's
 * first button serves both to take a reward and to confirm a discard, so the order of presses
 * decides what it does.
 */
#include <gtest/gtest.h>

#include "core/Formula.h"
#include "persistence/SaveFormat.h"
#include "services/AdSceneFixture.h"
#include "ui/ReportUI.h"

namespace verdant {
namespace {

// Adds the two ways out of an open dialog, its Cancel button and the Back key. The key release is
// only queued, so a frame has to run before the scene can react to it.
struct RewardSlots : AdSceneFixture {
  Button* DialogCancel() { return ButtonAt(scene->Find("Dialog")->FindChild("Panel"), "Cancel"); }
  void BackKey() {
    host.input().QueueBackReleased();
    host.Frame();
  }
};

// Watches the placement's advertisement to its end and closes it.
void WatchToTheEnd(AdSceneFixture& f) {
  // These assertions return from this helper alone; a caller's test carries on and then fails at
  // its own checks of the bonused text.
  ASSERT_TRUE(f.RunUntil([&] { return f.ads.Showing(); }, 0.5));
  ASSERT_TRUE(f.RunUntil([&] { return f.ads.CountdownText(f.RealTime()) == "Reward earned"; }, 6.0));
  f.CloseAd();
}

// Runs each reward type with and without the advertisement in one scene, so every case has to
// leave the list empty and both advertisements loaded for the next one.
TEST_F(RewardSlots, PayoutsWithAndWithoutTheAdvertisement) {
  WaitForAds();
  struct Case {
    RewardType type;
    int64_t amount;
    bool watch;
    std::string title, before, after;
    int64_t paid;
  };
  // Gold is tripled, 1500 x 3 = 4500, and ruby doubled, 55 x 2 = 110. The text after watching is
  // left empty where no advertisement is watched, since it is not read then.
  const std::vector<Case> cases = {
      {RewardType::Gold, 1500, false, "Golden Butterfly", "+1.5K <sprite=1>", "", 1500},
      {RewardType::Gold, 1500, true, "Golden Butterfly", "+1.5K <sprite=1>", "+4.5K <sprite=1>", 4500},
      {RewardType::Ruby, 55, false, "Ruby Butterfly", "+55 <sprite=8>", "", 55},
      {RewardType::Ruby, 55, true, "Ruby Butterfly", "+55 <sprite=8>", "+110 <sprite=8>", 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.title << (c.watch ? ", advertisement watched" : ", taken as it is"));
    Store(c.type, c.amount);
    ASSERT_TRUE(Press(SlotButton(0)));
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(Text(dialog->title), c.title);
    EXPECT_EQ(Text(dialog->content), c.before);
    EXPECT_EQ(Text(dialog->firstButtonText), "Get");
    EXPECT_EQ(Text(dialog->secondButtonText), c.type == RewardType::Gold ? "x3 <sprite=0>" : "x2 <sprite=1>");
    EXPECT_TRUE(dialogSecond->IsInteractable());
    EXPECT_TRUE(Shown(dialog->cancelButtonCG));
    if (c.watch) {
      ASSERT_TRUE(Press(dialogSecond));
      WatchToTheEnd(*this);
      EXPECT_EQ(Text(dialog->content), c.after);
      EXPECT_FALSE(dialog->secondButton->ActiveSelf());
    }
    // The balance carries over from case to case, so it is read just before the press and only the
    // difference is compared.
    const int64_t before = c.type == RewardType::Gold ? player->gold : player->ruby;
    ASSERT_TRUE(Press(dialogOK));
    host.RunFor(1.0);  // the ruby label counts
    const int64_t after = c.type == RewardType::Gold ? player->gold : player->ruby;
    EXPECT_EQ(after - before, c.paid) << c.before;
    EXPECT_TRUE(rewards->rewards.empty());
    EXPECT_TRUE(Hidden(SlotUI(0)->cg));
    // A watched case has used up its advertisement. Without this wait the next case could find the
    // second button disabled.
    ASSERT_TRUE(RunUntil([&] { return gold->IsLoaded() && ruby->IsLoaded(); }, 2.0));
  }
}

// Takes one reward through three openings of the dialog: advertisement closed early, advertisement
// watched, and already bonused. Closing by the backdrop must leave the reward in its slot each
// time, since the same slot is pressed again.
TEST_F(RewardSlots, AnEarlyCloseKeepsTheRewardAndALaterViewStillBonusesIt) {
  WaitForAds();
  GameRewardPtr r = Store(RewardType::Gold, 1500);
  ASSERT_TRUE(Press(SlotButton(0)));
  ASSERT_TRUE(Press(dialogSecond));
  ASSERT_TRUE(RunUntil([&] { return ads.Showing(); }, 0.5));
  host.RunFor(2.0);
  CloseAd();
  EXPECT_FALSE(r->isBonused);
  // 100 percent is the plain payout, so an advertisement closed after two seconds has changed
  // nothing.
  EXPECT_EQ(r->bonusPercent, 100);
  EXPECT_EQ(Text(dialog->content), "+1.5K <sprite=1>");
  // The dialog is closed without taking; reopened, the advertisement is offered again.
  ASSERT_TRUE(Press(dialogBackdrop, {0.5f, 0.04f}));
  EXPECT_FALSE(dialog->IsOpen());
  // The first advertisement was spent by showing it, even though it earned nothing, so another has
  // to load before the second viewing.
  ASSERT_TRUE(RunUntil([&] { return gold->IsLoaded(); }, 2.0));
  ASSERT_TRUE(Press(SlotButton(0)));
  EXPECT_TRUE(dialog->secondButton->ActiveSelf());
  ASSERT_TRUE(Press(dialogSecond));
  WatchToTheEnd(*this);
  EXPECT_TRUE(r->isBonused);
  // 1500 at 300 percent gives the 4500 that the reopened dialog shows and the last press pays.
  EXPECT_EQ(r->bonusPercent, 300);
  // Closed again without taking: reopened, it shows the bonused payout and no advertisement.
  ASSERT_TRUE(Press(dialogBackdrop, {0.5f, 0.04f}));
  ASSERT_TRUE(Press(SlotButton(0)));
  EXPECT_EQ(Text(dialog->content), "+4.5K <sprite=1>");
  EXPECT_FALSE(dialog->secondButton->ActiveSelf());
  const int64_t gold0 = player->gold;
  ASSERT_TRUE(Press(dialogOK));
  EXPECT_EQ(player->gold, gold0 + 4500);
}

// Covers the two awkward orders of events: the reward earned after the close, and earned after the
// payout. Both rewards are held in local pointers so that their flags can still be read once the
// list has let go of them.
TEST_F(RewardSlots, EarnedAfterClosedAppliesOnceAndALateRewardAfterTakingPaysNothing) {
  WaitForAds();
  GameRewardPtr r = Store(RewardType::Ruby, 55);
  ASSERT_TRUE(Press(SlotButton(0)));
  ASSERT_TRUE(Press(dialogSecond));
  ASSERT_TRUE(RunUntil([&] { return ads.Showing(); }, 0.5));
  // Keeps the advertisement that was shown, because the events below are sent for it after the
  // close, when the ruby service may already hold another.
  std::shared_ptr<RewardedAd> shown = ruby->rewardedAd;
  // This network sends "closed" first, then "earned" twice.
  ads.Close();
  ads.Emit(shown, LocalAdSdk::Event::Earned);
  ads.Emit(shown, LocalAdSdk::Event::Earned);
  host.Frame();
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(r->isBonused);
  // The second event must not add to the first: the percentage stays at 200, and 55 pays 110.
  EXPECT_EQ(r->bonusPercent, 200);
  EXPECT_EQ(Text(dialog->content), "+110 <sprite=8>");
  const int64_t ruby0 = player->ruby;
  ASSERT_TRUE(Press(dialogOK));
  EXPECT_EQ(player->ruby, ruby0 + 110);

  // A second reward: the advertisement's reward arrives only after "Get" took it.
  GameRewardPtr g = Store(RewardType::Gold, 1500);
  ASSERT_TRUE(RunUntil([&] { return gold->IsLoaded(); }, 2.0));
  ASSERT_TRUE(Press(SlotButton(0)));
  ASSERT_TRUE(Press(dialogSecond));
  ASSERT_TRUE(RunUntil([&] { return ads.Showing(); }, 0.5));
  shown = gold->rewardedAd;
  CloseAd();
  // Read after the close but before taking, so both the plain payout and the late event are
  // measured from the same balance.
  const int64_t gold0 = player->gold;
  ASSERT_TRUE(Press(dialogOK));
  EXPECT_EQ(player->gold, gold0 + 1500);
  // The reward has been paid and has left the list, so the event finds nothing to raise; its own
  // flag must stay unset as well.
  ads.Emit(shown, LocalAdSdk::Event::Earned);
  host.Frames(3);
  EXPECT_EQ(player->gold, gold0 + 1500) << "nothing more is paid";
  EXPECT_FALSE(g->isBonused);
  EXPECT_TRUE(rewards->rewards.empty());
  EXPECT_FALSE(dialog->IsOpen());
}

// Checks that removing an entry moves the later ones up, both in the list and in the slots. Unlike
// the tests above it does not wait for advertisements, and its last step depends on none being
// loaded yet.
TEST_F(RewardSlots, CancelDiscardsWithoutPayingAndTheSlotsCloseUp) {
  // Kept so that the checks compare the very objects and not just equal amounts.
  std::vector<GameRewardPtr> stored;
  for (int64_t a : {100, 200, 300, 400, 500}) stored.push_back(Store(RewardType::Gold, a));
  const int64_t gold0 = player->gold;
  // Take the second.
  ASSERT_TRUE(Press(SlotButton(1)));
  ASSERT_TRUE(Press(dialogOK));
  EXPECT_EQ(player->gold, gold0 + 200);
  ASSERT_EQ(rewards->rewards.size(), 4u);
  // Taking index 1 leaves 100, 300, 400 and 500, which now fill slots 0 to 3 without a gap.
  const std::vector<GameRewardPtr> expect = {stored[0], stored[2], stored[3], stored[4]};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(rewards->rewards[i], expect[i]);
    EXPECT_EQ(SlotUI(i)->reward, expect[i]) << "slot " << i;
    EXPECT_TRUE(Shown(SlotUI(i)->cg));
  }
  EXPECT_TRUE(Hidden(SlotUI(4)->cg));
  EXPECT_EQ(SlotUI(4)->reward, nullptr);
  // Cancel the first and confirm the discard: removed, nothing paid.
  ASSERT_TRUE(Press(SlotButton(0)));
  ASSERT_TRUE(Press(DialogCancel()));
  ASSERT_TRUE(Press(dialogOK));
  EXPECT_FALSE(dialog->IsOpen());
  // The balance still holds only the 200 of the reward that was taken; the discarded 100 never
  // reaches it.
  EXPECT_EQ(player->gold, gold0 + 200);
  ASSERT_EQ(rewards->rewards.size(), 3u);
  // With the 100 discarded, the 300 that began at index 2 is now first.
  EXPECT_EQ(rewards->rewards[0], stored[2]);
  EXPECT_TRUE(Hidden(SlotUI(3)->cg));
  // Without a loaded advertisement the second button is shown but cannot be pressed.
  ASSERT_FALSE(gold->IsLoaded());
  ASSERT_TRUE(Press(SlotButton(0)));
  EXPECT_TRUE(dialog->secondButton->ActiveSelf());
  EXPECT_FALSE(dialogSecond->IsInteractable());
}

// The ✕ (or Back) asks first, inside the same dialog; Cancel (or Back again) brings the
// reward's own dialog back as it was, bonus and all, and OK discards without paying.
TEST_F(RewardSlots, TheCloseButtonAsksBeforeDiscardingAndCancelKeepsTheReward) {
  struct Way {
    const char* name;
    bool backKey;
  };
  for (const Way w : {Way{"the close button", false}, Way{"the Back key", true}}) {
    SCOPED_TRACE(w.name);
    GameRewardPtr r = Store(RewardType::Ruby, 55);
    // The bonus is set by hand, so no advertisement is needed; 55 at 200 percent reads as 110.
    r->isBonused = true;
    r->bonusPercent = 200;
    const int64_t ruby0 = player->ruby;
    // The same action means "ask" in the reward's dialog and "cancel" in the question, so calling
    // it repeatedly switches between the two.
    auto close = [&] {
      if (w.backKey) {
        BackKey();
      } else {
        ASSERT_TRUE(Press(DialogCancel()));
      }
    };
    ASSERT_TRUE(Press(SlotButton(0)));
    close();
    ASSERT_TRUE(dialog->IsOpen()) << "the question stays in the one dialog";
    EXPECT_EQ(Text(dialog->content), "Discard this reward?");
    EXPECT_EQ(Text(dialog->firstButtonText), "OK");
    EXPECT_FALSE(dialog->secondButton->ActiveSelf());
    EXPECT_TRUE(Shown(dialog->cancelButtonCG));
    EXPECT_TRUE(rewards->Holds(r));
    close();  // Cancel: the reward's dialog again
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(Text(dialog->title), "Ruby Butterfly");
    EXPECT_EQ(Text(dialog->content), "+110 <sprite=8>");
    EXPECT_EQ(Text(dialog->firstButtonText), "Get");
    EXPECT_FALSE(dialog->secondButton->ActiveSelf()) << "a bonused reward offers no advertisement";
    EXPECT_TRUE(rewards->Holds(r));
    close();
    // This press discards only because the question was opened again just before; in the reward's
    // own dialog the same button would pay.
    ASSERT_TRUE(Press(dialogOK));  // discard
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(rewards->Holds(r));
    EXPECT_TRUE(rewards->rewards.empty());
    // Time passes so that a payment arriving late would be noticed too.
    host.RunFor(1.0);
    EXPECT_EQ(player->ruby, ruby0) << "a discarded reward pays nothing";
  }
}

// Catches the first butterfly by a real tap, then fills the ten slots by direct calls, and checks
// that a refused catch leaves the butterfly's flight alone.
TEST_F(RewardSlots, CatchingStoresTheAmountOfTheCatchAndTheEleventhShowsMaximum) {
  host.Frame();
  goldenFly->InitReward();
  // Taken before the garden grows, so it can serve below as the amount the stored reward has to
  // keep.
  const int64_t atCatch = Formula::GetGoldenButterflyReward(*player);
  ASSERT_GT(atCatch, 0);
  // Caught by a finger: a tap on the butterfly where it flies.
  Wander* w = goldenFly->gameObject().GetComponent<Wander>();
  // With its flight stopped, the butterfly stays at the point set next; otherwise it could move
  // away before the tap lands there.
  w->StopRoutine(w->wanderCo);
  goldenFly->transform().SetPosition({0.3f, 2.0f, 0.0f});
  host.Frame();
  PressAt(cam->WorldToScreenPoint({0.3f, 2.0f}));
  ASSERT_EQ(rewards->rewards.size(), 1u);
  EXPECT_EQ(rewards->rewards[0]->amount, atCatch);
  EXPECT_EQ(rewards->rewards[0]->rewardType, RewardType::Gold);
  EXPECT_TRUE(Shown(SlotUI(0)->cg));
  EXPECT_EQ(SlotUI(0)->icon->sprite, "icon/gold");
  EXPECT_EQ(host.audio().effects.back().clip, content.effectClips[static_cast<size_t>(AudioName::CatchButterfly)]);
  EXPECT_TRUE(goldenFly->catchEffect->ActiveSelf());
  EXPECT_EQ(w->phase, Wander::Phase::Waiting) << "a new flight started";
  const float x = goldenFly->transform().Position().x;
  EXPECT_TRUE(x < w->left || x > w->right) << "beyond the left or right edge: " << x;
  // The garden grows: the stored reward keeps the amount of its catch.
  PlantPtr grown = content.plants.at(20)->GetClone();
  grown->SetGeneration(1);
  grown->SetLevel(30);
  garden->PlantPlant(grown, 0);
  // The butterfly's next reward is worked out anew from the grown garden, while the one already in
  // the list must not follow it.
  goldenFly->InitReward();
  EXPECT_NE(goldenFly->reward->amount, atCatch);
  EXPECT_EQ(rewards->rewards[0]->amount, atCatch);

  // The tap stored one reward, so nine more catches bring the list to its limit of ten.
  for (int i = 1; i < 10; ++i) goldenFly->Touched();
  ASSERT_EQ(rewards->rewards.size(), 10u);
  w->StopRoutine(w->wanderCo);
  // A successful catch starts a new flight in the waiting phase. Setting the flying phase by hand
  // makes a refused catch visible, because the phase then stays as it was.
  w->phase = Wander::Phase::Flying;
  rubyFly->Touched();
  EXPECT_EQ(rewards->rewards.size(), 10u);
  EXPECT_EQ(Text(ReportUI::Instance()->report), "Maximum 10/10");
  goldenFly->Touched();
  EXPECT_EQ(w->phase, Wander::Phase::Flying) << "the butterfly keeps flying";
  EXPECT_EQ(rewards->rewards.size(), 10u);
  // A slot freed: the same butterfly can be caught again.
  ASSERT_TRUE(Press(SlotButton(9)));
  // Taking slot 9 brings the list down to nine, so the next catch fits and makes ten again.
  ASSERT_TRUE(Press(dialogOK));
  goldenFly->Touched();
  EXPECT_EQ(rewards->rewards.size(), 10u);
  EXPECT_EQ(rewards->rewards.back()->amount, goldenFly->reward->amount);
}

// Writes three rewards to the save format, reads them back, and loads them with two damaged
// records added. Order, bonus and extreme amounts all have to survive.
TEST_F(RewardSlots, TheRewardsGoThroughTheSaveFileAndComeBackInOrder) {
  Store(RewardType::Gold, 1500);
  GameRewardPtr b = Store(RewardType::Ruby, 55);
  b->isBonused = true;
  b->bonusPercent = 200;
  // The largest 64-bit amount shows whether the save format keeps every digit and whether the
  // payout can overflow.
  Store(RewardType::Gold, INT64_MAX);
  const RewardManagerData saved = RewardManagerData::From(*rewards);
  ASSERT_EQ(saved.rewardDatas.size(), 3u);
  EXPECT_EQ(*saved.rewardDatas[1], (RewardData{RewardType::Ruby, 55, true, 200}));
  GameData g = GameData::From(GameController::Instance()->Managers());
  auto read = SaveFormat::Read(SaveFormat::Write(g));
  ASSERT_TRUE(read.Ok()) << read.error.ToString();
  // The whole record is compared, so a change in order, type, amount or bonus fails here.
  EXPECT_EQ(read.value->rewardManagerData, saved);

  // Loaded into an empty manager, with two damaged records on the end.
  RewardManagerData damaged = read.value->rewardManagerData;
  damaged.rewardDatas.push_back(RewardData{RewardType::Gold, -5, false, -100});
  // An empty record is dropped rather than loaded as a blank reward: five records go in and four
  // rewards come out.
  damaged.rewardDatas.push_back(std::nullopt);
  // The manager still holds the three saved rewards. Clearing it first proves that what appears
  // afterwards came from loading.
  rewards->CreateDefaultRewardData();
  EXPECT_TRUE(Hidden(SlotUI(0)->cg));
  rewards->LoadRewardData(damaged, *RewardSet::Instance());
  ASSERT_EQ(rewards->rewards.size(), 4u);
  EXPECT_EQ(RewardManagerData::From(*rewards).rewardDatas[1], saved.rewardDatas[1]);
  EXPECT_EQ(rewards->rewards[0]->amount, 1500);
  EXPECT_EQ(rewards->rewards[1]->icon, "icon/ruby");
  // At 100 percent the payout must equal the amount, though multiplying it by 100 before dividing
  // would not fit in 64 bits.
  EXPECT_EQ(rewards->rewards[2]->Payout(), INT64_MAX);
  EXPECT_EQ(rewards->rewards[3]->amount, 0) << "a negative amount loads as 0";
  // The damaged percentage of -100 is replaced by the plain 100, so it can never turn a payout
  // negative.
  EXPECT_EQ(rewards->rewards[3]->bonusPercent, 100);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(SlotUI(i)->reward, rewards->rewards[i]);
  EXPECT_TRUE(Hidden(SlotUI(4)->cg));
  // A bonused gold reward of the largest amount saturates instead of overflowing.
  rewards->rewards[2]->bonusPercent = 300;
  EXPECT_EQ(rewards->rewards[2]->Payout(), INT64_MAX);
}

}  // namespace
}  // namespace verdant
