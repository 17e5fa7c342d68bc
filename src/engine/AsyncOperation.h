#pragma once

namespace verdant {

// A scene loading in the background beside the active one (Engine::LoadSceneAsync). The scene
// is built during a later frame and then waits at progress 0.9 until allowSceneActivation is
// set; the frame after that it replaces the active scene and starts, and the load is done.
class AsyncOperation {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }

  bool allowSceneActivation = false;

 private:
  friend class Engine;
  float progress_ = 0.0f;
  bool done_ = false;
};

}  // namespace verdant
