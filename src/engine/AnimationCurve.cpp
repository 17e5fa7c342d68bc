/*
 * Holds keys in strictly increasing time order and blends neighbours with cubic Hermite weights.
 * Keys enter only through AddKey, which the constructor and so the presets use. Evaluate needs
 * that order to binary-search and to divide by the gap between keys.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace verdant {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

void AnimationCurve::AddKey(Keyframe key) {
  // A NaN time would break the ordering the search needs; tangents go unchecked because infinite
  // ones mark a step.
  if (!std::isfinite(key.time) || !std::isfinite(key.value)) return;
  auto it =
      std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) *it = key;
  else keys_.insert(it, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN lands here too
  if (time >= keys_.back().time) return keys_.back().value;
  // The checks above leave time strictly between the first and last keys, so hi and hi - 1 both
  // exist.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *hi;
  const Keyframe& k0 = *(hi - 1);
  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Infinite tangents make a step (hold the left value), as for discrete properties.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  // Tangents are per second, so dt scales them to the 0 to 1 span; halfway between flat keys 0 and
  // 10 this gives 5.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // With equal times the second key replaces the first, leaving a constant v1.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Overshoot(float t0, float v0, float t1, float v1, float overshoot) {
  const float d = t1 - t0;
  const float peakTime = t0 + d * 0.7f;
  // From 0 to 1 over one second with overshoot 0.1, the peak is 1.1 at 0.7 s.
  const float peak = v1 + (v1 - v0) * overshoot;
  // Leaves fast (twice the average speed), turns flat at the peak, eases back onto the end.
  const float startSlope = d != 0.0f ? 2.0f * (peak - v0) / (peakTime - t0) : 0.0f;
  return AnimationCurve({{t0, v0, startSlope, startSlope}, {peakTime, peak, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

}  // namespace verdant
