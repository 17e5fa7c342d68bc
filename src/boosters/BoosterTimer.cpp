/*
 * Runs one press as a single routine: the booster's effect, a countdown, then back to ready.
 * phase_ guards the cycle, refusing a second press and telling OnDisable whether there is anything
 * to unwind. The prompt count drops by one when a cycle starts and rises by one when it ends,
 * whether it ran out or was stopped. Waits in both stages add to stepAt_, set once at the start,
 * so late frames do not stretch the cycle.
 */
#include "boosters/BoosterTimer.h"

#include <algorithm>

#include "boosters/Booster.h"
#include "core/FormatNumber.h"
#include "core/Player.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "garden/Garden.h"
#include "items/BonusManager.h"
#include "ui/AudioManager.h"
#include "ui/MyColor.h"
#include "ui/PromptManager.h"

namespace verdant {
namespace {

// Game time is summed frame by frame; a step due at t counts as reached a hair before t.
constexpr double kStepSlack = 1e-6;

}  // namespace

int32_t BoosterTimer::Steps(int32_t period, int32_t perSecond) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{period} * perSecond, INT32_MIN, INT32_MAX));
}

void BoosterTimer::OnCreate() {
  bonusManager = BonusManager::Instance();
  garden = Garden::Instance();
  player = Player::Instance();
  promptManager = PromptManager::Instance();
  audioManager = AudioManager::Instance();
}

void BoosterTimer::OnStart() {
  if (useBoosterImage) useBoosterImage->color = MyColor::BLUE;
}

void BoosterTimer::OnClickUseBooster() {
  if (phase_ != Phase::Ready || !IsActiveAndEnabled()) return;
  if (useBoosterButton) useBoosterButton->interactable = false;
  audioManager->PlayAudio(AudioName::UseBooster);
  routine_ = StartRoutine(UseBooster());
}

WaitUntilGameTime BoosterTimer::Step(float seconds) {
  // Adding to the due time, not to the current time, keeps lateness from piling up: from 10.0, the
  // third 0.2 s step is due at 10.6 even if the second woke at 10.45.
  stepAt_ += static_cast<double>(seconds);
  return WaitUntilGameTime{stepAt_ - kStepSlack};
}

void BoosterTimer::AddPromptCount(int32_t delta) {
  promptManager->SetBoosterPromptFlag(promptManager->BoosterPromptFlag() + delta);
}

bool BoosterTimer::TakeReset() {
  if (!isReset) return false;
  isReset = false;
  return true;
}

void BoosterTimer::SetFill(float amount) {
  if (icon) icon->SetFillAmount(amount);
}

void BoosterTimer::SetX3Gold(bool on) {
  x3On_ = on;
  bonusManager->SetIsX3Gold(on);
}

Routine BoosterTimer::UseBooster() {
  // Start, at once inside the press.
  stepAt_ = time().time;
  AddPromptCount(-1);
  if (useBoosterButton) useBoosterButton->interactable = false;
  if (timerText) timerText->SetText("Using...");
  if (useBoosterImage) useBoosterImage->color = MyColor::GREEN;
  // A reset given while the button was ready leaves both requests set; a stale skipCountdown would
  // end this use's cooldown at once.
  isReset = false;
  skipCountdown = false;
  phase_ = Phase::Effect;

  if (booster) co_await booster->Use(*this);

  // Cooldown.
  phase_ = Phase::Cooldown;
  if (icon) icon->SetFillAmount(0.0f);
  if (useBoosterImage) useBoosterImage->color = MyColor::BRED;
  // Zero is shown for a second too, so a countDown of 90 takes 91 steps; a skip is noticed at the
  // next step.
  for (int32_t s = countDown; s >= 0; --s) {
    if (skipCountdown) {
      skipCountdown = false;
      break;
    }
    cooldownLeft_ = s;
    if (timerText) timerText->SetText(FormatNumber::ToTimeFormat(s));
    co_await Step(1.0f);
  }

  // Ready.
  SetReady();
  AddPromptCount(1);
}

void BoosterTimer::SetReady() {
  phase_ = Phase::Ready;
  cooldownLeft_ = 0;
  if (timerText) timerText->SetText("Ready");
  if (useBoosterButton) useBoosterButton->interactable = true;
  if (useBoosterImage) useBoosterImage->color = MyColor::BLUE;
  if (icon) icon->SetFillAmount(1.0f);
}

void BoosterTimer::OnDisable() {
  // A ready timer is already in the prompt count and must not be added again.
  if (phase_ == Phase::Ready) return;
  StopRoutine(routine_);
  routine_ = {};
  if (x3On_) SetX3Gold(false);
  SetReady();
  AddPromptCount(1);
}

}  // namespace verdant
