/*
 * Builds the splash screen: a full-screen tap area under the title, a spinner, a loading line and
 * a hint. The Splash component on the canvas ties it together, holding the spinner's animator and
 * the callback that builds the main scene, and a tap calls its OnClickIntoGame.
 */
#include "scene/SplashScene.h"

#include <memory>
#include <utility>

#include "engine/AnimationClip.h"
#include "engine/AnimatorController.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "persistence/CheckInternetConnection.h"
#include "scene/GameContent.h"
#include "scene/SceneKit.h"
#include "ui/Hint.h"
#include "ui/Splash.h"

namespace verdant {

void BuildSplashScene(Scene& s, const GameContent& content, std::function<void(Scene&)> buildMain) {
  kit::GardenCamera(s, {0.0f, 0.0f, -10.0f});

  Canvas* canvas = UIFactory::CreateCanvas(s, "SplashCanvas", 0);
  SceneObject& root = canvas->gameObject();
  // The whole screen is the tap target.
  Button* tap = UIFactory::CreateButton(root, "TapArea");
  // White at alpha 0: the image is invisible but still there to receive taps.
  tap->gameObject().GetComponent<Image>()->color = Color(1, 1, 1, 0);
  kit::Label(root, "Title", "Verdant", 150, {0.5f, 0.5f}, {0, 420}, {1000, 220}, TextAlign::Center, kit::INK);
  kit::Label(root, "Subtitle", "an idle garden", 56, {0.5f, 0.5f}, {0, 290}, {1000, 90}, TextAlign::Center, kit::INK);
  Image* spinner = kit::Picture(root, "Spinner", "fx/sparkle", {0.5f, 0.5f}, {0, -80}, {260, 260});
  // A sibling of the spinner at the same spot, not its child, so the sprout stays upright while
  // the spinner turns.
  Image* sprout = kit::Picture(root, "Sprout", "plant/0/2", {0.5f, 0.5f}, {0, -80}, {180, 180});
  kit::Label(root, "Loading", "Loading...", 52, {0.5f, 0.5f}, {0, -300}, {1000, 90}, TextAlign::Center, kit::INK);
  RichText* hintLine =
      kit::Label(root, "Hint", "", 44, {0.5f, 0.0f}, {0, 220}, {960, 140}, TextAlign::Center, kit::INK);
  auto* hint = hintLine->gameObject().AddComponent<Hint>();
  hint->hints = content.splash.hints;
  hint->hintText = hintLine;
  spinner->raycastTarget = false;  // taps reach the tap area under them
  sprout->raycastTarget = false;

  auto ctrl = std::make_shared<AnimatorController>();
  AnimationClip spin("Spin", 1.2f, true);
  // One full turn in 1.2 seconds, passing -180 at 0.6, so the end matches the start and the loop
  // has no visible jump.
  spin.Animate(AnimProperty::Rotation, AnimationCurve::Linear(0, 0, 1.2f, -360.0f));
  // Idle has no clip, so the spinner rests until "TriggerOn" is set.
  ctrl->AddState("Idle").AddState("Spin", std::move(spin)).AnyStateOnTrigger("Spin", "TriggerOn", false);

  SceneObject* check = s.CreateObject("CheckInternetConnection");
  check->AddComponent<CheckInternetConnection>()->urls = content.time.urls;

  auto* splash = root.AddComponent<Splash>();
  splash->countDown = 1.0f;
  splash->loading = kit::Animate(spinner->gameObject(), ctrl, true);
  // The callback is moved into the component, so `buildMain` must not be used after this line.
  splash->buildMain = std::move(buildMain);
  kit::OnClick(tap, [splash] { splash->OnClickIntoGame(); });
}

}  // namespace verdant
