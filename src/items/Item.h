#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "items/Rarity.h"
#include "items/Skill.h"

namespace verdant {

class BonusManager;

// An item kind from the catalogue, or one entry of the player's item inventory. Entries are
// clones of catalogue templates and are shared (by shared_ptr) between the inventory list and
// the garden item place the entry hangs in: one object, two holders. While it hangs, the item's
// skill values count in the bonus totals.
class Item {
 public:
  int32_t Id() const { return id; }
  void SetId(int32_t v) { id = v; }
  const std::string& Name() const { return name; }
  void SetName(std::string v) { name = std::move(v); }
  verdant::Rarity Rarity() const { return rarity; }
  void SetRarity(verdant::Rarity v) { rarity = v; }
  const std::string& Sprite() const { return sprite; }
  void SetSprite(std::string v) { sprite = std::move(v); }
  const std::string& Description() const { return description; }
  void SetDescription(std::string v) { description = std::move(v); }
  const std::string& Background() const { return background; }
  void SetBackground(std::string v) { background = std::move(v); }
  int32_t Amount() const { return amount; }
  void SetAmount(int32_t v) { amount = v; }
  int32_t UgradePrice() const { return ugradePrice; }
  void SetUgradePrice(int32_t v) { ugradePrice = v; }
  verdant::Skill& Skill() { return skill; }
  const verdant::Skill& Skill() const { return skill; }
  void SetSkill(const verdant::Skill& v) { skill = v; }
  std::shared_ptr<Item> MaterialItem() const { return materialItem.lock(); }
  void SetMaterialItem(const std::shared_ptr<Item>& v) { materialItem = v; }

  int32_t Level() const { return level; }
  // Links the bonus totals if not linked yet, stores the level (kept within 1 to
  // ITEM_MAX_LEVELS), gives the skill the same level, moves the totals if the item hangs, then
  // refreshes the upgrade price. A hanging item that rises one level adds the difference of the
  // two levels' values; any other change of a hanging item's level takes the old values out and
  // puts the new ones in, so the totals stay the sum over the hung items whatever the step.
  void SetLevel(int32_t v);

  bool IsHanging() const { return isHanging; }
  // Links the bonus totals if not linked yet; false → true adds the skill to the totals,
  // true → false subtracts it, writing the stored value again does nothing. The bonus operations
  // run while the flag still holds the old value.
  void SetIsHanging(bool v);

  // Restores an entry from its saved form: id, Level, amount, IsHanging (the last two through
  // the setters where they have effects).
  void SetItem(int32_t savedId, int32_t savedLevel, int32_t savedAmount, bool savedIsHanging);
  template <class SavedItem>
  void SetItem(const SavedItem& data) {
    SetItem(data.id, data.level, data.amount, data.isHanging);
  }

  // A new object with the same fields and its own copy of the skill. The copy hangs nowhere yet,
  // so it starts as not hanging: a copy that claimed to hang would later subtract bonuses it
  // never added.
  std::shared_ptr<Item> GetClone() const;

  int32_t id = 0;  // catalogue index of the kind
  std::string name;
  verdant::Rarity rarity = verdant::Rarity::Normal;
  std::string sprite;       // picture asset name
  std::string description;  // authored text; no screen shows it
  int32_t level = 1;        // 1 to ITEM_MAX_LEVELS
  int32_t ugradePrice = 1;  // material copies the next upgrade costs; follows the level
  int32_t amount = 0;       // spare level-1 copies for a material item, otherwise 1
  verdant::Skill skill;
  bool isHanging = false;  // hangs in a garden item place
  std::string background;  // background picture asset name
  // The material item of the same kind, which pays for upgrades; a material item points to
  // itself. Not owning.
  std::weak_ptr<Item> materialItem;
  // The bonus totals; linked at the first level or hanging write. Not owning.
  Ref<BonusManager> bm;

 private:
  BonusManager* LinkBonusManager();
};

using ItemPtr = std::shared_ptr<Item>;

}  // namespace verdant
