#include "engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace verdant {
namespace {

// The name and tag getters return references, so the no-state case needs a string that outlives
// the call.
const std::string kEmpty;

// Walks one child name per step and takes the first child that matches. An empty path gives the
// root itself, and a missing name gives null.
SceneObject* FindPath(SceneObject* root, std::string_view path) {
  SceneObject* o = root;
  while (o && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    SceneObject* next = nullptr;
    for (Transform* ch : o->transform().Children()) {
      if (ch->Owner()->Name() == name) {
        next = ch->Owner();
        break;
      }
    }
    o = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return o;
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // With no state set, an inactive animator enters the new default in OnEnable even when
  // resetOnEnable is false.
  state_ = -1;
  settled_ = false;
  WakeLateUpdate();
  targets_.clear();
  if (controller_ && IsActiveAndEnabled()) Enter(controller_->DefaultState());
}

double Animator::Now() const {
  const Time& t = time();
  return useUnscaledTime ? t.unscaledTime : t.time;
}

namespace {
// This frame's step of `a` (game or real time, as it runs).
float FrameStep(const Animator& a, const Time& t) {
  return std::max(a.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime, 0.0f);
}
}  // namespace

// Off screen, an animator's time is owed from `steppedTo_`. Within a frame, before the frame's
// own step (the garden's rows are sorted in and out of view, and triggers are set, before the
// animators step), an on-screen animator has been stepped up to the frame before: that is where
// those calls bring it (CatchUp goes to the present, so `steppedTo_` is shifted by the step).
void Animator::SetOffScreen(bool off) {
  if (off == offScreen_) return;
  const float step = FrameStep(*this, time());
  if (off) {
    steppedTo_ = Now() - step;
    offScreen_ = true;
    return;
  }
  steppedTo_ += step;
  CatchUp();
  offScreen_ = false;
  WakeLateUpdate();  // this frame's step is taken as usual
}

void Animator::CatchUp() {
  if (!offScreen_ || catchingUp_) return;
  const double now = Now();
  const auto owed = static_cast<float>(now - steppedTo_);
  if (!(owed > 0.0f)) return;
  steppedTo_ = now;
  catchingUp_ = true;
  // The first frame's step takes what a trigger asked for; the rest plays the state out.
  const float frame = std::min(owed, FrameStep(*this, time()));
  if (frame > 0.0f) Advance(frame);
  if (owed - frame > 0.0f) Advance(owed - frame);
  catchingUp_ = false;
}

void Animator::SetTrigger(std::string_view name) {
  if (offScreen_) {
    // Set before this frame's step, which would take it: up to the frame before.
    const float step = FrameStep(*this, time());
    steppedTo_ += step;
    CatchUp();
    steppedTo_ -= step;
  }
  if (!IsTriggerSet(name)) triggers_.emplace_back(name);
  WakeLateUpdate();
}

void Animator::ResetTrigger(std::string_view name) {
  std::erase_if(triggers_, [&](const std::string& t) { return t == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
  return std::any_of(triggers_.begin(), triggers_.end(), [&](const std::string& t) { return t == name; });
}

const AnimatorState* Animator::State() const {
  if (!controller_ || state_ < 0 || static_cast<size_t>(state_) >= controller_->States().size()) return nullptr;
  return &controller_->States()[static_cast<size_t>(state_)];
}

const std::string& Animator::CurrentStateName() const {
  const_cast<Animator*>(this)->CatchUp();
  const AnimatorState* s = State();
  return s ? s->name : kEmpty;
}

const std::string& Animator::CurrentStateTag() const {
  const_cast<Animator*>(this)->CatchUp();
  const AnimatorState* s = State();
  return s ? s->tag : kEmpty;
}

bool Animator::IsInStateWithTag(std::string_view tag) const {
  const_cast<Animator*>(this)->CatchUp();
  const AnimatorState* s = State();
  return s && s->tag == tag;
}

float Animator::StateTime() const {
  const_cast<Animator*>(this)->CatchUp();
  return time_;
}

float Animator::NormalizedTime() const {
  const_cast<Animator*>(this)->CatchUp();
  return ClipFraction();
}

float Animator::ClipFraction() const {
  const AnimatorState* s = State();
  const float d = s && s->clip ? s->clip->Duration() : 0.0f;
  return d > 0.0f ? time_ / d : 1.0f;  // a state without a clip has nothing left to play
}

void Animator::Play(std::string_view state) {
  if (!controller_) return;
  const int i = controller_->FindState(state);
  if (i >= 0) Enter(i);
}

// One handler is kept per name; a later call replaces the earlier one.
void Animator::SetEventHandler(std::string name, std::function<void()> handler) {
  for (auto& h : handlers_) {
    if (h.first == name) {
      h.second = std::move(handler);
      return;
    }
  }
  handlers_.emplace_back(std::move(name), std::move(handler));
}

void Animator::OnEnable() {
  steppedTo_ = Now();
  if (!controller_) return;
  if (resetOnEnable || state_ < 0) Enter(controller_->DefaultState());
}

void Animator::OnLateUpdate() {
  if (offScreen_) {
    SleepLateUpdate();  // woken by a trigger, a new state or the return on screen
    return;
  }
  const Time& t = time();
  Advance(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void Animator::Resolve() {
  targets_.clear();
  const AnimatorState* s = State();
  if (!s || !s->clip) return;
  for (const AnimationBinding& b : s->clip->bindings) {
    Target t;
    t.object = FindPath(&gameObject(), b.path);
    if (t.object) {
      // The token lets Sample notice that the object has been destroyed since the state was
      // entered.
      t.life = t.object->LifeToken();
      t.group = t.object->GetComponent<CanvasGroup>();
      t.graphic = t.object->GetComponent<Graphic>();
      t.sprite = t.object->GetComponent<SpriteRenderer>();
      t.rect = t.object->GetComponent<RectTransform>();
    }
    // A target is stored even when the path found nothing, because Sample pairs targets and
    // bindings by index.
    targets_.push_back(std::move(t));
  }
}

void Animator::Enter(int state) {
  if (!controller_ || state < 0 || static_cast<size_t>(state) >= controller_->States().size()) return;
  state_ = state;
  time_ = 0.0f;
  // Must change before the events below run, so that a FireEvents loop further up the stack stops,
  // while the one started here compares against the new number.
  ++serial_;
  settled_ = false;
  WakeLateUpdate();
  exitTimeOut_ = false;
  // Such a transition becomes due through time alone, so the state must not settle while one can
  // leave it.
  for (const AnimatorTransition& t : controller_->Transitions()) {
    if (t.hasExitTime && (t.from == state || t.from == AnimatorController::ANY_STATE)) exitTimeOut_ = true;
  }
  Resolve();
  Sample(0.0f);
  FireEvents(0.0f, 0.0f, true);
}

void Animator::Sample(float clipTime) {
  const AnimatorState* s = State();
  if (!s || !s->clip) return;
  const auto& bindings = s->clip->bindings;
  const bool still = decorative && engine().reducedMotion;
  for (size_t i = 0; i < bindings.size() && i < targets_.size(); ++i) {
    Target& t = targets_[i];
    if (!t.object || t.life.expired()) continue;
    const AnimationCurve& curve = bindings[i].curve;
    const AnimProperty prop = bindings[i].property;
    const bool moves = prop != AnimProperty::Alpha && prop != AnimProperty::ColorR && prop != AnimProperty::ColorG &&
                       prop != AnimProperty::ColorB && prop != AnimProperty::ColorA;
    const float v = curve.Evaluate(still && moves ? curve.EndTime() : clipTime);
    Transform& tr = t.object->transform();
    auto setColor = [&](int channel) {
      Color* c = t.graphic ? &t.graphic->color : (t.sprite ? &t.sprite->color : nullptr);
      if (!c) return;
      float* ch[4] = {&c->r, &c->g, &c->b, &c->a};
      *ch[channel] = v;
    };
    switch (bindings[i].property) {
      case AnimProperty::PositionX: {
        Vec3 p = tr.LocalPosition();
        p.x = v;
        tr.SetLocalPosition(p);
        break;
      }
      case AnimProperty::PositionY: {
        Vec3 p = tr.LocalPosition();
        p.y = v;
        tr.SetLocalPosition(p);
        break;
      }
      case AnimProperty::PositionZ: {
        Vec3 p = tr.LocalPosition();
        p.z = v;
        tr.SetLocalPosition(p);
        break;
      }
      case AnimProperty::ScaleX: tr.SetLocalScale({v, tr.LocalScale().y}); break;
      case AnimProperty::ScaleY: tr.SetLocalScale({tr.LocalScale().x, v}); break;
      case AnimProperty::Scale: tr.SetLocalScale({v, v}); break;
      case AnimProperty::Rotation: tr.SetLocalRotation(v); break;
      case AnimProperty::Alpha:
        if (t.group) t.group->alpha = v;
        else setColor(3);
        break;
      case AnimProperty::ColorR: setColor(0); break;
      case AnimProperty::ColorG: setColor(1); break;
      case AnimProperty::ColorB: setColor(2); break;
      case AnimProperty::ColorA: setColor(3); break;
      case AnimProperty::AnchorX:
        if (t.rect) {
          t.rect->anchorMin.x = v;
          t.rect->anchorMax.x = v;
        }
        break;
    }
  }
}

bool Animator::FireEvents(float from, float to, bool inclusive) {
  const AnimatorState* s = State();
  if (!s || !s->clip || s->clip->events.empty()) return true;
  // The controller (and so the clip) stays alive while its events run, even if one of them
  // swaps this animator's controller.
  const std::shared_ptr<const AnimatorController> keep = controller_;
  const std::shared_ptr<const AnimationClip> clip = s->clip;
  // Compared after each event: once a callback has entered a state, even the same one again, the
  // remaining events belong to a finished run and are dropped.
  const uint64_t serial = serial_;
  for (const AnimationEvent& e : clip->events) {
    if (e.time > to) break;
    // The open lower bound keeps an event that fired at the end of the last step from firing again
    // at the start of this one.
    if (inclusive ? e.time < from : e.time <= from) continue;
    if (e.function) e.function(*this);
    if (!e.name.empty()) {
      for (const auto& h : handlers_) {
        if (h.first == e.name && h.second) {
          const std::function<void()> call = h.second;  // the handler may replace itself
          call();
          break;
        }
      }
    }
    if (serial_ != serial) return false;
  }
  return true;
}

void Animator::Advance(float seconds) {
  if (!controller_) return;
  // Covers a controller whose default state has not been entered yet. It comes before the time
  // check, so the first pose appears even with a step of 0.
  if (state_ < 0) Enter(controller_->DefaultState());
  // Standing still: no time, no events, no transitions (triggers wait for time to move).
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
  const AnimatorState* s = State();
  if (!s) return;
  const float prev = time_;
  time_ += seconds * speed * s->speed;
  // A pending trigger keeps the frames running, since a transition may be waiting for it.
  if (settled_ && triggers_.empty()) {
    SleepLateUpdate();  // nothing can change until a trigger or a new state wakes it
    return;
  }
  if (s->clip) {
    const float d = s->clip->Duration();
    // With no duration there is no time to wrap or clamp, so the first pose is applied again;
    // Enter has already fired the events at 0.
    if (d <= 0.0f) {
      Sample(0.0f);
    } else if (!s->clip->loop) {
      // Both ends are clamped to the clip's length. For a 1 s clip, a step from 0.9 to 1.2 fires
      // events in (0.9, 1], and the next step covers the empty range (1, 1]. Sampling is skipped
      // after a state change because Enter has already posed the new state.
      if (FireEvents(std::min(prev, d), std::min(time_, d), false)) Sample(std::min(time_, d));
    } else {
      // For a 1 s loop stepping from 0.9 to 3.2, the cycles are 0 and 3: events fire for (0.9, 1],
      // then once for the whole loop, then for [0, 0.2].
      const double prevCycle = std::floor(static_cast<double>(prev) / d);
      const double nowCycle = std::floor(static_cast<double>(time_) / d);
      const float prevLocal = prev - static_cast<float>(prevCycle) * d;
      const float nowLocal = time_ - static_cast<float>(nowCycle) * d;
      bool same = true;
      if (prevCycle == nowCycle) {
        same = FireEvents(prevLocal, nowLocal, false);
      } else {
        // The rest of this loop, whole loops skipped over (a long stall fires each event at most
        // twice more, not once per missed loop), then the start of the current one.
        same = FireEvents(prevLocal, d, false);
        if (same && nowCycle - prevCycle > 1.0) same = FireEvents(0.0f, d, true);
        if (same) same = FireEvents(0.0f, nowLocal, true);
      }
      if (same) Sample(nowLocal);
    }
  }
  TakeTransitions();
  const AnimatorState* now = State();
  // Testing prev rather than time_ means the end pose was already reached in an earlier step. Exit
  // times are ruled out because they can lie beyond the clip's end.
  settled_ = now == s && !exitTimeOut_ &&
             (!s->clip || (!s->clip->loop && s->clip->Duration() > 0.0f && prev >= s->clip->Duration()));
}

bool Animator::Eligible(const AnimatorTransition& t) const {
  if (t.trigger.empty() && !t.hasExitTime) return false;
  if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) return false;
  if (t.hasExitTime && ClipFraction() < t.exitTime) return false;
  return true;
}

void Animator::TakeTransitions() {
  // Every transition waits on a trigger or an exit time: with no trigger set and none of the
  // current state's transitions taken at an exit time, none can be taken (most frames of most
  // animators).
  if (triggers_.empty() && !exitTimeOut_) return;
  // A bounded number per frame: states without clips chained by exit time must not spin.
  for (int step = 0; step < 8 && controller_; ++step) {
    const AnimatorTransition* chosen = nullptr;
    for (const AnimatorTransition& t : controller_->Transitions()) {
      if (t.from != AnimatorController::ANY_STATE) continue;
      if (!t.canTransitionToSelf && t.to == state_) continue;
      if (Eligible(t)) {
        chosen = &t;
        break;
      }
    }
    if (!chosen) {
      for (const AnimatorTransition& t : controller_->Transitions()) {
        if (t.from == state_ && Eligible(t)) {
          chosen = &t;
          break;
        }
      }
    }
    if (!chosen) return;
    const int to = chosen->to;
    if (!chosen->trigger.empty()) ResetTrigger(chosen->trigger);
    Enter(to);
  }
}

}  // namespace verdant
