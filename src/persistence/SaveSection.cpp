/*
 * Binds each member of GameData to the subsystem functions that save, size, reset and load it, and
 * rebuilds single plants and items from their records. The table is a compile-time constant
 * checked against GameData in count and order, so a missing or misplaced section stops the build.
 * Plants and items are cloned from the catalogue by the id in the file; an unknown id gives a
 * warning and null, which callers have to expect.
 */
#include "persistence/SaveSection.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>

#include "boosters/BoosterSection.h"
#include "core/Formula.h"
#include "core/GameController.h"
#include "core/PlayerSection.h"
#include "engine/Log.h"
#include "garden/GardenSection.h"
#include "garden/PlantSet.h"
#include "items/ItemInventorySection.h"
#include "items/ItemSet.h"
#include "persistence/LoginSection.h"
#include "plants/PlantInventorySection.h"
#include "plants/PlantShopSection.h"
#include "rewards/RewardSection.h"
#include "wheel/SpinSection.h"

namespace verdant {

namespace {

// Save and Load are required, so a section without either does not compile. Size and NewGame are
// optional: where the section lacks one, its pointer stays null and whoever runs the sections must
// test it.
template <class Section>
constexpr SaveSection Of(const char* name) {
  SaveSection s{name, &Section::Save, nullptr, nullptr, &Section::Load};
  if constexpr (requires { &Section::Size; }) s.size = &Section::Size;
  if constexpr (requires { &Section::NewGame; }) s.newGame = &Section::NewGame;
  return s;
}

// In file order. A new section goes where its member stands in GameData::Members().
constexpr SaveSection kSections[] = {
    Of<PlayerSection>("playerData"),
    Of<GardenSection>("gardenData"),
    Of<PlantInventorySection>("plantInventoryData"),
    Of<PlantShopSection>("plantShopData"),
    Of<ItemInventorySection>("itemInventoryData"),
    Of<RewardSection>("rewardManagerData"),
    Of<BoosterSection>("boosterListData"),
    Of<SpinSection>("spinData"),
    Of<LoginSection>("loginData"),
};
static_assert(std::size(kSections) == std::tuple_size_v<decltype(GameData::Members())>,
              "every member of GameData has its section");

// Compares names index by index, so swapping two entries of kSections turns the result false. The
// count assertion above keeps every index within the table.
constexpr bool InFileOrder() {
  bool same = true;
  ForEachSaveField<GameData>([&same](const auto& field, size_t index) {
    same = same && field.name == std::string_view(kSections[index].name);
  });
  return same;
}
static_assert(InFileOrder(), "the sections stand in the order of GameData's members");

}  // namespace

std::span<const SaveSection> SaveSections() { return kSections; }

// The bounds of the clamp must be in order, so lowestLevel may not exceed MAX_PLANT_LEVEL, which
// is 40. A saved level of 55 loads as 40, and a generation of 0 as 1. Price and base profit are
// computed after both are set, not taken from the record.
PlantPtr PlantFromSave(const PlantSet& plantSet, int32_t templateId, const PlantData& d, int32_t lowestLevel) {
  const auto index = static_cast<size_t>(templateId);
  if (templateId < 0 || index >= plantSet.plantSet.size() || !plantSet.plantSet[index]) {
    Log::Warning("the save names plant " + std::to_string(templateId) + ", which the catalogue does not have");
    return nullptr;
  }
  PlantPtr plant = plantSet.plantSet[index]->GetClone();
  plant->SetGeneration(std::max(d.generation, 1));
  plant->SetLevel(std::clamp(d.level, lowestLevel, GameController::MAX_PLANT_LEVEL));
  plant->inGarden = d.inGarden;
  plant->inPlantShop = d.inPlantShop;
  plant->inPlantInventory = d.inPlantInventory;
  Formula::GetPlantPrice(*plant);
  Formula::GetPlantBaseProfit(*plant);
  return plant;
}

// The level and amount go onto a clone, so the catalogue's own item keeps its values. A negative
// amount loads as 0.
ItemPtr ItemFromSave(const ItemSet& itemSet, const ItemData& d) {
  ItemPtr kind = itemSet.Template(d.id);
  if (!kind) {
    Log::Warning("the save names item " + std::to_string(d.id) + ", which the catalogue does not have");
    return nullptr;
  }
  ItemPtr item = kind->GetClone();
  item->SetLevel(d.level);  // kept within 1 to ITEM_MAX_LEVELS
  item->amount = std::max(d.amount, 0);
  return item;
}

}  // namespace verdant
