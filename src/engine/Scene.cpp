#include "engine/Scene.h"

#include <algorithm>
#include <typeinfo>

#include "engine/Camera.h"
#include "engine/CullGroup.h"
#include "engine/Engine.h"
#include "engine/Physics2D.h"
#include "engine/Renderer.h"

namespace verdant {
namespace {
Scene* gActiveScene = nullptr;
uint64_t gDrawablesVersions = 0;  // every scene's drawable changes draw from one count
}  // namespace

void Scene::TouchDrawables() { drawablesVersion_ = ++gDrawablesVersions; }

bool Scene::ByOrder(const Component* a, const Component* b) {
  return a->order_ != b->order_ ? a->order_ < b->order_ : a->seq_ < b->seq_;
}

// Component's private fields are read through these accessors; Scene is its friend.
Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {
  scheduler_.SetTime(&engine_.GetTime());
  TouchDrawables();
}

Scene::~Scene() {
  tearingDown_ = true;
  // Leaving the scene: OnDisable of every active component, then OnDestroy of every created one.
  std::vector<Component*> all = components_;
  if (componentsUnsorted_) std::sort(all.begin(), all.end(), ByOrder);
  for (Component* c : all) {
    if (c->active_) {
      c->active_ = false;
      c->OnDisable();
    }
  }
  for (Component* c : all) {
    if (c->created_) c->OnDestroy();
  }
  if (gActiveScene == this) gActiveScene = nullptr;
  // The scheduler (a member) destroys the routines' frames after the objects; frames never
  // call into components when destroyed, only their locals' destructors run.
  components_.clear();
  colliders_.clear();
  drawables_.clear();
  roots_.clear();
  objects_.clear();
}

const Time& Scene::GetTime() const { return engine_.GetTime(); }

Scene* Scene::Active() { return gActiveScene; }
void Scene::SetActive(Scene* scene) { gActiveScene = scene; }

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  auto obj = std::make_unique<SceneObject>(this, std::move(name));
  SceneObject* raw = obj.get();
  raw->seq_ = nextSeq_++;
  objects_.push_back(std::move(obj));
  if (parent) raw->transform_.SetParent(&parent->transform_);
  else roots_.push_back(raw);
  return raw;
}

SceneObject* Scene::Instantiate(const ObjectTemplate& t, Vec3 position, SceneObject* parent) {
  SceneObject* o = CreateObject(t.name, parent);
  // Built inactive so that no hook runs until the whole copy exists.
  o->activeSelf_ = false;
  if (t.build) t.build(*o);
  o->transform_.SetPosition(position);
  if (t.startActive) o->SetActive(true);
  return o;
}

void Scene::ReparentRoot(SceneObject* o, bool isRoot) {
  if (isRoot) roots_.push_back(o);
  else std::erase(roots_, o);
}

void Scene::Destroy(SceneObject* object) {
  if (!object || object->destroyed_) return;
  // Mark the whole subtree so lookups skip it from now on.
  std::vector<SceneObject*> stack{object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->destroyed_ = true;
    for (Transform* ch : o->transform_.Children()) stack.push_back(ch->Owner());
  }
  pendingDestroy_.push_back(object);
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (!o->destroyed_ && o->tag_ == tag && o->ActiveInHierarchy()) return o.get();
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_) {
    if (!o->destroyed_ && o->tag_ == tag && o->ActiveInHierarchy()) out.push_back(o.get());
  }
  return out;
}

SceneObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (!o->destroyed_ && o->name_ == name && o->ActiveInHierarchy()) return o.get();
  }
  return nullptr;
}

void Scene::SetExecutionOrder(size_t typeHash, int order) {
  orderByType_[typeHash] = order;
  // Components already registered keep their type hash implicitly through the map lookup at
  // registration; recompute from the map for every component of this type.
  // A type no component of which was ever added (set before its first one) has none to move.
  if (!kindsByType_.contains(typeHash)) return;
  bool changed = false;
  for (Component* c : components_) {
    if (typeid(*c).hash_code() == typeHash) {
      c->order_ = order;
      changed = true;
    }
  }
  if (changed || componentsUnsorted_) std::sort(components_.begin(), components_.end(), ByOrder);
  componentsUnsorted_ = false;
}

