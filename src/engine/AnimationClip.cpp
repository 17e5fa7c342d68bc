/*
 * Builds a clip through chained calls that append curves and insert events in time order, which
 * Animator::FireEvents relies on when it stops at the first event past its range.
 */
#include "engine/AnimationClip.h"

#include <algorithm>

namespace verdant {

AnimationClip::AnimationClip(std::string clipName, float clipLength, bool looping)
    : name(std::move(clipName)), length(clipLength), loop(looping) {}

AnimationClip& AnimationClip::Animate(std::string path, AnimProperty property, AnimationCurve curve) {
  bindings.push_back({std::move(path), property, std::move(curve)});
  return *this;
}

AnimationClip& AnimationClip::Event(float time, std::function<void(Animator&)> fn, std::string eventName) {
  AnimationEvent e{time, std::move(eventName), std::move(fn)};
  // upper_bound lands after events already at this time, so events sharing a time fire in the
  // order they were added.
  auto it =
      std::upper_bound(events.begin(), events.end(), time, [](float t, const AnimationEvent& x) { return t < x.time; });
  events.insert(it, std::move(e));
  return *this;
}

AnimationClip& AnimationClip::Event(float time, std::function<void()> fn) {
  return Event(time, [f = std::move(fn)](Animator&) { f(); });
}

AnimationClip& AnimationClip::NamedEvent(float time, std::string eventName) {
  // FireEvents skips the empty function, so just the handler registered under the name runs.
  return Event(time, std::function<void(Animator&)>{}, std::move(eventName));
}

float AnimationClip::Duration() const {
  if (length > 0.0f) return length;
  float end = 0.0f;
  for (const auto& b : bindings) end = std::max(end, b.curve.EndTime());
  for (const auto& e : events) end = std::max(end, e.time);
  return end;
}

}  // namespace verdant
