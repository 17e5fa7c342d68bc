#include "MainSceneFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/FormatNumber.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "garden/ClickedProfit.h"
#include "garden/TapController.h"
#include "support/ScreenRects.h"

namespace verdant {
namespace {

// Taps on planted slots: what they pay and the floating profit they show.
struct GardenTapTest : MainSceneFixture {
  // The floating profit texts that are showing now.
  std::vector<ClickedProfit*> ShowingProfits() {
    std::vector<ClickedProfit*> out;
    for (Transform* t : pool->parrentProfit->transform().Children()) {
      if (!t->Owner()->ActiveSelf()) continue;
      if (auto* p = t->Owner()->GetComponentInChildren<ClickedProfit>()) out.push_back(p);
    }
    return out;
  }
  int ShowingTaps() {
    int n = 0;
    for (Transform* t : pool->parrentTap->transform().Children()) n += t->Owner()->ActiveSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(GardenTapTest, FingerTapPaysTheTotalsAndShowsThemAtTheSlot) {
  PlantPtr p = MakePlant(4, 23);
  Place(p, 2);
  bonus->SetGoldPercent(40);  // totals differ from the base values
  bonus->SetExpPercent(25);
  ASSERT_NE(p->totalGold, p->baseGold);
  ASSERT_NE(p->totalExp, p->baseExp);
  ASSERT_LT(player->currentExp, player->levelUpExp);  // the bar takes the gain whole
  const int64_t gold = player->gold;
  const int64_t exp = player->currentExp;

  TapPlantSlot(2);

  EXPECT_EQ(player->gold, gold + p->totalGold);
  EXPECT_EQ(player->currentExp, exp + p->totalExp);
  const auto shown = ShowingProfits();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->gold->Text(), "<sprite=1>" + FormatNumber::ToFormatName(p->totalGold));
  EXPECT_EQ(shown[0]->exp->Text(), "<sprite=0>" + FormatNumber::ToFormatName(p->totalExp));
  EXPECT_EQ(shown[0]->parrent->transform().Position().XY(), PlantSlotPoint(2));
  EXPECT_EQ(ShowingTaps(), 1);
}

TEST_F(GardenTapTest, TapOnAnEmptySlotPaysNothingAndShowsOnlyTheTapEffect) {
  const int64_t gold = player->gold;
  TapPlantSlot(0);
  EXPECT_EQ(player->gold, gold);
  EXPECT_TRUE(ShowingProfits().empty());
  EXPECT_EQ(ShowingTaps(), 1);
}

TEST_F(GardenTapTest, TapAllPlantsPaysBaseValuesTimesTheWheelMultiplier) {
  PlantPtr a = MakePlant(0, 1);
  a->SetBaseGold(10);
  a->SetBaseExp(10);
  PlantPtr b = MakePlant(2, 7);
  Place(a, 0);
  Place(b, 3);
  bonus->SetSpinReward(2);
  bonus->SetGoldPercent(50);  // finger-tap totals would be 30 gold and 15 exp for `a`
  bonus->SetExpPercent(50);
  ASSERT_EQ(a->totalGold, 30);
  ASSERT_EQ(a->totalExp, 15);
  player->levelUpExp = INT64_C(1) << 40;  // room on the bar for every gain
  const int64_t gold = player->gold;
  const int64_t exp = player->currentExp;

  garden->TapAllPlants(3);

  EXPECT_EQ(player->gold, gold + 60 + b->baseGold * 2 * 3);
  EXPECT_EQ(player->currentExp, exp + 30 + b->baseExp * 3);
  const auto shown = ShowingProfits();
  ASSERT_EQ(shown.size(), 2u);
  bool sawA = false;
  for (ClickedProfit* cp : shown) {
    if (cp->parrent->transform().Position().XY() == PlantSlotPoint(0)) {
      sawA = true;
      EXPECT_EQ(cp->gold->Text(), "<sprite=1>60");
      EXPECT_EQ(cp->exp->Text(), "<sprite=0>30");
    } else {
      EXPECT_EQ(cp->parrent->transform().Position().XY(), PlantSlotPoint(3));
      EXPECT_EQ(cp->gold->Text(), "<sprite=1>" + FormatNumber::ToFormatName(b->baseGold * 6));
      EXPECT_EQ(cp->exp->Text(), "<sprite=0>" + FormatNumber::ToFormatName(b->baseExp * 3));
    }
  }
  EXPECT_TRUE(sawA);
  EXPECT_EQ(ShowingTaps(), 0);  // no finger, no tap ring
}

TEST_F(GardenTapTest, ProfitTextsArePooled) {
  Place(MakePlant(1, 3), 0);
  // Three taps well within a second: three texts in flight at once.
  for (int i = 0; i < 3; ++i) TapPlantSlot(0);
  EXPECT_EQ(pool->profitsMade, 3u);
  EXPECT_EQ(pool->tapsMade, 3u);
  EXPECT_EQ(ShowingProfits().size(), 3u);
  // A text lives 1.1 s, then parks on the stack.
  Advance(1.2);
  EXPECT_TRUE(ShowingProfits().empty());
  EXPECT_EQ(pool->profitStack.size(), 3u);
  EXPECT_EQ(pool->tapStack.size(), 3u);
  for (Transform* t : pool->parrentProfit->transform().Children()) {
    EXPECT_EQ(t->Position().XY(), Pool::PARKING.XY());
  }
  // Later taps reuse them and make none.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 3; ++i) TapPlantSlot(0);
    EXPECT_EQ(ShowingProfits().size(), 3u);
    Advance(1.2);
  }
  EXPECT_EQ(pool->profitsMade, 3u);
  EXPECT_EQ(pool->tapsMade, 3u);
  EXPECT_EQ(pool->parrentProfit->transform().Children().size(), 3u);
  EXPECT_EQ(pool->parrentTap->transform().Children().size(), 3u);
  // A fourth tap while three are showing needs one more.
  for (int i = 0; i < 4; ++i) TapPlantSlot(0);
  EXPECT_EQ(pool->profitsMade, 4u);
}

// Where a floating text is drawn on screen: the box around its gold and experience lines (icons,
// figures and their rim), as its labels lay them out.
Rect DrawnRect(const ClickedProfit& p) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (RichText* label : {p.gold, p.exp}) {
    const auto* rt = label->gameObject().GetComponent<RectTransform>();
    const Rect r = rt->LocalRect();
    label->EnsureLayout(r.w, r.h);
    const Affine2& m = rt->LocalToScreen();
    const float rim = label->outlineWidth;
    const float top = r.y + r.h;  // the element's space has y up, the runs' y goes down
    for (const RichText::Run& run : label->Runs()) {
      for (const Vec2 corner :
           {Vec2{r.x + run.position.x - rim, top - run.position.y + rim},
            Vec2{r.x + run.position.x + run.width + rim, top - run.position.y - run.height - rim}}) {
        const Vec2 s = m.Apply(corner);
        x0 = std::min(x0, s.x);
        x1 = std::max(x1, s.x);
        y0 = std::min(y0, s.y);
        y1 = std::max(y1, s.y);
      }
    }
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Ten quick taps on one slot, six frames apart (a tenth of a second), as a player drums on a
// plant: every text stays clear of every other for as long as both show, and inside the screen,
// at an outer slot of either side as at an inner one. Another slot, or a tap after the burst has
// faded, starts again at the slot itself.
TEST_F(GardenTapTest, ABurstOfTapsOnOneSlotKeepsItsTextsApart) {
  for (int32_t slot : {0, 2, 3}) Place(MakePlant(1, 3), slot);
  const float screenWidth = host.engine().ScreenSize().x;
  for (int32_t slot : {0, 2, 3}) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const Vec2 at = ToScreen(PlantSlotPoint(slot));
    int overlaps = 0;
    size_t most = 0;
    auto look = [&] {
      host.Render();
      std::vector<Rect> drawn;
      for (ClickedProfit* c : ShowingProfits()) {
        if (c->gold->color.a > 0.0f || c->exp->color.a > 0.0f) drawn.push_back(DrawnRect(*c));
      }
      most = std::max(most, drawn.size());
      for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_GE(drawn[i].x, 0.0f);
        EXPECT_LE(drawn[i].x + drawn[i].w, screenWidth);
        for (size_t j = i + 1; j < drawn.size(); ++j) overlaps += Overlap(drawn[i], drawn[j]) ? 1 : 0;
      }
    };
    for (int tap = 0; tap < 10; ++tap) {
      host.input().QueuePointerDown(at);
      host.Frame();
      look();
      host.input().QueuePointerUp(at);
      for (int f = 0; f < 5; ++f) {
        host.Frame();
        look();
      }
      if (tap == 0) {
        ASSERT_EQ(ShowingProfits().size(), 1u);
        EXPECT_EQ(ShowingProfits()[0]->parrent->transform().Position().XY(), PlantSlotPoint(slot))
            << "the first sits on the slot";
      }
    }
    for (int f = 0; f < 80 && !ShowingProfits().empty(); ++f) {
      host.Frame();
      look();
    }
    EXPECT_EQ(most, 10u) << "all ten texts show at once";
    EXPECT_EQ(overlaps, 0) << "frames times pairs of texts drawn over each other";
    EXPECT_TRUE(ShowingProfits().empty());
  }
  TapPlantSlot(0);
  TapPlantSlot(0);
  TapPlantSlot(2);
  EXPECT_EQ(ShowingProfits().size(), 3u);
  bool atSlot2 = false;
  for (ClickedProfit* c : ShowingProfits()) atSlot2 |= c->parrent->transform().Position().XY() == PlantSlotPoint(2);
  EXPECT_TRUE(atSlot2) << "another slot starts at its own place";
  Advance(1.2);
  TapPlantSlot(0);
  ASSERT_EQ(ShowingProfits().size(), 1u);
  EXPECT_EQ(ShowingProfits()[0]->parrent->transform().Position().XY(), PlantSlotPoint(0));
}

// A text pops up from smaller to full size: from the very frame it first shows (a new copy as
// well as a reused one), it never shrinks on the way.
TEST_F(GardenTapTest, AProfitTextGrowsFromItsFirstFrame) {
  Place(MakePlant(1, 3), 1);
  for (const char* which : {"new", "reused"}) {
    SCOPED_TRACE(which);
    const Vec2 at = ToScreen(PlantSlotPoint(1));
    PressScreen(at);
    host.input().QueuePointerUp(at);
    std::vector<float> heights;
    for (int f = 0; f < 10; ++f) {
      host.Frame();
      host.Render();
      const auto shown = ShowingProfits();
      ASSERT_EQ(shown.size(), 1u);
      heights.push_back(DrawnRect(*shown[0]).h);
    }
    for (size_t i = 1; i < heights.size(); ++i) EXPECT_GE(heights[i], heights[i - 1]) << "frame " << i;
    EXPECT_GT(heights.back(), heights.front() * 1.3f) << "it grows";
    Advance(1.2);
  }
  EXPECT_EQ(pool->profitsMade, 1u);
}

TEST_F(GardenTapTest, ReusedProfitTextShowsTheNewAmounts) {
  PlantPtr p = MakePlant(1, 3);
  Place(p, 0);
  TapPlantSlot(0);
  Advance(1.2);
  p->SetLevel(30);
  Place(MakePlant(2, 1), 3);
  TapPlantSlot(0);
  const auto shown = ShowingProfits();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(pool->profitsMade, 1u);
  EXPECT_EQ(shown[0]->gold->Text(), "<sprite=1>" + FormatNumber::ToFormatName(p->totalGold));
  EXPECT_EQ(shown[0]->parrent->transform().Position().XY(), PlantSlotPoint(0));
}

}  // namespace
}  // namespace verdant
