// The save's shape is stated in SaveRules, which the online service shares and which therefore
// sees no game code. These checks hold it to the game's own numbers: a change to either side
// that the other does not follow stops the build.

#include "boosters/BoosterManager.h"
#include "core/GameController.h"
#include "core/MConstant.h"
#include "garden/Garden.h"
#include "garden/TopCloud.h"
#include "persistence/SaveRules.h"
#include "plants/PlantInventory.h"

namespace verdant {

static_assert(SaveRules::GARDEN_ROW_SLOTS == Garden::ROW_SLOTS);
static_assert(SaveRules::GARDEN_ROW_LEVELS == static_cast<size_t>(TopCloud::LEVELS_PER_ROW));
static_assert(SaveRules::PLANT_INVENTORY_SPACE == static_cast<size_t>(PlantInventory::SPACE));
static_assert(SaveRules::PLANT_SHOP_SIZE == static_cast<size_t>(GameController::NUMBER_OF_PLANTS));
static_assert(SaveRules::PLANT_KINDS == GameController::NUMBER_OF_PLANTS);
static_assert(SaveRules::REWARD_SLOT_COUNT == static_cast<size_t>(MConstant::REWARD_SLOT_COUNT));
static_assert(SaveRules::BOOSTER_COUNT == BoosterManager::SCARECROW + 1);
static_assert(SaveRules::ITEM_KINDS == MConstant::ITEM_INVENTORY_COUNT);
static_assert(SaveRules::MAX_PLANT_LEVEL == GameController::MAX_PLANT_LEVEL);
static_assert(SaveRules::MAX_ITEM_LEVEL == MConstant::ITEM_MAX_LEVELS);

}  // namespace verdant
