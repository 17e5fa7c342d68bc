#include "garden/Pool.h"

#include <cmath>

#include "core/FormatNumber.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "garden/ClickedProfit.h"
#include "garden/TapController.h"

namespace verdant {

void Pool::SpamTap(Vec2 position) {
  if (!tapStack.empty()) {
    TapController* t = tapStack.back();
    tapStack.pop_back();
    t->parent->transform().SetPosition({position, t->parent->transform().Position().z});
    t->parent->SetActive(true);
    return;
  }
  if (!tapPrefab.build) return;
  scene().Instantiate(tapPrefab, {position, 0.0f}, parrentTap);
  ++tapsMade;
}

Vec2 Pool::BurstPosition(Vec2 position) {
  // A text for the same place while the previous one still rises goes to the next of ten
  // places: three columns a text's width apart (the slot's own, then towards the middle of the
  // garden, so none leaves the screen at an outer slot) at heights chosen so that ten taps a
  // tenth of a second apart keep clear of each other all the way up, the older texts rising
  // past the newer ones. The places repeat after ten texts, by which time the first is gone.
  static constexpr float kColumn = 0.78f;  // a text is about 0.7 wide at its largest
  static constexpr Vec2 kSteps[] = {{0, 0.0f},  {1, 0.16f}, {0, 0.96f}, {2, 1.92f}, {0, 1.92f},
                                    {2, 0.48f}, {1, 1.6f},  {2, 1.44f}, {1, 0.0f},  {2, 0.0f}};
  static constexpr int32_t kCount = static_cast<int32_t>(sizeof kSteps / sizeof kSteps[0]);
  const double now = engine().GetTime().time;
  const bool samePlace =
      std::fabs(position.x - lastProfitAt_.x) < 0.01f && std::fabs(position.y - lastProfitAt_.y) < 0.01f;
  burst_ = samePlace && now - lastProfitTime_ < ClickedProfit::LIFETIME ? (burst_ + 1) % kCount : 0;
  lastProfitAt_ = position;
  lastProfitTime_ = now;
  const float inward = position.x > 0.0f ? -1.0f : 1.0f;  // the garden's rows are centred on x = 0
  return {position.x + inward * kColumn * kSteps[burst_].x, position.y + kSteps[burst_].y};
}

void Pool::GetProfit(Vec2 position, int64_t gold, int64_t exp, int32_t time) {
  ShowProfit(BurstPosition(position), Mathf::MulSat64(gold, time), Mathf::MulSat64(exp, time));
}

void Pool::AddProfit(Vec2 position, int64_t gold, int64_t exp, int32_t time) {
  const int64_t g = Mathf::MulSat64(gold, time);
  const int64_t e = Mathf::MulSat64(exp, time);
  ClickedProfit* live = LiveProfitAt(position);
  if (!live) {
    ShowProfit(position, g, e);
    return;
  }
  live->goldAmount = Mathf::AddSat64(live->goldAmount, g);
  live->expAmount = Mathf::AddSat64(live->expAmount, e);
  strGold_ = FormatNumber::ToFormatName(live->goldAmount);
  strExp_ = FormatNumber::ToFormatName(live->expAmount);
  live->SetGoldnExp(strGold_, strExp_);
}

ClickedProfit* Pool::LiveProfitAt(Vec2 position) const {
  if (!parrentProfit) return nullptr;
  for (const MadeProfit& m : made_) {
    if (!m.root->ActiveSelf()) continue;
    const ClickedProfit* p = m.profit;
    if (std::fabs(p->origin.x - position.x) < 0.01f && std::fabs(p->origin.y - position.y) < 0.01f) return m.profit;
  }
  return nullptr;
}

void Pool::ShowProfit(Vec2 position, int64_t gold, int64_t exp) {
  strGold_ = FormatNumber::ToFormatName(gold);
  strExp_ = FormatNumber::ToFormatName(exp);
  ClickedProfit* p = nullptr;
  if (!profitStack.empty()) {
    p = profitStack.back();
    profitStack.pop_back();
    p->SetGoldnExp(strGold_, strExp_);
    p->parrent->transform().SetPosition({position, p->parrent->transform().Position().z});
  } else if (profitPrefab.build) {
    SceneObject* root = scene().Instantiate(profitPrefab, {position, 0.0f}, parrentProfit);
    ++profitsMade;
    p = root->GetComponentInChildren<ClickedProfit>();
    if (p) {
      made_.push_back({root, p});
      p->SetGoldnExp(strGold_, strExp_);
    }
  }
  if (!p) return;
  p->origin = position;
  p->goldAmount = gold;
  p->expAmount = exp;
  if (!p->parrent->ActiveSelf()) p->parrent->SetActive(true);
}

}  // namespace verdant
