#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Player.h"
#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "../garden/MainSceneFixture.h"
#include "platform/headless/HeadlessHost.h"
#include "ui/AnimationManager.h"
#include "ui/Guide.h"

namespace verdant {
namespace {

// A panel (its canvas group at alpha 1) holding an animated object without a group of its own,
// one behind its own hidden group and one behind a group not quite opaque; an animated object
// with no group anywhere above it; and an entry whose animator is missing. Each animator counts
// the calls for attention it plays.
struct AttentionFixture : ::testing::Test {
  HeadlessHost host;
  AnimationManager* manager = nullptr;
  CanvasGroup* panel = nullptr;
  std::map<std::string, CanvasGroup*> groups;
  std::map<std::string, int> plays;

  Animator* Animated(Scene& s, const std::string& name, SceneObject* parent, float ownAlpha = -1.0f) {
    SceneObject* o = s.CreateObject(name, parent);
    if (ownAlpha >= 0.0f) (groups[name] = o->AddComponent<CanvasGroup>())->alpha = ownAlpha;
    AnimationClip nudge("Nudge", 0.3f);
    nudge.Event(0.0f, [this, name] { ++plays[name]; });
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("Rest")
        .AddState("Nudge", std::move(nudge))
        .AnyStateOnTrigger("Nudge", "TriggerOn")
        .OnExit("Nudge", "Rest");
    auto* a = o->AddComponent<Animator>();
    a->SetController(ctrl);
    return a;
  }

  void SetUp() override {
    host.engine().LoadScene("Attention", [this](Scene& s) {
      SceneObject* p = s.CreateObject("Panel");
      panel = p->AddComponent<CanvasGroup>();
      // The one without any group comes first: it must not stop the others.
      Animator* loose = Animated(s, "Loose", nullptr);
      Animator* shown = Animated(s, "Shown", p);
      Animator* hidden = Animated(s, "Hidden", p, 0.0f);
      Animator* faded = Animated(s, "Faded", p, 0.99f);
      manager = s.CreateObject("AnimationManager")->AddComponent<AnimationManager>();
      manager->countDown = 2.0f;
      manager->anims1 = {loose, shown, nullptr, hidden, faded};
    });
    host.Frame();
  }
  std::map<std::string, int> Expect(int loose, int shown, int hidden, int faded) {
    return {{"Loose", loose}, {"Shown", shown}, {"Hidden", hidden}, {"Faded", faded}};
  }
  std::map<std::string, int> Plays() {
    std::map<std::string, int> p = Expect(0, 0, 0, 0);
    for (const auto& [name, n] : plays) p[name] = n;
    return p;
  }
};

TEST_F(AttentionFixture, EachAnimatorFindsTheCanvasGroupOnItOrItsNearestParent) {
  ASSERT_EQ(manager->anim1sCG.size(), manager->anims1.size());
  EXPECT_EQ(manager->anim1sCG[0].get(), nullptr);  // no group anywhere above it
  EXPECT_EQ(manager->anim1sCG[1].get(), panel);
  EXPECT_EQ(manager->anim1sCG[2].get(), nullptr);  // no animator
  EXPECT_EQ(manager->anim1sCG[3].get(), groups["Hidden"]);
  EXPECT_EQ(manager->anim1sCG[4].get(), groups["Faded"]);
}

TEST_F(AttentionFixture, EveryPeriodOnlyAnimatorsWhoseGroupIsFullyShownAreNudged) {
  host.RunFor(1.9);
  EXPECT_EQ(Plays(), Expect(0, 0, 0, 0));
  host.RunFor(0.2);  // 2 s
  EXPECT_EQ(Plays(), Expect(0, 1, 0, 0));
  host.RunFor(2.0);  // 4 s
  EXPECT_EQ(Plays(), Expect(0, 2, 0, 0));

  // The panel is put away and the hidden one comes up: the calls follow what is shown.
  panel->alpha = 0.0f;
  groups["Hidden"]->alpha = 1.0f;
  host.RunFor(2.0);  // 6 s
  EXPECT_EQ(Plays(), Expect(0, 2, 1, 0)) << "a shown group under a hidden panel still counts: alpha is its own";
  groups["Faded"]->alpha = 1.0f;
  panel->alpha = 1.0f;
  host.RunFor(2.0);  // 8 s
  EXPECT_EQ(Plays(), Expect(0, 3, 2, 1));
}

TEST_F(AttentionFixture, AnAnimatedObjectThatGoesAwayIsSkipped) {
  host.engine().ActiveScene()->Destroy(&manager->anims1[1]->gameObject());
  host.RunFor(2.1);
  groups["Hidden"]->alpha = 1.0f;
  host.RunFor(2.0);
  EXPECT_EQ(Plays(), Expect(0, 0, 1, 0));
}

TEST_F(AttentionFixture, NothingMovesWhileGameTimeStands) {
  host.engine().GetTime().timeScale = 0.0f;
  host.RunFor(5.0);
  EXPECT_EQ(Plays(), Expect(0, 0, 0, 0));
}

// In the game: the level-up button and the guide's rings call for attention only while shown.
using AttentionInTheGarden = MainSceneFixture;

TEST_F(AttentionInTheGarden, TheLevelUpButtonAndTheGuideRingBounceOnlyWhileShown) {
  auto* manager = scene->FindComponent<AnimationManager>();
  ASSERT_NE(manager, nullptr);
  Guide* guide = scene->FindComponent<Guide>();
  ASSERT_NE(guide, nullptr);
  Animator* ring = guide->circleImage[0]->gameObject().GetComponent<Animator>();
  Animator* ring2 = guide->circleImage[1]->gameObject().GetComponent<Animator>();
  Animator* levelUp = nullptr;
  for (const Ref<Animator>& a : manager->anims1) {
    if (a && a->gameObject().Name() == "LevelUp") levelUp = a.get();
  }
  ASSERT_NE(ring, nullptr);
  ASSERT_NE(ring2, nullptr);
  ASSERT_NE(levelUp, nullptr);
  const double period = manager->countDown;
  ASSERT_GT(period, 0.5);

  AdvanceTo(period - 0.1);
  EXPECT_TRUE(ring->IsInState("Rest"));
  AdvanceTo(period + 0.05);
  EXPECT_TRUE(ring->IsInState("Attention"));  // the shown ring on the shop button
  EXPECT_TRUE(ring2->IsInState("Rest"));      // the second ring is not up yet
  EXPECT_TRUE(levelUp->IsInState("Rest"));    // the bar is not full

  player->GetExp(player->levelUpExp - player->currentExp);
  player->GetExp(1);
  AdvanceTo(2 * period + 0.05);
  EXPECT_TRUE(levelUp->IsInState("Attention"));
  AdvanceTo(2 * period + 1.0);
  EXPECT_TRUE(levelUp->IsInState("Rest"));  // played out and settled
  EXPECT_FLOAT_EQ(levelUp->transform().LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(levelUp->transform().LocalRotation(), 0.0f);
}

}  // namespace
}  // namespace verdant
