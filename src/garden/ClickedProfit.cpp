/*
 * Shows the gold and experience text of a tap for a fixed time, then switches its root off; being
 * disabled is what returns it to the pool's stack and moves the root to the parking place.
 */
#include "garden/ClickedProfit.h"

#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/ui/IconSet.h"
#include "engine/ui/RichText.h"
#include "garden/Pool.h"

namespace verdant {

void ClickedProfit::OnCreate() {
  profitPool = Pool::Instance();
  if (!parrent) parrent = gameObject().Parent() ? gameObject().Parent() : &gameObject();
}

void ClickedProfit::SetGoldnExp(std::string_view goldText, std::string_view expText) {
  SetGoldText(goldText);
  SetExpText(expText);
}

void ClickedProfit::SetGoldText(std::string_view text) {
  if (gold) gold->SetText(IconSet::Compose(goldBuilder_, IconSet::GOLD, text));
}

void ClickedProfit::SetExpText(std::string_view text) {
  if (exp) exp->SetText(IconSet::Compose(expBuilder_, IconSet::EXPERIENCE, text));
}

// Each enabling triggers the animation and starts the timer, so a reused effect needs only its
// root switched on.
void ClickedProfit::OnEnable() {
  if (animator) animator->SetTrigger("TriggerOn");
  Invoke([this] { DisableParrent(); }, LIFETIME);
}

void ClickedProfit::DisableParrent() {
  if (parrent) parrent->SetActive(false);
}

void ClickedProfit::OnDisable() {
  if (profitPool) profitPool->profitStack.push_back(this);
  if (parrent) parrent->transform().SetPosition(Pool::PARKING);
}

}  // namespace verdant
