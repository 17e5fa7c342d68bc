/*
 * Runs the wait, the background load and the entry into the main scene as one routine. The routine
 * and a tap both open the same gate, allowSceneActivation, once Ready holds.
 */
#include "ui/Splash.h"

#include "engine/Animator.h"
#include "engine/AsyncOperation.h"
#include "engine/Engine.h"
#include "persistence/CheckInternetConnection.h"

namespace verdant {

void Splash::OnStart() {
  if (loading) loading->SetTrigger("TriggerOn");
  StartRoutine(LoadAsyncScene());
}

bool Splash::Ready() const {
  return asyncLoad && asyncLoad->Progress() >= READY_PROGRESS && CheckInternetConnection::completed;
}

void Splash::OnClickIntoGame() {
  if (Ready()) asyncLoad->allowSceneActivation = true;
}

Routine Splash::LoadAsyncScene() {
  co_await WaitForSeconds{countDown};
  // With no builder the routine ends and asyncLoad stays null, which keeps Ready false.
  if (!buildMain) co_return;
  asyncLoad = engine().LoadSceneAsync("Main", buildMain);
  asyncLoad->allowSceneActivation = false;
  while (!asyncLoad->IsDone()) {
    // If a tap has already opened the gate, the entry delay is skipped and the loop just waits for
    // the load to end.
    if (Ready() && !asyncLoad->allowSceneActivation) {
      co_await WaitForSeconds{ENTER_DELAY};
      asyncLoad->allowSceneActivation = true;
    }
    co_await NextFrame{};
  }
}

}  // namespace verdant
