// Rows out of the camera's view pause their labels' animations. That must change no rule: a
// garden played for ten minutes with its far rows paused ends with the same gold, experience
// and plants, slot for slot, as the same garden played with every row animating.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Formula.h"
#include "core/Player.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/ui/RichText.h"
#include "garden/Garden.h"
#include "garden/GardenPlantSlotUI.h"
#include "garden/GardenUI.h"
#include "garden/PlantProfitUI.h"
#include "garden/TopCloud.h"
#include "platform/headless/HeadlessHost.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"

namespace verdant {
namespace {

struct SlotState {
  int32_t level = 0;
  int64_t totalGold = 0, totalExp = 0;
  bool ticking = false;
  std::string gold, exp, labelState;
  bool operator==(const SlotState&) const = default;
};

struct Outcome {
  int64_t gold = 0, exp = 0;
  int32_t level = 0;
  std::vector<SlotState> slots;
  int pausedRows = 0;
};

const GameContent& Content() {
  static const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  return content;
}

// Ten minutes of a garden of `rows` planted rows, the camera where a player starts except for
// half a minute at the top row; ten frames a second keep it short.
Outcome Play(int32_t rows, bool pause) {
  HeadlessHost host(10.0f);
  host.engine().LoadScene("Main", [](Scene& s) { BuildMainScene(s, Content()); });
  host.Frame();
  Garden* garden = Garden::Instance();
  GardenUI* gardenUI = GardenUI::Instance();
  Player* player = Player::Instance();
  gardenUI->pauseOffScreenRows = pause;
  // Rows past the saturated prices cannot be bought: the lists get their length and the rows
  // their views directly, as loading a saved garden does.
  player->level = 20 * rows;
  garden->plants.resize(4u * static_cast<size_t>(rows));
  garden->AddItemSlots(static_cast<size_t>(4 * (rows - 1)));
  for (int32_t k = 1; k < rows; ++k) gardenUI->DrawOneCloudland(k);
  gardenUI->RegatherAfterExpansion();
  gardenUI->topCloud->ToRightPosition();
  player->gold = 0;
  for (size_t i = 0; i < garden->plants.size(); ++i) {
    PlantPtr p = Content().plants[i % 50]->GetClone();
    p->SetGeneration(1);
    p->SetLevel(1 + static_cast<int32_t>(i % 40));
    garden->PlantPlant(p, static_cast<int32_t>(i));
    if (i % 7 == 0) host.Frame();  // the ticks fall at different moments
  }
  Outcome out;
  Transform& cam = Scene::Active()->MainCamera()->transform();
  const Vec3 start = cam.Position();
  host.RunFor(180.0);
  cam.SetPosition({start.x, GardenUI::GetCloudlandPosition(rows - 1).y, start.z});
  host.RunFor(30.0);
  cam.SetPosition(start);
  host.RunFor(120.0);
  // A plant uprooted far from the view and planted again: its label hides once its bounce is over.
  const auto far = static_cast<int32_t>(garden->plants.size()) - 1;
  PlantPtr moved = garden->plants.back();
  garden->UprootPlant(far);
  host.RunFor(5.0);
  garden->PlantPlant(moved, far);
  host.RunFor(265.0);
  for (int32_t r = 0; r < rows; ++r) out.pausedRows += gardenUI->RowPaused(r) ? 1 : 0;
  out.gold = player->gold;
  out.exp = player->currentExp;
  out.level = player->level;
  for (GardenPlantSlotUI* s : gardenUI->gardenPlantSlots) {
    SlotState st;
    if (s->plant) {
      st.level = s->plant->level;
      st.totalGold = s->plant->totalGold;
      st.totalExp = s->plant->totalExp;
    }
    st.ticking = s->IsTicking();
    st.gold = s->plantProfitUI->gold->Text();
    st.exp = s->plantProfitUI->exp->Text();
    st.labelState =
        s->plantprofitAnimator->CurrentStateName() + (s->plantProfitUI->gameObject().ActiveSelf() ? "+" : "-");
    out.slots.push_back(st);
  }
  return out;
}

class GardenOffScreenTest : public ::testing::TestWithParam<int32_t> {};

TEST_P(GardenOffScreenTest, PausedRowsChangeNoRule) {
  const int32_t rows = GetParam();
  const Outcome paused = Play(rows, true);
  const Outcome animated = Play(rows, false);
  EXPECT_EQ(animated.pausedRows, 0);
  if (rows > 3) {
    EXPECT_GT(paused.pausedRows, 0) << "the far rows were out of view";
  }
  EXPECT_GT(paused.gold, 0);
  EXPECT_EQ(paused.gold, animated.gold);
  EXPECT_EQ(paused.exp, animated.exp);
  EXPECT_EQ(paused.level, animated.level);
  ASSERT_EQ(paused.slots.size(), animated.slots.size());
  for (size_t i = 0; i < paused.slots.size(); ++i) {
    EXPECT_TRUE(paused.slots[i] == animated.slots[i])
        << "slot " << i << ": " << paused.slots[i].labelState << " vs " << animated.slots[i].labelState;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, GardenOffScreenTest, ::testing::Values(1, 20, 200));

}  // namespace
}  // namespace verdant
