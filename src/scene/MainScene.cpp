#include "scene/MainScene.h"

#include <array>
#include <string>

#include "core/GameController.h"
#include "core/Player.h"
#include "core/PlayerUI.h"
#include "engine/Camera.h"
#include "engine/CullGroup.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIFactory.h"
#include "garden/Border.h"
#include "garden/ClickedProfit.h"
#include "garden/Garden.h"
#include "garden/GardenItemSlotUI.h"
#include "garden/GardenPlantSlotUI.h"
#include "garden/GardenUI.h"
#include "garden/PlantProfitUI.h"
#include "garden/PlantSet.h"
#include "garden/Pool.h"
#include "garden/TapController.h"
#include "garden/TopCloud.h"
#include "garden/TouchScreenManager.h"
#include "items/BonusManager.h"
#include "items/ItemInventory.h"
#include "items/ItemSet.h"
#include "persistence/CheckInternetConnection.h"
#include "persistence/Login.h"
#include "persistence/Statistics.h"
#include "plants/NewPlantIntroduction.h"
#include "plants/PlantInventory.h"
#include "plants/PlantInventorySlotUI.h"
#include "plants/PlantInventoryUI.h"
#include "plants/PlantShop.h"
#include "plants/PlantShopSlotUI.h"
#include "plants/PlantShopUI.h"
#include "scene/BoosterPage.h"
#include "scene/AccessibilityScreen.h"
#include "scene/GameContent.h"
#include "scene/ItemScreens.h"
#include "scene/RewardsScene.h"
#include "scene/SceneKit.h"
#include "scene/SettingsScreen.h"
#include "scene/WheelPage.h"
#include "ui/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/KeyboardFocus.h"
#include "ui/AnimationManager.h"
#include "ui/Guide.h"
#include "ui/GridLayoutGroupController.h"
#include "ui/ModifyGarden.h"
#include "ui/MyColor.h"
#include "ui/PromptManager.h"
#include "ui/ReportUI.h"
#include "ui/RightPanelUI.h"
#include "ui/UIFooter.h"
#include "ui/UILeftFeatures.h"
#include "ui/UIRightFeature.h"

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

// Reference-pixel layout of the screen.
constexpr float kTopBar = 190.0f;
// The side buttons' centres from the middle of the 1080-wide column, reference pixels.
constexpr float kSideButtonX = 540.0f - 90.0f;
constexpr float kFooter = 210.0f;
constexpr float kPanelWidth = 1000.0f;
constexpr float kPanelHeight = 1420.0f;
// An open side panel sits this far below the window's middle: on the shortest window (1920
// reference pixels high) its top stays clear of the top bar, the reward slots and the side
// buttons under them, and its bottom 40 above the window's edge.
constexpr float kPanelY = -210.0f;
// A closed side panel waits this far beyond its window edge (to its centre): wholly out of sight.
constexpr float kPanelOffEdge = kPanelWidth * 0.5f + 40.0f;
constexpr float kDialogWidth = 960.0f;
constexpr float kDialogHeight = 1180.0f;

template <class T>
T* Manager(Scene& s, SceneObject* parent = nullptr) {
  SceneObject* o = s.CreateObject(T::kClassName, parent);
  o->SetTag(T::kClassName);
  return o->AddComponent<T>();
}

// A bounce of the object (or of its child at `path`) on every "TriggerOn"; the bounce is tagged
// "1" so a label stays up until it has played out.
std::shared_ptr<AnimatorController> PopController(float scaleFrom, std::string path = {}) {
  auto ctrl = std::make_shared<AnimatorController>();
  AnimationClip pop("Pop", 0.35f);
  pop.Animate(std::move(path), AnimProperty::Scale, AnimationCurve::Overshoot(0, scaleFrom, 0.35f, 1.0f, 0.2f));
  ctrl->AddState("Rest").AddState("Pop", std::move(pop), "1").AnyStateOnTrigger("Pop", "TriggerOn").OnExit("Pop", "Rest");
  return ctrl;
}

// A call for attention on every "TriggerOn": the object swells, wobbles and settles.
std::shared_ptr<AnimatorController> AttentionController() {
  auto ctrl = std::make_shared<AnimatorController>();
  AnimationClip nudge("Attention", 0.7f);
  nudge.Animate(AnimProperty::Scale, AnimationCurve(std::vector<Keyframe>{{0.0f, 1.0f}, {0.18f, 1.14f}, {0.4f, 0.97f}, {0.7f, 1.0f}}))
      .Animate(AnimProperty::Rotation,
               AnimationCurve(std::vector<Keyframe>{{0.0f, 0.0f}, {0.15f, 6.0f}, {0.3f, -5.0f}, {0.45f, 3.0f}, {0.7f, 0.0f}}));
  ctrl->AddState("Rest").AddState("Attention", std::move(nudge)).AnyStateOnTrigger("Attention", "TriggerOn", false)
      .OnExit("Attention", "Rest");
  return ctrl;
}

