#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Player.h"
#include "core/PlayerUI.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LinkOpener.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "garden/Garden.h"
#include "garden/GardenItemSlotUI.h"
#include "garden/GardenPlantSlotUI.h"
#include "garden/GardenUI.h"
#include "garden/PlantSet.h"
#include "garden/Pool.h"
#include "garden/TopCloud.h"
#include "garden/TouchScreenManager.h"
#include "items/BonusManager.h"
#include "items/ItemInventory.h"
#include "persistence/Login.h"
#include "persistence/SaveFormat.h"
#include "persistence/SaveSamples.h"
#include "persistence/SaveSystem.h"
#include "plants/NewPlantIntroduction.h"
#include "plants/PlantInventory.h"
#include "plants/PlantInventorySlotUI.h"
#include "plants/PlantInventoryUI.h"
#include "plants/PlantShop.h"
#include "plants/PlantShopSlotUI.h"
#include "plants/PlantShopUI.h"
#include "platform/ads/LocalAdSdk.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/ScriptedGameServices.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"
#include "ui/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Policy.h"
#include "ui/ReportUI.h"
#include "ui/RightPanelUI.h"
#include "ui/SettingManager.h"
#include "ui/UIFooter.h"
#include "ui/UILeftFeatures.h"
#include "ui/UIRightFeature.h"

namespace verdant {

// Records the addresses the game asks to open.
struct RecordingLinks : LinkOpener {
  std::vector<std::string> opened;
  bool OpenUrl(std::string_view url) override {
    opened.emplace_back(url);
    return true;
  }
};

// The pages behind the footer's two buttons, by their tabs.
enum class ScenePage { None, Shop, Boosters, Items, Wheel, Inventory, Settings };

// How a scene test starts the game.
struct SceneOptions {
  // Start the game in SetUp; when false the test writes preferences or files first, as a
  // previous run would have left them, and calls Launch() itself.
  bool startInSetUp = true;
  // Game time run after the start: 0 runs only the first frame (every start hook); 1 s lets the
  // start-up ruby count (0 up to the new game's 100) play out.
  double settleSeconds = 0.0;
  // The shipped data with the developer's debug panel switched on.
  bool debugPanel = false;
  // A scripted game service and a recording link opener.
  bool scriptedServices = false;
  // The local stand-in advertisement network (loads answer after 0.5 s of real time, a view
  // earns its reward after 5 s) and a scripted web in which every configured connection-test
  // address answers at once.
  bool localAds = false;
  // A saved game put in the data folder before the start, loaded as the game loads any save.
  std::optional<GameData> save;
  // Shorthands for a saved new game that differs only in the player's numbers.
  std::optional<int32_t> level;
  std::optional<int64_t> exp, gold, ruby;
  // The page open once the game has started (through the footer and the tabs, as a player does).
  ScenePage page = ScenePage::None;
};

// The real main scene, built headless from the shipped data files on a manual clock and a
// temporary data folder, and driven as a player drives it: presses and releases at screen points
// in separate frames, drags, presses at the centre of on-screen buttons, game time advanced frame
// by frame at 60 fps. The managers and the named controls are looked up at every start.
struct SceneFixture : ::testing::Test {
  SceneOptions options;
  HeadlessHost host;
  GameContent content = GameContent::Load(GameContent::DefaultFolder());
  ScriptedGameServices services;
  RecordingLinks links;
  FakeHttpClient http;
  LocalAdSdk ads{LocalAdSdk::Settings{0.5, 5.0}};
  Scene* scene = nullptr;

  Camera* cam = nullptr;
  Player* player = nullptr;
  PlayerUI* playerUI = nullptr;
  PlantShop* shop = nullptr;
  PlantShopUI* shopUI = nullptr;
  PlantSet* plantSet = nullptr;
  Garden* garden = nullptr;
  GardenUI* gardenUI = nullptr;
  TopCloud* topCloud = nullptr;
  TouchScreenManager* touch = nullptr;
  Pool* pool = nullptr;
  BonusManager* bonus = nullptr;
  PlantInventory* inventory = nullptr;
  PlantInventoryUI* inventoryUI = nullptr;
  ItemInventory* itemInventory = nullptr;
  NewPlantIntroduction* card = nullptr;
  DialogManager* dialog = nullptr;
  ReportUI* report = nullptr;
  UILeftFeatures* left = nullptr;
  UIRightFeature* right = nullptr;
  RightPanelUI* modifyToggle = nullptr;
  UIFooter* footer = nullptr;
  SettingManager* settings = nullptr;
  AudioManager* audio = nullptr;
  Policy* policy = nullptr;

