#include "scene/MainSceneParts.h"

#include <array>
#include <string>

#include "engine/CullGroup.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/UIFactory.h"
#include "garden/Border.h"
#include "garden/ClickedProfit.h"
#include "garden/Garden.h"
#include "garden/GardenItemSlotUI.h"
#include "garden/GardenPlantSlotUI.h"
#include "garden/GardenUI.h"
#include "garden/PlantProfitUI.h"
#include "garden/Pool.h"
#include "garden/TapController.h"
#include "garden/TopCloud.h"
#include "garden/TouchScreenManager.h"
#include "scene/SceneKit.h"

// The main scene's world: the camera and sky, the garden's rows with their slots and income
// labels, the top cloud, the pooled tap effects, the touch input and the camera's borders.
namespace verdant {
namespace {

using kit::INK;

// World layout of one garden row (world units, relative to the row's centre).
constexpr float kRowWidth = 5.4f;
constexpr float kRowHeight = 1.8f;
constexpr float kSoil = 0.15f;  // the soil line of the row picture
constexpr std::array<float, 4> kSlotX{-2.025f, -0.675f, 0.675f, 2.025f};
constexpr float kPlantSize = 1.15f;
constexpr float kItemY = -0.98f;
constexpr float kItemSize = 0.56f;
constexpr float kCameraStartY = 0.0f;

void BuildScenery(Scene& s) {
  SceneObject* deco = s.CreateObject("Scenery");
  struct Cloud {
    const char* sprite;
    Vec3 pos;
    Vec2 size;
  };
  const Cloud clouds[] = {{"cloud/0", {-2.2f, 3.9f, 40.0f}, {2.2f, 1.1f}},
                          {"cloud/1", {2.3f, 2.2f, 40.0f}, {1.8f, 0.9f}},
                          {"cloud/2", {-1.6f, 8.3f, 40.0f}, {2.0f, 1.0f}},
                          {"cloud/0", {2.0f, 11.0f, 40.0f}, {2.4f, 1.2f}},
                          {"cloud/1", {-2.4f, 14.5f, 40.0f}, {1.9f, 0.95f}}};
  for (const Cloud& c : clouds) {
    SpriteRenderer* r = kit::Sprite(*deco, "Cloud", c.sprite, c.pos, c.size, -50);
    r->color = Color(1, 1, 1, 0.85f);
  }
}

// Two income labels above a planted slot, popping on every payment.
PlantProfitUI* BuildProfitLabel(SceneObject& slot) {
  // Narrower than the slots' spacing (1.35), so neighbouring labels never touch.
  Canvas* c = kit::WorldCanvas(slot, "Profit", {0.0f, 0.98f, -0.2f}, {1.24f, 0.62f}, 20);
  auto* ui = c->gameObject().AddComponent<PlantProfitUI>();
  // The bounce scales this body, never the canvas itself (whose scale maps it into the world).
  SceneObject& body = kit::Rect(c->gameObject(), "Body")->gameObject();
  Image* back = UIFactory::CreateImage(body, "Back", "ui/panel", Color(1, 1, 1, 0.78f));
  back->sliceBorder = {0.3f, 0.3f, 0.3f, 0.3f};
  back->sliceSize = {14, 14, 14, 14};
  back->raycastTarget = false;
  ui->gold = kit::Label(body, "Gold", "", 24, {0.5f, 1.0f}, {0, -16}, {120, 30}, TextAlign::Center, INK, true);
  ui->exp = kit::Label(body, "Exp", "", 22, {0.5f, 0.0f}, {0, 16}, {120, 28}, TextAlign::Center,
                       Color::FromHex(0x2E7D32), true);
  // A light rim keeps the dark figures clear of the plant showing through the panel.
  for (RichText* t : {ui->gold, ui->exp}) {
    t->outlineColor = Color(1.0f, 1.0f, 1.0f, 0.85f);
    t->outlineWidth = 1.5f;
  }
  c->gameObject().SetActive(false);
  return ui;
}

ObjectTemplate CloudlandTemplate() {
  return {"Cloudland", [](SceneObject& row) {
            // Everything a row shows (its hooks and items below, its income labels bouncing
            // above) lies within 1.5 below and 3 above its centre; a row's spacing of slack on
            // either side, and twice the row's width, so the renderer passes over a row out of
            // view as a whole.
            row.AddComponent<CullGroup>()->area = {-kRowWidth, -1.5f - GardenUI::DISTANCE, 2.0f * kRowWidth,
                                                   4.5f + 2.0f * GardenUI::DISTANCE};
            kit::Sprite(row, "Row", "garden/row", {0.0f, 0.0f, 1.0f}, {kRowWidth, kRowHeight}, 0);
            for (float x : kSlotX) {
              SceneObject* slot = row.scene().CreateObject("PlantSlot", &row);
              slot->SetTag("Plant");
              slot->transform().SetLocalPosition({x, kSoil + kPlantSize * 0.5f, 0.0f});
              auto* box = slot->AddComponent<BoxCollider2D>();
              box->size = {1.25f, 1.3f};
              auto* view = slot->AddComponent<GardenPlantSlotUI>();
              auto* pic = slot->AddComponent<SpriteRenderer>();
              pic->size = {kPlantSize * 1.15f, kPlantSize * 1.15f};
              pic->sortingOrder = 5;
              view->sprite = pic;
              view->plantMark = "garden/plotmark";
              view->plantProfitUI = BuildProfitLabel(*slot);
              view->plantprofitAnimator = kit::Animate(view->plantProfitUI->gameObject(), PopController(1.25f, "Body"));
            }
            for (float x : kSlotX) {
              SceneObject* place = row.scene().CreateObject("ItemSlot", &row);
              place->SetTag("Item");
              place->transform().SetLocalPosition({x, kItemY, 0.0f});
              auto* box = place->AddComponent<BoxCollider2D>();
              box->size = {0.9f, 0.9f};
              kit::Sprite(*place, "Hook", "garden/hook", {0.0f, 0.38f, 0.5f}, {0.28f, 0.36f}, 2);
              auto* view = place->AddComponent<GardenItemSlotUI>();
              auto* pic = place->AddComponent<SpriteRenderer>();
              pic->size = {kItemSize, kItemSize};
              pic->sortingOrder = 4;
              view->sprite = pic;
              view->itemMark = "garden/slot";
            }
          }};
}

TopCloud* BuildTopCloud(Scene& s) {
  SceneObject* o = s.CreateObject("TopCloud");
  o->SetTag("TopCloud");
  auto* box = o->AddComponent<BoxCollider2D>();
  box->size = {3.0f, 1.5f};
  auto* pic = o->AddComponent<SpriteRenderer>();
  pic->sprite = "garden/topcloud";
  pic->size = {3.4f, 1.7f};
  pic->sortingOrder = 1;
  auto* top = o->AddComponent<TopCloud>();
  // The level and the price share one line on the cloud's lower body: the cloud's top stands
  // under the reward slots while the camera is at the bottom of the garden.
  Canvas* c = kit::WorldCanvas(*o, "Labels", {0.0f, -0.4f, -0.1f}, {3.0f, 0.5f}, 15);
  top->levelText =
      kit::Label(c->gameObject(), "Level", "", 30, {0.5f, 0.5f}, {-65, 0}, {150, 44}, TextAlign::Right, INK, true);
  kit::Picture(c->gameObject(), "Coin", "icon/gold", {0.5f, 0.5f}, {31, 0}, {38, 38});
  top->goldText = kit::Label(c->gameObject(), "Gold", "", 32, {0.5f, 0.5f}, {136, 0}, {160, 44}, TextAlign::Left,
                             Color::FromHex(0x8A5A00), true);
  return top;
}

void BuildPool(Scene& s, Pool* pool) {
  pool->parrentProfit = s.CreateObject("Profits");
  pool->parrentTap = s.CreateObject("Taps");
  pool->profitPrefab = {
      "ProfitText", [](SceneObject& root) {
        // The text pops up from 60% of its size; a new copy is made at that first pose,
        // or it would show full size for the frame before its animator starts.
        constexpr float kFirstScale = 0.006f, kScale = 0.01f, kRiseFrom = 1.75f;
        // It rises from just above the plant's income label (whose top is 1.29 up).
        Canvas* c = kit::WorldCanvas(root, "Text", {0.0f, kRiseFrom, -1.0f}, {1.6f, 0.7f}, 40);
        c->gameObject().transform().SetLocalScale({kFirstScale, kFirstScale});
        auto* p = c->gameObject().AddComponent<ClickedProfit>();
        p->parrent = &root;
        p->gold = kit::Label(c->gameObject(), "Gold", "", 30, {0.5f, 1.0f}, {0, -18}, {160, 36}, TextAlign::Center,
                             Color::FromHex(0xFFD54F), true);
        p->exp = kit::Label(c->gameObject(), "Exp", "", 26, {0.5f, 0.0f}, {0, 18}, {160, 32}, TextAlign::Center,
                            Color::FromHex(0xC8F7C5), true);
        // A dark rim: the pale gold and green read on sky, cloud and soil alike.
        for (RichText* t : {p->gold, p->exp}) {
          t->outlineColor = Color(0.16f, 0.10f, 0.05f, 0.9f);
          t->outlineWidth = 2.5f;
        }
        auto ctrl = std::make_shared<AnimatorController>();
        AnimationClip rise("Rise", ClickedProfit::LIFETIME);
        rise.Animate(AnimProperty::PositionY,
                     AnimationCurve::EaseInOut(0, kRiseFrom, ClickedProfit::LIFETIME, kRiseFrom + 0.9f))
            .Animate(AnimProperty::Scale, AnimationCurve::Overshoot(0, kFirstScale, 0.25f, kScale, 0.3f))
            .Animate("Gold", AnimProperty::ColorA, AnimationCurve::Linear(0.6f, 1.0f, ClickedProfit::LIFETIME, 0.0f))
            .Animate("Exp", AnimProperty::ColorA, AnimationCurve::Linear(0.6f, 1.0f, ClickedProfit::LIFETIME, 0.0f));
        ctrl->AddState("Idle").AddState("Rise", std::move(rise)).AnyStateOnTrigger("Rise", "TriggerOn");
        p->animator = kit::Animate(c->gameObject(), ctrl);
        p->animator->decorative = true;
      }};
  pool->tapPrefab = {
      "TapEffect", [](SceneObject& root) {
        SpriteRenderer* ring = kit::Sprite(root, "Ring", "fx/tapring", {0.0f, 0.0f, -2.0f}, {0.9f, 0.9f}, 50);
        auto* t = ring->gameObject().AddComponent<TapController>();
        auto ctrl = std::make_shared<AnimatorController>();
        AnimationClip flash("Flash", 0.35f);
        flash.Animate(AnimProperty::Scale, AnimationCurve::EaseInOut(0, 0.3f, 0.35f, 1.15f))
            .Animate(AnimProperty::ColorA, AnimationCurve::Linear(0.1f, 1.0f, 0.35f, 0.0f))
            .Event(0.35f, [t] { t->OnAnimationCompleted(); });
        ctrl->AddState("Idle").AddState("Flash", std::move(flash)).AnyStateOnTrigger("Flash", "TriggerOn");
        t->animator = kit::Animate(ring->gameObject(), ctrl);
        t->animator->decorative = true;
      }};
}

}  // namespace

MainWorld BuildMainWorld(Scene& s, Garden* garden) {
  kit::GardenCamera(s, {0.0f, kCameraStartY, -10.0f});
  BuildScenery(s);
  auto* gardenUI = Manager<GardenUI>(s);
  gardenUI->cloudlandPrefab = CloudlandTemplate();
  gardenUI->topCloud = BuildTopCloud(s);
  SceneObject* highlight = s.CreateObject("Highlight");
  SpriteRenderer* highlightRing = kit::Sprite(*highlight, "Ring", "fx/tapring", {0.0f, 0.0f, -1.5f}, {1.5f, 1.5f}, 30);
  highlightRing->color = Color::FromHex(0xFFD54F);
  highlight->SetActive(false);
  garden->highlight = highlight;
  BuildPool(s, Manager<Pool>(s));
  auto* touch = Manager<TouchScreenManager>(s);
  touch->topCloud = &gardenUI->topCloud->transform();
  SceneObject* border = s.CreateObject("Border");
  auto* borderC = border->AddComponent<Border>();
  borderC->topLeft = s.CreateObject("TopLeft", border);
  borderC->bottomRight = s.CreateObject("BottomRight", border);
  return {garden, touch, borderC};
}

}  // namespace verdant
