#include "ui/TestLog.h"

#include "core/Player.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "ui/AudioManager.h"
#include "ui/DialogManager.h"

namespace verdant {

void TestLog::OnCreate() {
  dialog = DialogManager::Instance();
  audioManager = AudioManager::Instance();
  player = Player::Instance();
}

void TestLog::OnDestroy() {
  if (a != 0.0f) engine().GetTime().Resume(PauseReason::DebugFreeze);
}

void TestLog::OnClickGold() {
  if (!player) return;
  // Doubling stops at the largest amount instead of wrapping into debt.
  player->gold = Mathf::MulSat64(player->gold, 2);
  player->OnUpdateGoldUICallback.Invoke();
}

void TestLog::OnClickRuby() {
  if (player) player->GetRuby(100);
}

void TestLog::OnClickShowLog() {
  if (dialog) dialog->ExposeDialog("Log", log, false, false);
}

void TestLog::OnClickClear() { log.clear(); }

void TestLog::OnClickPlayAudio() {
  if (audioManager) audioManager->PlayAudio(AudioName::PlantPlant);
}

void TestLog::OnTestTime() {
  // The freeze is a pause reason of its own, so it neither ends nor is ended by an
  // advertisement's pause.
  Time& t = engine().GetTime();
  if (a == 0.0f) t.Pause(PauseReason::DebugFreeze);
  else t.Resume(PauseReason::DebugFreeze);
  a = a == 0.0f ? 1.0f : 0.0f;
}

}  // namespace verdant