  // Controls that no component keeps.
  Button* footerLeftButton = nullptr;
  Button* footerRightButton = nullptr;
  Button* levelUpButton = nullptr;
  Button* modifyButton = nullptr;
  Button* addToInventoryButton = nullptr;
  Button* cancelButton = nullptr;
  Button* leftBackButton = nullptr;
  Button* rightBackButton = nullptr;
  std::vector<Button*> leftTabs;   // shop, boosters, items
  std::vector<Button*> rightTabs;  // wheel, inventory, settings
  Button* dialogOK = nullptr;
  Button* dialogSecond = nullptr;
  Button* dialogBackdrop = nullptr;
  Button* cardButton = nullptr;

  static constexpr double FRAME = 1.0 / 60.0;

  SceneFixture() = default;
  explicit SceneFixture(SceneOptions o) : options(std::move(o)) {}

  void SetUp() override {
    if (options.scriptedServices) {
      host.engine().gameServices = &services;
      host.engine().links = &links;
    }
    if (options.localAds) {
      http.SetClock(&host.clock());
      for (const std::string& url : content.ads.connectivityUrls) http.Serve(url, FakeHttpClient::Answer(204));
      host.engine().http = &http;
      host.engine().ads = &ads;
      host.engine().overlay = &ads;
    }
    content.debugPanel = content.debugPanel || options.debugPanel;
    std::optional<GameData> save = options.save;
    if (!save && (options.level || options.exp || options.gold || options.ruby)) save = samples::NewGame();
    if (save) {
      PlayerData& p = save->playerData.emplace(save->playerData.value_or(PlayerData{}));
      if (options.level) p.level = *options.level;
      if (options.exp) p.currentExp = *options.exp;
      if (options.gold) p.gold = *options.gold;
      if (options.ruby) p.ruby = *options.ruby;
      ASSERT_TRUE(host.storage().Write(SaveSystem::kFileName, SaveFormat::Write(*save)));
    }
    if (!options.startInSetUp) return;
    Launch(options.settleSeconds);
    if (HasFatalFailure()) return;
    OpenPage(options.page);
  }

  void TearDown() override {
    PlayerUI::isMaxExp = false;
    host.engine().GetTime().Resume(PauseReason::Advertisement);
    host.engine().GetTime().Resume(PauseReason::DebugFreeze);
    host.engine().http = nullptr;
    host.engine().ads = nullptr;
    host.engine().overlay = nullptr;
  }

  // Builds and starts the main scene on the host's data folder, as a launch of the game does:
  // the first frame runs every start hook, then frames run until `settle` seconds of game time
  // have passed. Every manager and control is looked up again.
  void Launch(double settle = 0.0) {
    PlayerUI::isMaxExp = false;
    ItemInventory::isUpgrading = false;
    Login::offlineNoticeShown = false;
    host.engine().LoadScene("Main", [this](Scene& s) { BuildMainScene(s, content); });
    scene = host.engine().ActiveScene();
    ASSERT_NE(scene, nullptr);
    if (settle > 0.0) {
      host.RunFor(settle);
    } else {
      host.Frame();
    }
    Resolve();
  }
  // A fresh main scene on the same data folder, started, as when the player reopens the game.
  // Only its first frame runs, so no income has been paid yet when a test looks.
  void Reopen() { Launch(0.0); }

