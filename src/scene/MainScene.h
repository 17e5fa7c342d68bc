#pragma once

namespace verdant {

class Scene;
struct GameContent;

// Builds the main scene in code: the managers (each on an object tagged with its class name),
// the camera and sky, the garden with its rows and effects, the heads-up display, the footer and
// side panels with the shop and the plant inventory, the dialog, the notice, the new-plant card
// and the loading overlay, the idle reward. `content` is the validated data the scene is set
// from. Without `withTimeCheck` the launch's network time check is left to the splash scene.
void BuildMainScene(Scene& scene, const GameContent& content, bool withTimeCheck = true);

}  // namespace verdant
