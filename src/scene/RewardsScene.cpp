/*
 * Adds the advertisement and reward objects to a scene. Managers sit on objects tagged with their
 * class name and are set from the loaded content. Stored rewards reach the row of slots through
 * two callbacks on the reward manager, and a tap on a slot opens its reward. The butterflies come
 * last, wandering between two corner markers they share, each with a separate sparkle object for
 * its catch.
 */
#include "scene/RewardsScene.h"

#include <memory>
#include <string>

#include "core/MConstant.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/UIFactory.h"
#include "rewards/RewardButterfly.h"
#include "rewards/RewardManager.h"
#include "rewards/RewardManagerUI.h"
#include "rewards/RewardSet.h"
#include "rewards/RewardSlot.h"
#include "rewards/Wander.h"
#include "scene/GameContent.h"
#include "scene/SceneKit.h"
#include "services/GoogleAdsManager.h"
#include "services/GoogleGoldRewardAds.h"
#include "services/GoogleLevelUpRewardAds.h"
#include "services/GoogleResetBoosterRewardAds.h"
#include "services/GoogleRubyRewardAds.h"
#include "services/GoogleSpinTicketRewardAds.h"

namespace verdant {
namespace {

// Reference-pixel layout of the reward row under the top bar.
constexpr float kSlotSize = 92.0f;
constexpr float kSlotGap = 8.0f;
constexpr float kRowY = -252.0f;         // from the top of the screen
constexpr float kButterflySize = 0.78f;  // world units

// T has to supply kClassName, which becomes both the object's name and the tag it can be looked up
// by.
template <class T>
T* Tagged(Scene& s, SceneObject* parent = nullptr) {
  SceneObject* o = s.CreateObject(T::kClassName, parent);
  o->SetTag(T::kClassName);
  return o->AddComponent<T>();
}

template <class T>
void Placement(Scene& s, const std::string& unit) {
  Tagged<T>(s)->realAdUnitId = unit;
}

// The row is centred, so x starts at minus half its width. With ten slots the width is 10 * 92 + 9
// * 8 = 992, the first slot's centre lies at -496 + 46 = -450 and the last at -450 + 9 * 100 =
// 450.
void BuildSlots(Canvas& hud, RewardManagerUI* ui) {
  const float width = MConstant::REWARD_SLOT_COUNT * kSlotSize + (MConstant::REWARD_SLOT_COUNT - 1) * kSlotGap;
  RectTransform* row = kit::Place(hud.gameObject(), "RewardSlots", {0.5f, 1.0f}, {0, kRowY}, {width, kSlotSize});
  for (int32_t i = 0; i < MConstant::REWARD_SLOT_COUNT; ++i) {
    const float x = -width * 0.5f + kSlotSize * 0.5f + static_cast<float>(i) * (kSlotSize + kSlotGap);
    Button* b =
        kit::IconButton(row->gameObject(), "RewardSlot", "", {0.5f, 0.5f}, {x, 0}, kSlotSize, Color::FromHex(0xFFF6D8));
    SceneObject& o = b->gameObject();
    auto* slot = o.AddComponent<RewardSlot>();
    slot->cg = kit::Group(o, false);
    // IconButton makes an "Icon" child even for the empty picture name passed above; if that child
    // were renamed there, this lookup would no longer find it.
    slot->icon = o.FindChild("Icon")->GetComponent<Image>();
    kit::OnClick(b, [slot] { slot->OnClickOpenReward(); });
    // Pushed from left to right, so an index in rewardSlots is also a position in the row.
    ui->rewardSlots.push_back(slot);
  }
}

// A quick burst of sparkle where a butterfly was caught.
void BuildCatchEffect(Scene& s, Butterfly* fly) {
  // Made at the scene's root and not under the butterfly, so the burst does not travel along with
  // it.
  SceneObject* fx = s.CreateObject("CatchEffect");
  SpriteRenderer* pic = kit::Sprite(*fx, "Sparkle", "fx/sparkle", {0, 0, 0}, {1.2f, 1.2f}, 70);
  // Alpha starts at zero and the burst clip raises it, so the sparkle is unseen before its
  // trigger.
  pic->color = Color(1.0f, 0.95f, 0.6f, 0.0f);
  auto ctrl = std::make_shared<AnimatorController>();
  AnimationClip burst("Burst", 0.5f);
  burst.Animate("Sparkle", AnimProperty::Scale, AnimationCurve::EaseInOut(0, 0.3f, 0.5f, 1.4f))
      .Animate("Sparkle", AnimProperty::ColorA, AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.0f))
      .Animate("Sparkle", AnimProperty::Rotation, AnimationCurve::Linear(0.0f, 0.0f, 0.5f, -90.0f));
  ctrl->AddState("Idle").AddState("Burst", std::move(burst)).AnyStateOnTrigger("Burst", "TriggerOn");
  fly->catchAnimator = kit::Animate(*fx, ctrl);
  fly->catchAnimator->decorative = true;
  fly->catchEffect = fx;
  fx->SetActive(false);
}

// T and kind.kind have to agree: T picks the behaviour that is added, kind.kind only the object's
// name. BuildRewards keeps the two paired.
template <class T>
void BuildButterfly(Scene& s, const RewardContent::ButterflyKind& kind, SceneObject* topLeft,
                    SceneObject* bottomRight) {
  SceneObject* o = s.CreateObject(kind.kind == RewardContent::Kind::Golden ? "GoldenButterfly" : "RubyButterfly");
  o->SetTag("Butterfly");
  // Far off screen until its first flight places it.
  o->transform().SetLocalPosition({-100.0f, 0.0f, 0.0f});
  auto* hit = o->AddComponent<CircleCollider2D>();
  // The radius, 0.78 * 0.6 = 0.468, reaches past half the picture's width (0.39), so a tap just
  // beside the butterfly still counts.
  hit->radius = kButterflySize * 0.6f;
  auto* pic = o->AddComponent<SpriteRenderer>();
  pic->sprite = kind.picture;
  pic->size = {kButterflySize, kButterflySize};
  pic->sortingOrder = 60;
  // Order 59 puts the trail just under the butterfly's 60; the catch sparkle, at 70, covers both.
  SpriteRenderer* trail = kit::Sprite(*o, "Tail", "fx/trail", {0.0f, -0.55f, 0.1f}, {0.34f, 0.7f}, 59);
  trail->color = Color(1, 1, 1, 0.7f);
  auto* wander = o->AddComponent<Wander>();
  auto* fly = o->AddComponent<T>();
  wander->topLeft = topLeft;
  wander->bottomRight = bottomRight;
  wander->butterflyTrans = &o->transform();
  wander->tail = &trail->gameObject();
  wander->period = kind.period;
  wander->range = {kind.rangeMin, kind.rangeMax};
  // The wings flutter on game time, so they rest while an advertisement plays.
  auto ctrl = std::make_shared<AnimatorController>();
  AnimationClip flap("Flap", 0.32f, true);
  // The width narrows to 72% at 0.16 and is back at 1.0 at 0.32, the value it began with, so one
  // flap joins the next without a jump.
  flap.Animate(AnimProperty::ScaleX,
               AnimationCurve(std::vector<Keyframe>{{0.0f, 1.0f}, {0.16f, 0.72f}, {0.32f, 1.0f}}));
  ctrl->AddState("Flap", std::move(flap));
  kit::Animate(*o, ctrl);
  BuildCatchEffect(s, fly);
}

}  // namespace

