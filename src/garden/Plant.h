#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace verdant {

// A plant kind from the catalogue, or a live plant the player owns or is offered. Live plants
// are clones of catalogue templates and are shared (by shared_ptr) between the shop entry, a
// garden slot and an inventory slot: one object, several holders.
class Plant {
 public:
  static constexpr int kGrowthStages = 5;
  using Pictures = std::array<std::string, kGrowthStages>;

  int32_t Id() const { return id; }
  void SetId(int32_t v) { id = v; }
  const std::string& Name() const { return *name; }
  const Pictures& Sprite() const { return *sprite; }
  int32_t Generation() const { return generation; }
  void SetGeneration(int32_t v);  // refreshes the price
  int32_t Level() const { return level; }
  void SetLevel(int32_t v);  // refreshes price, base and total profits, in that order
  int64_t UpgradePrice() const { return upgradePrice; }
  void SetUpgradePrice(int64_t v) { upgradePrice = v; }
  int64_t BaseGold() const { return baseGold; }
  void SetBaseGold(int64_t v);  // refreshes totalGold
  int64_t TotalGold() const { return totalGold; }
  void SetTotalGold(int64_t v) { totalGold = v; }
  int64_t BaseExp() const { return baseExp; }
  void SetBaseExp(int64_t v);  // refreshes totalExp
  int64_t TotalExp() const { return totalExp; }
  void SetTotalExp(int64_t v) { totalExp = v; }
  bool InGarden() const { return inGarden; }
  void SetInGarden(bool v) { inGarden = v; }
  bool InPlantShop() const { return inPlantShop; }
  void SetInPlantShop(bool v) { inPlantShop = v; }
  bool InPlantInventory() const { return inPlantInventory; }
  void SetInPlantInventory(bool v) { inPlantInventory = v; }

  // Member-wise copy sharing the template's name and pictures.
  std::shared_ptr<Plant> GetClone() const { return std::make_shared<Plant>(*this); }

  // The growth stage shown for a level: 0..9 → 0, 10..19 → 1, ... 40 and above → 4.
  static int GrowthStage(int32_t level);
  const std::string& CurrentPicture() const { return (*sprite)[static_cast<size_t>(GrowthStage(level))]; }
  const std::string& ShowcasePicture() const { return (*sprite)[kGrowthStages - 1]; }

  // Builds a catalogue template.
  static std::shared_ptr<Plant> MakeTemplate(int32_t id, std::string name, Pictures pictures);

  int32_t id = 0;
  std::shared_ptr<const std::string> name = std::make_shared<const std::string>();
  std::shared_ptr<const Pictures> sprite = std::make_shared<const Pictures>();
  int32_t generation = 0;
  int32_t level = 0;         // 0 while offered, 1..40 once bought
  int64_t upgradePrice = 0;  // buy price at level 0, next upgrade at 1..39
  int64_t baseGold = 0;      // per income tick, before bonuses
  int64_t totalGold = 0;     // per tick or tap, bonuses included
  int64_t baseExp = 0;
  int64_t totalExp = 0;
  bool inGarden = false;
  bool inPlantShop = false;
  bool inPlantInventory = false;
};

using PlantPtr = std::shared_ptr<Plant>;

}  // namespace verdant
