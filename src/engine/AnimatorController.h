#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"

namespace verdant {

// One state of an animator: a clip (or none: a resting state) with an optional tag.
struct AnimatorState {
  std::string name;
  std::string tag;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
};

// A way out of a state (or out of any state). It fires when its trigger is set (and consumes
// it) and/or when the state has played exitTime of its clip (1 = the clip's end); with both, both
// must hold. A transition with neither never fires.
struct AnimatorTransition {
  int from = -1;  // state index, or ANY_STATE
  int to = 0;
  std::string trigger;
  bool hasExitTime = false;
  float exitTime = 1.0f;            // in clip lengths
  bool canTransitionToSelf = true;  // any-state only: may restart the state it is in
};

// The state machine an Animator plays, shared by every animator that uses it (all copies of a
// template). Built in code:
//   controller.AddState("Idle").AddState("Show", showClip, "1")
//             .AnyStateOnTrigger("Show", "TriggerOn").OnExit("Show", "Idle");
// The first state added is the default. Names that do not resolve are reported and ignored.
class AnimatorController {
 public:
  static constexpr int ANY_STATE = -1;

  AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr,
                               std::string tag = {});
  AnimatorController& AddState(std::string name, AnimationClip clip, std::string tag = {});
  AnimatorController& SetDefault(std::string_view name);
  AnimatorController& AddTransition(std::string_view from, std::string_view to, std::string trigger,
                                    bool hasExitTime = false, float exitTime = 1.0f);
  AnimatorController& OnTrigger(std::string_view from, std::string_view to, std::string trigger) {
    return AddTransition(from, to, std::move(trigger));
  }
  AnimatorController& AnyStateOnTrigger(std::string_view to, std::string trigger, bool canTransitionToSelf = true);
  // At the end of `from`'s clip (or at exitTime of it).
  AnimatorController& OnExit(std::string_view from, std::string_view to, float exitTime = 1.0f) {
    return AddTransition(from, to, {}, true, exitTime);
  }

  int FindState(std::string_view name) const;
  const std::vector<AnimatorState>& States() const { return states_; }
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
  int DefaultState() const { return defaultState_; }

 private:
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  int defaultState_ = 0;
};

}  // namespace verdant
