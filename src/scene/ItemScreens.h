#pragma once

namespace verdant {

class Scene;
class SceneObject;
struct GameContent;

// Builds the item page of the left panel (the chest shop and the list of the player's items)
// and the chest-opening panel, and hands the three chests to the player, whose ruby balance
// switches their buy buttons. The inline picture set learns the skill icons.
void BuildItemScreens(Scene& s, SceneObject& itemPage, const GameContent& content);

}  // namespace verdant