void Scene::SortByOrder(std::vector<Component*>& list) const { std::sort(list.begin(), list.end(), ByOrder); }

void Scene::InsertSortedBulk(std::vector<Component*>& list, std::vector<Component*>& batch) {
  if (batch.empty()) return;
  std::sort(batch.begin(), batch.end(), ByOrder);
  batch.erase(std::unique(batch.begin(), batch.end()), batch.end());
  std::erase_if(batch, [&](Component* c) { return std::binary_search(list.begin(), list.end(), c, ByOrder); });
  // Merged from the back into the list's own storage, so a warm list allocates nothing; the
  // newest components (most of them) sort last and move nothing.
  size_t i = list.size(), j = batch.size(), k = list.size() + batch.size();
  list.resize(k);
  while (j > 0) {
    if (i > 0 && ByOrder(batch[j - 1], list[i - 1])) list[--k] = list[--i];
    else list[--k] = batch[--j];
  }
  batch.clear();
}

void Scene::MergeArrivals() {
  if (arrivals_.empty()) return;
  // A whole subtree enabled at once (a big saved garden, a long list) joins in one merge.
  std::vector<Component*>& updates = mergeScratch_[0];
  std::vector<Component*>& lateUpdates = mergeScratch_[1];
  updates.clear();
  lateUpdates.clear();
  for (Component* c : arrivals_) {
    if (!c->active_ || c->object_->destroyed_) continue;
    if (!c->noUpdate_) updates.push_back(c);
    if (!c->noLateUpdate_) lateUpdates.push_back(c);
  }
  arrivals_.clear();
  InsertSortedBulk(updaters_, updates);
  InsertSortedBulk(lateUpdaters_, lateUpdates);
}

void Scene::Rejoin(Component* c) { arrivals_.push_back(c); }

void Scene::PruneInactive() {
  if (!listsDirty_) return;
  auto gone = [](const Component* c) { return !c->active_; };
  std::erase_if(updaters_, gone);
  std::erase_if(lateUpdaters_, gone);
  listsDirty_ = false;
}

void Scene::Register(Component* c, size_t typeHash) {
  c->seq_ = nextSeq_++;
  ++structureVersion_;
  if (auto it = orderByType_.find(typeHash); it != orderByType_.end()) c->order_ = it->second;
  // The newest component usually sorts last; one that does not leaves the list to be sorted
  // when it is next read in order, so a big build inserts nothing in the middle.
  if (!components_.empty() && ByOrder(c, components_.back())) componentsUnsorted_ = true;
  components_.push_back(c);
  // Whether the object's drawables need the camera test: someone on the object listens.
  bool wanted = false;
  for (const auto& other : c->object_->components_) wanted |= other->receivesVisibility;
  for (const auto& other : c->object_->components_) other->visibilityWanted_ = wanted;
  watchedDirty_ = true;
  // What the scene keeps lists of is looked up once per component type: a big build (a saved
  // garden's rows) registers thousands of the same few types.
  auto known = kindsByType_.find(typeHash);
  if (known == kindsByType_.end() || *known->second.type != typeid(*c)) {
    const TypeKinds kinds{&typeid(*c), dynamic_cast<Collider2D*>(c) != nullptr, dynamic_cast<Drawable*>(c) != nullptr,
                          dynamic_cast<CullGroup*>(c) != nullptr, dynamic_cast<Camera*>(c) != nullptr};
    known = kindsByType_.insert_or_assign(typeHash, kinds).first;
  }
  const TypeKinds& kinds = known->second;
  if (kinds.collider) colliders_.push_back(dynamic_cast<Collider2D*>(c));
  if (kinds.drawable) {
    drawables_.push_back(dynamic_cast<Drawable*>(c));
    TouchDrawables();
  }
  if (kinds.cullGroup) TouchDrawables();  // the drawables under it form a group
  if (auto* cam = kinds.camera ? dynamic_cast<Camera*>(c) : nullptr; cam && !mainCamera_) mainCamera_ = cam;
}

