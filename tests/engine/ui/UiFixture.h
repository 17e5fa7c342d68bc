#pragma once

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIFactory.h"
#include "platform/headless/HeadlessHost.h"

namespace verdant {

// A headless scene with a camera and one screen-space canvas, driven through the engine's input
// queue as a player would drive it.
struct UiFixture : ::testing::Test {
  HeadlessHost host;
  Scene* scene = nullptr;
  Canvas* canvas = nullptr;

  void SetUp() override { Build(); }

  void SetWindow(Vec2 size) { host.Resize(size); }
  void Build() {
    host.engine().LoadScene("ui", [&](Scene& s) {
      s.CreateObject("camera")->AddComponent<Camera>();
      canvas = UIFactory::CreateCanvas(s);
    });
    scene = host.engine().ActiveScene();
  }
  SceneObject& Root() { return canvas->gameObject(); }
  EventSystem& Events() { return *EventSystem::For(*scene); }

  // A fixed-size element: centre at `centre` in reference pixels from the canvas's bottom-left.
  static void PlaceAt(Component* c, Vec2 centre, Vec2 size) {
    c->gameObject().GetComponent<RectTransform>()->Place({0.0f, 0.0f}, centre, size);
  }
  // Reference point to the screen for the current window.
  Vec2 Screen(Vec2 ref) const { return canvas->CanvasToScreen(ref); }

  void Down(Vec2 screen) {
    host.input().QueuePointerDown(screen);
    host.Frame();
  }
  void Move(Vec2 screen) {
    host.input().QueuePointerMove(screen);
    host.Frame();
  }
  void Up(Vec2 screen) {
    host.input().QueuePointerUp(screen);
    host.Frame();
  }
  void Tap(Vec2 screen) {
    Down(screen);
    Up(screen);
  }
  void Draw() { host.Render(); }
};

}  // namespace verdant
