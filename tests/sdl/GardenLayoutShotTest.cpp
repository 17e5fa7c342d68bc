#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "core/Player.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "garden/ClickedProfit.h"
#include "garden/Garden.h"
#include "garden/GardenPlantSlotUI.h"
#include "garden/GardenUI.h"
#include "garden/PlantProfitUI.h"
#include "garden/Pool.h"
#include "garden/TopCloud.h"
#include "garden/TouchScreenManager.h"
#include "plants/PlantShop.h"
#include "rewards/RewardManager.h"
#include "rewards/RewardManagerUI.h"
#include "rewards/RewardSet.h"
#include "rewards/RewardSlot.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"
#include "support/ScreenRects.h"
#include "support/WindowCase.h"
#include "ui/ReportUI.h"
#include "ui/RightPanelUI.h"

namespace verdant::test {
namespace {

Rect RectOf(const SceneObject* o) {
  const RectTransform* r = o ? o->GetComponent<RectTransform>() : nullptr;
  return r ? r->ScreenRect() : Rect{};
}

// What a centred label's letters cover on the screen: its rect cut to its lines' size.
Rect InkOf(const RichText* t) {
  const RectTransform* r = t->gameObject().GetComponent<RectTransform>();
  const Rect box = r->ScreenRect();
  const Rect local = r->LocalRect();
  if (!(local.w > 0.0f) || !(local.h > 0.0f)) return box;
  const float sx = box.w / local.w, sy = box.h / local.h;
  const float w = std::min(t->PreferredWidth() * sx, box.w), h = std::min(t->PreferredHeight() * sy, box.h);
  return {box.x + (box.w - w) * 0.5f, box.y + (box.h - h) * 0.5f, w, h};
}

Rect Union(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// The garden screen as a player who has played a while sees it, in a real window of each shape:
// two rows, five stored rewards, the tools on, a notice up and Watering tapping. Nothing the
// player reads lies under something else, and the side buttons stay by the game's column. The
// frames are written to garden-layout-top-WxH.png and garden-layout-watering-WxH.png.
class GardenLayoutShotTest : public GameWindowTest, public ::testing::WithParamInterface<WindowCase> {
 protected:
  GardenLayoutShotTest() {
    windowWidth = static_cast<int>(GetParam().window.x);
    windowHeight = static_cast<int>(GetParam().window.y);
  }
  std::string Named(const char* what) const { return std::string("garden-layout-") + what + "-" + GetParam().name; }
};

TEST_P(GardenLayoutShotTest, NothingCoversWhatThePlayerReads) {
  const float w = GetParam().window.x;
  const float h = GetParam().window.y;
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  engine->LoadScene("Main", [&](Scene& s) { BuildMainScene(s, content); });
  Steps(5);
  Scene* scene = engine->ActiveScene();
  ASSERT_NE(scene, nullptr);
  Player* player = Player::Instance();
  player->level = 40;
  player->gold = 1'000'000'000'000;
  TopCloud* cloud = GardenUI::Instance()->topCloud;
  ASSERT_NE(cloud, nullptr);
  cloud->ExpandGarden();
  Garden* garden = Garden::Instance();
  ASSERT_EQ(garden->plants.size(), 8u) << "the second row";
  auto& shop = PlantShop::Instance()->plants;
  for (int32_t slot = 0; slot < 8; ++slot) {
    PlantPtr p = shop[static_cast<size_t>(slot % 4)]->GetClone();
    p->SetLevel(10 + slot);
    garden->PlantPlant(p, slot);
  }
  for (int i = 0; i < 5; ++i) {
    GameRewardPtr r = RewardSet::Instance()->Template(static_cast<size_t>(i % 2))->GetClone();
    r->amount = 1500;
    RewardManager::Instance()->AddReward(r);
  }
  Steps(90);  // income labels up, the start-up counts settled

  // (a) At the bottom of the scroll (where the game starts) and at its top: the next row's
  // level and price read clear of the reward slots.
  Camera* cam = scene->MainCamera();
  ASSERT_NE(cam, nullptr);
  const Vec3 at = cam->transform().Position();
  ASSERT_EQ(cloud->levelText->Text(), "Level 40");
  for (const float y : {at.y, TouchScreenManager::Instance()->top}) {
    SCOPED_TRACE("camera at " + std::to_string(y));
    cam->transform().SetPosition({at.x, y, at.z});
    Steps(2);
    ASSERT_TRUE(Shot(Named(y == at.y ? "bottom" : "top").c_str()));
    const Rect level = RectOf(&cloud->levelText->gameObject());
    const Rect price = RectOf(&cloud->goldText->gameObject());
    for (RewardSlot* slot : RewardManagerUI::Instance()->rewardSlots) {
      if (!slot->reward) continue;
      const Rect r = RectOf(&slot->gameObject());
      EXPECT_FALSE(Overlap(r, level)) << "a reward slot " << Describe(r) << " covers the level " << Describe(level);
      EXPECT_FALSE(Overlap(r, price)) << "a reward slot " << Describe(r) << " covers the price " << Describe(price);
    }
  }

  // (b) and (c) The tools on and a notice up: the notice clear of both side buttons and of the
  // reward slots, the buttons inside the game's column and off the income labels.
  cam->transform().SetPosition(at);
  SceneObject* hud = scene->Find("HUD");
  ASSERT_NE(hud, nullptr);
  SceneObject* tools = hud->FindChild("RightBar");
  SceneObject* toInventory = hud->FindChild("AddToInventory");
  ASSERT_NE(tools, nullptr);
  ASSERT_NE(toInventory, nullptr);
  tools->GetComponent<RightPanelUI>()->OnClickModifyGarden();
  ReportUI::Instance()->ShowReport("Press Back again to quit");
  Steps(40);  // the notice has faded in, the button popped up
  ASSERT_TRUE(Shot(Named("tools").c_str()));
  const Rect notice = RectOf(&ReportUI::Instance()->cg->gameObject());
  const float k = std::min(w / 1080.0f, h / 1920.0f);
  const float columnLeft = w * 0.5f - 540.0f * k, columnRight = w * 0.5f + 540.0f * k;
  for (SceneObject* button : {tools->FindChild("Modify"), toInventory}) {
    ASSERT_NE(button, nullptr);
    const Rect b = RectOf(button);
    EXPECT_FALSE(Overlap(b, notice)) << button->Name() << " " << Describe(b) << " lies on the notice "
                                     << Describe(notice);
    EXPECT_GE(b.x, columnLeft - 1.0f) << button->Name() << " " << Describe(b) << " left of the game's column";
    EXPECT_LE(b.x + b.w, columnRight + 1.0f) << button->Name() << " " << Describe(b) << " right of the game's column";
  }
  for (GardenPlantSlotUI* slot : GardenUI::Instance()->gardenPlantSlots) {
    const Rect label = RectOf(slot->plantProfitUI->gameObject().FindChild("Body"));
    const Rect b = RectOf(toInventory);
    EXPECT_FALSE(Overlap(b, label)) << "the add-to-inventory button " << Describe(b) << " covers an income label "
                                    << Describe(label);
  }
  for (RewardSlot* slot : RewardManagerUI::Instance()->rewardSlots) {
    if (!slot->reward) continue;
    const Rect r = RectOf(&slot->gameObject());
    EXPECT_FALSE(Overlap(r, notice)) << "a reward slot " << Describe(r) << " lies on the notice " << Describe(notice);
  }
  tools->GetComponent<RightPanelUI>()->OnClickModifyGarden();

  // (d) Watering taps every plant five times a second: the floating texts stay clear of every
  // income label, and the texts of one plant never pile up on each other.
  std::vector<Rect> labels;
  for (GardenPlantSlotUI* slot : GardenUI::Instance()->gardenPlantSlots) {
    if (slot->plant && slot->plantProfitUI)
      labels.push_back(RectOf(slot->plantProfitUI->gameObject().FindChild("Body")));
  }
  ASSERT_EQ(labels.size(), 8u);
  int checked = 0;
  for (int step = 0; step < 10; ++step) {
    garden->TapAllPlants(1);
    Steps(12);
    engine->Render();  // lays the texts out where they now are
    std::vector<Rect> texts;
    for (Transform* t : Pool::Instance()->parrentProfit->transform().Children()) {
      SceneObject* root = t->Owner();
      const ClickedProfit* p = root->ActiveSelf() ? root->GetComponentInChildren<ClickedProfit>() : nullptr;
      if (!p) continue;
      texts.push_back(Union(InkOf(p->gold), InkOf(p->exp)));
    }
    for (size_t i = 0; i < texts.size(); ++i) {
      for (const Rect& l : labels) {
        EXPECT_FALSE(Overlap(texts[i], l))
            << "a floating text " << Describe(texts[i]) << " covers an income label " << Describe(l);
      }
      for (size_t j = i + 1; j < texts.size(); ++j) {
        const float dx = (texts[i].x + texts[i].w * 0.5f) - (texts[j].x + texts[j].w * 0.5f);
        if (std::abs(dx) > 1.0f) continue;  // another plant's
        EXPECT_FALSE(Overlap(texts[i], texts[j]))
            << "floating texts " << Describe(texts[i]) << " and " << Describe(texts[j]) << " pile up";
      }
      ++checked;
    }
  }
  ASSERT_GT(checked, 0);
  ASSERT_TRUE(Shot(Named("watering").c_str()));
}

const WindowCase kWindows[] = {{"360x640", {360, 640}},
                               {"412x915", {412, 915}},
                               {"540x960", {540, 960}},
                               {"768x1024", {768, 1024}},
                               {"1920x1080", {1920, 1080}}};

INSTANTIATE_TEST_SUITE_P(Windows, GardenLayoutShotTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace verdant::test
