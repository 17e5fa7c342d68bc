#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/Player.h"
#include "core/PlayerUI.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "garden/Garden.h"
#include "garden/GardenPlantSlotUI.h"
#include "garden/GardenUI.h"
#include "garden/PlantSet.h"
#include "items/ItemInventory.h"
#include "plants/NewPlantIntroduction.h"
#include "plants/PlantInventory.h"
#include "plants/PlantInventorySlotUI.h"
#include "plants/PlantInventoryUI.h"
#include "plants/PlantShop.h"
#include "plants/PlantShopSlotUI.h"
#include "plants/PlantShopUI.h"
#include "platform/headless/HeadlessHost.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"
#include "ui/DialogManager.h"
#include "ui/RightPanelUI.h"
#include "ui/UIFooter.h"
#include "ui/UILeftFeatures.h"
#include "ui/UIRightFeature.h"

namespace verdant {

// The real main scene of a new game (the shipped data files), run headless with a manual clock.
// Tests drive it as a player does: presses at the centre of on-screen buttons, taps at the screen
// point of a garden slot, time advanced frame by frame. The named controls are looked up once.
struct ShopSceneFixture : ::testing::Test {
  HeadlessHost host;
  GameContent content;
  Scene* scene = nullptr;

  Player* player = nullptr;
  PlayerUI* playerUI = nullptr;
  PlantShop* shop = nullptr;
  PlantShopUI* shopUI = nullptr;
  PlantSet* plantSet = nullptr;
  Garden* garden = nullptr;
  GardenUI* gardenUI = nullptr;
  PlantInventory* inventory = nullptr;
  PlantInventoryUI* inventoryUI = nullptr;
  NewPlantIntroduction* card = nullptr;
  DialogManager* dialog = nullptr;
  UILeftFeatures* left = nullptr;
  UIRightFeature* right = nullptr;
  RightPanelUI* modifyToggle = nullptr;
  UIFooter* footer = nullptr;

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

  void SetUp() override {
    PlayerUI::isMaxExp = false;
    ItemInventory::isUpgrading = false;
    content = GameContent::Load(GameContent::DefaultFolder());
    host.engine().LoadScene("Main", [this](Scene& s) { BuildMainScene(s, content); });
    scene = host.engine().ActiveScene();
    ASSERT_NE(scene, nullptr);
    player = Player::Instance();
    playerUI = PlayerUI::Instance();
    shop = PlantShop::Instance();
    shopUI = PlantShopUI::Instance();
    plantSet = PlantSet::Instance();
    garden = Garden::Instance();
    gardenUI = GardenUI::Instance();
    inventory = PlantInventory::Instance();
    inventoryUI = PlantInventoryUI::Instance();
    card = NewPlantIntroduction::Instance();
    dialog = DialogManager::Instance();
    left = UILeftFeatures::Instance();
    right = UIRightFeature::Instance();
    modifyToggle = scene->FindComponent<RightPanelUI>();
    footer = scene->FindComponent<UIFooter>();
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
    for (const char* n : {"Shop", "Boosters", "Items"}) leftTabs.push_back(ButtonAt(leftRoot, n));
    for (const char* n : {"Wheel", "Inventory", "Settings"}) rightTabs.push_back(ButtonAt(rightRoot, n));
    SceneObject* dialogRoot = scene->Find("Dialog");
    ASSERT_NE(dialogRoot, nullptr);
    dialogBackdrop = ButtonAt(dialogRoot, "Backdrop");
    dialogOK = ButtonAt(dialogRoot->FindChild("Panel"), "OK");
    dialogSecond = ButtonAt(dialogRoot->FindChild("Panel"), "Second");
    cardButton = card->thisCG ? card->thisCG->gameObject().GetComponent<Button>() : nullptr;
    for (Button* b : {footerLeftButton, footerRightButton, levelUpButton, modifyButton, addToInventoryButton,
                      cancelButton, leftBackButton, rightBackButton, dialogOK, dialogSecond, dialogBackdrop,
                      cardButton}) {
      ASSERT_NE(b, nullptr);
    }
    for (Button* b : leftTabs) ASSERT_NE(b, nullptr);
    for (Button* b : rightTabs) ASSERT_NE(b, nullptr);

    // The start-up ruby count (0 up to the new game's 100) plays out.
    host.RunFor(1.0);
  }

