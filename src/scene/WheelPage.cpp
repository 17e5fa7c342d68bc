/*
 * Assembles the wheel page from scene objects and wires them to one SpinManager, which is a
 * component of the disc. The disc and its labels are built first, then the manager takes the
 * content's numbers, and the widgets it works with are stored in its fields: the jackpot text, the
 * badge's group, the two buttons and the celebration. Taps reach the manager through the buttons'
 * callbacks, and the end of the celebration reaches the ruby reward through an event in its clip.
 */
#include "scene/WheelPage.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/AnimatorController.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "scene/SceneKit.h"
#include "ui/MyColor.h"
#include "wheel/SpinBonusManager.h"
#include "services/GoogleSpinTicketRewardAds.h"
#include "wheel/SpinManager.h"
#include "wheel/SpinRubyReward.h"

namespace verdant {
namespace {

using kit::INK;

// The disc, hub, pointer and celebration are all placed from kDiscY, so changing it moves them
// together.
constexpr float kDiscSize = 660.0f;
constexpr float kDiscY = 40.0f;
constexpr float kLabelRadius = 122.0f;  // between the hub and the picture's coins

// A multiplier sector with prize 3 reads "x3"; the jackpot sector and those after it get an empty
// label, whatever their prize.
std::string SectorLabel(size_t k, int32_t prize) {
  // The jackpot sector's rubies are in the picture.
  if (k >= static_cast<size_t>(SpinManager::JACKPOT_SECTOR)) return "";
  return "x" + std::to_string(prize);
}

// The jackpot celebration: rubies rise and fade; the last event hands back to the reward.
void BuildCelebration(SceneObject& page, SpinManager* wheel) {
  RectTransform* root = kit::Place(page, "GetRuby", {0.5f, 0.5f}, {0, kDiscY}, {600, 300});
  CanvasGroup* cg = kit::Group(root->gameObject(), false);
  // The celebration is centred over the disc, so it must not catch taps meant for what lies
  // beneath.
  cg->blocksRaycasts = false;
  kit::Panel(root->gameObject(), "Back", {0.5f, 0.5f}, {0, 0}, {600, 300}, Color(0.12f, 0.10f, 0.18f, 0.85f),
             "ui/panel", 40)
      ->raycastTarget = false;
  kit::Label(root->gameObject(), "Title", "Jackpot!", 72, {0.5f, 0.5f}, {0, 70}, {560, 100}, TextAlign::Center,
             Color::FromHex(0xFFD54F), true);
  auto* reward = root->gameObject().AddComponent<SpinRubyReward>();
  reward->amountText = kit::Label(root->gameObject(), "Amount", "", 64, {0.5f, 0.5f}, {0, -50}, {560, 100},
                                  TextAlign::Center, Color::White(), true);
  wheel->rubyReward = reward;

  auto ctrl = std::make_shared<AnimatorController>();
  // Alpha rises in 0.2 s, holds until 2.0 s and is back at 0 at 2.4 s. The event sits at the
  // clip's full length, so the reward completes after the fade; the length, the last key and the
  // event time must change together.
  AnimationClip show("Show", 2.4f);
  show.Animate(AnimProperty::Alpha,
               AnimationCurve(std::vector<Keyframe>{{0.0f, 0.0f}, {0.2f, 1.0f}, {2.0f, 1.0f}, {2.4f, 0.0f}}))
      .Animate(AnimProperty::Scale, AnimationCurve::Overshoot(0.0f, 0.6f, 0.35f, 1.0f, 0.2f))
      .Event(2.4f, [reward] { reward->AnimationCompleted(); });
  // The trigger works from any state and Show returns to Hidden when it ends, so a later jackpot
  // can play it again.
  ctrl->AddState("Hidden")
      .AddState("Show", std::move(show))
      .AnyStateOnTrigger("Show", "TriggerOn")
      .OnExit("Show", "Hidden");
  wheel->getRubyAnimator = kit::Animate(root->gameObject(), ctrl);
  wheel->getRubyAnimator->decorative = true;
}

}  // namespace

void BuildWheelPage(SceneObject& page, const WheelContent& content) {
  // The jackpot counter.
  Image* jackpot =
      kit::Panel(page, "Jackpot", {0.5f, 1.0f}, {0, -70}, {560, 110}, Color::FromHex(0x5E2D79), "ui/panel", 40);
  jackpot->raycastTarget = false;
  kit::Label(jackpot->gameObject(), "Caption", "Jackpot", 40, {0.0f, 0.5f}, {130, 0}, {220, 70}, TextAlign::Center,
             Color::FromHex(0xFFD54F), true);
  kit::Picture(jackpot->gameObject(), "Ruby", "icon/ruby", {0.5f, 0.5f}, {40, 0}, {64, 64});
  RichText* prizeText = kit::Label(jackpot->gameObject(), "Prize", "0", 52, {0.5f, 0.5f}, {170, 0}, {200, 80},
                                   TextAlign::Left, Color::White(), true);

  // The disc carries the wheel; sector k sits k sectors clockwise of the pointer at rest.
  Image* disc = kit::Picture(page, "Wheel", "wheel/disc", {0.5f, 0.5f}, {0, kDiscY}, {kDiscSize, kDiscSize});
  disc->raycastTarget = false;
  disc->gameObject().SetTag(SpinManager::kClassName);
  const size_t n = content.prize.size();
  // Integer division gives whole degrees, 45 for eight sectors; an empty prize list gives 0
  // instead of dividing by zero.
  const float angle = n ? static_cast<float>(360 / static_cast<int32_t>(n)) : 0.0f;
  for (size_t k = 0; k < n; ++k) {
    const float a = static_cast<float>(k) * angle;  // clockwise from the top
    const float rad = a * 3.14159265f / 180.0f;
    // With eight sectors, k = 2 gives 90 degrees, which puts its label at (122, 0), straight right
    // of the disc's centre.
    RichText* label = kit::Label(disc->gameObject(), "Sector" + std::to_string(k), SectorLabel(k, content.prize[k]), 52,
                                 {0.5f, 0.5f}, {kLabelRadius * std::sin(rad), kLabelRadius * std::cos(rad)}, {140, 70},
                                 TextAlign::Center, Color::White(), true);
    label->raycastTarget = false;
    // The label turns clockwise by its sector's angle, so its top points away from the hub.
    label->gameObject().transform().SetLocalRotation(-a);
  }
  kit::Picture(page, "Hub", "ui/button_round", {0.5f, 0.5f}, {0, kDiscY}, {120, 120}, Color::FromHex(0xFFF1C2))
      ->raycastTarget = false;
  // The centre is at 40 + 330 - 20 = 350, 20 below the disc's top edge, so the pointer overlaps
  // the rim.
  kit::Picture(page, "Pointer", "wheel/pointer", {0.5f, 0.5f}, {0, kDiscY + kDiscSize * 0.5f - 20}, {84, 112})
      ->gameObject()
      .transform()
      .SetLocalRotation(180.0f);

  auto* wheel = disc->gameObject().AddComponent<SpinManager>();
  wheel->timeRate = content.timeRate;
  // Both lists keep the sector order that placed the labels; reordering them here would make the
  // labels disagree with the prizes.
  wheel->prize = content.prize;
  wheel->prizeChance = content.prizeChance;
  wheel->animationCurves = content.curves;
  wheel->jackpotPrizeText = prizeText;

  // The multiplier badge, shown from the first multiplier won.
  Scene& s = page.scene();
  // The bonus manager has an object of its own beside the badge: it holds the badge's text, while
  // the wheel holds the badge's group.
  SceneObject* bonusObject = s.CreateObject(SpinBonusManager::kClassName, &page);
  bonusObject->SetTag(SpinBonusManager::kClassName);
  auto* bonus = bonusObject->AddComponent<SpinBonusManager>();
  Image* badge =
      kit::Panel(page, "SpinBonus", {0.0f, 1.0f}, {120, -200}, {200, 110}, Color::FromHex(0x2E7D32), "ui/panel", 36);
  badge->raycastTarget = false;
  wheel->spinBonusUI = kit::Group(badge->gameObject(), false);
  kit::Picture(badge->gameObject(), "Coin", "icon/gold", {0.0f, 0.5f}, {44, 0}, {56, 56});
  bonus->bonusText = kit::Label(badge->gameObject(), "Bonus", "x1", 48, {0.0f, 0.5f}, {130, 0}, {110, 70},
                                TextAlign::Center, Color::White(), true);

  // The buttons: watch for a ticket, then spin.
  Button* watch =
      kit::TextButton(page, "WatchAds", "Loading...", 40, {0.5f, 0.0f}, {-220, 110}, {400, 120}, MyColor::GREEN);
  kit::Picture(watch->gameObject(), "Ad", "icon/ad", {0.0f, 0.5f}, {50, 0}, {56, 56})->raycastTarget = false;
  wheel->watchAdButton = watch;
  // Despite its name, spinButtonText is the caption of the watch button. The lookup relies on
  // TextButton naming its caption child "Label".
  wheel->spinButtonText = watch->gameObject().FindChild("Label")->GetComponent<RichText>();
  // The caption keeps to the room right of the advert icon, so larger text never runs into it.
  if (auto* caption = watch->gameObject().FindChild("Label")->GetComponent<RectTransform>()) {
    // Narrowing by 90 and shifting by 45 moves the left edge 90 to the right and leaves the right
    // edge in place. The icon, 56 wide and centred at 50, ends at 78.
    caption->sizeDelta.x -= 90.0f;
    caption->SetAnchoredPosition(caption->AnchoredPosition() + Vec2{45.0f, 0.0f});
  }
  // Both click callbacks hold the wheel by plain pointer, so the disc must live as long as the
  // buttons.
  kit::OnClick(watch, [wheel] { wheel->OnClickWatchAds(); });
  // The advert manager is looked up when the caption asks for it, not captured while the page is
  // built.
  kit::AdvertCaption(page, {0.5f, 0.0f}, {-220, 28}, 400, INK,
                     [] { return static_cast<GoogleAdsManager*>(GoogleSpinTicketRewardAds::Find()); });
  Button* spin = kit::TextButton(page, "Spin", "Spin", 48, {0.5f, 0.0f}, {220, 110}, {400, 120}, MyColor::BLUE);
  kit::Picture(spin->gameObject(), "Ticket", "icon/ticket", {0.0f, 0.5f}, {56, 0}, {60, 60})->raycastTarget = false;
  wheel->spinButton = spin;
  kit::OnClick(spin, [wheel] { wheel->OnclickSpin(); });

  // The celebration needs the finished manager, since it fills in rubyReward and getRubyAnimator.
  BuildCelebration(page, wheel);
}

}  // namespace verdant
