#pragma once

#include <functional>

namespace verdant {

class Scene;
struct GameContent;

// Builds the splash scene: the title over the sky, a turning loading sprout, the launch's
// network time check and the splash itself, which loads the main scene (built by `buildMain`)
// in the background and lets it in when both are ready. A tap anywhere enters as soon as it can.
void BuildSplashScene(Scene& scene, const GameContent& content, std::function<void(Scene&)> buildMain);

}  // namespace verdant
