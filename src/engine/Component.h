#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/Routine.h"
#include "engine/Time.h"

namespace verdant {

class Engine;
class Scene;
class SceneObject;
class Transform;

// Base of everything attached to a scene object. The scene calls the hooks in its execution
// order (per component type, then creation order):
//   OnCreate  once, when the object is first active in a started scene (every OnCreate of the
//             scene's initial objects runs before any of their OnEnable or OnStart);
//   OnEnable / OnDisable  when the component becomes active-and-enabled or stops being so;
//   OnStart   once, before the component's first OnUpdate;
//   OnUpdate  every frame while active-and-enabled;
//   OnLateUpdate  every frame after the routines due (animators advance here);
//   OnVisible / OnInvisible  when the object's sprite enters or leaves the camera's view (for
//             components that set receivesVisibility);
//   OnDestroy when the object is destroyed (only if OnCreate ran).
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  const Time& time() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // (Drawables whose object has a visibility listener) inside the camera's view at the last
  // test; false before the first test.
  bool IsVisible() const { return visible_; }

  // Timed routines owned by this component; they end when its object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  // Delayed calls (game time). They survive deactivation and end when the object is destroyed.
  RoutineHandle Invoke(std::function<void()> fn, float seconds);
  void CancelInvoke(RoutineHandle handle);
  void CancelAllInvokes();

  // A token that expires when this component is deleted (for weak references).
  std::weak_ptr<void> LifeToken() const { return life_; }

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  // The base versions mark the component as not needing the hook, so the scene stops calling
  // it: most components of a scene have no per-frame work. Overrides never call them.
  virtual void OnUpdate() { noUpdate_ = true; }
  virtual void OnLateUpdate() { noLateUpdate_ = true; }  // after the frame's routines: animators
  // Delivered only to components that set receivesVisibility (in their constructor): testing
  // every sprite against the camera each frame for nobody would be wasted work.
  virtual void OnVisible() {}
  virtual void OnInvisible() {}
  bool receivesVisibility = false;
  virtual void OnDestroy() {}
  // After this object, or one above it, moved to another parent in a started scene (only for
  // created components): whatever was gathered from the hierarchy above may be stale.
  virtual void OnParentChanged() {}

 protected:
  // A component with nothing to do each frame for now can leave the late-update walk and
  // rejoin it when something wakes it (an animator that has played out, until a trigger).
  void SleepLateUpdate() { noLateUpdate_ = true; }
  void WakeLateUpdate();

 private:
  friend class SceneObject;
  friend class Scene;

  SceneObject* object_ = nullptr;
  int order_ = 0;     // execution order of the component's type
  uint64_t seq_ = 0;  // creation sequence within the scene
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool active_ = false;  // OnEnable has run without a matching OnDisable
  bool visible_ = false;
  bool noUpdate_ = false;          // OnUpdate is the base one
  bool noLateUpdate_ = false;      // OnLateUpdate is the base one
  bool visibilityWanted_ = false;  // (drawables) a component of the object receives visibility
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// Weak reference to a component: reads as null once the component is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : ptr_(p), life_(p ? p->LifeToken() : std::weak_ptr<void>{}) {}  // NOLINT: implicit by design
  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace verdant
