#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/PointerHandler.h"

namespace verdant {

class Canvas;
class Graphic;
class Scene;
class SceneObject;

// Routes the pointer to the interface, once per frame, before any game component updates. Hit
// tests go through every canvas from the top down (the last-drawn graphic wins) and respect the
// canvas groups. A press that begins on the interface belongs to it until the release (and in the
// release's frame), wherever the pointer goes meanwhile; a press that begins elsewhere belongs to
// the world for its whole life. World input (the garden's touch handling) asks IsPointerOverUI()
// to learn whether the current press is the interface's.
class EventSystem : public Component {
 public:
  // Runs before everything else in the frame so that the answers are current for all.
  static constexpr int EXECUTION_ORDER = -1000000;
  // The scene's event system, made on demand (every canvas asks for one when it is created).
  static EventSystem* For(Scene& scene);

  float dragThreshold = 10.0f;  // screen pixels a press may wander before it becomes a drag

  // Whether the pointer's current press belongs to the interface; without a press, whether the
  // pointer is over an interface graphic that takes presses.
  bool IsPointerOverUI();
  // Whether the interface has a graphic that takes presses under the pointer right now.
  bool IsPointerOverUIElement();
  bool PressBelongsToUI();
  bool IsDragging();
  // The object of the last pressed control (button, slider), cleared by a press elsewhere.
  SceneObject* CurrentSelected() const;
  void SetSelected(SceneObject* object);

  // Topmost graphic taking presses at this screen point, across all canvases; null if none.
  Graphic* Raycast(Vec2 screen);
  // Canvases collected and laid out for this frame (done once a frame; Raycast does it too).
  // Callers that read elements' screen rectangles before a raycast make them current with it.
  void EnsureLayout();

  // Reads this frame's input and delivers it. Runs once per frame; later calls do nothing.
  void Process();

 protected:
  void OnUpdate() override { Process(); }
  void OnDisable() override;

 private:
  enum class Owner : uint8_t { None, Interface, World };
  void CollectCanvases();
  void EnsureHover();  // the graphic under the pointer found for this frame
  // Nearest component at or above `object` that handles pointer input in the way asked.
  static PointerHandler* FindHandler(SceneObject* object, bool press, bool drag, bool scroll);
  static bool IsInBranch(SceneObject* object, Component* handler);
  PointerHandler* Live(const Ref<Component>& ref) const;
  void EndPress();

  int64_t processedFrame_ = -1;
  int64_t laidOutFrame_ = -1;
  std::vector<Canvas*> canvases_;  // top first; reused each frame
  Owner owner_ = Owner::None;
  bool releaseFrame_ = false;  // the press ended this frame; ownership lasts through it
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  Ref<Component> press_;
  Ref<Component> drag_;
  Ref<Component> selected_;
  Vec2 pressPosition_;
  Vec2 lastPosition_;
  Graphic* hover_ = nullptr;  // valid only in the frame it was found in (hoverValid_)
  bool hoverValid_ = false;
};

}  // namespace verdant
