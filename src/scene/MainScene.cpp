#include "scene/MainScene.h"

#include <memory>
#include <string>

#include "core/GameController.h"
#include "core/Player.h"
#include "garden/Garden.h"
#include "garden/PlantSet.h"
#include "items/BonusManager.h"
#include "items/ItemInventory.h"
#include "items/ItemSet.h"
#include "persistence/CheckInternetConnection.h"
#include "persistence/Login.h"
#include "persistence/Statistics.h"
#include "plants/PlantInventory.h"
#include "plants/PlantShop.h"
#include "scene/AccessibilityScreen.h"
#include "scene/GameContent.h"
#include "scene/MainSceneParts.h"
#include "scene/SceneKit.h"
#include "ui/AudioManager.h"
#include "ui/KeyboardFocus.h"
#include "ui/PromptManager.h"

namespace verdant {

// A bounce of the object (or of its child at `path`) on every "TriggerOn"; the bounce is tagged
// "1" so a label stays up until it has played out.
std::shared_ptr<AnimatorController> PopController(float scaleFrom, std::string path) {
  auto ctrl = std::make_shared<AnimatorController>();
  AnimationClip pop("Pop", 0.35f);
  pop.Animate(std::move(path), AnimProperty::Scale, AnimationCurve::Overshoot(0, scaleFrom, 0.35f, 1.0f, 0.2f));
  ctrl->AddState("Rest")
      .AddState("Pop", std::move(pop), "1")
      .AnyStateOnTrigger("Pop", "TriggerOn")
      .OnExit("Pop", "Rest");
  return ctrl;
}

void BuildMainScene(Scene& s, const GameContent& content, bool withTimeCheck) {
  s.SetExecutionOrder<GameController>(-1000);

  // Managers, each on an object tagged with its class name.
  auto* gc = Manager<GameController>(s);
  gc->adMode = content.adMode;
  gc->reportMode = content.reportMode;
  Manager<PlantSet>(s)->plantSet = content.plants;
  Manager<ItemSet>(s)->SetCatalogue(content.itemSet);
  Manager<Player>(s);
  Manager<Statistics>(s);
  Manager<BonusManager>(s);
  Garden* garden = Manager<Garden>(s);
  Manager<PlantInventory>(s);
  Manager<PlantShop>(s);
  Manager<ItemInventory>(s);
  auto* audio = Manager<AudioManager>(s);
  for (size_t i = 0; i < audio->sfxAudioClips.size(); ++i) audio->sfxAudioClips[i] = content.effectClips[i];
  for (size_t i = 0; i < audio->backgroundAudioClips.size(); ++i) audio->backgroundAudioClips[i] = content.loopClips[i];
  auto* prompts = Manager<PromptManager>(s);
  BuildAccessibility(s);
  Manager<KeyboardFocus>(s);

  // The world, then the interface over it.
  const MainWorld world = BuildMainWorld(s, garden);
  BuildMainInterface(s, content, world, gc, prompts);

  // The launch's network time and the idle reward.
  if (withTimeCheck) {
    auto* check = s.CreateObject("CheckInternetConnection")->AddComponent<CheckInternetConnection>();
    check->urls = content.time.urls;
  }
  Manager<Login>(s);
}

}  // namespace verdant
