#include "persistence/Login.h"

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
#include "engine/ui/RichText.h"
#include "persistence/CheckInternetConnection.h"
#include "persistence/SaveSystem.h"
#include "ui/DialogManager.h"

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
  if (ec != std::errc{} || end != text.data() + text.size() || value <= 0) return 0.0;
  return static_cast<double>(value);
}

Routine Login::GetStartTimeStamp() {
  co_await NextFrame{};  // the dialog and the rest of the scene have started
  co_await WaitUntil{[] { return CheckInternetConnection::completed; }};
  Prefs* prefs = engine().prefs;
  if (!prefs || !prefs->HasKey(MConstant::START_TIMESTAMPS)) {
    startTimestamp = 0.0;
    co_return;
  }
  startTimestamp = ParseStoredTimestamp(prefs->GetString(MConstant::START_TIMESTAMPS));
  if (!(startTimestamp > 0.0)) co_return;  // no network time this launch: saves store 0
  // This launch's time is the base of the next save whatever the absence was, so a short or
  // negative one never leaves the next launch without a time to measure from.
  gaveIdleReward = true;
  if (!(lastTimestamp > 0.0)) co_return;  // a new game, or the last run saved no time
  const double diff = startTimestamp - lastTimestamp;  // compared as a double: no overflow
  if (!(diff > MIN_IDLE_SECONDS)) co_return;
  idleTime = diff > static_cast<double>(MAX_IDLE_SECONDS) ? MAX_IDLE_SECONDS : Mathf::TruncToInt64(diff);
  ShowRewardIdleDialog();
}

void Login::ShowRewardIdleDialog() {
  const int64_t rate = scarecrowBooster ? scarecrowBooster->TotalAmount() : 0;
  idleGoldReward = Mathf::MulSat64(idleTime, rate);
  if (!dialog) return;
  const std::string body = "+" + FormatNumber::ToFormatName(idleGoldReward) + " <sprite=1>";
  if (dialog->content) {
    dialog->content->fontSize = textSize;
    dialog->content->verticalAlignment = VerticalAlign::Top;
  }
  dialog->ExposeDialog("Idle Reward", body, false, false);
  dialog->AssignOKEvent([this] { RewardIdle(); });
  dialog->AssignCanCancelEvent(nullptr);  // only OK closes it
}

void Login::RewardIdle() {
  const int64_t gold = idleGoldReward;
  idleGoldReward = 0;
  if (player) player->GetGold(gold);
  if (dialog) dialog->DisableDialog();
  if (!gameController) gameController = GameController::Find();
  if (gameController) SaveSystem::SaveGame(*gameController);
}

double Login::SaveTimestamp() const {
  if (!(startTimestamp > 0.0) || !gaveIdleReward) return 0.0;
  return startTimestamp + CheckInternetConnection::SecondsSinceTimestamp();
}

void Login::PayAbsence(double secondsAway) {
  const double now = SaveTimestamp();
  if (!(now > 0.0) || !(secondsAway > MIN_IDLE_SECONDS)) return;
  const int64_t seconds =
      secondsAway > static_cast<double>(MAX_IDLE_SECONDS) ? MAX_IDLE_SECONDS : Mathf::TruncToInt64(secondsAway);
  StartRoutine(OfferWhenNoDialog(seconds));
}

Routine Login::OfferWhenNoDialog(int64_t seconds) {
  // Never over another dialog: its callbacks would be replaced, and its reward lost.
  co_await WaitUntil{[this] { return !dialog || !dialog->IsOpen(); }};
  idleTime = seconds;
  ShowRewardIdleDialog();
}

}  // namespace verdant
