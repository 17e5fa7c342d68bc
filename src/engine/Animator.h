#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Component.h"

namespace verdant {

class CanvasGroup;
class Graphic;
class RectTransform;
class SceneObject;
class SpriteRenderer;

// Plays an AnimatorController on its object (one layer). Advances in the OnLateUpdate phase,
// after the frame's routines, on game time: at time scale 0 it stands still, triggers wait and no
// event fires. useUnscaledTime runs it on real time instead (interface animations that must move
// while an advertisement has the game paused).
// Each frame: the state's clip time advances, events passed fire once each, the curves are applied,
// then transitions are taken (any-state first, then the state's own, in the order added); entering
// a state applies its clip's first pose and fires its events at time 0 at once. Triggers stay set
// until a transition consumes them or ResetTrigger clears them. Enabling the object restarts the
// default state (pooled effects replay from the top), keeping any triggers already set.
class Animator : public Component {
 public:
  bool useUnscaledTime = false;
  float speed = 1.0f;
  bool resetOnEnable = true;
  // Its moves are decoration (a shake, a spin, a burst spreading out): with the engine's
  // reducedMotion on, their positions, scales and turns hold at where each curve ends, while
  // fades, tints and events play as ever.
  bool decorative = false;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller_.get(); }

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  // Layer 0's current state.
  const std::string& CurrentStateName() const;
  const std::string& CurrentStateTag() const;
  bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
  bool IsInStateWithTag(std::string_view tag) const;
  float StateTime() const;       // seconds since the state was entered
  float NormalizedTime() const;  // in clip lengths (1: the clip's end)

  // Jumps to a state now (its first pose, its events at 0).
  void Play(std::string_view state);
  // Handlers for named clip events (the clip names the call, this animator's owner supplies it).
  void SetEventHandler(std::string name, std::function<void()> handler);

  // Steps the animator by `seconds` as a frame would (what OnLateUpdate calls).
  void Advance(float seconds);

  // Off screen the animator takes no frame steps: it keeps the time it is owed and catches up
  // in one go when it comes back on screen, is given a trigger or is asked for its state, so it
  // resumes (to within a frame) in the state it would have had. Off is the owner's call (a
  // garden row out of the camera's view).
  void SetOffScreen(bool off);
  bool OffScreen() const { return offScreen_; }

 protected:
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  struct Target {
    SceneObject* object = nullptr;
    std::weak_ptr<void> life;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
    SpriteRenderer* sprite = nullptr;
    RectTransform* rect = nullptr;
  };
  void Enter(int state);
  void Resolve();
  void Sample(float clipTime);
  // Fires the events in (from, to] (or [from, to] when inclusive); false if one changed state.
  bool FireEvents(float from, float to, bool inclusive);
  float ClipFraction() const;
  double Now() const;
  // Brings an off-screen animator up to the present.
  void CatchUp();
  bool Eligible(const AnimatorTransition& t) const;
  void TakeTransitions();
  const AnimatorState* State() const;

  std::shared_ptr<const AnimatorController> controller_;
  int state_ = -1;
  float time_ = 0.0f;
  uint64_t serial_ = 0;  // bumps on every state entry: events notice a state change mid-loop
  std::vector<std::string> triggers_;
  // The state has played out (no clip, or a one-shot clip past its end) and no exit-time
  // transition leaves it: until a trigger is set nothing can change, so frames are skipped.
  bool settled_ = false;
  bool exitTimeOut_ = false;     // the current state has a transition taken at an exit time
  std::vector<Target> targets_;  // one per binding of the current clip
  std::vector<std::pair<std::string, std::function<void()>>> handlers_;
  bool offScreen_ = false;
  bool catchingUp_ = false;
  double steppedTo_ = 0.0;  // off screen: the time (game or real, as it runs) stepped up to
};

}  // namespace verdant
