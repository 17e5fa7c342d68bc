#include "persistence/Login.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "boosters/ScarecrowBooster.h"
#include "core/FormatNumber.h"
#include "core/GameController.h"
#include "core/MConstant.h"
#include "core/Player.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Prefs.h"
#include "engine/ui/IconSet.h"
#include "engine/ui/RichText.h"
#include "persistence/CheckInternetConnection.h"
#include "plants/NewPlantIntroduction.h"
#include "persistence/SaveRules.h"
#include "persistence/SaveSystem.h"
#include "ui/DialogManager.h"
#include "persistence/Statistics.h"
#include "ui/ReportUI.h"

namespace verdant {

void Login::OnCreate() {
  gaveIdleReward = false;  // a new run has not accepted a time yet
  player = Player::Instance();
  dialog = DialogManager::Instance();
  // Never a new controller: a bare one made here would make a bare Login of its own.
  gameController = GameController::Find();
  scarecrowBooster = ScarecrowBooster::Instance();
}

void Login::OnStart() { StartRoutine(GetStartTimeStamp()); }

double Login::ParseStoredTimestamp(std::string_view text) {
  if (text.empty() || text.size() > 15) return 0.0;  // whole seconds well past the year 9999 need 12
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return 0.0;
  const double t = static_cast<double>(value);
  return IsTimestamp(t) ? t : 0.0;
}

bool Login::IsTimestamp(double t) { return t > 0.0 && t <= SaveRules::LATEST_TIME_STAMP; }

Login::IdleDecision Login::DecideIdle(double base, double now) {
  if (!IsTimestamp(now)) return {};         // no time now: nothing to pay, nothing to build on
  if (!IsTimestamp(base)) return {0, now};  // a new game, or the last run saved no time
  const double diff = now - base;           // compared as a double: no overflow
  if (!(diff > MIN_IDLE_SECONDS)) return {0, std::max(base, now)};
  const int64_t seconds = diff > static_cast<double>(MAX_IDLE_SECONDS) ? MAX_IDLE_SECONDS : Mathf::TruncToInt64(diff);
  return {seconds, now};
}

Routine Login::GetStartTimeStamp() {
  co_await NextFrame{};  // the dialog and the rest of the scene have started
  co_await WaitUntil{[] { return CheckInternetConnection::completed; }};
  if (CheckInternetConnection::failed) TellOffline();
  Prefs* prefs = engine().prefs;
  if (!prefs || !prefs->HasKey(MConstant::START_TIMESTAMPS)) {
    startTimestamp = 0.0;
    co_return;
  }
  startTimestamp = ParseStoredTimestamp(prefs->GetString(MConstant::START_TIMESTAMPS));
  if (!(startTimestamp > 0.0)) co_return;  // no network time this launch: saves store 0
  // Every launch with a time gives the saves a base, so a short or negative absence never
  // leaves the next launch without a time to measure from; a clock that runs early never
  // becomes that base.
  const IdleDecision decision = DecideIdle(lastTimestamp, startTimestamp);
  baseTimestamp = decision.base;
  gaveIdleReward = true;
  OfferIdleReward(decision.rewardSeconds);
}

void Login::TellOffline() {
  if (offlineNoticeShown) return;
  offlineNoticeShown = true;
  if (ReportUI* report = ReportUI::Instance()) report->ShowReport(OFFLINE_NOTICE);
}

void Login::OfferIdleReward(int64_t seconds) {
  if (seconds <= 0) return;
  if (IsRoutineRunning(offer_)) {
    idleTime = std::min(Mathf::AddSat64(idleTime, seconds), MAX_IDLE_SECONDS);
    return;
  }
  idleTime = std::min(seconds, MAX_IDLE_SECONDS);
  offer_ = StartRoutine(ShowWhenFree());
}

bool Login::SomethingIsUp() const {
  if (dialog && dialog->IsOpen()) return true;
  if (const NewPlantIntroduction* card = NewPlantIntroduction::Find(); card && card->IsShown()) return true;
  Engine* e = Engine::Current();
  return e && e->GetTime().IsPausedFor(PauseReason::Advertisement);
}

Routine Login::ShowWhenFree() {
  // Checked every frame that game time runs: none while an advertisement plays.
  if (SomethingIsUp()) co_await WaitUntil{[this] { return !SomethingIsUp(); }};
  ShowRewardIdleDialog();
}

void Login::ShowRewardIdleDialog() {
  const int64_t rate = scarecrowBooster ? scarecrowBooster->TotalAmount() : 0;
  idleGoldReward = Mathf::MulSat64(idleTime, rate);
  if (!dialog) return;
  const std::string body = "+" + FormatNumber::ToFormatName(idleGoldReward) + " " + IconSet::Tag(IconSet::GOLD);
  if (dialog->content) {
    dialog->content->fontSize = textSize;
    dialog->content->verticalAlignment = VerticalAlign::Top;
  }
  if (dialog->firstButtonText) dialog->firstButtonText->SetText("OK");
  dialog->ExposeDialog("Idle Reward", body, false, false);
  dialog->AssignOKEvent([this] { RewardIdle(); });
  dialog->AssignCanCancelEvent(nullptr);  // only OK closes it
}

void Login::RewardIdle() {
  const int64_t gold = idleGoldReward;
  idleGoldReward = 0;
  if (player) player->GetGold(gold);
  Statistics::Add(&StatisticsData::idleGold, gold);
  if (dialog) dialog->DisableDialog();
  if (!gameController) gameController = GameController::Find();
  if (gameController) SaveSystem::SaveGame(*gameController);
}

double Login::SaveTimestamp() const {
  if (!IsTimestamp(baseTimestamp) || !gaveIdleReward) return 0.0;
  // A base on the eve of 2100 stops there rather than write a time no reader accepts.
  return std::min(baseTimestamp + CheckInternetConnection::SecondsSinceTimestamp(), SaveRules::LATEST_TIME_STAMP);
}

void Login::PayAbsence(double secondsAway) {
  // Asked as a launch asks: the time a save would have stored when the page was hidden against
  // the time it would store now.
  const double now = SaveTimestamp();
  OfferIdleReward(DecideIdle(now - std::max(secondsAway, 0.0), now).rewardSeconds);
}

}  // namespace verdant
