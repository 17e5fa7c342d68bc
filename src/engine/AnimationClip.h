#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"

namespace verdant {

class Animator;

// What a curve of a clip drives on its target object.
enum class AnimProperty {
  PositionX,  // local position (an interface element's anchored position)
  PositionY,
  PositionZ,
  ScaleX,
  ScaleY,
  Scale,     // both axes from one curve
  Rotation,  // local z-rotation, degrees
  Alpha,     // the CanvasGroup if the object has one, else its Image/RichText/SpriteRenderer colour
  ColorR,    // the Image/RichText/SpriteRenderer colour
  ColorG,
  ColorB,
  ColorA,
  // An interface element's horizontal anchor (anchorMin.x and anchorMax.x together), a fraction
  // of its parent's width: with PositionX it moves an element between places that depend on the
  // window's width, such as from beyond a window edge to the middle.
  AnchorX,
};

// One curve of a clip: the target is the animator's object (empty path) or a descendant named
// by a path of child names, "Panel/Title".
struct AnimationBinding {
  std::string path;
  AnimProperty property = AnimProperty::PositionX;
  AnimationCurve curve;
};

// A call at a point of a clip. `function` is called with the animator that played it; `name`
// also reaches the handlers the animator's owner registered under that name (one shared clip can
// call a different component in each copy of a template).
struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::string name;
  std::function<void(Animator&)> function;
};

// A named animation: curves and events over `length` seconds, played once (held at its end) or
// looped. Authored in code with the chaining calls.
class AnimationClip {
 public:
  AnimationClip() = default;
  AnimationClip(std::string name, float length, bool loop = false);

  std::string name;
  float length = 0.0f;  // seconds; 0: the clip's last key
  bool loop = false;
  std::vector<AnimationBinding> bindings;
  std::vector<AnimationEvent> events;  // kept sorted by time

  AnimationClip& Animate(std::string path, AnimProperty property, AnimationCurve curve);
  AnimationClip& Animate(AnimProperty property, AnimationCurve curve) {
    return Animate("", property, std::move(curve));
  }
  AnimationClip& Event(float time, std::function<void(Animator&)> fn, std::string name = {});
  AnimationClip& Event(float time, std::function<void()> fn);
  AnimationClip& NamedEvent(float time, std::string name);
  AnimationClip& Loop(bool on = true) {
    loop = on;
    return *this;
  }
  // The clip's length: `length` if set, else its last key or event.
  float Duration() const;
};

}  // namespace verdant
