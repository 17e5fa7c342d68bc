#include "boosters/BoosterTimer.h"

#include <algorithm>

#include "boosters/FertilizerBooster.h"
#include "boosters/PesticideBooster.h"
#include "boosters/WateringBooster.h"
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

int32_t Steps(int32_t period, int32_t perSecond) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{period} * perSecond, INT32_MIN, INT32_MAX));
}

}  // namespace

void BoosterTimer::OnCreate() {
  bonusManager = BonusManager::Instance();
  garden = Garden::Instance();
  player = Player::Instance();
  promptManager = PromptManager::Instance();
  audioManager = AudioManager::Instance();
}

void BoosterTimer::OnStart() {
  if (booster) boosterType = typeid(*booster);
  if (useBoosterImage) useBoosterImage->color = MyColor::BLUE;
}

void BoosterTimer::OnClickUseBooster() {
  if (phase_ != Phase::Ready || !IsActiveAndEnabled()) return;
  if (useBoosterButton) useBoosterButton->interactable = false;
  if (audioManager) audioManager->PlayAudio(AudioName::UseBooster);
  routine_ = StartRoutine(UseBooster());
}

WaitUntilGameTime BoosterTimer::Step(float seconds) {
  stepAt_ += static_cast<double>(seconds);
  return WaitUntilGameTime{stepAt_ - kStepSlack};
}

void BoosterTimer::AddPromptCount(int32_t delta) {
  if (promptManager) promptManager->SetBoosterPromptFlag(promptManager->BoosterPromptFlag() + delta);
}

void BoosterTimer::SetX3Gold(bool on) {
  x3On_ = on;
  if (bonusManager) bonusManager->SetIsX3Gold(on);
}

Routine BoosterTimer::UseBooster() {
  // Start, at once inside the press.
  stepAt_ = time().time;
  AddPromptCount(-1);
  const int32_t p = booster ? booster->period : 0;
  if (useBoosterButton) useBoosterButton->interactable = false;
  if (timerText) timerText->SetText("Using...");
  if (useBoosterImage) useBoosterImage->color = MyColor::GREEN;
  isReset = false;
  skipCountdown = false;
  phase_ = Phase::Effect;

  if (boosterType == typeid(WateringBooster)) {
    const int32_t total = Steps(p, WATERING_STEPS_PER_SECOND);
    const int32_t t = static_cast<WateringBooster*>(booster)->totalClick;
    const int32_t a = t / WATERING_STEPS_PER_SECOND;
    const int32_t b = t % WATERING_STEPS_PER_SECOND;
    int32_t c = 1;
    int32_t i = total;
    while (i >= 1) {
      if (isReset) {
        isReset = false;
        i = total;
      }
      if (garden) garden->TapAllPlants(c <= b ? a + 1 : a);
      c = c == WATERING_STEPS_PER_SECOND ? 1 : c + 1;
      if (icon) icon->SetFillAmount(static_cast<float>(i) / static_cast<float>(total));
      co_await Step(1.0f / WATERING_STEPS_PER_SECOND);
      --i;
    }
  } else if (boosterType == typeid(FertilizerBooster)) {
    SetX3Gold(true);
    const int32_t total = Steps(p, FERTILIZER_STEPS_PER_SECOND);
    int32_t i = total;
    do {
      if (isReset) {
        isReset = false;
        i = total;
      }
      if (icon) icon->SetFillAmount(total > 0 ? static_cast<float>(i) / static_cast<float>(total) : 0.0f);
      co_await Step(1.0f / FERTILIZER_STEPS_PER_SECOND);
      --i;
    } while (i >= 0);
    SetX3Gold(false);
  } else if (boosterType == typeid(PesticideBooster)) {
    if (player) player->GetGold(static_cast<PesticideBooster*>(booster)->totalAmount);
  }

  // Cooldown.
  phase_ = Phase::Cooldown;
  if (icon) icon->SetFillAmount(0.0f);
  if (useBoosterImage) useBoosterImage->color = MyColor::BRED;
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
  if (phase_ == Phase::Ready) return;
  StopRoutine(routine_);
  routine_ = {};
  if (x3On_) SetX3Gold(false);
  SetReady();
  AddPromptCount(1);
}

}  // namespace verdant