  void Resolve() {
    cam = scene->MainCamera();
    player = Player::Instance();
    playerUI = PlayerUI::Instance();
    shop = PlantShop::Instance();
    shopUI = PlantShopUI::Instance();
    plantSet = PlantSet::Instance();
    garden = Garden::Instance();
    gardenUI = GardenUI::Instance();
    topCloud = gardenUI ? gardenUI->topCloud : nullptr;
    touch = TouchScreenManager::Instance();
    pool = Pool::Instance();
    bonus = BonusManager::Instance();
    inventory = PlantInventory::Instance();
    inventoryUI = PlantInventoryUI::Instance();
    itemInventory = ItemInventory::Instance();
    card = NewPlantIntroduction::Instance();
    dialog = DialogManager::Instance();
    report = ReportUI::Instance();
    left = UILeftFeatures::Instance();
    right = UIRightFeature::Instance();
    settings = SettingManager::Instance();
    audio = AudioManager::Instance();
    policy = Policy::Instance();
    modifyToggle = scene->FindComponent<RightPanelUI>();
    footer = scene->FindComponent<UIFooter>();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(modifyToggle, nullptr);
    ASSERT_NE(footer, nullptr);

    SceneObject* hud = scene->Find("HUD");
    ASSERT_NE(hud, nullptr);
    footerLeftButton = ButtonAt(&footer->gameObject(), "Left");
    footerRightButton = ButtonAt(&footer->gameObject(), "Right");
    levelUpButton = ButtonAt(hud->FindChild("TopBar"), "LevelUp");
    modifyButton = ButtonAt(hud->FindChild("RightBar"), "Modify");
    addToInventoryButton = ButtonAt(hud, "AddToInventory");
    cancelButton = ButtonAt(hud, "Cancel");
    SceneObject* leftRoot = left->gameObject().Parent();
    SceneObject* rightRoot = right->gameObject().Parent();
    leftBackButton = ButtonAt(leftRoot, "Back");
    rightBackButton = ButtonAt(rightRoot, "Back");
    leftTabs.clear();
    rightTabs.clear();
    for (const char* n : {"Shop", "Boosters", "Items"}) leftTabs.push_back(ButtonAt(leftRoot, n));
    for (const char* n : {"Wheel", "Inventory", "Settings"}) rightTabs.push_back(ButtonAt(rightRoot, n));
    SceneObject* dialogRoot = scene->Find("Dialog");
    ASSERT_NE(dialogRoot, nullptr);
    dialogBackdrop = ButtonAt(dialogRoot, "Backdrop");
    dialogOK = ButtonAt(dialogRoot->FindChild("Panel"), "OK");
    dialogSecond = ButtonAt(dialogRoot->FindChild("Panel"), "Second");
    cardButton = card->thisCG ? card->thisCG->gameObject().GetComponent<Button>() : nullptr;
    for (Button* b :
         {footerLeftButton, footerRightButton, levelUpButton, modifyButton, addToInventoryButton, cancelButton,
          leftBackButton, rightBackButton, dialogOK, dialogSecond, dialogBackdrop, cardButton}) {
      ASSERT_NE(b, nullptr);
    }
    for (Button* b : leftTabs) ASSERT_NE(b, nullptr);
    for (Button* b : rightTabs) ASSERT_NE(b, nullptr);
  }

  // --- time --------------------------------------------------------------------------------------
  double Now() { return host.engine().GetTime().time; }
  double RealTime() { return host.engine().GetTime().unscaledTime; }
  bool Paused() { return host.engine().GetTime().IsPaused(); }
  void Advance(double seconds) { host.RunFor(seconds); }
  // Runs frames until game time has reached `t` (seconds since the scene started).
  void AdvanceTo(double t) {
    while (Now() < t - 1e-6) host.Frame();
  }
  // Runs frames until `done` holds or `seconds` of real time have passed; returns whether it held.
  template <class Pred>
  bool RunUntil(Pred done, double seconds) {
    const double until = RealTime() + seconds;
    while (!done() && RealTime() < until) host.Frame();
    return done();
  }

  // --- lookups -----------------------------------------------------------------------------------

  // The button on the direct child `name` of `parent`.
  static Button* ButtonAt(SceneObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (Transform* ch : parent->transform().Children()) {
      if (ch->Owner()->Name() == name) return ch->Owner()->GetComponent<Button>();
    }
    return nullptr;
  }
  // The first object named `name` under `root` (depth first).
  static SceneObject* FindUnder(SceneObject* root, std::string_view name) {
    if (!root) return nullptr;
    for (Transform* ch : root->transform().Children()) {
      SceneObject* o = ch->Owner();
      if (o->Name() == name) return o;
      if (SceneObject* deeper = FindUnder(o, name)) return deeper;
    }
    return nullptr;
  }
  static bool IsUnder(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->Parent()) {
      if (o == root) return true;
    }
    return false;
  }

