#pragma once

#include <string>
#include <string_view>

#include "engine/Math.h"

namespace verdant {

class Button;
class Canvas;
class Image;
class RectTransform;
class RichText;
class Scene;
class SceneObject;

// Shorthands for building interface trees in code: each makes a child object with a
// RectTransform (filling its parent until placed) and the widget's components.
class UIFactory {
 public:
  static Canvas* CreateCanvas(Scene& scene, std::string name = "Canvas", int sortingOrder = 0);
  static RectTransform* CreateRect(SceneObject& parent, std::string name);
  static Image* CreateImage(SceneObject& parent, std::string name, std::string sprite = {},
                            Color color = Color::White());
  static RichText* CreateText(SceneObject& parent, std::string name, std::string_view text, float fontSize = 36.0f);
  // A button: an Image (the background, tinted by the button) with a centred label child named
  // "Label" when `label` is not empty.
  static Button* CreateButton(SceneObject& parent, std::string name, std::string sprite = {},
                              std::string_view label = {}, float fontSize = 36.0f);
};

}  // namespace verdant
