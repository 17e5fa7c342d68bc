/*
 * Holds and shows the amount of a jackpot that SpinManager::GiveBonus has already paid; no rubies
 * are granted here, and the animation's end only clears the label and counts it.
 */
#include "wheel/SpinRubyReward.h"

#include <string>

#include "core/Player.h"
#include "engine/ui/IconSet.h"
#include "engine/ui/RichText.h"

namespace verdant {

int32_t SpinRubyReward::prize = 0;

void SpinRubyReward::OnCreate() { player = Player::Instance(); }

void SpinRubyReward::Show(int32_t amount) {
  prize = amount;
  if (amountText) amountText->SetText("+" + std::to_string(amount) + " " + IconSet::Tag(IconSet::RUBY));
}

void SpinRubyReward::AnimationCompleted() {
  ++completed;
  if (amountText) amountText->SetText("");
}

}  // namespace verdant
