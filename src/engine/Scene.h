#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Scheduler.h"
#include "engine/SceneObject.h"

namespace verdant {

class Camera;
class Collider2D;
class Drawable;
class Engine;

// A template for Instantiate: builds the copy's components and children into a fresh object.
struct ObjectTemplate {
  std::string name;
  std::function<void(SceneObject&)> build;
  bool startActive = true;
};

// Owns the objects of one scene, dispatches the component hooks in a fixed execution order and
// runs the scene's routines. Frame order (Update): OnStart of new components, OnUpdate,
// routines and delayed calls due, OnLateUpdate (animators), deferred destroys, visibility.
class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  Engine& GetEngine() const { return engine_; }
  Scheduler& Routines() { return scheduler_; }
  const Time& GetTime() const;

  // The scene game code talks to (singletons look their objects up here).
  static Scene* Active();
  static void SetActive(Scene* scene);

  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const ObjectTemplate& t, Vec3 position, SceneObject* parent = nullptr);
  // Deferred: the object and its children are removed at the end of the frame.
  void Destroy(SceneObject* object);

  // Lookups consider only objects active in the hierarchy and not being destroyed.
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  SceneObject* Find(std::string_view name) const;
  template <class T>
  T* FindComponent() const {
    for (const auto& o : objects_) {
      if (o->destroyed_ || !o->ActiveInHierarchy()) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<SceneObject*>& Roots() const { return roots_; }
  size_t ObjectCount() const { return objects_.size(); }
  // Components in the per-frame update and late-update walks (tests and benchmarks).
  size_t UpdaterCount() const { return updaters_.size(); }
  size_t LateUpdaterCount() const { return lateUpdaters_.size(); }
  // Only timed waits are left: no routine waits a frame or on a per-frame condition, and
  // nothing waits to start, be destroyed or join the per-frame walks. Per-frame updaters act on
  // input, so they are not counted. A host that feeds no input (a simulation) may then run the
  // frames up to the next timed wake-up (Routines().NextGameWake(), NextRealWake()) as
  // LateUpdate alone (Engine::SkipStep).
  bool OnlyTimedWaits() const {
    return started_ && !scheduler_.HasFrameWaiters() && arrivals_.empty() && pendingStart_.empty() &&
           pendingDestroy_.empty() && !listsDirty_;
  }

  // Lower runs first; the default is 0. Setting it after components exist re-sorts them.
  template <class T>
  void SetExecutionOrder(int order) {
    SetExecutionOrder(typeid(T).hash_code(), order);
  }
  void SetExecutionOrder(size_t typeHash, int order);
  // False when no component of type T was ever added to this scene (so none is in it): a
  // lookup can skip the search.
  template <class T>
  bool MayHold() const {
    return kindsByType_.contains(typeid(T).hash_code());
  }

  // Creates every initial object's components (OnCreate of all, then OnEnable of all).
  void Start();
  bool Started() const { return started_; }
  // One frame of the scene.
  void Update();
  // The end of a frame alone: late updaters (animators), deferred destroys, visibility. A frame
  // in which only timed waits are left and none is due, with no input, is exactly this.
  void LateUpdate();

  // Changes whenever a component is added, an object re-parented or destroyed: caches of the
  // hierarchy (a button's canvas groups) compare it to know when to look again.
  uint64_t StructureVersion() const { return structureVersion_; }
  void TouchStructure() { ++structureVersion_; }

  Camera* MainCamera() const;
  void SetMainCamera(Camera* camera);
  const std::vector<Collider2D*>& Colliders() const { return colliders_; }
  const std::vector<Drawable*>& Drawables() const { return drawables_; }
  // Changes whenever a drawable joins or leaves the scene; unique across scenes.
  uint64_t DrawablesVersion() const { return drawablesVersion_; }

 private:
  friend class SceneObject;
  friend class Component;

  void Register(Component* c, size_t typeHash);
  void OnComponentAdded(Component* c);
  void Activate(SceneObject* root);
  void Deactivate(SceneObject* root);
  void CreateThenEnable(std::vector<Component*>& list);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void CollectActive(SceneObject* o, std::vector<Component*>& out) const;
  static void CollectAll(SceneObject* o, std::vector<Component*>& out);
  std::vector<Component*>& ActivationList();
  struct ActivationDepth {
    explicit ActivationDepth(size_t& d) : depth(d) { ++depth; }
    ~ActivationDepth() { --depth; }
    size_t& depth;
  };
  void RunStarts();
  void FlushDestroys();
  void UpdateVisibility();
  void DestroyNow(SceneObject* o);
  void SortByOrder(std::vector<Component*>& list) const;
  // Adds the batch's components not yet listed, keeping the list sorted (empties the batch).
  static void InsertSortedBulk(std::vector<Component*>& list, std::vector<Component*>& batch);
  void MergeArrivals();
  // Puts an active component back on the per-frame lists (after the current walk).
  void Rejoin(Component* c);
  void PruneInactive();
  static bool ByOrder(const Component* a, const Component* b);
  void ReparentRoot(SceneObject* o, bool isRoot);

  Engine& engine_;
  std::string name_;
  Scheduler scheduler_;
  bool started_ = false;
  bool tearingDown_ = false;
  uint64_t nextSeq_ = 1;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<Component*> components_;  // sorted by (order, seq) unless componentsUnsorted_
  bool componentsUnsorted_ = false;
  std::vector<Component*> mergeScratch_[2];  // reused by MergeArrivals
  // The active components whose OnUpdate / OnLateUpdate may do something, same order; pruned
  // as they turn out to be the base hooks or are disabled. Components enabled while the lists
  // are walked wait in `arrivals_`.
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<Component*> arrivals_;
  uint64_t structureVersion_ = 0;
  bool listsDirty_ = false;  // a component was disabled: prune the per-frame lists
  std::vector<Component*> pendingStart_;
  std::vector<SceneObject*> pendingDestroy_;
  std::vector<Collider2D*> colliders_;
  std::vector<Drawable*> drawables_;
  uint64_t drawablesVersion_ = 0;
  void TouchDrawables();
  std::vector<Drawable*> watched_;  // drawables whose objects have a visibility listener
  bool watchedDirty_ = true;
  std::unordered_map<size_t, int> orderByType_;
  struct TypeKinds {
    const std::type_info* type;
    bool collider, drawable, cullGroup, camera;
  };
  std::unordered_map<size_t, TypeKinds> kindsByType_;  // by the component type's hash
  Ref<Camera> mainCamera_;
  std::vector<Component*> scratch_;
  // Component lists of Activate and Deactivate, one per nesting level (reused).
  std::vector<std::unique_ptr<std::vector<Component*>>> activationLists_;
  size_t activationDepth_ = 0;
};

}  // namespace verdant