void Scene::OnComponentAdded(Component* c) {
  if (!started_ || c->object_->destroyed_ || !c->object_->ActiveInHierarchy()) return;
  c->created_ = true;
  c->OnCreate();
  if (c->enabled_ && !c->object_->destroyed_ && c->object_->ActiveInHierarchy()) EnableComponent(c);
}

void Scene::CollectActive(SceneObject* o, std::vector<Component*>& out) const {
  if (!o->activeSelf_ || o->destroyed_) return;
  for (const auto& c : o->components_) out.push_back(c.get());
  for (Transform* ch : o->transform_.Children()) CollectActive(ch->Owner(), out);
}

void Scene::EnableComponent(Component* c) {
  if (c->active_ || !c->created_) return;
  c->active_ = true;
  // Only active components are walked each frame. Arrivals join the per-frame lists in one merge
  // before the next walk, so a big build (a saved garden's rows, one at a time) moves the lists
  // once rather than once per row.
  arrivals_.push_back(c);
  c->OnEnable();
  if (!c->started_) pendingStart_.push_back(c);
}

void Scene::DisableComponent(Component* c) {
  if (!c->active_) return;
  c->active_ = false;
  listsDirty_ = true;  // dropped from the per-frame lists before the next walk
  c->OnDisable();
}

std::vector<Component*>& Scene::ActivationList() {
  if (activationDepth_ == activationLists_.size())
    activationLists_.push_back(std::make_unique<std::vector<Component*>>());
  std::vector<Component*>& list = *activationLists_[activationDepth_];
  list.clear();
  return list;
}

void Scene::CollectAll(SceneObject* o, std::vector<Component*>& out) {
  for (const auto& c : o->components_) out.push_back(c.get());
  for (Transform* ch : o->transform_.Children()) CollectAll(ch->Owner(), out);
}

void Scene::Activate(SceneObject* root) {
  // A hook below may (de)activate another object: each nesting level has its own list, kept
  // with its capacity, so showing a pooled effect again allocates nothing.
  std::vector<Component*>& list = ActivationList();
  ActivationDepth depth(activationDepth_);
  CollectActive(root, list);
  CreateThenEnable(list);
}

void Scene::CreateThenEnable(std::vector<Component*>& list) {
  SortByOrder(list);
  // Every OnCreate of the batch before any OnEnable; a hook may deactivate or destroy others.
  for (Component* c : list) {
    if (!c->created_ && c->object_->ActiveInHierarchy() && !c->object_->destroyed_) {
      c->created_ = true;
      c->OnCreate();
    }
  }
  for (Component* c : list) {
    if (c->enabled_ && c->object_->ActiveInHierarchy() && !c->object_->destroyed_) EnableComponent(c);
  }
}

void Scene::Deactivate(SceneObject* root) {
  std::vector<Component*>& list = ActivationList();
  ActivationDepth depth(activationDepth_);
  CollectAll(root, list);
  SortByOrder(list);
  for (Component* c : list) {
    if (c->active_) DisableComponent(c);
    scheduler_.StopOwned(c, false);
  }
}

void Scene::Start() {
  if (started_) return;
  started_ = true;
  if (!gActiveScene) gActiveScene = this;
  std::vector<Component*> list;
  for (SceneObject* r : std::vector<SceneObject*>(roots_)) CollectActive(r, list);
  CreateThenEnable(list);
}

void Scene::RunStarts() {
  if (pendingStart_.empty()) return;
  scratch_.clear();
  scratch_.swap(pendingStart_);
  SortByOrder(scratch_);
  for (Component* c : scratch_) {
    // A component destroyed before its first frame is still in the list: skip it by flags.
    if (c->started_ || !c->active_) continue;
    c->started_ = true;
    c->OnStart();
  }
  scratch_.clear();
}

void Scene::Update() {
  if (!started_) Start();
  RunStarts();
  // Components enabled while a list is walked join it after the walk: they update from next frame.
  MergeArrivals();
  PruneInactive();
  bool prune = false;
  for (Component* c : updaters_) {
    if (c->active_ && c->started_ && !c->noUpdate_ && !c->object_->destroyed_) c->OnUpdate();
    prune |= c->noUpdate_;
  }
  if (prune) std::erase_if(updaters_, [](const Component* c) { return c->noUpdate_; });
  MergeArrivals();
  scheduler_.Advance();
  MergeArrivals();
  PruneInactive();
  LateUpdate();
}

