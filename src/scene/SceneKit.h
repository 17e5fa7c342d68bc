#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextField.h"

namespace verdant {

class AdCaption;
class GoogleAdsManager;
class SceneObject;
class SpriteRenderer;
class Backdrop;
class Camera;

// Small shorthands for laying out the game's screens in code, in reference pixels (1080 x 1920,
// y up from the bottom-left of the parent).
namespace kit {

// The game's text colours.
constexpr Color INK{0.20f, 0.16f, 0.12f, 1.0f};   // dark brown on light panels
constexpr Color CREAM{1.0f, 0.98f, 0.92f, 1.0f};  // light text on coloured buttons
constexpr Color PANEL{1.0f, 0.97f, 0.88f, 1.0f};  // panel tint

RectTransform* Rect(SceneObject& parent, std::string name);
// A fixed-size element at `pos` from `anchor` of its parent (pivot at its centre unless given).
RectTransform* Place(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size,
                     Vec2 pivot = {0.5f, 0.5f});
void SetPlace(Component* c, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
Image* Picture(SceneObject& parent, std::string name, std::string sprite, Vec2 anchor, Vec2 pos, Vec2 size,
               Color color = Color::White());
// A nine-sliced panel picture (the frame's corners keep their size).
Image* Panel(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, Color color = PANEL,
             std::string sprite = "ui/panel", float corner = 48.0f);
RichText* Label(SceneObject& parent, std::string name, std::string_view text, float fontSize, Vec2 anchor, Vec2 pos,
                Vec2 size, TextAlign align = TextAlign::Center, Color color = INK, bool bold = false);
// A tinted button with a centred label.
Button* TextButton(SceneObject& parent, std::string name, std::string_view label, float fontSize, Vec2 anchor, Vec2 pos,
                   Vec2 size, Color tint, Color textColor = CREAM);
// A button showing an icon on a round backing.
Button* IconButton(SceneObject& parent, std::string name, std::string icon, Vec2 anchor, Vec2 pos, float size,
                   Color backing = Color::White());
// A one-line text field: a light box in a thin rim that turns green with the focus, the text in
// INK (or `hint` in a soft grey while empty) and a blinking caret.
TextField* TextEntry(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, std::string_view hint,
                     float fontSize = 48.0f);
// The small caption that says why an advertisement button is grey, at `pos` from `anchor`.
AdCaption* AdvertCaption(SceneObject& parent, Vec2 anchor, Vec2 pos, float width, Color color = INK,
                         std::function<GoogleAdsManager*()> placementOf = {});
// A canvas group shown or hidden from the start.
CanvasGroup* Group(SceneObject& o, bool shown);
// Binds a button's click to a call.
void OnClick(Button* b, std::function<void()> fn);

// A world object with a picture.
SpriteRenderer* Sprite(SceneObject& parent, std::string name, std::string sprite, Vec3 pos, Vec2 size, int order = 0);
// The garden's camera on `s`: ten world units high in a 9:16 window, always at least the 9:16
// view's width across (a taller phone sees more sky above, never less garden at the sides), with
// the sky behind everything covering whatever the window shows.
Camera* GardenCamera(Scene& s, Vec3 pos);
// A world-space canvas for labels standing in the world; `size` in world units.
Canvas* WorldCanvas(SceneObject& parent, std::string name, Vec3 pos, Vec2 size, int order = 10);

// Animator helpers.
Animator* Animate(SceneObject& o, std::shared_ptr<AnimatorController> controller, bool realTime = false);
// A panel that slides in and out along x on each "TriggerOn"; shown (alpha 1, blocking) while
// open. Open, it is centred in its parent; closed, it waits beyond the parent's left edge
// (`edge` 0) or right edge (`edge` 1), `offX` reference pixels past it (to its centre), so it is
// out of sight at every window width and always enters from that edge.
std::shared_ptr<AnimatorController> SlidingPanel(float edge, float offX, CanvasGroup* group);

}  // namespace kit
}  // namespace verdant