// --- The world ------------------------------------------------------------------------------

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
              view->plantprofitAnimator =
                  kit::Animate(view->plantProfitUI->gameObject(), PopController(1.25f, "Body"));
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
  top->levelText = kit::Label(c->gameObject(), "Level", "", 30, {0.5f, 0.5f}, {-65, 0}, {150, 44}, TextAlign::Right,
                              INK, true);
  kit::Picture(c->gameObject(), "Coin", "icon/gold", {0.5f, 0.5f}, {31, 0}, {38, 38});
  top->goldText = kit::Label(c->gameObject(), "Gold", "", 32, {0.5f, 0.5f}, {136, 0}, {160, 44}, TextAlign::Left,
                             Color::FromHex(0x8A5A00), true);
  return top;
}

void BuildPool(Scene& s, Pool* pool) {
  pool->parrentProfit = s.CreateObject("Profits");
  pool->parrentTap = s.CreateObject("Taps");
  pool->profitPrefab = {"ProfitText", [](SceneObject& root) {
                          // The text pops up from 60% of its size; a new copy is made at that first pose,
                          // or it would show full size for the frame before its animator starts.
                          constexpr float kFirstScale = 0.006f, kScale = 0.01f, kRiseFrom = 1.75f;
                          // It rises from just above the plant's income label (whose top is 1.29 up).
                          Canvas* c = kit::WorldCanvas(root, "Text", {0.0f, kRiseFrom, -1.0f}, {1.6f, 0.7f}, 40);
                          c->gameObject().transform().SetLocalScale({kFirstScale, kFirstScale});
                          auto* p = c->gameObject().AddComponent<ClickedProfit>();
                          p->parrent = &root;
                          p->gold = kit::Label(c->gameObject(), "Gold", "", 30, {0.5f, 1.0f}, {0, -18}, {160, 36},
                                               TextAlign::Center, Color::FromHex(0xFFD54F), true);
                          p->exp = kit::Label(c->gameObject(), "Exp", "", 26, {0.5f, 0.0f}, {0, 18}, {160, 32},
                                              TextAlign::Center, Color::FromHex(0xC8F7C5), true);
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
                              .Animate("Gold", AnimProperty::ColorA,
                                       AnimationCurve::Linear(0.6f, 1.0f, ClickedProfit::LIFETIME, 0.0f))
                              .Animate("Exp", AnimProperty::ColorA,
                                       AnimationCurve::Linear(0.6f, 1.0f, ClickedProfit::LIFETIME, 0.0f));
                          ctrl->AddState("Idle").AddState("Rise", std::move(rise)).AnyStateOnTrigger("Rise", "TriggerOn");
                          p->animator = kit::Animate(c->gameObject(), ctrl);
                          p->animator->decorative = true;
                        }};
  pool->tapPrefab = {"TapEffect", [](SceneObject& root) {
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

// --- The interface --------------------------------------------------------------------------

struct Screen {
  Canvas* hud = nullptr;
  CanvasGroup* footerCG = nullptr;
  CanvasGroup* leftBarCG = nullptr;
  CanvasGroup* rightBarCG = nullptr;
  CanvasGroup* cancelCG = nullptr;
  Button* footerLeft = nullptr;
  Button* footerRight = nullptr;
  Button* levelUp = nullptr;
  RectTransform* topLeftCorner = nullptr;
};

void BuildPlayerDisplay(Screen& sc, PlayerUI* ui) {
  SceneObject& root = sc.hud->gameObject();
  Image* bar = kit::Panel(root, "TopBar", {0.5f, 1.0f}, {0, -kTopBar * 0.5f - 12}, {1050, kTopBar}, Color(1, 1, 1, 0.92f));
  SceneObject& b = bar->gameObject();
  // Level badge.
  kit::Picture(b, "Star", "ui/star", {0.0f, 0.5f}, {95, 0}, {150, 150}, Color::FromHex(0xFFC83D));
  ui->level = kit::Label(b, "Level", "1", 54, {0.0f, 0.5f}, {95, -4}, {120, 70}, TextAlign::Center, INK, true);
  // Experience bar and the level-up button in its place.
  RectTransform* expArea = kit::Place(b, "Exp", {0.0f, 0.5f}, {400, 32}, {420, 56});
  ui->levelSliderCG = kit::Group(expArea->gameObject(), true);
  kit::Picture(expArea->gameObject(), "Back", "ui/bar_bg", {0.5f, 0.5f}, {0, 0}, {420, 56});
  ui->levelSlider = kit::Picture(expArea->gameObject(), "Fill", "ui/bar_fill", {0.5f, 0.5f}, {0, 0}, {408, 44});
  ui->levelSlider->fillMethod = FillMethod::Horizontal;
  ui->levelSlider->fillAmount = 0.0f;
  ui->levelSlider->color = Color::FromHex(0x7ED957);
  kit::Picture(expArea->gameObject(), "Icon", "icon/exp", {0.0f, 0.5f}, {0, 0}, {64, 64});
  Button* up = kit::TextButton(b, "LevelUp", "Level Up!", 40, {0.0f, 0.5f}, {400, 32}, {420, 76}, MyColor::GREEN);
  ui->levelUpButtonCG = kit::Group(up->gameObject(), false);
  sc.levelUp = up;
  kit::OnClick(up, [ui] { ui->OnClickLevelUp(); });
  // Gold and rubies.
  kit::Picture(b, "GoldIcon", "icon/gold", {0.0f, 0.5f}, {225, -30}, {58, 58});
  ui->gold = kit::Label(b, "Gold", "0", 44, {0.0f, 0.5f}, {410, -30}, {280, 52}, TextAlign::Left,
                        Color::FromHex(0x8A5A00), true);
  // What the garden earns each second, under the gold it adds to.
  ui->goldPerSecond = kit::Label(b, "GoldPerSecond", "+0/s", 36, {0.0f, 0.5f}, {410, -74}, {280, 40},
                                 TextAlign::Left, Color::FromHex(0x2E7D32), true);
  kit::Picture(b, "RubyIcon", "icon/ruby", {1.0f, 0.5f}, {-370, -48}, {58, 58});
  ui->ruby = kit::Label(b, "Ruby", "0", 46, {1.0f, 0.5f}, {-200, -48}, {220, 60}, TextAlign::Left,
                        Color::FromHex(0xB0173D), true);
  Button* bonus = kit::IconButton(b, "Bonus", "icon/info", {1.0f, 0.5f}, {-85, 10}, 120, Color::FromHex(0xFFF3C4));
  kit::OnClick(bonus, [ui] { ui->OnclickToSeeBonus(); });
  BuildMuteButton(b);
  sc.topLeftCorner = kit::Place(root, "TopLeftCorner", {0.0f, 1.0f}, {0, 0}, {1, 1}, {0, 1});
}

// A panel that slides in from one side: its page group, tabs and back button.
struct PanelParts {
  SceneObject* root = nullptr;
  CanvasGroup* group = nullptr;
  std::array<Button*, 3> tabs{};
  std::array<Image*, 3> tabImages{};
  std::array<CanvasGroup*, 3> pages{};
  Button* back = nullptr;
};

PanelParts BuildSidePanel(Canvas& canvas, const char* name, bool fromLeft, const std::array<const char*, 3>& icons,
                          const std::array<const char*, 3>& titles) {
  PanelParts p;
  const float edge = fromLeft ? 0.0f : 1.0f;
  const float off = fromLeft ? -kPanelOffEdge : kPanelOffEdge;
  RectTransform* rt = kit::Place(canvas.gameObject(), name, {edge, 0.5f}, {off, kPanelY}, {kPanelWidth, kPanelHeight});
  p.root = &rt->gameObject();
  p.group = kit::Group(*p.root, false);
  Image* frame = kit::Panel(*p.root, "Frame", {0.5f, 0.5f}, {0, 0}, {kPanelWidth, kPanelHeight});
  (void)frame;
  for (size_t i = 0; i < 3; ++i) {
    const float x = -300.0f + 300.0f * static_cast<float>(i);
    Button* tab = kit::IconButton(*p.root, titles[i], icons[i], {0.5f, 1.0f}, {x, -95}, 150,
                                  i == 0 ? Color::White() : SidePanelParts::UNSELECT_COLOR);
    kit::Label(tab->gameObject(), "Caption", titles[i], 30, {0.5f, 0.0f}, {0, -22}, {220, 40}, TextAlign::Center, INK,
               true);
    p.tabs[i] = tab;
    p.tabImages[i] = tab->gameObject().GetComponent<Image>();
    RectTransform* page = kit::Place(*p.root, std::string(titles[i]) + "Page", {0.5f, 0.0f}, {0, 660}, {940, 1100});
    p.pages[i] = kit::Group(page->gameObject(), i == 0);
  }
  // The close button sits on the left frame of either panel, low enough to clear the reward
  // slots under the top bar and away from the modify toggle on the right.
  p.back = kit::IconButton(*p.root, "Back", "icon/close", {0.0f, 1.0f}, {40, -90}, 96, Color::FromHex(0xFFE0E0));
  return p;
}

// How many levels an upgrade press buys: x1, x10 or Max, above the list.
void BuildBulkToggle(SceneObject& page, PlantShopUI* shopUI) {
  const std::array<const char*, 3> captions{"\u00d71", "\u00d710", "Max"};
  for (size_t i = 0; i < captions.size(); ++i) {
    const float x = -220.0f + 220.0f * static_cast<float>(i);
    Button* b = kit::TextButton(page, std::string("Bulk") + (i == 2 ? "Max" : i == 1 ? "10" : "1"), captions[i], 40,
                                {0.5f, 1.0f}, {x, -50}, {200, 84}, i == 0 ? MyColor::BLUE : MyColor::LIGHT_BLUE);
    shopUI->bulkToggle[i] = b->gameObject().GetComponent<Image>();
    const auto choice = static_cast<BulkBuy>(i);
    kit::OnClick(b, [shopUI, choice] { shopUI->SetBulk(choice); });
  }
}

void BuildShopRows(SceneObject& page, PlantShopUI* shopUI) {
  BuildBulkToggle(page, shopUI);
  Image* viewport = UIFactory::CreateImage(page, "Viewport", {}, Color(1, 1, 1, 0));
  // The list starts under the toggle.
  RectTransform* viewportRt = viewport->gameObject().GetComponent<RectTransform>();
  viewportRt->sizeDelta = {0.0f, -110.0f};
  viewportRt->SetAnchoredPosition({0.0f, -55.0f});
  auto* scroll = viewport->gameObject().AddComponent<ScrollView>();
  RectTransform* content = UIFactory::CreateRect(viewport->gameObject(), "Rows");
  auto* grid = content->gameObject().AddComponent<GridLayout>();
  grid->cellSize = {920, 210};
  grid->spacing = {0, 12};
  grid->centerHorizontally = true;
  grid->fitHeight = true;
  scroll->SetContent(content);
  for (int32_t i = 0; i < GameController::NUMBER_OF_PLANTS; ++i) {
    RectTransform* rowRt = UIFactory::CreateRect(content->gameObject(), "Row");
    SceneObject& row = rowRt->gameObject();
    auto* r = row.AddComponent<PlantShopSlotUI>();
    Image* bg = kit::Panel(row, "Back", {0.5f, 0.5f}, {0, 0}, {920, 210}, Color::White(), "ui/slot", 36);
    bg->raycastTarget = false;
    r->plantImage = kit::Picture(row, "Plant", "", {0.0f, 0.5f}, {105, 0}, {170, 170});
    r->plantName = kit::Label(row, "Name", "", 40, {0.0f, 1.0f}, {400, -42}, {420, 56}, TextAlign::Left, INK, true);
    r->plantGeneration = kit::Label(row, "Generation", "", 30, {0.0f, 0.5f}, {400, -4}, {420, 44}, TextAlign::Left,
                                    Color::FromHex(0x6D5D4B));
    kit::Picture(row, "ProfitIcon", "icon/gold", {0.0f, 0.0f}, {218, 48}, {46, 46});
    r->plantProfit = kit::Label(row, "Profit", "", 34, {0.0f, 0.0f}, {432, 48}, {360, 48}, TextAlign::Left,
                                Color::FromHex(0x8A5A00), true);
    // The buy group: caption and price panel.
    RectTransform* buy = kit::Place(row, "Buy", {1.0f, 0.5f}, {-165, 0}, {290, 160});
    r->buyCanvasGroup = kit::Group(buy->gameObject(), true);
    r->buyButton = kit::TextButton(buy->gameObject(), "BuyButton", "", 40, {0.5f, 0.5f}, {0, 0}, {290, 160},
                                   MyColor::GREEN);
    r->buyButtonImage = r->buyButton->gameObject().GetComponent<Image>();
    r->buyText = kit::Label(r->buyButton->gameObject(), "Caption", "Buy", 42, {0.5f, 1.0f}, {0, -44}, {270, 56},
                            TextAlign::Center, kit::CREAM, true);
    RectTransform* pricePanel = kit::Place(r->buyButton->gameObject(), "Price", {0.5f, 0.0f}, {0, 46}, {270, 56});
    r->buyPricePanel = &pricePanel->gameObject();
    kit::Picture(pricePanel->gameObject(), "Coin", "icon/gold", {0.0f, 0.5f}, {40, 0}, {44, 44});
    r->plantBuyPrice = kit::Label(pricePanel->gameObject(), "Amount", "", 36, {0.0f, 0.5f}, {172, 0}, {190, 50},
                                  TextAlign::Left, kit::CREAM, true);
    // A locked row shows a padlock where the price goes.
    Image* lock = kit::Picture(r->buyButton->gameObject(), "Lock", "icon/lock", {0.5f, 0.0f}, {0, 46}, {56, 56});
    r->lockPanel = &lock->gameObject();
    r->lockPanel->SetActive(false);
    // The upgrade group.
    RectTransform* upg = kit::Place(row, "Upgrade", {1.0f, 0.5f}, {-165, 0}, {290, 160});
    r->upgradeCanvasGroup = kit::Group(upg->gameObject(), false);
    r->upgradeButton = kit::TextButton(upg->gameObject(), "UpgradeButton", "", 40, {0.5f, 0.5f}, {0, 0}, {290, 160},
                                       MyColor::BLUE);
    r->upgradeButtonImage = r->upgradeButton->gameObject().GetComponent<Image>();
    r->upgradeText = kit::Label(r->upgradeButton->gameObject(), "Caption", "Upgrade", 40, {0.5f, 1.0f}, {0, -44},
                                {270, 56}, TextAlign::Center, kit::CREAM, true);
    kit::Picture(r->upgradeButton->gameObject(), "Coin", "icon/gold", {0.0f, 0.0f}, {40, 46}, {44, 44});
    r->plantUpgradePrice = kit::Label(r->upgradeButton->gameObject(), "Amount", "", 36, {0.0f, 0.0f}, {172, 46},
                                      {190, 50}, TextAlign::Left, kit::CREAM, true);
    // The freeze overlay: covers the row's buttons while the next generation grows.
    Image* freeze = kit::Panel(row, "Freeze", {0.5f, 0.5f}, {0, 0}, {920, 210}, Color(0.15f, 0.25f, 0.35f, 0.72f),
                               "ui/slot", 36);
    freeze->raycastTarget = true;
    r->freezeCG = kit::Group(freeze->gameObject(), false);
    kit::Picture(freeze->gameObject(), "Clock", "icon/clock", {0.5f, 0.5f}, {-90, 0}, {80, 80});
    r->freezeText = kit::Label(freeze->gameObject(), "Time", "", 56, {0.5f, 0.5f}, {50, 0}, {220, 80},
                               TextAlign::Center, Color::White(), true);
    // The upgrade effect: the picture bounces.
    r->plantAnimator = kit::Animate(r->plantImage->gameObject(), PopController(1.3f));
    shopUI->plantShopSlotsUI.push_back(r);
  }
}

void BuildInventoryPage(SceneObject& page, PlantInventoryUI* inv) {
  kit::Label(page, "Title", "Stored plants", 44, {0.5f, 1.0f}, {0, -40}, {800, 60}, TextAlign::Center, INK, true);
  // Four square slots a row, sized to the width the page has; the list scrolls if the page is
  // too short for all five rows.
  Image* viewport = UIFactory::CreateImage(page, "Viewport", {}, Color(1, 1, 1, 0));
  RectTransform* viewportRt = viewport->gameObject().GetComponent<RectTransform>();
  viewportRt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  viewportRt->pivot = {0.5f, 0.5f};
  viewportRt->sizeDelta = {-120.0f, -90.0f};  // 60 each side, the title above
  viewportRt->SetAnchoredPosition({0.0f, -45.0f});
  auto* scroll = viewport->gameObject().AddComponent<ScrollView>();
  RectTransform* gridRt = UIFactory::CreateRect(viewport->gameObject(), "Slots");
  auto* grid = gridRt->gameObject().AddComponent<GridLayout>();
  grid->spacing = {30, 30};
  grid->paddingLeft = 30;
  grid->columns = 4;
  grid->cellSize = {170, 170};  // until the controller sizes it
  gridRt->sizeDelta = {0, 970};
  scroll->SetContent(gridRt);
  gridRt->gameObject().AddComponent<GridLayoutGroupController>()->contentRT = gridRt;
  for (int32_t i = 0; i < PlantInventory::SPACE; ++i) {
    RectTransform* cell = UIFactory::CreateRect(gridRt->gameObject(), "Slot");
    Button* b = UIFactory::CreateButton(cell->gameObject(), "Button", "ui/slot");
    auto* slot = cell->gameObject().AddComponent<PlantInventorySlotUI>();
    slot->icon = UIFactory::CreateImage(b->gameObject(), "Icon", {}, Color(1, 1, 1, 0));
    slot->icon->raycastTarget = false;
    slot->icon->gameObject().GetComponent<RectTransform>()->Stretch(18);
    kit::OnClick(b, [slot] { slot->OnClickSlot(); });
    inv->slots.push_back(slot);
  }
  for (size_t i = 0; i < inv->slots.size(); ++i) inv->slots[i]->id = static_cast<int32_t>(i);
}

void BuildDialog(Scene& s, DialogManager* d) {
  Canvas* c = UIFactory::CreateCanvas(s, "DialogCanvas", 20);
  RectTransform* root = UIFactory::CreateRect(c->gameObject(), "Dialog");
  d->dialogCG = kit::Group(root->gameObject(), false);
  Button* backdrop = UIFactory::CreateButton(root->gameObject(), "Backdrop");
  backdrop->gameObject().GetComponent<Image>()->color = Color(0.05f, 0.08f, 0.12f, 0.55f);
  backdrop->normalColor = backdrop->pressedColor = Color::White();
  kit::OnClick(backdrop, [d] { d->OnClickDisposeDialog(); });
  Image* panel = kit::Panel(root->gameObject(), "Panel", {0.5f, 0.5f}, {0, 40}, {kDialogWidth, kDialogHeight},
                            kit::PANEL, "ui/panel", 64);
  SceneObject& p = panel->gameObject();
  d->panelRect = p.GetComponent<RectTransform>();
  // The frame's band is drawn 1/16 of the panel's height deep (74 at the tallest): the title
  // sits below it, the body below the title and above the buttons. The panel is as tall as
  // this only for the longest bodies; each dialog fits it to its own (DialogManager).
  d->title = kit::Label(p, "Title", "", 62, {0.5f, 1.0f}, {0, -140}, {800, 90}, TextAlign::Center, INK, true);
  d->content = kit::Label(p, "Content", "", 40, {0.5f, 0.5f}, {0, 27}, {840, 735}, TextAlign::Center, INK);
  Button* ok = kit::TextButton(p, "OK", "OK", 50, {0.5f, 0.0f}, {-190, 150}, {330, 130}, MyColor::GREEN);
  d->okButtonRect = ok->gameObject().GetComponent<RectTransform>();
  d->firstButtonText = ok->gameObject().FindChild("Label")->GetComponent<RichText>();
  kit::OnClick(ok, [d] { d->OnClickOKButton(); });
  Button* second = kit::TextButton(p, "Second", "", 44, {0.5f, 0.0f}, {190, 150}, {330, 130}, MyColor::BLUE);
  d->secondButton = &second->gameObject();
  d->secondButtonText = second->gameObject().FindChild("Label")->GetComponent<RichText>();
  kit::OnClick(second, [d] { d->OnClickSecondButton(); });
  // Under its label: why the advertisement button is grey, while it is.
  d->secondCaption = kit::AdvertCaption(second->gameObject(), {0.5f, 0.0f}, {0, 20}, 310, kit::CREAM);
  second->gameObject().SetActive(false);
  Button* cancel = kit::IconButton(p, "Cancel", "icon/close", {1.0f, 1.0f}, {-50, -50}, 100, Color::FromHex(0xFFE0E0));
  d->cancelButtonCG = kit::Group(cancel->gameObject(), false);
  kit::OnClick(cancel, [d] { d->OnClickCancelButton(); });
}

void BuildNewPlantCard(Scene& s, NewPlantIntroduction* card) {
  Canvas* c = UIFactory::CreateCanvas(s, "NewPlantCanvas", 25);
  Button* root = UIFactory::CreateButton(c->gameObject(), "Card");
  root->gameObject().GetComponent<Image>()->color = Color(0.06f, 0.1f, 0.16f, 0.7f);
  root->normalColor = root->pressedColor = Color::White();
  kit::OnClick(root, [card] { card->OnClickHideDialog(); });
  card->thisCG = kit::Group(root->gameObject(), false);
  Image* burst = kit::Picture(root->gameObject(), "Sunburst", "fx/sunburst", {0.5f, 0.5f}, {0, 120}, {1000, 1000},
                              Color(1.0f, 0.93f, 0.55f, 0.9f));
  auto ctrl = std::make_shared<AnimatorController>();
  AnimationClip spin("Spin", 12.0f, true);
  spin.Animate(AnimProperty::Rotation, AnimationCurve::Linear(0, 0, 12.0f, -360.0f));
  ctrl->AddState("Spin", std::move(spin));
  kit::Animate(burst->gameObject(), ctrl, true)->decorative = true;
  card->sunburst = &burst->gameObject();
  card->sunburst->SetActive(false);
  card->plantImage = kit::Picture(root->gameObject(), "Plant", "", {0.5f, 0.5f}, {0, 120}, {460, 460});
  card->text = kit::Label(root->gameObject(), "Caption", "", 70, {0.5f, 0.5f}, {0, -330}, {900, 200},
                          TextAlign::Center, Color::White(), true);
  kit::Label(root->gameObject(), "Hint", "Tap to continue", 36, {0.5f, 0.0f}, {0, 260}, {700, 60}, TextAlign::Center,
             Color(1, 1, 1, 0.8f));
}

void BuildNotice(Scene& s, ReportUI* report) {
  constexpr float kNoticeY = -375.0f;  // from the top of the screen
  Canvas* c = UIFactory::CreateCanvas(s, "NoticeCanvas", 30);
  // Below the reward slots and between the side buttons, so neither covers what it says.
  Image* back = kit::Panel(c->gameObject(), "Notice", {0.5f, 1.0f}, {0, kNoticeY}, {720, 120},
                           Color(0.12f, 0.16f, 0.22f, 0.88f), "ui/panel", 40);
  back->raycastTarget = false;
  report->cg = back->gameObject().AddComponent<CanvasGroup>();
  report->cg->alpha = 0.0f;
  report->cg->blocksRaycasts = false;
  report->report = kit::Label(back->gameObject(), "Text", "", 44, {0.5f, 0.5f}, {0, 0}, {680, 100}, TextAlign::Center,
                              Color::White(), true);
  // Fade in, hold, fade out; the end hands back to DisableReport.
  auto ctrl = std::make_shared<AnimatorController>();
  AnimationClip show("Show", 2.2f);
  show.Animate(AnimProperty::Alpha, AnimationCurve(std::vector<Keyframe>{{0.0f, 0.0f}, {0.2f, 1.0f}, {1.8f, 1.0f}, {2.2f, 0.0f}}))
      .Animate(AnimProperty::PositionY, AnimationCurve::EaseInOut(0, kNoticeY - 40.0f, 0.25f, kNoticeY))
      .Event(2.2f, [report] { report->DisableReport(); });
  ctrl->AddState("Hidden").AddState("Show", std::move(show)).AnyStateOnTrigger("Show", "TriggerOn").OnExit("Show", "Hidden");
  report->animator = kit::Animate(back->gameObject(), ctrl, true);
}

void BuildLoadingOverlay(Scene& s, GameController* gc) {
  Canvas* c = UIFactory::CreateCanvas(s, "LoadingCanvas", 40);
  Image* back = UIFactory::CreateImage(c->gameObject(), "Loading", {}, Color(0.05f, 0.09f, 0.14f, 0.85f));
  gc->loadingCG = back->gameObject().AddComponent<CanvasGroup>();
  gc->loadingCG->alpha = 0.0f;
  gc->loadingCG->blocksRaycasts = false;
  Image* spinner = kit::Picture(back->gameObject(), "Spinner", "fx/sparkle", {0.5f, 0.5f}, {0, 60}, {220, 220});
  kit::Picture(back->gameObject(), "Sprout", "plant/0/2", {0.5f, 0.5f}, {0, 60}, {150, 150});
  auto ctrl = std::make_shared<AnimatorController>();
  AnimationClip spin("Spin", 1.2f, true);
  spin.Animate(AnimProperty::Rotation, AnimationCurve::Linear(0, 0, 1.2f, -360.0f));
  ctrl->AddState("Idle").AddState("Spin", std::move(spin)).AnyStateOnTrigger("Spin", "TriggerOn", false);
  gc->loadingAnimator = kit::Animate(spinner->gameObject(), ctrl, true);
}

// A round red "!" badge in the top-right corner of a button; it never catches presses.
CanvasGroup* Badge(SceneObject& parent, Vec2 pos) {
  Image* dot = kit::Picture(parent, "Prompt", "ui/button_round", {1.0f, 1.0f}, pos, {58, 58}, Color::FromHex(0xFF4D4D));
  kit::Label(dot->gameObject(), "Mark", "!", 40, {0.5f, 0.5f}, {0, 2}, {58, 58}, TextAlign::Center, Color::White(), true);
  auto* g = dot->gameObject().AddComponent<CanvasGroup>();
  g->blocksRaycasts = false;
  return g;
}

void WirePanel(SidePanelParts& parts, const PanelParts& p, const Screen& sc) {
  for (size_t i = 0; i < 3; ++i) {
    parts.tabBackgrounds[i] = p.tabImages[i];
    parts.tabPages[i] = p.pages[i];
  }
  parts.footerCG = sc.footerCG;
  parts.leftPanelCG = sc.leftBarCG;
  parts.rightPanelCG = sc.rightBarCG;
  parts.cancelPlantCG = sc.cancelCG;
}

}  // namespace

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

  // The world.
  kit::GardenCamera(s, {0.0f, kCameraStartY, -10.0f});
  BuildScenery(s);
  auto* gardenUI = Manager<GardenUI>(s);
  gardenUI->cloudlandPrefab = CloudlandTemplate();
  gardenUI->topCloud = BuildTopCloud(s);
  SceneObject* highlight = s.CreateObject("Highlight");
  SpriteRenderer* highlightRing =
      kit::Sprite(*highlight, "Ring", "fx/tapring", {0.0f, 0.0f, -1.5f}, {1.5f, 1.5f}, 30);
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

  // The heads-up display.
  Screen sc;
  sc.hud = UIFactory::CreateCanvas(s, "HUD", 0);
  BuildPlayerDisplay(sc, Manager<PlayerUI>(s, &sc.hud->gameObject()));
  borderC->topLeftTrans = sc.topLeftCorner;
  BuildAdvertisements(s, content);
  BuildRewards(s, content, *sc.hud, borderC->topLeft, borderC->bottomRight);
  SceneObject& hud = sc.hud->gameObject();

  // Footer with its two buttons.
  Image* footer = kit::Panel(hud, "Footer", {0.5f, 0.0f}, {0, kFooter * 0.5f + 12}, {1050, kFooter}, Color(1, 1, 1, 0.92f));
  sc.footerCG = kit::Group(footer->gameObject(), true);
  auto* footerC = footer->gameObject().AddComponent<UIFooter>();
  footerC->canvasGroup = sc.footerCG;
  sc.footerLeft = kit::TextButton(footer->gameObject(), "Left", "Shop", 46, {0.0f, 0.5f}, {265, 0}, {470, 160},
                                  MyColor::GREEN);
  kit::Picture(sc.footerLeft->gameObject(), "Icon", "tab/shop", {0.0f, 0.5f}, {70, 0}, {100, 100});
  sc.footerRight = kit::TextButton(footer->gameObject(), "Right", "More", 46, {1.0f, 0.5f}, {-265, 0}, {470, 160},
                                   MyColor::BLUE);
  kit::Picture(sc.footerRight->gameObject(), "Icon", "tab/inventory", {0.0f, 0.5f}, {70, 0}, {100, 100});
  kit::OnClick(sc.footerLeft, [footerC] { footerC->OnClickLeftButton(); });
  kit::OnClick(sc.footerRight, [footerC] { footerC->OnClickRightButton(); });

  // Side button bars: the modify toggle on the right; the add-to-inventory button.
  // They stand at the edges of the game's column (centred, as the top bar and the footer), not
  // at the window's: on a wide window those are far from the garden.
  RectTransform* rightBar = kit::Place(hud, "RightBar", {0.5f, 1.0f}, {kSideButtonX, -370}, {150, 150});
  sc.rightBarCG = kit::Group(rightBar->gameObject(), true);
  RectTransform* leftBar = kit::Place(hud, "LeftBar", {0.5f, 1.0f}, {-kSideButtonX, -370}, {150, 150});
  sc.leftBarCG = kit::Group(leftBar->gameObject(), true);
  auto* rightPanel = rightBar->gameObject().AddComponent<RightPanelUI>();
  rightPanel->footerCG = sc.footerCG;
  Button* modify = kit::IconButton(rightBar->gameObject(), "Modify", "icon/modify", {0.5f, 0.5f}, {0, 0}, 130,
                                   Color::FromHex(0xFFF3C4));
  kit::OnClick(modify, [rightPanel] { rightPanel->OnClickModifyGarden(); });
  // The add-to-inventory button takes the hidden footer's corner: under the modify toggle it
  // would stand on the first row's income labels.
  Button* toInventory = kit::IconButton(hud, "AddToInventory", "icon/uproot", {0.5f, 0.0f}, {kSideButtonX, 100}, 130,
                                        Color::FromHex(0xE3F7E6));
  auto* modifyGarden = toInventory->gameObject().AddComponent<ModifyGarden>();
  kit::OnClick(toInventory, [modifyGarden] { modifyGarden->OnClickAddToInventory(); });
  rightPanel->addToInventoryCG = kit::Group(toInventory->gameObject(), false);
  auto popCtrl = PopController(1.2f);
  garden->addToInventoryAnimator = kit::Animate(toInventory->gameObject(), popCtrl);
  Button* cancel = kit::TextButton(hud, "Cancel", "Cancel", 48, {0.5f, 0.0f}, {0, 120}, {420, 140}, MyColor::BRED);
  sc.cancelCG = kit::Group(cancel->gameObject(), false);

  // The two side panels.
  Canvas* panels = UIFactory::CreateCanvas(s, "PanelCanvas", 5);
  PanelParts left = BuildSidePanel(*panels, "LeftPanel", true, {"tab/shop", "tab/booster", "tab/item"},
                                   {"Shop", "Boosters", "Items"});
  auto* leftC = Manager<UILeftFeatures>(s, left.root);
  leftC->gameObject().SetTag("UILeftFeatures");
  WirePanel(leftC->parts, left, sc);
  leftC->animator = kit::Animate(*left.root, kit::SlidingPanel(0.0f, -kPanelOffEdge, left.group));
  footerC->animatorLeft = leftC->animator;
  kit::OnClick(left.tabs[0], [leftC] { leftC->OnClickShop(); });
  kit::OnClick(left.tabs[1], [leftC] { leftC->OnClickBooster(); });
  kit::OnClick(left.tabs[2], [leftC] { leftC->OnClickItem(); });
  kit::OnClick(left.back, [leftC] { leftC->OnClickBack(); });
  kit::OnClick(cancel, [leftC] { leftC->OnClickCancelPlant(); });
  auto* shopUI = Manager<PlantShopUI>(s, &left.pages[0]->gameObject());
  BuildShopRows(shopUI->gameObject(), shopUI);
  BuildItemScreens(s, left.pages[2]->gameObject(), content);
  BuildBoosterPage(left.pages[1]->gameObject(), content.boosters);

  PanelParts right = BuildSidePanel(*panels, "RightPanel", false, {"tab/wheel", "tab/inventory", "tab/settings"},
                                    {"Wheel", "Inventory", "Settings"});
  auto* rightC = Manager<UIRightFeature>(s, right.root);
  WirePanel(rightC->parts, right, sc);
  rightC->animator = kit::Animate(*right.root, kit::SlidingPanel(1.0f, kPanelOffEdge, right.group));
  footerC->animatorRight = rightC->animator;
  kit::OnClick(right.tabs[0], [rightC] { rightC->OnClickSpin(); });
  kit::OnClick(right.tabs[1], [rightC] { rightC->OnClickInventory(); });
  kit::OnClick(right.tabs[2], [rightC] { rightC->OnClickSetting(); });
  kit::OnClick(right.back, [rightC] { rightC->OnClickBack(); });
  BuildInventoryPage(right.pages[1]->gameObject(), Manager<PlantInventoryUI>(s, &right.pages[1]->gameObject()));
  BuildSettingsScreen(s, right.pages[2]->gameObject(), content);
  BuildWheelPage(right.pages[0]->gameObject(), content.wheel);
  if (content.debugPanel) BuildDebugPanel(s, hud);
  touch->leftFeatureCG = left.group;
  touch->rightFeatureCG = right.group;

  // Attention markers on the booster tab and the right footer button.
  prompts->boosterPromptCG = Badge(left.tabs[1]->gameObject(), {-14, -14});
  prompts->rightFooterpromptCG = Badge(sc.footerRight->gameObject(), {-20, -20});

  // The first-run guide: a ring over the footer's shop button, then one over the first shop
  // row's buy button.
  Guide* guide = nullptr;
  if (!shopUI->plantShopSlotsUI.empty() && shopUI->plantShopSlotsUI[0]->buyButton) {
    guide = s.CreateObject("Guide")->AddComponent<Guide>();
    guide->footer = footerC;
    guide->firstPlantShopSlot = shopUI->plantShopSlotsUI[0];
    const std::array<SceneObject*, 2> targets = {&sc.footerLeft->gameObject(),
                                                 &shopUI->plantShopSlotsUI[0]->buyButton->gameObject()};
    for (size_t i = 0; i < targets.size(); ++i) {
      Button* ring = UIFactory::CreateButton(*targets[i], "GuideCircle", "fx/tapring");
      ring->gameObject().GetComponent<Image>()->color = Color::FromHex(0xFFD54F);
      // Each ring hugs its button, so neither the window's edge nor the shop list cuts it off.
      kit::SetPlace(ring, {0.5f, 0.5f}, {0, 0}, i == 0 ? Vec2{500, 230} : Vec2{330, 205});
      guide->circleImage[i] = kit::Group(ring->gameObject(), false);
      if (i == 0) kit::OnClick(ring, [guide] { guide->OnClickCircle1(); });
      else kit::OnClick(ring, [guide] { guide->OnClickCircle2(); });
    }
  }

  // Now and then the shown level-up button and guide rings call for attention.
  {
    auto* attention = s.CreateObject("AnimationManager")->AddComponent<AnimationManager>();
    attention->countDown = 3.0f;
    const auto ctrl = AttentionController();
    auto nudge = [&](SceneObject& o) {
      Animator* a = kit::Animate(o, ctrl);
      a->decorative = true;
      attention->anims1.push_back(a);
    };
    nudge(sc.levelUp->gameObject());
    if (guide) {
      for (CanvasGroup* ring : guide->circleImage) {
        if (ring) nudge(ring->gameObject());
      }
    }
  }

  BuildDialog(s, Manager<DialogManager>(s));
  BuildNewPlantCard(s, Manager<NewPlantIntroduction>(s));
  BuildNotice(s, Manager<ReportUI>(s));
  BuildLoadingOverlay(s, gc);

  // The launch's network time and the idle reward.
  if (withTimeCheck) {
    auto* check = s.CreateObject("CheckInternetConnection")->AddComponent<CheckInternetConnection>();
    check->urls = content.time.urls;
  }
  Manager<Login>(s);
}

}  // namespace verdant
