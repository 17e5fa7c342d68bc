/*
 * Shows the player's level, experience, gold, rubies and income, and runs the level-up dialog.
 * Player and Garden raise callbacks, and the handlers here read the current values back from them.
 * A full experience bar swaps the slider for a button; pressing it fixes a reward, an
 * advertisement may double it, and confirming the dialog pays it and raises the level. Rubies
 * count towards their new total in a coroutine, while gold is written at once.
 */
#include "core/PlayerUI.h"

#include <cmath>
#include <string>

#include "core/FormatNumber.h"
#include "core/Formula.h"
#include "core/GameController.h"
#include "core/MConstant.h"
#include "core/Player.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconSet.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "garden/Garden.h"
#include "garden/PlantSet.h"
#include "items/BonusManager.h"
#include "plants/NewPlantIntroduction.h"
#include "services/AdCaption.h"
#include "services/GoogleLevelUpRewardAds.h"
#include "ui/AudioManager.h"
#include "ui/DialogManager.h"

namespace verdant {

// Both player and garden are used without a test here, so they must be available by the time this
// runs.
void PlayerUI::OnCreate() {
  player = Player::Instance();
  bonusManager = BonusManager::Instance();
  dialogManager = DialogManager::Instance();
  audioManager = AudioManager::Instance();
  newPlantIntroduction = NewPlantIntroduction::Instance();
  plantSet = PlantSet::Instance();
  garden = Garden::Instance();
  googleLevelUpRewardAds = GoogleLevelUpRewardAds::Instance();
  player->OnUpdatePlayerUICallback.Add(this, &PlayerUI::UpdatePlayerUI);
  player->OnUpdateLevelUICallback.Add(this, &PlayerUI::UpdateLevelUI);
  player->OnUpdateLevelSliderUICallback.Add(this, &PlayerUI::UpdateLevelSliderUI);
  player->OnUpdateGoldUICallback.Add(this, &PlayerUI::UpdateGoldUI);
  player->OnUpdateRubyUICallback.Add(this, &PlayerUI::UpdateRubyUI);
  player->OnExpBarFullCallback.Add(this, &PlayerUI::ExpBarFull);
  garden->OnIncomeChangedCallback.Add(this, &PlayerUI::IncomeChanged);
}

void PlayerUI::OnDestroy() {
  // Without a player nothing was subscribed. Otherwise each subscription is taken back, so the
  // delegates do not call into a destroyed display.
  if (!player) return;
  player->OnUpdatePlayerUICallback.RemoveTarget(this);
  player->OnUpdateLevelUICallback.RemoveTarget(this);
  player->OnUpdateLevelSliderUICallback.RemoveTarget(this);
  player->OnUpdateGoldUICallback.RemoveTarget(this);
  player->OnUpdateRubyUICallback.RemoveTarget(this);
  player->OnExpBarFullCallback.RemoveTarget(this);
  if (garden) garden->OnIncomeChangedCallback.RemoveTarget(this);
}

void PlayerUI::OnLateUpdate() {
  // However often the income changes within a frame, the text is refreshed at most once, after the
  // frame's updates.
  if (incomeChanged_) UpdateGoldPerSecondUI();
}

void PlayerUI::RedrawAmounts() {
  UpdateGoldUI();
  // An income of 0 or more differs from -1, so the text is rewritten even when the figure itself
  // has not changed, as when only the way amounts are written has.
  shownGoldPerSecond_ = -1;
  UpdateGoldPerSecondUI();
}

void PlayerUI::UpdateGoldPerSecondUI() {
  incomeChanged_ = false;
  const int64_t perSecond = garden ? garden->GoldPerSecond() : 0;
  if (perSecond == shownGoldPerSecond_) return;
  shownGoldPerSecond_ = perSecond;
  if (goldPerSecond) goldPerSecond->SetText("+" + FormatNumber::ToFormatName(perSecond) + "/s");
}

void PlayerUI::UpdatePlayerUI() {
  UpdateLevelUI();
  UpdateLevelSliderUI();
  UpdateGoldUI();
  UpdateRubyUI();
  UpdateExpUI();
}

void PlayerUI::UpdateLevelUI() {
  if (level) level->SetText(std::to_string(player->level));
}

void PlayerUI::UpdateLevelSliderUI() {
  if (!levelSlider) return;
  // 50 of 200 fills a quarter of the bar. A threshold of 0 counts as full, which also avoids the
  // division.
  const float f =
      player->levelUpExp != 0 ? static_cast<float>(player->currentExp) / static_cast<float>(player->levelUpExp) : 1.0f;
  levelSlider->SetFillAmount(std::isfinite(f) ? f : 1.0f);
}

void PlayerUI::UpdateGoldUI() {
  if (gold) gold->SetText(FormatNumber::ToFormatName(player->gold));
}

void PlayerUI::UpdateRubyUI() {
  // Only one count runs at a time, since it owns deprecatedRuby. A change arriving meanwhile just
  // sets the flag, which the running count looks at after each wait.
  if (!isIncreaseRuby) StartRoutine(IncreaseRuby());
  else rubyChanged = true;
}

void PlayerUI::UpdateExpUI() {
  // Decides afresh from the totals, so a full refresh after loading a saved game brings the button
  // back if the bar was already full.
  if (player->currentExp < player->levelUpExp) UnreadyLevelUp();
  else ReadyLevelUp();
}

void PlayerUI::ExpBarFull() {
  if (!isMaxExp) ReadyLevelUp();
}

void PlayerUI::ReadyLevelUp() {
  isMaxExp = true;
  if (levelSliderCG) levelSliderCG->alpha = 0.0f;
  if (levelUpButtonCG) levelUpButtonCG->Show();
}

void PlayerUI::UnreadyLevelUp() {
  isMaxExp = false;
  if (levelSliderCG) levelSliderCG->alpha = 1.0f;
  if (levelUpButtonCG) levelUpButtonCG->Hide();
}

std::string PlayerUI::RewardText() const {
  return "+" + FormatNumber::ToFormatName(goldReward) + " " + IconSet::Tag(IconSet::GOLD) + "\n" + "+" +
         std::to_string(rubyReward) + " " + IconSet::Tag(IconSet::RUBY);
}

bool PlayerUI::LevelUpAdLoaded() const { return googleLevelUpRewardAds && googleLevelUpRewardAds->IsLoaded(); }

void PlayerUI::OnClickLevelUp() {
  if (audioManager) audioManager->PlayAudio(AudioName::ClickAnyButton);
  DialogManager* d = dialogManager;
  if (!d) return;
  d->AssignOKEvent([this] { OnOpenRewardSuccess(); });
  d->AssignCanCancelEvent(nullptr);
  d->AssignSecondEvent([this] { WatchAds(); });
  if (d->content) {
    d->content->verticalAlignment = VerticalAlign::Top;
    d->content->fontSize = fontSize;
  }
  if (d->firstButtonText) d->firstButtonText->SetText("Get");
  // The reward is fixed from the level before it rises. RewardUser may double these two fields,
  // and OnOpenRewardSuccess pays whatever they then hold.
  goldReward = Formula::GetGoldLevelUpReward(player->level);
  rubyReward = MConstant::LEVELUP_RUBY_REWARD;
  if (d->secondButtonText)
    d->secondButtonText->SetText("x2 " + IconSet::Tag(IconSet::EXPERIENCE) + " " + IconSet::Tag(IconSet::GOLD));
  // The doubling button can be pressed only while an advertisement is loaded; FollowAdvertisement
  // keeps this current while the dialog stays open.
  if (d->secondExButton) d->secondExButton->interactable = LevelUpAdLoaded();
  d->ExposeDialog("Level Up Reward", RewardText(), true, false);
  if (d->secondCaption) d->secondCaption->Follow(googleLevelUpRewardAds);
  // Read after ExposeDialog, so the number stands for this showing. Later advertisement events
  // compare against it and leave any other dialog alone.
  dialogShown = d->ShowCount();
  if (googleLevelUpRewardAds) {
    // The advertisement service may call after this display is gone, so the life token is tested
    // before any member is touched.
    googleLevelUpRewardAds->OnAdStateChangedCallback = [this, alive = LifeToken()] {
      if (!alive.expired()) FollowAdvertisement();
    };
  }
}

void PlayerUI::FollowAdvertisement() {
  DialogManager* d = dialogManager;
  // Once the reward is doubled or the dialog has given way to another, there is no doubling button
  // of ours left to update.
  if (!d || !d->IsShowing(dialogShown) || !d->secondButton || !d->secondButton->ActiveSelf()) return;
  if (d->secondExButton) d->secondExButton->interactable = LevelUpAdLoaded();
  // The press that showed the closed advertisement used the action up.
  if (!d->SecondButtonEvent) d->AssignSecondEvent([this] { WatchAds(); });
}

void PlayerUI::WatchAds() {
  if (!googleLevelUpRewardAds) return;
  // The reward action is set before the advertisement starts, so it is in place whenever the
  // reward arrives.
  googleLevelUpRewardAds->AssignOnReward([this] { RewardUser(); });
  googleLevelUpRewardAds->WatchAd();
}

void PlayerUI::RewardUser() {
  // Only the level-up dialog that asked for it is doubled: one already taken with "Get" is paid.
  if (!dialogManager || !dialogManager->IsShowing(dialogShown)) return;
  dialogManager->EnableDialog(false, false);  // "Get" moves to the middle
  // Only the pending amounts change, for example 20 rubies to 40; payment still waits for the
  // dialog's confirmation. The text is then rewritten to show the new amounts.
  goldReward = Mathf::MulSat64(goldReward, 2);
  rubyReward = Mathf::MulSat64(rubyReward, 2);
  if (dialogManager->content) dialogManager->content->SetText(RewardText());
}

void PlayerUI::OnOpenRewardSuccess() {
  // The level rises first, so the save requested below and the plant check both see the new level.
  player->LevelUp();
  player->GetGold(goldReward);
  player->GetRuby(rubyReward);
  // LevelUp's callbacks redraw the level and the slider's fill but do not swap the button back, so
  // that is done here.
  UnreadyLevelUp();
  GameController::SaveSoonIfRunning();
  const int32_t lvl = player->level;
  // Every fifth level introduces a plant: level 10 gives index 2. Levels whose index lies past the
  // end of the set introduce nothing.
  if (lvl % 5 == 0 && newPlantIntroduction && plantSet) {
    const int32_t id = lvl / 5;
    if (id >= 0 && static_cast<size_t>(id) < plantSet->plantSet.size()) {
      newPlantIntroduction->ShowDialog(plantSet->plantSet[static_cast<size_t>(id)]);
    }
  }
}

// Counts the shown rubies towards the player's total, pausing RUBY_STEP between steps.
// deprecatedRuby is the number on screen, and each pass of the outer loop reads the target again.
Routine PlayerUI::IncreaseRuby() {
  isIncreaseRuby = true;
  rubyChanged = true;
  while (rubyChanged) {
    rubyChanged = false;
    const int64_t target = player->ruby;
    // Nothing to count, but the text is still written, so the label is filled even if the total
    // equals the starting value.
    if (target == deprecatedRuby) {
      if (ruby) ruby->SetText(std::to_string(target));
      break;
    }
    const int64_t d = target - deprecatedRuby;
    int64_t step;
    int64_t n;
    // Small differences move by one: 100 to 105 takes five steps. Larger ones take ten steps of a
    // tenth: 100 to 135 moves by 3.
    if (std::fabs(static_cast<float>(d)) < 10.0f) {
      step = d > 0 ? 1 : -1;
      n = d > 0 ? d : -d;
    } else {
      step = d / 10;
      n = 10;
    }
    for (int64_t i = 0; i < n;) {
      // The division drops the remainder, so the last step jumps to the target: 100 to 135 passes
      // 127 and then lands on 135.
      deprecatedRuby = i < n - 1 ? deprecatedRuby + step : target;
      if (ruby) ruby->SetText(std::to_string(deprecatedRuby));
      co_await WaitForSeconds{RUBY_STEP};
      if (rubyChanged) break;  // a new total: count again from the value shown
      ++i;
    }
  }
  // Cleared on leaving, so the next change starts a new count.
  isIncreaseRuby = false;
}

void PlayerUI::OnclickToSeeBonus() {
  if (!dialogManager) return;
  int64_t expSum = 0;
  int64_t goldSum = 0;
  if (garden) {
    // Empty slots are skipped, and the sums use the saturating helper so that very large incomes
    // do not wrap round.
    for (const PlantPtr& p : garden->plants) {
      if (!p) continue;
      expSum = Mathf::AddSat64(expSum, p->totalExp);
      goldSum = Mathf::AddSat64(goldSum, p->totalGold);
    }
  }
  const BonusManager& b = *bonusManager;
  // The colour opened here is closed inside rest, so each caller chooses where the highlight ends:
  // a value of 15 can highlight "+15%" and leave the description plain.
  auto line = [](const std::string& value, const char* rest) { return "<color=#BF1F19>+" + value + rest + "\n"; };
  std::string body;
  body += "Exp: " + FormatNumber::ToFormatName(player->currentExp) + "/" +
          FormatNumber::ToFormatName(player->levelUpExp) + "\n\n";
  body += FormatNumber::ToFormatName(expSum) + " " + IconSet::Tag(IconSet::EXPERIENCE) + " per second\n";
  body += FormatNumber::ToFormatName(goldSum) + " " + IconSet::Tag(IconSet::GOLD) + " per second\n\n";
  body += line(std::to_string(b.expPercent), "%</color> increased Experience");
  body += line(std::to_string(b.goldPercent), "%</color> increased all Plants Gold");
  body += line(std::to_string(b.idleGoldPercent), "%</color> income while far away");
  body += line(std::to_string(b.x3GoldPercent), "%</color> gold when using Fertilizer");
  body += line(std::to_string(b.getGoldPercent), "%</color> gold when using Pesticide");
  body += line(std::to_string(b.clickPerSec), " click</color> when using Watering");
  body += line(std::to_string(b.goldOfButterflyPercent), "%</color> increased gold of Golden Butterfly");
  body += line(std::to_string(b.rubyOfButterflyPercent), "%</color> increased ruby of Green Butterfly");
  dialogManager->ExposeDialog("Bonus", body, false, false);
  dialogManager->AssignOKEvent([d = dialogManager] { d->DisableDialog(); });
}

void PlayerUI::HideShowDebug() {
  if (!debugCG) return;
  // The panel's own alpha serves as the shown state, so no separate flag has to be kept in step.
  if (debugCG->alpha != 0.0f) debugCG->Hide();
  else debugCG->Show();
}

}  // namespace verdant
