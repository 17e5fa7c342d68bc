#pragma once

#include <vector>

namespace verdant {

// One key of a curve: the value at a time and the slopes arriving (inTangent) and leaving
// (outTangent), in value units per second.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// A value over time through keys, cubic Hermite between neighbours; before the first key and
// after the last it holds their values. Presets cover the animations the game uses.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Keeps the keys ordered by time; a key at an existing time replaces it.
  void AddKey(Keyframe key);
  void AddKey(float time, float value) { AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
  const std::vector<Keyframe>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }
  float Evaluate(float time) const;
  float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  static AnimationCurve Constant(float t0, float t1, float value);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends: slow out, slow in.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  // Runs past the end value by `overshoot` of the distance, then settles back (a "back" ease).
  static AnimationCurve Overshoot(float t0, float v0, float t1, float v1, float overshoot = 0.1f);

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace verdant
