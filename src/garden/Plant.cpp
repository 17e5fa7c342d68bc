/*
 * Stores the inputs of a plant's price and profit and has Formula refresh the derived values after
 * each write. The fields are public, so assigning one directly skips that refresh.
 */
#include "garden/Plant.h"

#include "core/Formula.h"

namespace verdant {

void Plant::SetGeneration(int32_t v) {
  generation = v;
  Formula::GetPlantPrice(*this);
}

void Plant::SetLevel(int32_t v) {
  level = v;
  Formula::GetPlantPrice(*this);
  Formula::GetPlantBaseProfit(*this);
}

void Plant::SetBaseGold(int64_t v) {
  baseGold = v;
  Formula::GetTotalGoldProfit(*this);
}

void Plant::SetBaseExp(int64_t v) {
  baseExp = v;
  Formula::GetTotalExpProfit(*this);
}

int Plant::GrowthStage(int32_t level) {
  if (level < 10) return 0;
  if (level < 20) return 1;
  if (level < 30) return 2;
  if (level < 40) return 3;
  return 4;
}

std::shared_ptr<Plant> Plant::MakeTemplate(int32_t id, std::string name, Pictures pictures) {
  auto p = std::make_shared<Plant>();
  p->id = id;
  // GetClone copies these pointers, so a template and its clones share one name and one picture
  // set.
  p->name = std::make_shared<const std::string>(std::move(name));
  p->sprite = std::make_shared<const Pictures>(std::move(pictures));
  return p;
}

}  // namespace verdant
