#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace verdant {

class Player;
class RichText;

// The jackpot's celebration: a burst of rubies that shows the amount won. The rubies themselves
// are paid when the jackpot is won, so nothing is lost if the animation is cut short, never
// runs, or a second jackpot comes before the first has finished.
class SpinRubyReward : public Component {
 public:
  // Called by the animation's last event: the amount label empties.
  void AnimationCompleted();
  // Shows the amount of the jackpot being celebrated.
  void Show(int32_t amount);

  // The jackpot being celebrated, shared by every instance.
  static int32_t prize;

  RichText* amountText = nullptr;  // "+35"; set in the scene
  Player* player = nullptr;
  int32_t completed = 0;  // animations that reached their end

 protected:
  void OnCreate() override;
};

}  // namespace verdant
