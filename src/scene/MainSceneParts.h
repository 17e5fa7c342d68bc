#pragma once

#include <memory>
#include <string>

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace verdant {

class AnimatorController;
class Border;
class GameController;
class Garden;
class PromptManager;
class TouchScreenManager;
struct GameContent;

// The main scene's builder (MainScene.cpp) makes the managers, then the world (MainWorld.cpp:
// camera, scenery, the garden's rows, the tap effects, touch input), then the interface over it
// (MainInterface.cpp: the heads-up display, footer, side panels and their pages, the guide, the
// dialog, the notice and the loading overlay), in that order.

// What the interface is hooked onto in the world.
struct MainWorld {
  Garden* garden = nullptr;
  TouchScreenManager* touch = nullptr;
  Border* border = nullptr;
};

MainWorld BuildMainWorld(Scene& s, Garden* garden);
void BuildMainInterface(Scene& s, const GameContent& content, const MainWorld& world, GameController* gc,
                        PromptManager* prompts);

// A manager on an object of its own, named and tagged with its class name.
template <class T>
T* Manager(Scene& s, SceneObject* parent = nullptr) {
  SceneObject* o = s.CreateObject(T::kClassName, parent);
  o->SetTag(T::kClassName);
  return o->AddComponent<T>();
}

// A bounce of the object (or of its child at `path`) on every "TriggerOn"; the bounce is tagged
// "1" so a label stays up until it has played out.
std::shared_ptr<AnimatorController> PopController(float scaleFrom, std::string path = {});

}  // namespace verdant