void Scene::LateUpdate() {
  MergeArrivals();
  bool prune = false;
  for (Component* c : lateUpdaters_) {
    if (c->active_ && c->started_ && !c->noLateUpdate_ && !c->object_->destroyed_) c->OnLateUpdate();
    prune |= c->noLateUpdate_;
  }
  if (prune) std::erase_if(lateUpdaters_, [](const Component* c) { return c->noLateUpdate_; });
  MergeArrivals();
  FlushDestroys();
  UpdateVisibility();
}

void Scene::DestroyNow(SceneObject* root) {
  // Hooks of the subtree, parents before children: OnDisable of all, then OnDestroy of all.
  std::vector<SceneObject*> subtree{root};
  for (size_t i = 0; i < subtree.size(); ++i) {
    for (Transform* ch : subtree[i]->transform_.Children()) subtree.push_back(ch->Owner());
  }
  std::vector<Component*> list;
  for (SceneObject* o : subtree) {
    for (const auto& c : o->components_) list.push_back(c.get());
  }
  SortByOrder(list);
  for (Component* c : list) DisableComponent(c);
  for (Component* c : list) {
    if (c->created_) {
      c->created_ = false;  // OnDestroy runs once
      c->OnDestroy();
    }
    scheduler_.StopOwned(c, true);
    scheduler_.ForgetOwner(c);
  }
}

void Scene::FlushDestroys() {
  if (pendingDestroy_.empty()) return;
  // OnDestroy may destroy more objects: keep going until nothing new is pending.
  for (size_t i = 0; i < pendingDestroy_.size(); ++i) DestroyNow(pendingDestroy_[i]);
  pendingDestroy_.clear();
  ++structureVersion_;

  auto dying = [](const Component* c) { return c->object_->destroyed_; };
  std::erase_if(components_, dying);
  std::erase_if(updaters_, dying);
  std::erase_if(lateUpdaters_, dying);
  std::erase_if(arrivals_, dying);
  std::erase_if(pendingStart_, dying);
  std::erase_if(colliders_, [&](Collider2D* c) { return dying(c); });
  if (std::erase_if(drawables_, [&](Drawable* d) { return dying(d->DrawableComponent()); }) > 0) TouchDrawables();
  watchedDirty_ = true;
  std::erase_if(roots_, [](const SceneObject* o) { return o->destroyed_; });
  for (const auto& o : objects_) {
    // A surviving parent forgets its dying children.
    if (o->destroyed_ && o->transform_.Parent() && !o->transform_.Parent()->Owner()->destroyed_) {
      o->transform_.SetParent(nullptr);
    }
  }
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
}

void Scene::UpdateVisibility() {
  if (watchedDirty_) {
    watched_.clear();
    for (Drawable* d : drawables_) {
      if (d->DrawableComponent()->visibilityWanted_) watched_.push_back(d);
    }
    watchedDirty_ = false;
  }
  Camera* cam = MainCamera();
  if (!cam || watched_.empty()) return;
  const Rect view = cam->ViewRect();
  for (Drawable* d : watched_) {
    Component* c = d->DrawableComponent();
    Rect b;
    if (!d->WorldBounds(b)) continue;
    const bool visible =
        c->active_ && b.x <= view.x + view.w && b.x + b.w >= view.x && b.y <= view.y + view.h && b.y + b.h >= view.y;
    if (visible == c->visible_) continue;
    c->visible_ = visible;
    for (const auto& other : c->object_->components_) {
      if (!other->created_ || !other->receivesVisibility) continue;
      if (visible) other->OnVisible();
      else other->OnInvisible();
    }
  }
}

Camera* Scene::MainCamera() const { return mainCamera_.get(); }
void Scene::SetMainCamera(Camera* camera) { mainCamera_ = camera; }

}  // namespace verdant
