#pragma once

namespace verdant {

class Scene;
class SceneObject;
struct GameContent;

// The settings page of the right panel: the effect and background volume sliders, the four
// background loops, the leaderboard buttons, the store link and the privacy policy, with the
// policy panel over the screen and the game-service controller.
void BuildSettingsScreen(Scene& scene, SceneObject& page, const GameContent& content);

// The debug toggle on the heads-up display and the debug panel it shows and hides, for a game
// started for debugging only.
void BuildDebugPanel(Scene& scene, SceneObject& hud);

}  // namespace verdant
