#pragma once

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace verdant {

class Animator;
class AsyncOperation;
class Scene;

// The splash screen: after a short wait loads the main scene in the background, and lets it in
// once the load has reached 0.9 and the launch's network time check has ended (half a second
// later, or at once on a tap).
class Splash : public Component {
 public:
  static constexpr float READY_PROGRESS = 0.9f;
  static constexpr float ENTER_DELAY = 0.5f;  // seconds of game time

  // A tap on the splash screen: lets the main scene in now if it is ready, else does nothing.
  void OnClickIntoGame();
  Routine LoadAsyncScene();
  bool Ready() const;

  // Set in the scene.
  float countDown = 1.0f;
  Animator* loading = nullptr;
  std::function<void(Scene&)> buildMain;  // how the main scene is built

  std::shared_ptr<AsyncOperation> asyncLoad;

 protected:
  void OnStart() override;
};

}  // namespace verdant
