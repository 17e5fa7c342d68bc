/*
 * Turns rewards.json into typed values: first the two reward templates in their fixed order, then
 * the list of butterfly kinds. Names are compared with exact spellings and numbers are read with
 * bounds.
 */
#include "scene/RewardContent.h"

#include "scene/JsonFields.h"

namespace verdant {

RewardContent RewardContent::Load(const std::string& folder) {
  const nlohmann::json j = ReadJsonFile(folder, "rewards.json");
  JsonFields f(j, "rewards.json");
  RewardContent c;
  JsonFields rewards = f.Field("rewards");
  rewards.ArraySize(2);
  const char* expected[] = {"Gold", "Ruby"};
  for (size_t i = 0; i < 2; ++i) {
    JsonFields e = rewards.At(i);
    // Position and name must agree, so that the index alone can choose the enum value below.
    if (e.Field("rewardType").String() != expected[i]) {
      e.Field("rewardType").Fail(std::string("entry ") + std::to_string(i) + " must be \"" + expected[i] + "\"");
    }
    auto r = std::make_shared<GameReward>();
    r->rewardType = i == 0 ? RewardType::Gold : RewardType::Ruby;
    r->icon = e.Field("icon").Picture();
    c.rewards.push_back(std::move(r));
  }
  JsonFields flies = f.Field("butterflies");
  const size_t n = flies.ArraySize();
  for (size_t i = 0; i < n; ++i) {
    JsonFields e = flies.At(i);
    ButterflyKind b;
    const std::string kind = e.Field("kind").String();
    if (kind == "Golden") b.kind = Kind::Golden;
    else if (kind == "Ruby") b.kind = Kind::Ruby;
    else e.Field("kind").Fail("expected \"Golden\" or \"Ruby\"");
    b.picture = e.Field("picture").Picture();
    // A count of 0 is accepted: the kind stays in the list, but BuildRewards makes no butterfly
    // for it.
    b.count = e.Field("count").Int(0, 10);
    b.period = static_cast<float>(e.Field("period").Number(0.1, 3600.0));
    JsonFields range = e.Field("range");
    range.ArraySize(2);
    b.rangeMin = static_cast<float>(range.At(0).Number(0.0, 3600.0));
    b.rangeMax = static_cast<float>(range.At(1).Number(0.0, 3600.0));
    // Both bounds are read before their order is checked; equal ones such as [5, 5] pass.
    if (b.rangeMin > b.rangeMax) range.Fail("the lower bound must not exceed the upper bound");
    c.butterflies.push_back(std::move(b));
  }
  return c;
}

}  // namespace verdant
