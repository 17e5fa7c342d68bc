#pragma once

#include <string>
#include <string_view>

namespace verdant {

class Scene;
class SceneObject;

// What the browser test asks the running page about: where an object is on the screen and what
// it shows, so the test can tap the game as a player would and read back what the player sees.
// An object is named by the last names of its path, "Footer/Left" being the first active object
// called Left whose parent is called Footer, in hierarchy order. Read-only.
class WebProbe {
 public:
  // {"found":true,"x":..,"y":..,"w":..,"h":..,"text":"..","sprite":".."}: the centre and size in
  // screen pixels (interface elements by their rectangle, world objects through the camera, a
  // world picture's size being its bounds),
  // the label's text and the picture's name where it has them; {"found":false} otherwise.
  static std::string Describe(Scene& scene, std::string_view path);

  static SceneObject* Find(const Scene& scene, std::string_view path);
};

}  // namespace verdant