  PlantShopSlotUI* Row(int32_t id) const { return shopUI->Row(id); }
  GardenPlantSlotUI* Slot(int32_t id) const { return gardenUI->gardenPlantSlots.at(static_cast<size_t>(id)); }
  GardenPlantSlotUI* PlantSlot(int32_t id) const { return Slot(id); }
  GardenItemSlotUI* ItemSlot(int32_t id) const { return gardenUI->gardenItemSlots.at(static_cast<size_t>(id)); }
  Vec2 PlantSlotPoint(int32_t id) const { return PlantSlot(id)->transform().Position().XY(); }
  Vec2 ItemSlotPoint(int32_t id) const { return ItemSlot(id)->transform().Position().XY(); }
  const std::string& SlotPicture(int32_t id) const { return PlantSlot(id)->sprite->sprite; }
  PlantInventorySlotUI* StoredSlot(int32_t id) const { return inventoryUI->slots.at(static_cast<size_t>(id)); }
  // The sliding panels' own groups (shown while a panel is open).
  CanvasGroup* LeftPanelGroup() const { return left->gameObject().Parent()->GetComponent<CanvasGroup>(); }
  CanvasGroup* RightPanelGroup() const { return right->gameObject().Parent()->GetComponent<CanvasGroup>(); }
  SceneObject* SettingsPage() const { return settings->gameObject().Parent(); }
  Button* PageButton(std::string_view name) const {
    SceneObject* o = FindUnder(SettingsPage(), name);
    return o ? o->GetComponent<Button>() : nullptr;
  }
  static bool Shown(const CanvasGroup* g) { return g && g->alpha == 1.0f && g->blocksRaycasts; }
  static bool Hidden(const CanvasGroup* g) { return g && g->alpha == 0.0f && !g->blocksRaycasts; }
  static std::string Text(const RichText* t) { return t ? t->Text() : std::string("<none>"); }
  std::string RubyLabel() const { return Text(playerUI->ruby); }
  // The notice line's text (empty when none was ever shown).
  std::string Notice() const { return report->report ? report->report->Text() : std::string(); }
  static ::testing::AssertionResult SameColor(Color got, Color want) {
    if (got == want) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a
                                         << "), wanted (" << want.r << ", " << want.g << ", " << want.b << ", "
                                         << want.a << ")";
  }

  int TickingSlots() const {
    int n = 0;
    for (GardenPlantSlotUI* s : gardenUI->gardenPlantSlots) n += s->IsTicking() ? 1 : 0;
    return n;
  }
  int Planted() const {
    int n = 0;
    for (const PlantPtr& p : garden->plants) n += p ? 1 : 0;
    return n;
  }
  // A fresh live plant of a catalogue kind at a level (not the shop entry).
  PlantPtr MakePlant(int32_t plantId, int32_t level) const {
    PlantPtr p = content.plants.at(static_cast<size_t>(plantId))->GetClone();
    p->SetGeneration(1);
    p->SetLevel(level);
    return p;
  }
  // Places a plant in a slot directly, as loading a game does.
  void Place(const PlantPtr& plant, int32_t slot) { garden->PlantPlant(plant, slot); }

