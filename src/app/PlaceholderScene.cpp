/*
 * Fills an empty scene with a camera, layered pictures and two lines of text, all placed in world
 * units around the origin. The pictures go through one helper that sets place, size and drawing
 * order. The butterfly alone moves, by a component that recomputes its place from the game clock
 * on each update.
 */
#include "app/PlaceholderScene.h"

#include <cmath>
#include <string>

#include "app/WorldText.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

namespace verdant {
namespace {

// Sways its object around where it started: proof on screen that game time runs.
class Drift : public Component {
 public:
  Vec2 amplitude{0.3f, 0.15f};  // world units
  float period = 4.0f;          // seconds of game time

 protected:
  // Remembers the local position, so the object has to be placed before this component starts.
  void OnStart() override { home_ = transform().LocalPosition(); }
  void OnUpdate() override {
    // The angle makes one full turn per period, and the vertical part runs twice as fast, which
    // draws a figure of eight. With the defaults, at 0.5 s the offset is about (0.21, 0.15) and at
    // 1 s it is (0.3, 0).
    const float t = static_cast<float>(time().time) * 2.0f * Mathf::PI / period;
    // Computed from the starting place instead of added to the current one, so rounding errors
    // don't build up.
    transform().SetLocalPosition({home_.x + amplitude.x * std::sin(t), home_.y + amplitude.y * std::sin(2.0f * t),
                                  home_.z});
  }

 private:
  Vec3 home_;
};

SpriteRenderer* AddSprite(Scene& scene, const std::string& name, const std::string& sprite, Vec2 at, Vec2 size,
                          int order) {
  SceneObject* o = scene.CreateObject(name);
  o->transform().SetLocalPosition({at.x, at.y, 0.0f});
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->size = size;
  r->sortingOrder = order;
  return r;
}

}  // namespace

void BuildPlaceholderScene(Scene& scene) {
  SceneObject* camObject = scene.CreateObject("Main Camera");
  camObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  auto* camera = camObject->AddComponent<Camera>();
  // Half the height of the view.
  camera->orthographicSize = 5.0f;
  camera->backgroundColor = Color::FromHex(0x9AD6FF);
  scene.SetMainCamera(camera);

  // The view is 10 units high; at the default 540x960 it is 5.625 wide.
  AddSprite(scene, "Sky", "bg/sky", {0.0f, 0.0f}, {5.625f, 10.0f}, -100);
  AddSprite(scene, "Cloud 0", "cloud/0", {-1.4f, 2.6f}, {2.4f, 1.2f}, -50);
  AddSprite(scene, "Cloud 1", "cloud/1", {1.5f, 1.4f}, {2.8f, 1.2f}, -50);
  AddSprite(scene, "Cloud 2", "cloud/2", {-1.8f, -0.2f}, {1.8f, 0.83f}, -50);
  AddSprite(scene, "Garden Row", "garden/row", {0.0f, -3.0f}, {5.625f, 1.875f}, -10);
  const char* plants[] = {"plant/0/4", "plant/7/4", "plant/18/4", "plant/33/4"};
  for (int i = 0; i < 4; ++i) {
    // Gives -2.1, -0.7, 0.7 and 2.1, centred on zero. Plants 1.2 wide leave gaps of 0.2, and the
    // outer edges at 2.7 stay inside the view's half width of 2.8125.
    const float x = -2.1f + 1.4f * static_cast<float>(i);
    AddSprite(scene, "Plant " + std::to_string(i), plants[i], {x, -2.2f}, {1.2f, 1.2f}, 0);
  }
  SpriteRenderer* butterfly = AddSprite(scene, "Butterfly", "butterfly/gold", {1.2f, -0.6f}, {0.8f, 0.8f}, 10);
  // Drift sways around the place AddSprite has just set.
  butterfly->gameObject().AddComponent<Drift>();

  SceneObject* title = scene.CreateObject("Title");
  title->transform().SetLocalPosition({0.0f, 3.9f, 0.0f});
  auto* text = title->AddComponent<WorldText>();
  text->text = "Verdant";
  text->height = 0.9f;
  text->bold = true;
  text->color = Color::White();
  text->shadow = Color::FromHex(0x2E6B3A, 0.6f);

  SceneObject* subtitle = scene.CreateObject("Subtitle");
  subtitle->transform().SetLocalPosition({0.0f, 3.2f, 0.0f});
  auto* line = subtitle->AddComponent<WorldText>();
  line->text = "The garden is being planted\u2026";
  line->height = 0.32f;
  line->color = Color::FromHex(0x24543A);
}

}  // namespace verdant
