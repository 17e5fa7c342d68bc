#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/Player.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "garden/Garden.h"
#include "garden/GardenItemSlotUI.h"
#include "garden/GardenPlantSlotUI.h"
#include "garden/GardenUI.h"
#include "garden/Pool.h"
#include "garden/TopCloud.h"
#include "garden/TouchScreenManager.h"
#include "items/BonusManager.h"
#include "items/ItemInventory.h"
#include "plants/PlantInventory.h"
#include "plants/PlantShop.h"
#include "platform/headless/HeadlessHost.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"
#include "ui/DialogManager.h"
#include "ui/ReportUI.h"
#include "ui/RightPanelUI.h"
#include "ui/UILeftFeatures.h"

namespace verdant {

// The real main scene, built headless from the shipped data files, started, and driven as a
// player drives it: presses and releases at screen points (in separate frames, as a finger
// does), drags, and game time advanced frame by frame at 60 fps. The managers a test needs are
// resolved once the first frame has run.
struct MainSceneFixture : ::testing::Test {
  HeadlessHost host;
  Scene* scene = nullptr;
  Camera* cam = nullptr;
  Garden* garden = nullptr;
  GardenUI* gardenUI = nullptr;
  Player* player = nullptr;
  BonusManager* bonus = nullptr;
  Pool* pool = nullptr;
  TouchScreenManager* touch = nullptr;
  TopCloud* topCloud = nullptr;
  PlantShop* shop = nullptr;
  PlantInventory* plantInventory = nullptr;
  ItemInventory* itemInventory = nullptr;
  ReportUI* report = nullptr;
  DialogManager* dialog = nullptr;
  UILeftFeatures* leftFeatures = nullptr;
  RightPanelUI* rightPanel = nullptr;

  // Loaded once per test program: every test starts from the same validated content.
  static const GameContent& Content() {
    static const GameContent content = GameContent::Load(GameContent::DefaultFolder());
    return content;
  }

  void SetUp() override {
    host.engine().LoadScene("Main", [](Scene& s) { BuildMainScene(s, Content()); });
    scene = host.engine().ActiveScene();
    ASSERT_NE(scene, nullptr);
    host.Frame();  // OnStart of everything: the top cloud takes its place, the touch bounds are set
    cam = scene->MainCamera();
    garden = Garden::Instance();
    gardenUI = GardenUI::Instance();
    player = Player::Instance();
    bonus = BonusManager::Instance();
    pool = Pool::Instance();
    touch = TouchScreenManager::Instance();
    topCloud = gardenUI->topCloud;
    shop = PlantShop::Instance();
    plantInventory = PlantInventory::Instance();
    itemInventory = ItemInventory::Instance();
    report = ReportUI::Instance();
    dialog = DialogManager::Instance();
    leftFeatures = UILeftFeatures::Instance();
    rightPanel = scene->FindComponent<RightPanelUI>();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(rightPanel, nullptr);
  }

  // --- time --------------------------------------------------------------------------------
  double Now() { return host.engine().GetTime().time; }
  void Advance(double seconds) { host.RunFor(seconds); }
  // Runs frames until game time has reached `t` (seconds since the scene started).
  void AdvanceTo(double t) {
    while (Now() < t) host.Frame();
  }

  // --- pointer -----------------------------------------------------------------------------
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
  void TapScreen(Vec2 screen) {
    PressScreen(screen);
    ReleaseScreen(screen);
  }
  // A finger tap on a world point: pressed in one frame, lifted in the next, without moving.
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
  // A press on an interface element, at the centre of its rectangle. Layout is lazy (it runs
  // when something is drawn or hit-tested), so the canvas is laid out first.
  void TapUi(const SceneObject& element) {
    for (const SceneObject* o = &element; o; o = o->Parent()) {
      if (auto* c = o->GetComponent<Canvas>()) c->Layout();
    }
    const Rect r = element.GetComponent<RectTransform>()->ScreenRect();
    TapScreen({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  }

  // --- the garden --------------------------------------------------------------------------
  GardenPlantSlotUI* PlantSlot(int32_t id) const { return gardenUI->gardenPlantSlots.at(static_cast<size_t>(id)); }
  GardenItemSlotUI* ItemSlot(int32_t id) const { return gardenUI->gardenItemSlots.at(static_cast<size_t>(id)); }
  Vec2 PlantSlotPoint(int32_t id) const { return PlantSlot(id)->transform().Position().XY(); }
  Vec2 ItemSlotPoint(int32_t id) const { return ItemSlot(id)->transform().Position().XY(); }
  void TapPlantSlot(int32_t id) { TapWorld(PlantSlotPoint(id)); }
  void TapItemSlot(int32_t id) { TapWorld(ItemSlotPoint(id)); }
  const std::string& SlotPicture(int32_t id) const { return PlantSlot(id)->sprite->sprite; }

  // Buys the shop entry of `plantId` as the shop does (PLANT mode), then taps the empty slot.
  // Gold is topped up first so the purchase cannot be refused. Returns the planted plant.
  PlantPtr BuyAndPlant(int32_t plantId, int32_t slot) {
    PlantPtr entry = shop->plants.at(static_cast<size_t>(plantId));
    if (player->gold < entry->upgradePrice) player->gold = entry->upgradePrice;
    garden->ChangeToPlantMode(entry);
    TapPlantSlot(slot);
    return garden->plants.at(static_cast<size_t>(slot));
  }
  // Places a plant in a slot directly, as loading a game does.
  void Place(const PlantPtr& plant, int32_t slot) { garden->PlantPlant(plant, slot); }
  // A fresh live plant of a catalogue kind at a level (not the shop entry).
  static PlantPtr MakePlant(int32_t plantId, int32_t level) {
    PlantPtr p = Content().plants.at(static_cast<size_t>(plantId))->GetClone();
    p->SetGeneration(1);
    p->SetLevel(level);
    return p;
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

  // --- modify mode through the right panel's toggle ------------------------------------------
  void ToggleModify() { rightPanel->OnClickModifyGarden(); }
};

}  // namespace verdant
