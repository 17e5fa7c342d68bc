#include "MainSceneFixture.h"

#include "core/Formula.h"
#include "engine/Physics2D.h"
#include "garden/Catchable.h"
#include "ui/UIFooter.h"

namespace verdant {
namespace {

// A stand-in for a butterfly: counts the catches touch input hands it.
class CountingCatchable : public Catchable {
 public:
  void Touched() override { ++touched; }
  int touched = 0;
};

// The finger on the garden: camera scrolling between its bounds, taps versus drags, and which
// object a tap reaches.
struct TouchInputTest : MainSceneFixture {
  float CameraY() const { return cam->transform().Position().y; }
  // Level and gold for `rows` - 1 more rows, bought with taps on the cloud.
  void ExpandTo(int rows) {
    player->level = 20 * rows;
    while (static_cast<int>(garden->plants.size() / 4) < rows) {
      player->gold = Formula::GetExpandGardenPrice(static_cast<int32_t>(garden->plants.size() / 4));
      TapWorld(topCloud->transform().Position().XY());
    }
    host.Frame();
  }
  SceneObject* AddCollider(const char* tag, Vec2 at, Vec2 size, CountingCatchable** catcher = nullptr) {
    SceneObject* o = scene->CreateObject(std::string(tag) + "Object");
    o->SetTag(tag);
    o->transform().SetPosition({at, -1.0f});
    o->AddComponent<BoxCollider2D>()->size = size;
    auto* c = o->AddComponent<CountingCatchable>();
    if (catcher) *catcher = c;
    return o;
  }
  // Open ground: no collider here, and no interface either.
  static constexpr Vec2 kGround{0.0f, -0.7f};
};

TEST_F(TouchInputTest, DragScrollsAgainstTheFingerBetweenTheBounds) {
  ExpandTo(3);  // the cloud at 6.5: top = 3.5
  ASSERT_FLOAT_EQ(touch->top, 3.5f);
  const Vec2 start = ToScreen(kGround);
  // Finger down the screen by 1 world unit: the camera rises by as much.
  DragScreen(start, {0.0f, 96.0f}, 8);
  EXPECT_NEAR(CameraY(), 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(cam->transform().Position().x, 0.0f);
  // Far past the top: it stops there.
  DragScreen(start, {0.0f, 600.0f}, 20);
  EXPECT_FLOAT_EQ(CameraY(), 3.5f);
  DragScreen(start, {0.0f, 200.0f}, 5);
  EXPECT_FLOAT_EQ(CameraY(), 3.5f);
  // Finger up the screen, far past the first row: the camera stops at its start height.
  DragScreen({270.0f, 800.0f}, {0.0f, -700.0f}, 20);
  EXPECT_FLOAT_EQ(CameraY(), touch->bottom);
  EXPECT_FLOAT_EQ(touch->bottom, 0.0f);
  // Sideways movement never scrolls sideways.
  DragScreen(start, {200.0f, 48.0f}, 4);
  EXPECT_FLOAT_EQ(cam->transform().Position().x, 0.0f);
  EXPECT_NEAR(CameraY(), 0.5f, 1e-4f);
}

TEST_F(TouchInputTest, WithOneRowTheTopBoundIsTheClampsLowerEnd) {
  DragScreen(ToScreen(kGround), {0.0f, 500.0f}, 10);
  EXPECT_FLOAT_EQ(CameraY(), 0.5f);
}

struct MoveCase {
  const char* name;
  Vec2 perFrame;  // screen pixels per frame; 96 pixels are one world unit
  bool taps;
};

class TapOrDragTest : public TouchInputTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(TapOrDragTest, OnAPlantedSlot) {
  const MoveCase& c = GetParam();
  PlantPtr p = MakePlant(3, 5);
  Place(p, 1);
  const int64_t gold = player->gold;
  const Vec2 at = ToScreen(PlantSlotPoint(1));
  DragScreen(at, {c.perFrame.x * 3.0f, c.perFrame.y * 3.0f}, 3);
  EXPECT_EQ(touch->isDrag, !c.taps);
  EXPECT_EQ(player->gold, c.taps ? gold + p->totalGold : gold);
  EXPECT_EQ(pool->tapsMade, c.taps ? 1u : 0u);
  EXPECT_EQ(pool->profitsMade, c.taps ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Moves, TapOrDragTest,
                         ::testing::Values(MoveCase{"Still", {0.0f, 0.0f}, true},
                                           MoveCase{"HalfAPixel", {0.0f, 0.5f}, true},
                                           MoveCase{"JustUnderTheThreshold", {0.0f, 0.9f}, true},
                                           MoveCase{"JustOverTheThreshold", {0.0f, 1.1f}, false},
                                           MoveCase{"UpTheScreen", {0.0f, -4.0f}, false},
                                           MoveCase{"SidewaysOnly", {6.0f, 0.0f}, true}),
                         [](const ::testing::TestParamInfo<MoveCase>& i) { return std::string(i.param.name); });

TEST_F(TouchInputTest, ADragStaysADragEvenIfTheFingerComesToRest) {
  PlantPtr p = MakePlant(3, 5);
  Place(p, 1);
  const int64_t gold = player->gold;
  const Vec2 at = ToScreen(PlantSlotPoint(1));
  PressScreen(at);
  MoveScreen({at.x, at.y + 3.0f});
  for (int i = 0; i < 10; ++i) host.Frame();  // held still
  ReleaseScreen({at.x, at.y + 3.0f});
  EXPECT_EQ(player->gold, gold);
  // The next touch starts clean.
  TapWorld(PlantSlotPoint(1));
  EXPECT_EQ(player->gold, gold + p->totalGold);
}

TEST_F(TouchInputTest, TapOnOpenGroundOnlyShowsTheTapEffect) {
  ASSERT_TRUE(Physics2D::OverlapPointAll(*scene, kGround).empty());
  Place(MakePlant(0, 1), 0);
  const int64_t gold = player->gold;
  TapWorld(kGround);
  EXPECT_EQ(pool->tapsMade, 1u);
  EXPECT_EQ(pool->profitsMade, 0u);
  EXPECT_EQ(player->gold, gold);
  EXPECT_NEAR(touch->touchPosWorld.x, kGround.x, 1e-5f);
  EXPECT_NEAR(touch->touchPosWorld.y, kGround.y, 1e-5f);
  EXPECT_EQ(garden->gardenMode, GardenMode::NORMAL);
  EXPECT_FALSE(dialog->IsOpen());
}

struct OverlapCase {
  const char* name;
  const char* tag;  // the object lying over plant slot 0
  bool caught;      // its Touched runs
};

class OverlapTest : public TouchInputTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, APlantUnderAnotherColliderIsNeverTapped) {
  const OverlapCase& c = GetParam();
  PlantPtr p = MakePlant(3, 5);
  Place(p, 0);
  CountingCatchable* catcher = nullptr;
  AddCollider(c.tag, PlantSlotPoint(0), {0.6f, 0.6f}, &catcher);
  const int64_t gold = player->gold;
  TapWorld(PlantSlotPoint(0));
  EXPECT_EQ(catcher->touched, c.caught ? 1 : 0);
  EXPECT_EQ(player->gold, gold);
  EXPECT_EQ(pool->profitsMade, 0u);
  EXPECT_EQ(pool->tapsMade, 1u);  // the tap effect shows all the same
}

INSTANTIATE_TEST_SUITE_P(Tags, OverlapTest,
                         ::testing::Values(OverlapCase{"Butterfly", "Butterfly", true},
                                           OverlapCase{"Untagged", "Untagged", false},
                                           OverlapCase{"SecondPlant", "Plant", false}),
                         [](const ::testing::TestParamInfo<OverlapCase>& i) { return std::string(i.param.name); });

TEST_F(TouchInputTest, ALoneButterflyIsCaughtAndUntaggedSceneryIgnored) {
  CountingCatchable* butterfly = nullptr;
  CountingCatchable* scenery = nullptr;
  AddCollider("Butterfly", {0.0f, -0.7f}, {0.4f, 0.4f}, &butterfly);
  AddCollider("Untagged", {1.5f, -0.5f}, {0.4f, 0.4f}, &scenery);
  TapWorld({0.0f, -0.7f});
  TapWorld({1.5f, -0.5f});
  EXPECT_EQ(butterfly->touched, 1);
  EXPECT_EQ(scenery->touched, 0);
  EXPECT_EQ(pool->tapsMade, 2u);  // every tap shows its ring
}

TEST_F(TouchInputTest, AnOpenSidePanelTakesAllInput) {
  PlantPtr p = MakePlant(3, 5);
  Place(p, 1);
  // The footer's shop button slides the left panel in.
  TapUi(*scene->FindComponent<UIFooter>()->gameObject().FindChild("Left"));
  Advance(0.5);
  ASSERT_EQ(touch->leftFeatureCG->alpha, 1.0f);
  const int64_t gold = player->gold;
  TapWorld(PlantSlotPoint(1));
  DragScreen(ToScreen(kGround), {0.0f, 300.0f}, 6);
  EXPECT_EQ(player->gold, gold);
  EXPECT_EQ(pool->tapsMade, 0u);
  EXPECT_FLOAT_EQ(CameraY(), 0.0f);
}

TEST_F(TouchInputTest, AFullyShownPanelBlocksEvenWhereItDoesNotCoverTheGarden) {
  PlantPtr p = MakePlant(3, 5);
  Place(p, 1);
  for (CanvasGroup* panel : {touch->leftFeatureCG, touch->rightFeatureCG}) {
    const int64_t gold = player->gold;
    panel->alpha = 1.0f;  // shown, though still parked off screen
    TapWorld(PlantSlotPoint(1));
    EXPECT_EQ(player->gold, gold);
    EXPECT_EQ(pool->tapsMade, 0u);
    panel->alpha = 0.99f;  // on its way: the garden takes input again
    TapWorld(PlantSlotPoint(1));
    EXPECT_EQ(player->gold, gold + p->totalGold);
    panel->alpha = 0.0f;
    Advance(0.5);
    pool->tapsMade = 0;
  }
}

// The same gestures through both ways a press reaches the game: a mouse (desktop), and a finger
// on a phone, which has no mouse and reports touch phases along with the pointer it drives (as
// the platform layer queues them).
enum class Way { Mouse, Finger };
enum class Gesture { TapPlant, Drag, InterfacePress };
struct WayCase {
  const char* name;
  Way way;
  Gesture gesture;
};

class WayTest : public TouchInputTest, public ::testing::WithParamInterface<WayCase> {
 protected:
  bool Finger() const { return GetParam().way == Way::Finger; }
  void Down(Vec2 at) {
    if (Finger()) host.input().QueueTouch(TouchPhase::Began, at);
    host.input().QueuePointerDown(at);
    host.Frame();
  }
  void Move(Vec2 at) {
    if (Finger()) host.input().QueueTouch(TouchPhase::Moved, at);
    host.input().QueuePointerMove(at);
    host.Frame();
  }
  void Up(Vec2 at) {
    if (Finger()) host.input().QueueTouch(TouchPhase::Ended, at);
    host.input().QueuePointerUp(at);
    host.Frame();
  }
};

TEST_P(WayTest, TapsDragsAndInterfacePressesAct) {
  ExpandTo(3);  // room to scroll, bought with the mouse
  host.input().mousePresent = !Finger();
  PlantPtr p = MakePlant(3, 5);
  Place(p, 1);
  const int64_t gold = player->gold;
  const float camY = CameraY();
  const size_t taps = pool->tapsMade;
  const size_t profits = pool->profitsMade;
  switch (GetParam().gesture) {
    case Gesture::TapPlant: {
      const Vec2 at = ToScreen(PlantSlotPoint(1));
      Down(at);
      Up(at);
      EXPECT_EQ(player->gold, gold + p->totalGold);
      EXPECT_EQ(pool->profitsMade, profits + 1);
      EXPECT_FLOAT_EQ(CameraY(), camY);
      break;
    }
    case Gesture::Drag: {
      // Finger down the screen by one world unit (96 px) from the plant: the camera rises by
      // as much, and the plant is not tapped.
      const Vec2 at = ToScreen(PlantSlotPoint(1));
      Down(at);
      for (int i = 1; i <= 8; ++i) Move({at.x, at.y + 12.0f * static_cast<float>(i)});
      Up({at.x, at.y + 96.0f});
      EXPECT_NEAR(CameraY(), camY + 1.0f, 1e-4f);
      EXPECT_EQ(player->gold, gold);
      EXPECT_EQ(pool->tapsMade, taps);
      break;
    }
    case Gesture::InterfacePress: {
      SceneObject* shopButton = scene->FindComponent<UIFooter>()->gameObject().FindChild("Left");
      for (const SceneObject* o = shopButton; o; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>()) c->Layout();
      }
      const Rect r = shopButton->GetComponent<RectTransform>()->ScreenRect();
      const Vec2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
      Down(at);
      Up(at);
      Advance(0.5);
      EXPECT_EQ(touch->leftFeatureCG->alpha, 1.0f) << "the footer's shop button opened the shop";
      EXPECT_EQ(pool->tapsMade, taps) << "the garden under the button saw nothing";
      EXPECT_EQ(player->gold, gold);
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, WayTest,
                         ::testing::Values(WayCase{"MouseTap", Way::Mouse, Gesture::TapPlant},
                                           WayCase{"MouseDrag", Way::Mouse, Gesture::Drag},
                                           WayCase{"MouseInterfacePress", Way::Mouse, Gesture::InterfacePress},
                                           WayCase{"FingerTap", Way::Finger, Gesture::TapPlant},
                                           WayCase{"FingerDrag", Way::Finger, Gesture::Drag},
                                           WayCase{"FingerInterfacePress", Way::Finger, Gesture::InterfacePress}),
                         [](const ::testing::TestParamInfo<WayCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace verdant
