#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/SceneSingleton.h"

namespace verdant {

class Camera;
class CanvasGroup;
class EventSystem;
class Collider2D;
class Garden;
class Pool;

// Turns the finger on the garden into vertical camera scrolling between two bounds and taps on
// tagged objects: butterflies, plant slots, item slots and the top cloud. Presses that belong to
// the interface, and any input while a side panel is fully shown, never reach it.
class TouchScreenManager : public SceneSingleton<TouchScreenManager> {
 public:
  static constexpr const char* kClassName = "TouchScreenManager";
  static constexpr float DRAG_THRESHOLD = 0.01f;  // world units between two frames

  void ChangeTopPosition();
  Vec2 GetWorldPosition() const;
  void DragCamera();
  void TouchScreen();
  void TouchedButterfly(SceneObject* object);
  void TouchedPlant(SceneObject* object);
  void TouchedItem(SceneObject* object);
  void TouchedTopCloud(SceneObject* object);

  Camera* cam = nullptr;
  Transform* topCloud = nullptr;  // (scene)
  Vec2 StartPosition;
  Vec2 NewPosition;
  float bottom = 0.0f;
  float top = 0.5f;
  CanvasGroup* leftFeatureCG = nullptr;   // (scene)
  CanvasGroup* rightFeatureCG = nullptr;  // (scene)
  Vec3 touchPosWorld;
  Garden* garden = nullptr;
  bool isDrag = false;
  Pool* pool = nullptr;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  std::vector<Collider2D*> hits_;  // reused: a tap allocates nothing
  Ref<EventSystem> events_;
};

}  // namespace verdant
