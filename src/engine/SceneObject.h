#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace verdant {

class Scene;

// An object of a scene: name, tag, active flag, transform and components. Created and owned by
// its Scene; destroyed through Scene::Destroy at the end of the frame.
class SceneObject {
 public:
  SceneObject(Scene* scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* Parent() const;
  void SetParent(SceneObject* parent);
  SceneObject* Child(size_t i) const;
  // First descendant (depth first) with this name, or null.
  SceneObject* FindChild(std::string_view name) const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), typeid(T).hash_code());
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_.Children()) {
      if (T* t = ch->Owner()->GetComponentInChildren<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  std::weak_ptr<void> LifeToken() const { return life_; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c, size_t typeHash);
  void TellParentChanged();

  Scene* scene_;
  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool destroyed_ = false;  // destroy requested; removed at the end of the frame
  uint64_t seq_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace verdant
