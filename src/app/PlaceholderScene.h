#pragma once

namespace verdant {

class Scene;

// A stand-in first scene until the game's main scene exists: the sky, clouds, one garden row
// with four grown plants, a butterfly drifting over them and the game's title. It shows that
// the window, pictures, text and the clock work.
void BuildPlaceholderScene(Scene& scene);

}  // namespace verdant
