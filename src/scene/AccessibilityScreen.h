#pragma once

namespace verdant {

class Scene;
class SceneObject;

// The comfort choices: the accessibility page over the screen (text size, reduced motion,
// rarity marks, mute), the button on the further settings page that opens it, and the one-tap mute in
// the top bar. Builds the Accessibility model too, ahead of the interface that reads it.
void BuildAccessibility(Scene& scene);
void BuildAccessibilityButton(SceneObject& morePage);
void BuildMuteButton(SceneObject& topBar);

}  // namespace verdant
