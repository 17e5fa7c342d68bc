#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace verdant {

// The class names of the objects step 3 of Instance() below has made, oldest first. A scene
// whose builder creates every manager leaves it untouched; tests read it to prove that.
struct SceneSingletonRecord {
  static inline std::vector<std::string> created;
};

// Base of the game's scene singletons. Each class T has its own `instance` and `padlock`
// statics and names itself with `static constexpr const char* kClassName`. Instance():
//   1. enters padlock;
//   2. if the cached instance is null or its object was destroyed, takes the T component of the
//      active scene's object tagged with the class name;
//   3. if there is still none, creates an object named after the class with a fresh T (which
//      then has none of its scene-set references);
//   4. leaves padlock and returns the instance (null only when no scene is active).
// `Base` lets a singleton derive from another component class than Component itself.
template <class T, class Base = Component>
class SceneSingleton : public Base {
 public:
  static T* Instance() {
    std::lock_guard<std::recursive_mutex> lock(padlock);
    Scene* scene = Scene::Active();
    if (!instance || (scene && &instance->scene() != scene)) {
      instance.reset();
      if (scene) {
        if (SceneObject* o = scene->FindWithTag(T::kClassName)) instance = o->template GetComponent<T>();
      }
    }
    if (!instance) {
      if (!scene) {
        Log::Error(std::string("no active scene to resolve ") + T::kClassName);
        return nullptr;
      }
      SceneSingletonRecord::created.emplace_back(T::kClassName);
      SceneObject* o = scene->CreateObject(T::kClassName);
      instance = o->template AddComponent<T>();
    }
    return instance.get();
  }

  // The instance if one exists (the cached one, else the tagged object's component), never a
  // new one: for callers outside the scene's own start-up, such as the platform's quit hook,
  // which must not conjure a bare manager into a scene that is still being built.
  static T* Find() {
    std::lock_guard<std::recursive_mutex> lock(padlock);
    Scene* scene = Scene::Active();
    if (!scene) return nullptr;
    if (instance && &instance->scene() == scene) return instance.get();
    SceneObject* o = scene->FindWithTag(T::kClassName);
    return o ? o->template GetComponent<T>() : nullptr;
  }

  // Forgets the cached instance (the next Instance() resolves again).
  static void ResetInstance() {
    std::lock_guard<std::recursive_mutex> lock(padlock);
    instance.reset();
  }

 protected:
  // Recursive: a component created in step 3 may resolve other singletons, even this one,
  // from its OnCreate while the accessor still holds the lock.
  static inline std::recursive_mutex padlock;
  static inline Ref<T> instance;
};

}  // namespace verdant
