#include "garden/Pool.h"

#include "core/FormatNumber.h"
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

void Pool::GetProfit(Vec2 position, int64_t gold, int64_t exp, int32_t time) {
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
