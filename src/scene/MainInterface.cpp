#include "scene/MainSceneParts.h"

#include <array>
#include <string>

#include "core/GameController.h"
#include "core/PlayerUI.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIFactory.h"
#include "garden/Border.h"
#include "garden/Garden.h"
#include "garden/TouchScreenManager.h"
#include "plants/NewPlantIntroduction.h"
#include "plants/PlantInventory.h"
#include "plants/PlantInventorySlotUI.h"
#include "plants/PlantInventoryUI.h"
#include "plants/PlantShopSlotUI.h"
#include "plants/PlantShopUI.h"
#include "scene/AccessibilityScreen.h"
#include "scene/BoosterPage.h"
#include "scene/GameContent.h"
#include "scene/ItemScreens.h"
#include "scene/RewardsScene.h"
#include "scene/SceneKit.h"
#include "scene/SettingsScreen.h"
#include "scene/WheelPage.h"
#include "ui/AnimationManager.h"
#include "ui/DialogManager.h"
#include "ui/GridLayoutGroupController.h"
#include "ui/Guide.h"
#include "ui/ModifyGarden.h"
#include "ui/MyColor.h"
#include "ui/PromptManager.h"
#include "ui/ReportUI.h"
#include "ui/RightPanelUI.h"
#include "ui/UIFooter.h"
#include "ui/UILeftFeatures.h"
#include "ui/UIRightFeature.h"

