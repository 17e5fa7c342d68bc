/*
 * Forwards a component's requests to the scene that owns its object: lookups, delayed calls and
 * routines go through object_, so they need a component already attached to one. Enabling and
 * waking change a flag here first, then tell the scene only when it has something to act on.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace verdant {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().GetEngine(); }
const Time& Component::time() const { return object_->scene().GetTime(); }

bool Component::IsActiveAndEnabled() const { return active_; }

void Component::WakeLateUpdate() {
  // Already in the walk: returning here keeps repeated wakes from rejoining twice. An inactive
  // component only has its flag cleared.
  if (!noLateUpdate_) return;
  noLateUpdate_ = false;
  if (object_ && active_) scene().Rejoin(this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Scene& s = scene();
  // Before the scene starts or OnCreate has run, only enabled_ is recorded and no hook is
  // triggered.
  if (!s.Started() || !created_) return;
  if (enabled_) s.EnableComponent(this);
  else s.DisableComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!object_ || object_->IsDestroyed() || !object_->ActiveInHierarchy()) {
    Log::Warning("a routine could not start because its object '" + (object_ ? object_->Name() : std::string()) +
                 "' is inactive");
    // The empty handle is the caller's only sign of refusal besides the log.
    return {};
  }
  return scene().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { scene().Routines().Stop(handle); }
void Component::StopAllRoutines() { scene().Routines().StopOwned(this, false); }
bool Component::IsRoutineRunning(RoutineHandle handle) const { return scene().Routines().IsAlive(handle); }

RoutineHandle Component::Invoke(std::function<void()> fn, float seconds) {
  // Unlike StartRoutine, an inactive object is not refused here.
  return scene().Routines().Invoke(this, std::move(fn), seconds);
}
void Component::CancelInvoke(RoutineHandle handle) { scene().Routines().Stop(handle); }
void Component::CancelAllInvokes() { scene().Routines().StopOwnedCalls(this); }

}  // namespace verdant
