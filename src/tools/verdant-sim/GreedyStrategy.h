#pragma once

#include "Strategy.h"

namespace verdant {

class IncomeModel;

// Always takes the gold purchase with the best gain in gold per second per gold spent (a plant,
// a plant's next level, a garden row with the plant it makes room for, a booster's next level)
// and waits for it when it is short; spends rubies on the chest with the best expected gain per
// ruby. Uses every booster when ready, catches every butterfly it sees and opens its reward.
class GreedyStrategy : public Strategy {
 public:
  using Strategy::Strategy;
  // Plays, and with nothing else to do watches the wheel's advertisement for a ticket.
  bool Act(SimGame& game) override;

 protected:
  // Everything but the wheel's advertisement: one press at most.
  bool Play(SimGame& game);
  IncomeModel Model(const SimGame& game) const;
  bool UseBoosters(SimGame& game);
  bool SpendRubies(SimGame& game, const IncomeModel& model);
  bool SpendGold(SimGame& game, const IncomeModel& model);

 private:
  // What the choices depend on besides gold: while it is unchanged and the gold is still short
  // of the awaited purchase, nothing needs weighing again.
  struct Situation {
    int32_t level = -1, planted = -1, rows = -1, items = -1, hung = -1;
    int64_t ruby = -1, purchases = -1, tended = -1;
    bool operator==(const Situation&) const = default;
  };
  Situation Now(const SimGame& game) const;
  Situation waited_;
  int64_t awaitedGold_ = 0;  // the price of the purchase being saved for
  int64_t tended_ = 0;       // item presses so far
};

}  // namespace verdant
