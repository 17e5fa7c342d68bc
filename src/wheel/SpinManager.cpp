/*
 * Runs the wheel from ticket to prize. The reward callback sets spinState; a spin clears it and
 * draws the sector before any motion starts, then a routine turns the disc to the matching angle.
 * The prize is paid when that routine ends, or from OnDisable if the wheel is stopped early, and
 * both paths pay whatever itemNumber holds. Each change of the jackpot goes through UpdatePrizeUI,
 * where a single counting routine moves the label towards the new amount.
 */
#include "wheel/SpinManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/Player.h"
#include "engine/Animator.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconSet.h"
#include "engine/ui/RichText.h"
#include "services/GoogleSpinTicketRewardAds.h"
#include "ui/AudioManager.h"
#include "ui/ReportUI.h"
#include "wheel/SpinBonusManager.h"
#include "wheel/SpinRubyReward.h"
#include "persistence/Statistics.h"

namespace verdant {

// With chances 30, 30, 20, 10, 5, 5 a roll of 65 passes the sums 30 and 60 and stops at 80, sector
// 2. A chance of 0 is not drawn, because rolls start at 1 and the sum doesn't grow there.
int32_t SpinManager::DrawSector(const std::vector<int32_t>& chances, int32_t roll, int32_t previous) {
  int64_t sum = 0;
  for (size_t k = 0; k < chances.size(); ++k) {
    sum += chances[k];
    if (sum >= roll) return static_cast<int32_t>(k);
  }
  return previous;
}

void SpinManager::OnCreate() {
  spinBonusManager = SpinBonusManager::Instance();
  audioManager = AudioManager::Instance();
  player = Player::Instance();
  report = ReportUI::Instance();
  googleSpinTicketRewardAds = GoogleSpinTicketRewardAds::Instance();
  // Once for the whole game: the placement keeps it after every reward.
  if (googleSpinTicketRewardAds) googleSpinTicketRewardAds->AssignOnReward([this] { GiveTicket(); });
}

void SpinManager::OnStart() {
  spinning = false;
  // Whole degrees: six sectors give 60. An empty list gives 0 instead of dividing by zero.
  anglePerItem = prize.empty() ? 0.0f : static_cast<float>(360 / static_cast<int32_t>(prize.size()));
  SetSpinState(false);
  // An advertisement that loaded before the wheel started has told it already.
  if (googleSpinTicketRewardAds && googleSpinTicketRewardAds->IsLoaded()) AdReady();
  else AdUnready();
}

void SpinManager::OnDisable() {
  if (spinning) FinishSpin();
}

Random& SpinManager::Rng() const { return random ? *random : Random::Shared(); }

void SpinManager::SetJackpotPrize(int32_t value) {
  jackpotPrize = std::max(value, 0);
  UpdatePrizeUI();
}

void SpinManager::SetAdState(bool value) {
  adState = value;
  RefreshButtons();
}

void SpinManager::SetSpinState(bool value) {
  spinState = value;
  RefreshButtons();
}

// The advertisement button only while an advertisement is ready, no ticket is held and the
// wheel stands; the spin button only while a ticket is held and the wheel stands.
void SpinManager::RefreshButtons() {
  if (watchAdButton) watchAdButton->interactable = adState && !spinState && !spinning;
  if (spinButton) spinButton->interactable = spinState && !spinning;
}

void SpinManager::AdReady() {
  SetAdState(true);
  if (spinButtonText) spinButtonText->SetText("Watch Ads");
}

void SpinManager::AdUnready() {
  SetAdState(false);
  if (spinButtonText) spinButtonText->SetText("Loading...");
}

void SpinManager::OnClickWatchAds() {
  if (!adState || spinning || spinState) return;
  if (googleSpinTicketRewardAds) googleSpinTicketRewardAds->WatchAd();
}

// The watched advertisement is spent, so its button stays off until adState is set again.
void SpinManager::GiveTicket() {
  SetAdState(false);
  SetSpinState(true);
}

void SpinManager::OnclickSpin() {
  if (!spinState || spinning) return;
  if (audioManager) audioManager->PlayAudio(AudioName::SpinWheel);
  Spin();
}

// Takes the ticket for granted: OnclickSpin checks it before the call.
void SpinManager::Spin() {
  SetSpinState(false);  // the ticket is used up
  Statistics::Add(&StatisticsData::wheelSpins);
  // The upper bound is exclusive: 1 to 3 turns here, and 1 to 100 for the roll below.
  randomTime = Rng().Range(1, 4);
  const int32_t roll = Rng().Range(1, 101);
  itemNumber = DrawSector(prizeChance, roll, itemNumber);
  spinDuration = timeRate * static_cast<float>(randomTime);
  // With 60 degrees per sector, sector 4 and two turns stop at 240 + 720 = 960.
  targetAngle = anglePerItem * static_cast<float>(itemNumber) + 360.0f * static_cast<float>(randomTime);
  spinning = true;
  RefreshButtons();
  spinCo_ = StartRoutine(SpinTheWheel(spinDuration, targetAngle));
}

void SpinManager::SetWheelRotation(float degrees) { gameObject().transform().SetLocalRotation(degrees); }

Routine SpinManager::SpinTheWheel(float duration, float maxAngle) {
  spinning = true;
  float timer = 0.0f;
  // Brings the resting angle into 0 to 360, so the way to maxAngle, which is at least 360, runs
  // forward: from 120 to 600 the disc turns 480 degrees.
  float start = std::fmod(gameObject().transform().LocalRotation(), 360.0f);
  if (start < 0.0f) start += 360.0f;
  const float rotation = maxAngle - start;
  const AnimationCurve* curve = nullptr;
  if (!animationCurves.empty()) {
    curve = &animationCurves[static_cast<size_t>(Rng().Range(0, static_cast<int32_t>(animationCurves.size())))];
  }
  while (timer < duration) {
    const float t = timer / duration;
    SetWheelRotation(start + rotation * (curve ? curve->Evaluate(t) : t));
    timer += time().deltaTime;
    co_await NextFrame{};
  }
  // The loop draws only t below 1, so the exact stop is set here, whatever the curve's last value
  // was.
  SetWheelRotation(start + rotation);
  spinCo_ = {};
  GiveBonus();
  spinning = false;
  RefreshButtons();
}

// Stops the routine first, so it can't reach its own GiveBonus and pay the spin twice.
void SpinManager::FinishSpin() {
  StopRoutine(spinCo_);
  spinCo_ = {};
  SetWheelRotation(targetAngle);
  GiveBonus();
  spinning = false;
  RefreshButtons();
}

void SpinManager::GiveBonus() {
  if (itemNumber >= 0 && itemNumber < JACKPOT_SECTOR) {
    if (spinBonusUI && spinBonusUI->alpha == 0.0f) {
      spinBonusUI->alpha = 1.0f;
      spinBonusUI->blocksRaycasts = true;
    }
    const size_t sector = static_cast<size_t>(itemNumber);
    const int32_t won = sector < prize.size() ? prize[sector] : 1;
    // Strictly lower: winning x3 while x3 is running reports that x3 stays.
    const bool raised = spinBonusManager && spinBonusManager->Bonus() < won;
    if (raised) {
      spinBonusManager->SetBonus(won);
      if (spinBonusManager->bonusText) spinBonusManager->bonusText->SetText("x" + std::to_string(won));
    }
    if (report) {
      const std::string jackpotPart = " Jackpot +" + std::to_string(WHEEL_REWARD) + " " + IconSet::Tag(IconSet::RUBY);
      if (raised) report->ShowReport("Gold x" + std::to_string(won) + "!" + jackpotPart);
      else
        report->ShowReport("x" + std::to_string(won) + " won, x" +
                           std::to_string(spinBonusManager ? spinBonusManager->Bonus() : 1) + " stays." + jackpotPart);
    }
    // Saturating: a jackpot at the 32-bit limit stays there.
    jackpotPrize = static_cast<int32_t>(std::min<int64_t>(int64_t{jackpotPrize} + WHEEL_REWARD, INT32_MAX));
    UpdatePrizeUI();
  } else if (itemNumber == JACKPOT_SECTOR) {
    // Paid here, once: the celebration only shows it, so a quit mid-animation loses nothing.
    const int32_t won = jackpotPrize;
    jackpotPrize = 0;
    if (player) player->GetRuby(won);
    if (report) report->ShowReport("Jackpot! +" + std::to_string(won) + " " + IconSet::Tag(IconSet::RUBY));
    UpdatePrizeUI();
    if (rubyReward) rubyReward->Show(won);
    else SpinRubyReward::prize = won;
    if (getRubyAnimator) getRubyAnimator->SetTrigger("TriggerOn");
  }
}

// Only one counter runs. A change during a count raises the flag, which wakes the routine to aim
// again from the number on display.
void SpinManager::UpdatePrizeUI() {
  if (!isIncreasePrize) {
    StartRoutine(IncreasePrize());
  } else {
    prizeChanged = true;
  }
}

Routine SpinManager::IncreasePrize() {
  isIncreasePrize = true;
  prizeChanged = true;
  while (prizeChanged) {
    prizeChanged = false;
    // From 0 to 25 the step is 2: the label shows 2, 4 and so on to 18, and the tenth step lands
    // on 25. A difference of 3 takes three steps of 1; no difference leaves the label untouched.
    const int64_t diff = int64_t{jackpotPrize} - deprecatedPrize;
    int64_t step = 0;
    int32_t n = 0;
    if (std::llabs(diff) < COUNTER_STEPS) {
      step = diff > 0 ? 1 : -1;
      n = static_cast<int32_t>(std::llabs(diff));
    } else {
      step = diff / COUNTER_STEPS;
      n = COUNTER_STEPS;
    }
    for (int32_t k = 0; k < n; ++k) {
      if (k == n - 1) deprecatedPrize = jackpotPrize;
      else deprecatedPrize = static_cast<int32_t>(deprecatedPrize + step);
      if (jackpotPrizeText) jackpotPrizeText->SetText(std::to_string(deprecatedPrize));
      const double due = time().time + COUNTER_STEP;
      // The small tolerance keeps rounding in the clock from costing an extra frame.
      co_await WaitUntil{[this, due] { return prizeChanged || time().time + 1e-6 >= due; }};
      if (prizeChanged) break;
    }
  }
  isIncreasePrize = false;
}

}  // namespace verdant