  // --- pointer -----------------------------------------------------------------------------------
  Vec2 ToScreen(Vec2 world) const { return cam->WorldToScreenPoint(world); }
  void PressScreen(Vec2 screen) {
    host.input().QueuePointerDown(screen);
    host.Frame();
  }
  void MoveScreen(Vec2 screen) {
    host.input().QueuePointerMove(screen);
    host.Frame();
  }
  void ReleaseScreen(Vec2 screen) {
    host.input().QueuePointerUp(screen);
    host.Frame();
  }
  // A press and release at a screen point, in two frames, without moving.
  void TapScreen(Vec2 screen) {
    PressScreen(screen);
    ReleaseScreen(screen);
  }
  void PressAt(Vec2 screen) { TapScreen(screen); }
  // A finger tap on a world point.
  void TapWorld(Vec2 world) { TapScreen(ToScreen(world)); }
  // A finger drag of `pixels` (screen pixels, y grows downwards) in `steps` equal moves, one a
  // frame, then lifted where it stopped.
  void DragScreen(Vec2 from, Vec2 pixels, int steps) {
    PressScreen(from);
    Vec2 at = from;
    for (int i = 1; i <= steps; ++i) {
      at = {from.x + pixels.x * static_cast<float>(i) / static_cast<float>(steps),
            from.y + pixels.y * static_cast<float>(i) / static_cast<float>(steps)};
      MoveScreen(at);
    }
    ReleaseScreen(at);
  }
  // A press on an interface element at the centre of its rectangle. Layout is lazy (it runs when
  // something is drawn or hit-tested), so only the element's own canvases are laid out first.
  void TapUi(const SceneObject& element) {
    for (const SceneObject* o = &element; o; o = o->Parent()) {
      if (auto* c = o->GetComponent<Canvas>()) c->Layout();
    }
    const Rect r = element.GetComponent<RectTransform>()->ScreenRect();
    TapScreen({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  }
  // A point of a control's rectangle (fractions from its top-left), every canvas laid out.
  Vec2 PointOf(const SceneObject& o, Vec2 at = {0.5f, 0.5f}) {
    host.Render();
    const Rect r = o.GetComponent<RectTransform>()->ScreenRect();
    return {r.x + r.w * at.x, r.y + r.h * at.y};
  }
  // Whether the topmost control at a point belongs to `o`.
  bool OnTop(const SceneObject& o, Vec2 screen) {
    Graphic* top = EventSystem::For(*scene)->Raycast(screen);
    return top && IsUnder(&top->gameObject(), &o);
  }
  // Presses a control as a finger would, at its centre unless `at` says otherwise. Returns
  // whether the control was the topmost there (false when something covers it or its panel lets
  // presses through).
  bool Press(const SceneObject* o, Vec2 at = {0.5f, 0.5f}) {
    if (!o) return false;
    const Vec2 p = PointOf(*o, at);
    const bool top = OnTop(*o, p);
    PressAt(p);
    return top;
  }
  bool Press(const Component* c, Vec2 at = {0.5f, 0.5f}) { return c && Press(&c->gameObject(), at); }

  void TapPlantSlot(int32_t id) { TapWorld(PlantSlotPoint(id)); }
  void TapItemSlot(int32_t id) { TapWorld(ItemSlotPoint(id)); }
  // Taps a garden plant slot at its screen point; false when the interface covers the point.
  bool TapSlot(int32_t id) { return TapFree(PlantSlotPoint(id)); }
  // Taps a garden item place at its screen point; false when the interface covers the point.
  bool TapPlace(int32_t place) { return TapFree(ItemSlotPoint(place)); }
  bool TapFree(Vec2 world) {
    host.Render();
    const Vec2 screen = ToScreen(world);
    const bool free = EventSystem::For(*scene)->Raycast(screen) == nullptr;
    PressAt(screen);
    return free;
  }

  // --- player steps ------------------------------------------------------------------------------

  void OpenShop() {
    ASSERT_TRUE(Press(footerLeftButton));
    host.RunFor(0.5);  // the panel slides in
  }
  void OpenRightPanel() {
    ASSERT_TRUE(Press(footerRightButton));
    host.RunFor(0.5);
  }
  // Opens a page through the footer and its tab.
  void OpenPage(ScenePage page) {
    switch (page) {
      case ScenePage::None: return;
      case ScenePage::Shop:
      case ScenePage::Boosters:
      case ScenePage::Items:
        OpenShop();
        if (page != ScenePage::Shop) {
          ASSERT_TRUE(Press(leftTabs[page == ScenePage::Boosters ? 1 : 2]));
        }
        return;
      case ScenePage::Wheel:
      case ScenePage::Inventory:
      case ScenePage::Settings:
        OpenRightPanel();
        ASSERT_TRUE(Press(rightTabs[page == ScenePage::Wheel ? 0 : page == ScenePage::Inventory ? 1 : 2]));
        return;
    }
  }
  void OpenSettings() {
    OpenPage(ScenePage::Settings);
    ASSERT_TRUE(Shown(SettingsPage()->GetComponent<CanvasGroup>()));
  }

  // Buys the entry of row `id` and plants it in garden slot `slot` (the shop must be open).
  void BuyAndPlant(int32_t id, int32_t slot) {
    ASSERT_TRUE(Press(Row(id)->buyButton)) << "buy button of row " << id;
    host.RunFor(0.6);  // the panel slides away; the cancel button shows
    ASSERT_TRUE(TapSlot(slot)) << "garden slot " << slot;
  }

  // Fills the experience bar; the next gain shows the level-up button.
  void FillExp() {
    player->GetExp(player->levelUpExp - player->currentExp);
    player->GetExp(1);
  }
  // Taps the new-plant card away if it is up.
  void DismissCard() {
    if (card->IsShown()) {
      ASSERT_TRUE(Press(cardButton));
    }
  }
  // Claims one level-up through the dialog's "Get", as the player does.
  void ClaimLevelUp() {
    DismissCard();
    FillExp();
    ASSERT_TRUE(Press(levelUpButton));
    ASSERT_TRUE(dialog->IsOpen());
    ASSERT_TRUE(Press(dialogOK));
  }
  void ClaimLevelUpsTo(int32_t level) {
    while (player->level < level) {
      ClaimLevelUp();
      if (HasFatalFailure()) return;
    }
  }
  // Modify mode through the right panel's toggle.
  void ToggleModify() { modifyToggle->OnClickModifyGarden(); }
};

}  // namespace verdant
