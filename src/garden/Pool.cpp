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
  // A text for the same place while the previous one still rises steps aside and up a little;
  // the steps repeat after six texts, by which time the first has faded.
  static constexpr float kStepX[] = {0.0f, -0.32f, 0.32f, -0.16f, 0.16f, 0.0f};
  static constexpr float kStepY = 0.14f;
  const double now = engine().GetTime().time;
  const bool samePlace = std::fabs(position.x - lastProfitAt_.x) < 0.01f && std::fabs(position.y - lastProfitAt_.y) < 0.01f;
  burst_ = samePlace && now - lastProfitTime_ < ClickedProfit::LIFETIME ? (burst_ + 1) % 6 : 0;
  lastProfitAt_ = position;
  lastProfitTime_ = now;
  return {position.x + kStepX[burst_], position.y + kStepY * static_cast<float>(burst_)};
}

void Pool::GetProfit(Vec2 position, int64_t gold, int64_t exp, int32_t time) {
  position = BurstPosition(position);
  strGold_ = FormatNumber::ToFormatName(Mathf::MulSat64(gold, time));
  strExp_ = FormatNumber::ToFormatName(Mathf::MulSat64(exp, time));
  if (!profitStack.empty()) {
    ClickedProfit* p = profitStack.back();
    profitStack.pop_back();
    p->SetGoldnExp(strGold_, strExp_);
    p->parrent->transform().SetPosition({position, p->parrent->transform().Position().z});
    p->parrent->SetActive(true);
    return;
  }
  if (!profitPrefab.build) return;
  SceneObject* root = scene().Instantiate(profitPrefab, {position, 0.0f}, parrentProfit);
  ++profitsMade;
  if (auto* p = root->GetComponentInChildren<ClickedProfit>()) p->SetGoldnExp(strGold_, strExp_);
}

}  // namespace verdant
