#pragma once

namespace verdant {

class Scene;

// The panel over the settings where a link code from another device is typed or pasted.
void BuildLinkCodePanel(Scene& scene);

}  // namespace verdant
