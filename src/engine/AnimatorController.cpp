/*
 * Builds the state graph that an Animator plays, through chained calls that return the controller
 * itself. A state's index is its identity in the default and in transitions, so states must be
 * added before anything names them. Bad names are logged and leave the graph unchanged.
 */
#include "engine/AnimatorController.h"

#include "engine/Log.h"

namespace verdant {

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 std::string tag) {
  // Names must be unique, because every lookup goes by name and stops at the first match.
  if (FindState(name) >= 0) {
    Log::Warning("animator state '" + name + "' added twice; the second is ignored");
    return *this;
  }
  states_.push_back({std::move(name), std::move(tag), std::move(clip), 1.0f});
  return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, AnimationClip clip, std::string tag) {
  return AddState(std::move(name), std::make_shared<const AnimationClip>(std::move(clip)), std::move(tag));
}

// An unknown name keeps the previous default.
AnimatorController& AnimatorController::SetDefault(std::string_view name) {
  const int i = FindState(name);
  if (i < 0) Log::Warning("animator default state '" + std::string(name) + "' does not exist");
  else defaultState_ = i;
  return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string_view from, std::string_view to, std::string trigger,
                                                      bool hasExitTime, float exitTime) {
  const int f = FindState(from);
  const int t = FindState(to);
  if (f < 0 || t < 0) {
    Log::Warning("animator transition '" + std::string(from) + "' -> '" + std::string(to) +
                 "' names a missing state; ignored");
    return *this;
  }
  // The final true allows re-entering the same state; the Animator consults that flag only for
  // any-state transitions.
  transitions_.push_back({f, t, std::move(trigger), hasExitTime, exitTime, true});
  return *this;
}

AnimatorController& AnimatorController::AnyStateOnTrigger(std::string_view to, std::string trigger,
                                                          bool canTransitionToSelf) {
  const int t = FindState(to);
  if (t < 0) {
    Log::Warning("animator transition to '" + std::string(to) + "' names a missing state; ignored");
    return *this;
  }
  // No exit time is set, so the trigger alone decides, and an empty trigger would never be
  // eligible.
  transitions_.push_back({ANY_STATE, t, std::move(trigger), false, 1.0f, canTransitionToSelf});
  return *this;
}

// Returns -1 when nothing matches, which callers test before using the index.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace verdant
