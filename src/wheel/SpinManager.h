#pragma once

#include <cstdint>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/SceneSingleton.h"

namespace verdant {

class Animator;
class AudioManager;
class Button;
class CanvasGroup;
class GoogleSpinTicketRewardAds;
class Player;
class Random;
class ReportUI;
class RichText;
class SpinBonusManager;
class SpinRubyReward;

// The lucky wheel. A watched advertisement grants one ticket; a spin uses it, turns the wheel
// one to three extra times and eases it to a stop on a sector drawn by weighted chance. Sectors
// 0 to 4 raise the running game's income multiplier (never lower it) and add WHEEL_REWARD rubies
// to the jackpot; sector 5 pays the whole jackpot at once and empties it. Only the jackpot is
// saved. The component sits on the wheel's disc, whose rotation it drives.
class SpinManager : public SceneSingleton<SpinManager> {
 public:
  static constexpr const char* kClassName = "SpinManager";
  static constexpr int32_t WHEEL_REWARD = 10;  // rubies each multiplier sector adds
  static constexpr int32_t JACKPOT_SECTOR = 5;
  static constexpr float COUNTER_STEP = 0.05f;  // seconds between counter steps
  static constexpr int32_t COUNTER_STEPS = 10;  // most steps of one count

  // The sector a roll of 1 to 100 selects: the first whose running sum of chances reaches the
  // roll; `previous` when the sum never does.
  static int32_t DrawSector(const std::vector<int32_t>& chances, int32_t roll, int32_t previous);

  int32_t JackpotPrize() const { return jackpotPrize; }
  // Stores the value (never below 0) and counts the label to it.
  void SetJackpotPrize(int32_t value);
  bool AdState() const { return adState; }
  void SetAdState(bool value);
  bool SpinState() const { return spinState; }
  void SetSpinState(bool value);
  bool Spinning() const { return spinning; }

  // The spin-ticket placement's notices.
  void AdReady();
  void AdUnready();
  // Bound to the buttons.
  void OnClickWatchAds();
  void OnclickSpin();
  // The placement's reward callback: one ticket (a second one while a ticket is held is the
  // same ticket; the advertisement button is off then).
  void GiveTicket();

  // Draws the sector and starts the spin.
  void Spin();
  // Pays the prize of `itemNumber`.
  void GiveBonus();
  void UpdatePrizeUI();

  // Set in the scene.
  float timeRate = 5.0f;  // seconds of spinning per extra turn
  RichText* jackpotPrizeText = nullptr;
  std::vector<int32_t> prize;        // per sector; the multiplier of sectors 0 to 4
  std::vector<int32_t> prizeChance;  // per sector, percent
  std::vector<AnimationCurve> animationCurves;
  CanvasGroup* spinBonusUI = nullptr;
  Button* spinButton = nullptr;
  Button* watchAdButton = nullptr;
  RichText* spinButtonText = nullptr;
  Animator* getRubyAnimator = nullptr;
  SpinRubyReward* rubyReward = nullptr;  // the jackpot celebration's amount label
  Random* random = nullptr;              // tests' own source; the shared one otherwise

  SpinBonusManager* spinBonusManager = nullptr;
  GoogleSpinTicketRewardAds* googleSpinTicketRewardAds = nullptr;
  AudioManager* audioManager = nullptr;
  Player* player = nullptr;
  ReportUI* report = nullptr;

  int32_t jackpotPrize = 0;
  bool spinning = false;
  float anglePerItem = 0.0f;
  int32_t randomTime = 1;
  int32_t itemNumber = 0;
  bool adState = false;
  bool spinState = false;
  bool isIncreasePrize = false;
  int32_t deprecatedPrize = 0;  // what the jackpot label shows now
  bool prizeChanged = false;
  float spinDuration = 0.0f;  // seconds of the current or last spin
  float targetAngle = 0.0f;   // where the current or last spin stops

 protected:
  void OnCreate() override;
  void OnStart() override;
  // A wheel stopped mid-spin (its object deactivated) settles on its sector and pays at once:
  // the ticket was used, so the prize is owed.
  void OnDisable() override;

 private:
  Routine SpinTheWheel(float time, float maxAngle);
  Routine IncreasePrize();
  void RefreshButtons();
  void SetWheelRotation(float degrees);
  void FinishSpin();
  Random& Rng() const;

  RoutineHandle spinCo_;
};

}  // namespace verdant