void BuildAdvertisements(Scene& s, const GameContent& content) {
  const AdsContent& ads = content.ads;
  auto* base = Tagged<GoogleAdsManager>(s);
  base->appId = ads.appId;
  base->testAdUnitId = ads.testAdUnitId;
  base->testDeviceIds = ads.testDeviceIds;
  base->urls = ads.connectivityUrls;
  // Units are taken by position: gold, ruby, level up, booster reset, spin ticket. The list needs
  // five entries in this order; reordering the data would hand a placement another's unit.
  Placement<GoogleGoldRewardAds>(s, ads.adUnits[0]);
  Placement<GoogleRubyRewardAds>(s, ads.adUnits[1]);
  Placement<GoogleLevelUpRewardAds>(s, ads.adUnits[2]);
  Placement<GoogleResetBoosterRewardAds>(s, ads.adUnits[3]);
  Placement<GoogleSpinTicketRewardAds>(s, ads.adUnits[4]);
}

void BuildRewards(Scene& s, const GameContent& content, Canvas& hud, SceneObject* topLeft, SceneObject* bottomRight) {
  auto* set = Tagged<RewardSet>(s);
  // The set gets clones, so the templates in the content stay separate from those the scene works
  // with.
  for (const GameRewardPtr& t : content.rewards.rewards) set->rewards.push_back(t->GetClone());
  auto* manager = Tagged<RewardManager>(s);
  auto* ui = Tagged<RewardManagerUI>(s);
  ui->rewardManager = manager;
  // The slots hear every stored reward from the start: the game loads its rewards before the
  // interface is created.
  manager->OnAddRewardCallback.Add(ui, &RewardManagerUI::AddReward);
  manager->OnRefreshRewardCallback.Add(ui, &RewardManagerUI::RefreshReward);
  BuildSlots(hud, ui);
  for (const RewardContent::ButterflyKind& kind : content.rewards.butterflies) {
    for (int i = 0; i < kind.count; ++i) {
      if (kind.kind == RewardContent::Kind::Golden) BuildButterfly<GoldenButterfly>(s, kind, topLeft, bottomRight);
      else BuildButterfly<RubyButterfly>(s, kind, topLeft, bottomRight);
    }
  }
}

}  // namespace verdant
