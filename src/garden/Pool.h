#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/SceneSingleton.h"

namespace verdant {

class ClickedProfit;
class TapController;

// Recycles the garden's short-lived effects: floating profit texts and tap rings. Idle effects
// wait on two stacks; a new one is made only when its stack is empty, so the pool ends up as
// large as the most effects ever shown at once, and nothing is destroyed during play.
class Pool : public SceneSingleton<Pool> {
 public:
  static constexpr const char* kClassName = "Pool";
  static constexpr Vec3 PARKING{20.0f, 0.0f, 0.0f};

  void SpamTap(Vec2 position);
  void GetProfit(Vec2 position, int64_t gold, int64_t exp, int32_t time);
  // Watering's taps: while a plant's text is still up, its next taps add to that one text
  // instead of starting another, so a plant tapped five times a second shows one rising sum,
  // not a pile of texts over the income labels and the row above.
  void AddProfit(Vec2 position, int64_t gold, int64_t exp, int32_t time);

  // Set in the scene.
  ObjectTemplate profitPrefab;
  SceneObject* parrentProfit = nullptr;
  ObjectTemplate tapPrefab;
  SceneObject* parrentTap = nullptr;

  std::vector<ClickedProfit*> profitStack;
  std::vector<TapController*> tapStack;
  size_t profitsMade = 0;
  size_t tapsMade = 0;

 private:
  // Where a floating text of a burst of taps on one place goes, so the texts stay apart.
  Vec2 BurstPosition(Vec2 position);
  // Shows a text of these amounts at `position`, from the stack or a new copy.
  void ShowProfit(Vec2 position, int64_t gold, int64_t exp);
  // The text in use that was shown at `position`, if any.
  ClickedProfit* LiveProfitAt(Vec2 position) const;
  // Every text the pool made with the root it sits under, in the order made (the order of
  // `parrentProfit`'s children): Watering looks up a live text for each planted slot at every
  // step, and a walk of the roots' components for each would cost more than the step itself.
  struct MadeProfit {
    SceneObject* root;
    ClickedProfit* profit;
  };
  std::vector<MadeProfit> made_;
  Vec2 lastProfitAt_{};
  double lastProfitTime_ = -1000.0;
  int32_t burst_ = 0;
  std::string strGold_;
  std::string strExp_;
};

}  // namespace verdant
