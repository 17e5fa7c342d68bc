/*
 * Keeps an object's place in the tree, its active flag and its components, and reports changes to
 * the scene. The parent and child links live in the transforms, so lookups go through them and
 * back to the owning object. SetParent and SetActive compare the effective active state before and
 * after a change, and activate or deactivate the subtree only if it flipped in a started scene.
 */
#include "engine/SceneObject.h"

#include "engine/Scene.h"

namespace verdant {

SceneObject::SceneObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Parent() const { return transform_.Parent() ? transform_.Parent()->Owner() : nullptr; }

SceneObject* SceneObject::Child(size_t i) const {
  Transform* t = transform_.GetChild(i);
  return t ? t->Owner() : nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (Transform* ch : transform_.Children()) {
    if (ch->Owner()->name_ == name) return ch->Owner();
    if (SceneObject* deeper = ch->Owner()->FindChild(name)) return deeper;
  }
  return nullptr;
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->Parent()) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void SceneObject::SetParent(SceneObject* parent) {
  // The old state is read before the transform moves, because it depends on the ancestors being
  // left.
  const bool wasActive = ActiveInHierarchy();
  const bool wasRoot = transform_.Parent() == nullptr;
  const Transform* before = transform_.Parent();
  transform_.SetParent(parent ? &parent->transform_ : nullptr);
  scene_->TouchStructure();
  // The subtree's drawables may have moved into or out of a CullGroup.
  if (transform_.Parent() != before) scene_->TouchDrawables();
  const bool isRoot = transform_.Parent() == nullptr;
  if (wasRoot != isRoot) scene_->ReparentRoot(this, isRoot);
  const bool nowActive = ActiveInHierarchy();
  if (wasActive != nowActive && scene_->Started() && !destroyed_) {
    if (nowActive) scene_->Activate(this);
    else scene_->Deactivate(this);
  }
  if (scene_->Started() && !destroyed_) TellParentChanged();
}

void SceneObject::TellParentChanged() {
  for (const auto& c : components_) {
    if (c->created_) c->OnParentChanged();
  }
  for (Transform* ch : transform_.Children()) ch->Owner()->TellParentChanged();
}

void SceneObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  const bool was = ActiveInHierarchy();
  activeSelf_ = active;
  const bool now = ActiveInHierarchy();
  // Under an inactive parent, SetActive(true) sets the flag but was and now are both false, so no
  // hooks run until the parent is activated.
  if (was == now || !scene_->Started() || destroyed_) return;
  if (now) scene_->Activate(this);
  else scene_->Deactivate(this);
}

void SceneObject::Attach(std::unique_ptr<Component> c, size_t typeHash) {
  Component* raw = c.get();
  // The owner is set and the component stored before the scene hears of it; raw stays valid
  // because the move transfers only the pointer.
  raw->object_ = this;
  components_.push_back(std::move(c));
  scene_->Register(raw, typeHash);
  scene_->OnComponentAdded(raw);
}

}  // namespace verdant
