#pragma once

namespace verdant {

class Scene;
class SceneObject;

// The save tools and the statistics page: two buttons on the settings page and the two panels
// they open over the screen.
void BuildSaveScreens(Scene& scene, SceneObject& settingsPage);

}  // namespace verdant
