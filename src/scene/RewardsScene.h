#pragma once

namespace verdant {

class Canvas;
class Scene;
class SceneObject;
struct GameContent;

// The advertisement placements (the base object with the network settings, and the five
// placements with their own ad units).
void BuildAdvertisements(Scene& s, const GameContent& content);
// The reward templates, the reward manager, the ten reward slots on `hud` and the butterflies
// that fly within the area between the two corner markers.
void BuildRewards(Scene& s, const GameContent& content, Canvas& hud, SceneObject* topLeft, SceneObject* bottomRight);

}  // namespace verdant