// The main scene's interface: the heads-up display, the footer and the side buttons, the two
// side panels with their pages, the prompts and the first-run guide, the dialog, the new-plant
// card, the notice and the loading overlay.
namespace verdant {
namespace {

using kit::INK;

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

// A call for attention on every "TriggerOn": the object swells, wobbles and settles.
std::shared_ptr<AnimatorController> AttentionController() {
  auto ctrl = std::make_shared<AnimatorController>();
  AnimationClip nudge("Attention", 0.7f);
  nudge
      .Animate(AnimProperty::Scale,
               AnimationCurve(std::vector<Keyframe>{{0.0f, 1.0f}, {0.18f, 1.14f}, {0.4f, 0.97f}, {0.7f, 1.0f}}))
      .Animate(AnimProperty::Rotation, AnimationCurve(std::vector<Keyframe>{
                                           {0.0f, 0.0f}, {0.15f, 6.0f}, {0.3f, -5.0f}, {0.45f, 3.0f}, {0.7f, 0.0f}}));
  ctrl->AddState("Rest")
      .AddState("Attention", std::move(nudge))
      .AnyStateOnTrigger("Attention", "TriggerOn", false)
      .OnExit("Attention", "Rest");
  return ctrl;
}

// What the parts of the interface below hook onto one another.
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
  UIFooter* footer = nullptr;
  Button* cancel = nullptr;  // leaves planting
};

void BuildPlayerDisplay(Screen& sc, PlayerUI* ui) {
  SceneObject& root = sc.hud->gameObject();
  Image* bar =
      kit::Panel(root, "TopBar", {0.5f, 1.0f}, {0, -kTopBar * 0.5f - 12}, {1050, kTopBar}, Color(1, 1, 1, 0.92f));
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
  ui->goldPerSecond = kit::Label(b, "GoldPerSecond", "+0/s", 36, {0.0f, 0.5f}, {410, -74}, {280, 40}, TextAlign::Left,
                                 Color::FromHex(0x2E7D32), true);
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
    Button* b = kit::TextButton(page,
                                std::string("Bulk") + (i == 2   ? "Max"
                                                       : i == 1 ? "10"
                                                                : "1"),
                                captions[i], 40, {0.5f, 1.0f}, {x, -50}, {200, 84},
                                i == 0 ? MyColor::BLUE : MyColor::LIGHT_BLUE);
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
    r->buyButton =
        kit::TextButton(buy->gameObject(), "BuyButton", "", 40, {0.5f, 0.5f}, {0, 0}, {290, 160}, MyColor::GREEN);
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
    r->upgradeButton =
        kit::TextButton(upg->gameObject(), "UpgradeButton", "", 40, {0.5f, 0.5f}, {0, 0}, {290, 160}, MyColor::BLUE);
    r->upgradeButtonImage = r->upgradeButton->gameObject().GetComponent<Image>();
    r->upgradeText = kit::Label(r->upgradeButton->gameObject(), "Caption", "Upgrade", 40, {0.5f, 1.0f}, {0, -44},
                                {270, 56}, TextAlign::Center, kit::CREAM, true);
    kit::Picture(r->upgradeButton->gameObject(), "Coin", "icon/gold", {0.0f, 0.0f}, {40, 46}, {44, 44});
    r->plantUpgradePrice = kit::Label(r->upgradeButton->gameObject(), "Amount", "", 36, {0.0f, 0.0f}, {172, 46},
                                      {190, 50}, TextAlign::Left, kit::CREAM, true);
    // The freeze overlay: covers the row's buttons while the next generation grows.
    Image* freeze =
        kit::Panel(row, "Freeze", {0.5f, 0.5f}, {0, 0}, {920, 210}, Color(0.15f, 0.25f, 0.35f, 0.72f), "ui/slot", 36);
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
  card->text = kit::Label(root->gameObject(), "Caption", "", 70, {0.5f, 0.5f}, {0, -330}, {900, 200}, TextAlign::Center,
                          Color::White(), true);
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
  show.Animate(AnimProperty::Alpha,
               AnimationCurve(std::vector<Keyframe>{{0.0f, 0.0f}, {0.2f, 1.0f}, {1.8f, 1.0f}, {2.2f, 0.0f}}))
      .Animate(AnimProperty::PositionY, AnimationCurve::EaseInOut(0, kNoticeY - 40.0f, 0.25f, kNoticeY))
      .Event(2.2f, [report] { report->DisableReport(); });
  ctrl->AddState("Hidden")
      .AddState("Show", std::move(show))
      .AnyStateOnTrigger("Show", "TriggerOn")
      .OnExit("Show", "Hidden");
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
  kit::Label(dot->gameObject(), "Mark", "!", 40, {0.5f, 0.5f}, {0, 2}, {58, 58}, TextAlign::Center, Color::White(),
             true);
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

// The footer with its two buttons.
void BuildFooter(Screen& sc) {
  SceneObject& hud = sc.hud->gameObject();
  Image* footer =
      kit::Panel(hud, "Footer", {0.5f, 0.0f}, {0, kFooter * 0.5f + 12}, {1050, kFooter}, Color(1, 1, 1, 0.92f));
  sc.footerCG = kit::Group(footer->gameObject(), true);
  auto* footerC = footer->gameObject().AddComponent<UIFooter>();
  footerC->canvasGroup = sc.footerCG;
  sc.footer = footerC;
  sc.footerLeft =
      kit::TextButton(footer->gameObject(), "Left", "Shop", 46, {0.0f, 0.5f}, {265, 0}, {470, 160}, MyColor::GREEN);
  kit::Picture(sc.footerLeft->gameObject(), "Icon", "tab/shop", {0.0f, 0.5f}, {70, 0}, {100, 100});
  sc.footerRight =
      kit::TextButton(footer->gameObject(), "Right", "More", 46, {1.0f, 0.5f}, {-265, 0}, {470, 160}, MyColor::BLUE);
  kit::Picture(sc.footerRight->gameObject(), "Icon", "tab/inventory", {0.0f, 0.5f}, {70, 0}, {100, 100});
  kit::OnClick(sc.footerLeft, [footerC] { footerC->OnClickLeftButton(); });
  kit::OnClick(sc.footerRight, [footerC] { footerC->OnClickRightButton(); });
}

// Side button bars: the modify toggle on the right; the add-to-inventory button.
// They stand at the edges of the game's column (centred, as the top bar and the footer), not
// at the window's: on a wide window those are far from the garden.
void BuildSideButtons(Screen& sc, Garden* garden) {
  SceneObject& hud = sc.hud->gameObject();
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
  sc.cancel = cancel;
}

// The two side panels: the shop, the boosters and the items on the left; the wheel, the plant
// inventory and the settings on the right.
struct Panels {
  PanelParts left;
  PanelParts right;
  PlantShopUI* shopUI = nullptr;
};

Panels BuildPanels(Scene& s, const GameContent& content, const Screen& sc, TouchScreenManager* touch) {
  SceneObject& hud = sc.hud->gameObject();
  UIFooter* footerC = sc.footer;
  Button* cancel = sc.cancel;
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
  return {left, right, shopUI};
}

// The first-run guide: a ring over the footer's shop button, then one over the first shop
// row's buy button.
Guide* BuildGuide(Scene& s, const Screen& sc, PlantShopUI* shopUI) {
  Guide* guide = nullptr;
  if (!shopUI->plantShopSlotsUI.empty() && shopUI->plantShopSlotsUI[0]->buyButton) {
    guide = s.CreateObject("Guide")->AddComponent<Guide>();
    guide->footer = sc.footer;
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
  return guide;
}

// Now and then the shown level-up button and guide rings call for attention.
void BuildAttention(Scene& s, const Screen& sc, Guide* guide) {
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

}  // namespace

void BuildMainInterface(Scene& s, const GameContent& content, const MainWorld& world, GameController* gc,
                        PromptManager* prompts) {
  // The heads-up display.
  Screen sc;
  sc.hud = UIFactory::CreateCanvas(s, "HUD", 0);
  BuildPlayerDisplay(sc, Manager<PlayerUI>(s, &sc.hud->gameObject()));
  world.border->topLeftTrans = sc.topLeftCorner;
  BuildAdvertisements(s, content);
  BuildRewards(s, content, *sc.hud, world.border->topLeft, world.border->bottomRight);
  BuildFooter(sc);
  BuildSideButtons(sc, world.garden);
  const Panels panels = BuildPanels(s, content, sc, world.touch);

  // Attention markers on the booster tab and the right footer button.
  prompts->boosterPromptCG = Badge(panels.left.tabs[1]->gameObject(), {-14, -14});
  prompts->rightFooterpromptCG = Badge(sc.footerRight->gameObject(), {-20, -20});

  BuildAttention(s, sc, BuildGuide(s, sc, panels.shopUI));

  BuildDialog(s, Manager<DialogManager>(s));
  BuildNewPlantCard(s, Manager<NewPlantIntroduction>(s));
  BuildNotice(s, Manager<ReportUI>(s));
  BuildLoadingOverlay(s, gc);
}

}  // namespace verdant