  void TearDown() override { PlayerUI::isMaxExp = false; }

  // --- lookups ----------------------------------------------------------------------------------

  // The button on the direct child `name` of `parent`.
  static Button* ButtonAt(SceneObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (Transform* ch : parent->transform().Children()) {
      if (ch->Owner()->Name() == name) return ch->Owner()->GetComponent<Button>();
    }
    return nullptr;
  }

  PlantShopSlotUI* Row(int32_t id) const { return shopUI->Row(id); }
  GardenPlantSlotUI* Slot(int32_t id) const { return gardenUI->gardenPlantSlots.at(static_cast<size_t>(id)); }
  PlantInventorySlotUI* StoredSlot(int32_t id) const { return inventoryUI->slots.at(static_cast<size_t>(id)); }
  // The sliding panels' own groups (shown while a panel is open).
  CanvasGroup* LeftPanelGroup() const { return left->gameObject().Parent()->GetComponent<CanvasGroup>(); }
  CanvasGroup* RightPanelGroup() const { return right->gameObject().Parent()->GetComponent<CanvasGroup>(); }
  static bool Shown(const CanvasGroup* g) { return g && g->alpha == 1.0f && g->blocksRaycasts; }
  static bool Hidden(const CanvasGroup* g) { return g && g->alpha == 0.0f && !g->blocksRaycasts; }
  static std::string Text(const RichText* t) { return t ? t->Text() : std::string("<none>"); }
  std::string RubyLabel() const { return Text(playerUI->ruby); }
  static ::testing::AssertionResult SameColor(Color got, Color want) {
    if (got == want) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a
                                         << "), wanted (" << want.r << ", " << want.g << ", " << want.b << ", "
                                         << want.a << ")";
  }

  // --- input ------------------------------------------------------------------------------------

  static bool IsUnder(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->Parent()) {
      if (o == root) return true;
    }
    return false;
  }

  // A press and release at a screen point (two frames).
  void PressAt(Vec2 screen) {
    host.input().QueuePointerDown(screen);
    host.Frame();
    host.input().QueuePointerUp(screen);
    host.Frame();
  }

  // Presses a button as a finger would, at its centre unless `at` (fractions of its rectangle,
  // from the top-left) says otherwise. Returns whether the button was the topmost control there
  // (false when something covers it or its panel lets presses through).
  bool Press(Button* b, Vec2 at = {0.5f, 0.5f}) {
    host.Render();  // lays out every canvas
    const Rect r = b->gameObject().GetComponent<RectTransform>()->ScreenRect();
    const Vec2 centre{r.x + r.w * at.x, r.y + r.h * at.y};
    Graphic* top = EventSystem::For(*scene)->Raycast(centre);
    const bool onTop = top && IsUnder(&top->gameObject(), &b->gameObject());
    PressAt(centre);
    return onTop;
  }

  // Taps a garden plant slot at its screen point; false when the interface covers the point.
  bool TapSlot(int32_t id) {
    host.Render();
    Camera* cam = scene->MainCamera();
    const Vec2 screen = cam->WorldToScreenPoint(Slot(id)->transform().Position().XY());
    const bool free = EventSystem::For(*scene)->Raycast(screen) == nullptr;
    PressAt(screen);
    return free;
  }

  // --- player steps -----------------------------------------------------------------------------

  void OpenShop() {
    ASSERT_TRUE(Press(footerLeftButton));
    host.RunFor(0.5);  // the panel slides in
  }
  void OpenRightPanel() {
    ASSERT_TRUE(Press(footerRightButton));
    host.RunFor(0.5);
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

  // Claims one level-up through the dialog's "Get", as the player does.
  void ClaimLevelUp() {
    DismissCard();
    FillExp();
    ASSERT_TRUE(Press(levelUpButton));
    ASSERT_TRUE(dialog->IsOpen());
    ASSERT_TRUE(Press(dialogOK));
  }
  // Taps the new-plant card away if it is up.
  void DismissCard() {
    if (card->IsShown()) {
      ASSERT_TRUE(Press(cardButton));
    }
  }
  void ClaimLevelUpsTo(int32_t level) {
    while (player->level < level) {
      ClaimLevelUp();
      if (HasFatalFailure()) return;
    }
  }
};

}  // namespace verdant
