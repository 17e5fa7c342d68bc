#include "scene/BoosterPage.h"

#include <string>

#include "boosters/Booster.h"
#include "boosters/BoosterManager.h"
#include "boosters/BoosterTimer.h"
#include "boosters/BoosterKinds.h"
#include "boosters/ResetBooster.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "scene/SceneKit.h"
#include "services/GoogleResetBoosterRewardAds.h"
#include "ui/MyColor.h"

namespace verdant {
namespace {

using kit::INK;

// Reference-pixel layout of one row.
constexpr float kRowWidth = 920.0f;
constexpr float kRowHeight = 228.0f;
constexpr float kRowGap = 14.0f;
constexpr float kIconSize = 168.0f;
constexpr float kRightColumn = 280.0f;
constexpr float kButtonHeight = 92.0f;
constexpr float kListHeight = 1000.0f;

// The upgrade button: a coin and the price.
Button* BuildCostButton(SceneObject& row, Booster* b, float y, float height) {
  // The caption is empty because the price gets its own label beside the coin. The x of -162 (half
  // of 280, plus 22) puts the button's right edge 22 pixels inside the row.
  Button* cost = kit::TextButton(row, "Upgrade", "", 36, {1.0f, 0.5f}, {-kRightColumn * 0.5f - 22, y},
                                 {kRightColumn, height}, MyColor::BLUE);
  SceneObject& c = cost->gameObject();
  kit::Picture(c, "Arrow", "icon/levelup", {0.0f, 0.5f}, {40, 0}, {50, 50});
  kit::Picture(c, "Coin", "icon/gold", {0.0f, 0.5f}, {96, 0}, {44, 44});
  // The booster keeps both the label and the button, so it can change the price and the button's
  // state later.
  b->costText = kit::Label(c, "Price", "", 38, {0.0f, 0.5f}, {196, 0}, {150, 56}, TextAlign::Left, kit::CREAM, true);
  b->costButton = cost;
  kit::OnClick(cost, [b] { b->OnClickUpgrade(); });
  return cost;
}

// The use button with its timer label, driven by a BoosterTimer on the row.
BoosterTimer* BuildUseButton(SceneObject& row, Booster* b, Image* fill, const BoosterContent& c, float y) {
  Button* use = kit::TextButton(row, "Use", "Ready", 38, {1.0f, 0.5f}, {-kRightColumn * 0.5f - 22, y},
                                {kRightColumn, kButtonHeight}, MyColor::BLUE);
  // The tint tells the state (ready, working, cooling down): a busy button keeps its colour.
  use->disabledColor = Color(0.92f, 0.92f, 0.92f, 1.0f);
  auto* timer = row.AddComponent<BoosterTimer>();
  timer->booster = b;
  timer->icon = fill;
  timer->useBoosterButton = use;
  timer->useBoosterImage = use->gameObject().GetComponent<Image>();
  // Depends on TextButton naming its caption child "Label": the lookup result is dereferenced at
  // once, so renaming that child breaks this line.
  timer->timerText = use->gameObject().FindChild("Label")->GetComponent<RichText>();
  timer->countDown = c.countDown;
  kit::OnClick(use, [timer] { timer->OnClickUseBooster(); });
  return timer;
}

void BuildRow(SceneObject& list, BoosterManager* manager, ResetBooster* reset, const BoosterContent& c, size_t index) {
  const float top = -kRowHeight * 0.5f - static_cast<float>(index) * (kRowHeight + kRowGap);
  RectTransform* rowRt = kit::Place(list, c.name, {0.5f, 1.0f}, {0, top}, {kRowWidth, kRowHeight});
  SceneObject& row = rowRt->gameObject();
  Image* back = kit::Panel(row, "Back", {0.5f, 0.5f}, {0, 0}, {kRowWidth, kRowHeight}, Color::White(), "ui/slot", 36);
  back->raycastTarget = false;
  // The catalogue has checked that every kind it returns is known.
  const BoosterKind& kind = *BoosterKinds::Find(c.kind);
  Booster* b = kind.add(row, c.totalClick);
  b->id = c.id;
  b->name = c.name;
  manager->boosters.push_back(b);

  // The icon: a faded copy underneath, the fill on top (full when ready, running down while the
  // effect lasts, empty while cooling down).
  kit::Picture(row, "IconBase", "ui/button_round", {0.0f, 0.5f}, {22 + kIconSize * 0.5f, 0}, {kIconSize, kIconSize},
               Color::FromHex(0xE8F4FF));
  kit::Picture(row, "IconShade", c.picture, {0.0f, 0.5f}, {22 + kIconSize * 0.5f, 0}, {kIconSize - 30, kIconSize - 30},
               Color(0.35f, 0.35f, 0.4f, 0.35f));
  Image* fill =
      kit::Picture(row, "Icon", c.picture, {0.0f, 0.5f}, {22 + kIconSize * 0.5f, 0}, {kIconSize - 30, kIconSize - 30});
  fill->fillMethod = FillMethod::Radial360;
  fill->fillOrigin = 2;  // from the top
  fill->fillAmount = 1.0f;

  const float textX = 22 + kIconSize + 24;
  const float textWidth = kRowWidth - textX - kRightColumn - 44;
  b->nameText = kit::Label(row, "Name", "", 42, {0.0f, 0.5f}, {textX + textWidth * 0.5f, 46}, {textWidth, 60},
                           TextAlign::Left, INK, true);
  b->descText = kit::Label(row, "Description", "", 32, {0.0f, 0.5f}, {textX + textWidth * 0.5f, -30}, {textWidth, 90},
                           TextAlign::Left, Color::FromHex(0x6D5D4B));

  if (!kind.timed) {
    BuildCostButton(row, b, 0, kButtonHeight + 24);
  } else {
    reset->boosterTimers.push_back(BuildUseButton(row, b, fill, c, 52));
    BuildCostButton(row, b, -52, kButtonHeight);
  }
}

}  // namespace

void BuildBoosterPage(SceneObject& page, const std::vector<BoosterContent>& boosters) {
  Scene& s = page.scene();
  SceneObject* o = s.CreateObject(BoosterManager::kClassName, &page);
  o->SetTag(BoosterManager::kClassName);
  auto* manager = o->AddComponent<BoosterManager>();
  RectTransform* list = kit::Place(page, "Boosters", {0.5f, 1.0f}, {0, -20}, {kRowWidth, kListHeight}, {0.5f, 1.0f});
  // The four boosters fit the list as they are; more rows shrink the whole list to fit.
  const float rows = static_cast<float>(boosters.size()) * (kRowHeight + kRowGap) - kRowGap;
  if (rows > kListHeight) list->gameObject().transform().SetLocalScale({kListHeight / rows, kListHeight / rows});
  SceneObject* r = s.CreateObject(ResetBooster::kClassName, &page);
  r->SetTag(ResetBooster::kClassName);
  auto* reset = r->AddComponent<ResetBooster>();
  for (size_t i = 0; i < boosters.size(); ++i) BuildRow(list->gameObject(), manager, reset, boosters[i], i);

  // Under the rows: an advertisement resets every use timer.
  Button* button = kit::TextButton(page, "ResetBoosters", "Reset all boosters", 38, {0.5f, 0.0f}, {0, 62}, {620, 96},
                                   MyColor::GREEN);
  kit::Picture(button->gameObject(), "Ad", "icon/ad", {0.0f, 0.5f}, {52, 0}, {54, 54})->raycastTarget = false;
  button->interactable = false;  // until an advertisement has loaded
  reset->resetButton = button;
  kit::OnClick(button, [reset] { reset->OnclickResetBooster(); });
  kit::AdvertCaption(page, {0.5f, 0.0f}, {0, -12}, 620, INK,
                     [] { return static_cast<GoogleAdsManager*>(GoogleResetBoosterRewardAds::Find()); });
}

}  // namespace verdant
