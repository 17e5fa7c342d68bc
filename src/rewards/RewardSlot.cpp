/*
 * Shows one stored reward and runs its dialog, where the player can take it, watch an
 * advertisement for a bonus, or discard it. The slot shares the reward object with RewardManager,
 * so a bonus set here is seen by the stored list as well. Advertisement and dialog callbacks may
 * come late, so adReward and dialogReward remember which reward they were meant for, and
 * dialogShown which showing of the shared dialog. Before paying or adding a bonus the slot asks
 * the manager whether the reward is still stored.
 */
#include "rewards/RewardSlot.h"

#include "core/FormatNumber.h"
#include "core/Player.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconSet.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "rewards/RewardManager.h"
#include "rewards/RewardManagerUI.h"
#include "services/AdCaption.h"
#include "services/GoogleAdsManager.h"
#include "services/GoogleGoldRewardAds.h"
#include "services/GoogleRubyRewardAds.h"
#include "ui/AudioManager.h"
#include "ui/DialogManager.h"

namespace verdant {

void RewardSlot::OnCreate() {
  rewardManagerUI = RewardManagerUI::Instance();
  dialogManager = DialogManager::Instance();
  rewardManager = RewardManager::Instance();
  player = Player::Instance();
  googleGoldRewardAds = GoogleGoldRewardAds::Instance();
  googleRubyRewardAds = GoogleRubyRewardAds::Instance();
  audioManager = AudioManager::Instance();
}

void RewardSlot::AddReward(const GameRewardPtr& r) {
  if (cg) {
    cg->alpha = 1.0f;
    // Visibility and touch are switched together: an empty slot is transparent and must not catch
    // taps either.
    cg->blocksRaycasts = true;
  }
  reward = r;
  if (icon && r) icon->sprite = r->icon;
}

void RewardSlot::RemoveReward() {
  if (cg) {
    cg->alpha = 0.0f;
    cg->blocksRaycasts = false;
  }
  // Gives up only this slot's share of the reward; the manager's list is not touched.
  reward.reset();
}

// The formatted flag matters for rubies only, which are otherwise written out in full; gold is
// always shortened by ToFormatName.
std::string RewardSlot::PayoutText(RewardType type, int64_t payout, bool formatted) {
  if (type == RewardType::Ruby) {
    return "+" + (formatted ? FormatNumber::ToFormatName(payout) : std::to_string(payout)) + " " +
           IconSet::Tag(IconSet::RUBY);
  }
  return "+" + FormatNumber::ToFormatName(payout) + " " + IconSet::Tag(IconSet::GOLD);
}

GoogleAdsManager* RewardSlot::PlacementFor(RewardType type) const {
  if (type == RewardType::Ruby) return googleRubyRewardAds;
  return googleGoldRewardAds;
}

void RewardSlot::OnClickOpenReward() {
  if (!reward || !dialogManager) return;
  if (audioManager) audioManager->PlayAudio(AudioName::ClickAnyButton);
  DialogManager* d = dialogManager;
  // The dialog is shared, so all three actions are assigned anew at each opening, replacing those
  // left by an earlier user.
  d->AssignOKEvent([this] { OnOpenRewardSuccess(); });
  d->AssignCancelEvent([this] { AskDiscard(); });
  d->AssignSecondEvent([this] { WatchAds(); });
  if (d->content) {
    d->content->verticalAlignment = VerticalAlign::Top;
    d->content->fontSize = fontSize;
  }
  if (d->firstButtonText) d->firstButtonText->SetText("Get");
  const int64_t payout = reward->Payout();
  const bool ruby = reward->rewardType == RewardType::Ruby;
  if (d->secondButtonText)
    d->secondButtonText->SetText(ruby ? "x2 " + IconSet::Tag(IconSet::GOLD)
                                      : "x3 " + IconSet::Tag(IconSet::EXPERIENCE));
  GoogleAdsManager* placement = PlacementFor(reward->rewardType);
  // The advertisement button can be pressed only once an advertisement is loaded;
  // FollowAdvertisement updates this while the dialog is open.
  if (d->secondExButton) d->secondExButton->interactable = placement && placement->IsLoaded();
  dialogReward = reward;
  d->ExposeDialog(ruby ? "Ruby Butterfly" : "Golden Butterfly", PayoutText(reward->rewardType, payout, false),
                  !reward->isBonused, true);
  if (d->secondCaption) d->secondCaption->Follow(placement);
  // Read after ExposeDialog, so that the number stands for this showing and not the one before.
  dialogShown = d->ShowCount();
  if (placement && !reward->isBonused) {
    // The life token lets the callback notice that this slot is gone before it touches any member.
    placement->OnAdStateChangedCallback = [this, alive = LifeToken()] {
      if (!alive.expired()) FollowAdvertisement();
    };
  }
}

void RewardSlot::FollowAdvertisement() {
  DialogManager* d = dialogManager;
  const GameRewardPtr r = dialogReward;
  // The dialog may by now be closed or show something else, and a bonused reward has no further
  // use for an advertisement.
  if (!d || !r || !d->IsShowing(dialogShown) || r->isBonused) return;
  if (!d->secondButton || !d->secondButton->ActiveSelf()) return;
  GoogleAdsManager* placement = PlacementFor(r->rewardType);
  const bool loaded = placement && placement->IsLoaded();
  if (d->secondExButton) d->secondExButton->interactable = loaded;
  // The press that showed the closed advertisement used the action up.
  if (!d->SecondButtonEvent) d->AssignSecondEvent([this] { WatchAds(); });
}

void RewardSlot::WatchAds() {
  if (!reward) return;
  // Remembered separately because the slot may show another reward, or none, by the time the
  // advertisement ends.
  adReward = reward;
  if (reward->rewardType == RewardType::Ruby) {
    if (!googleRubyRewardAds) return;
    // Set before WatchAd, so that a reward reported during that call is not missed.
    googleRubyRewardAds->OnRewardUserCallback = [this] { RewardUser(); };
    googleRubyRewardAds->WatchAd();
  } else {
    if (!googleGoldRewardAds) return;
    googleGoldRewardAds->OnRewardUserCallback = [this] { RewardUser(); };
    googleGoldRewardAds->WatchAd();
  }
}

void RewardSlot::RewardUser() {
  GameRewardPtr r = adReward;
  // Late or repeated: the reward was taken or discarded meanwhile, or is bonused already.
  if (!r || !rewardManager || !rewardManager->Holds(r) || r->isBonused) return;
  // Set along with the percent, so a repeated callback stops at the check above and the bonus is
  // given once.
  r->isBonused = true;
  // The percent replaces the base of 100 and leaves the amount alone: 50 gold at 300 percent pays
  // 150, 50 rubies at 200 percent pay 100.
  r->bonusPercent = r->rewardType == RewardType::Ruby ? GameReward::RUBY_AD_PERCENT : GameReward::GOLD_AD_PERCENT;
  // The dialog is rewritten only while it is still the one this slot opened for this reward.
  DialogManager* d = dialogManager;
  if (!d || !d->IsShowing(dialogShown) || dialogReward != r) return;
  d->EnableDialog(false, true);  // the second button goes; "Get" moves to the middle
  if (d->content) d->content->SetText(PayoutText(r->rewardType, r->Payout(), true));
}

void RewardSlot::OnOpenRewardSuccess() {
  // Only a reward that is still stored is paid.
  if (!reward || !rewardManager || !rewardManager->Holds(reward)) return;
  GameRewardPtr r = reward;
  // Removed only after it was paid, so a missing player leaves the reward stored. Once removed, a
  // second press fails the Holds check and pays nothing. The copy r keeps the reward alive even if
  // the refresh empties this slot.
  if (PassReward() && rewardManager) rewardManager->RemoveReward(r);
}

// The ✕ first asks: OK discards, Cancel brings the reward's own dialog back (a tap beside it
// closes it and keeps the reward, as closing the reward's dialog does).
void RewardSlot::AskDiscard() {
  DialogManager* d = dialogManager;
  if (!d || !reward) return;
  const bool ruby = reward->rewardType == RewardType::Ruby;
  d->AssignOKEvent([this] { DestroyReward(); });
  // Reopening through OnClickOpenReward also puts the reward's own three actions back.
  d->AssignCancelEvent([this] { OnClickOpenReward(); });
  // Clears the WatchAds action left from the reward's dialog, as this question shows no second
  // button.
  d->AssignSecondEvent(nullptr);
  d->ExposeDialog(ruby ? "Ruby Butterfly" : "Golden Butterfly", DISCARD_QUESTION, false, true);
}

void RewardSlot::DestroyReward() {
  if (reward && rewardManager) rewardManager->RemoveReward(reward);
}

// Returns true only when the payout was handed to the player; the caller removes the reward on
// that answer alone.
bool RewardSlot::PassReward() {
  if (!reward || !player) return false;
  const int64_t payout = reward->Payout();
  switch (reward->rewardType) {
    case RewardType::Ruby: player->GetRuby(payout); return true;
    case RewardType::Gold: player->GetGold(payout); return true;
  }
  return false;
}

}  // namespace verdant
