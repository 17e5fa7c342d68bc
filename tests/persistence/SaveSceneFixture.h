#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "boosters/Booster.h"
#include "boosters/BoosterManager.h"
#include "core/GameController.h"
#include "engine/SpriteRenderer.h"
#include "engine/Storage.h"
#include "platform/posix/PosixStorage.h"
#include "garden/GardenItemSlotUI.h"
#include "items/BonusManager.h"
#include "items/Skill.h"
#include "persistence/SaveSystem.h"
#include "plants/ShopSceneFixture.h"

namespace verdant {

// What the player sees of a plant: where it stands, its line, its level and what it pays.
struct PlantView {
  int32_t id, generation, level;
  bool inGarden, inPlantShop, inPlantInventory;
  int64_t upgradePrice, totalGold, totalExp;
  bool operator==(const PlantView&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const PlantView& p) {
  return os << "plant " << p.id << " gen " << p.generation << " lv " << p.level << (p.inGarden ? " G" : "")
            << (p.inPlantShop ? " S" : "") << (p.inPlantInventory ? " I" : "") << " price " << p.upgradePrice
            << " gold " << p.totalGold << " exp " << p.totalExp;
}

struct ItemView {
  int32_t id, level, amount;
  bool isHanging;
  bool ownMaterial;       // the entry is its own material item
  int32_t materialLevel;  // level of the material item it points to, -1 for none
  bool operator==(const ItemView&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const ItemView& i) {
  return os << "item " << i.id << " lv " << i.level << " x" << i.amount << (i.isHanging ? " hung" : "")
            << (i.ownMaterial ? " material" : "") << " material lv " << i.materialLevel;
}

// The state of a live game as the tests compare it across a save and a load: read from the
// managers and the views, not from the save records.
struct GamePicture {
  int32_t level = 0;
  int64_t currentExp = 0, levelUpExp = 0, gold = 0, ruby = 0, power = 0;
  std::vector<std::optional<PlantView>> garden, inventory, shop;
  std::vector<std::optional<ItemView>> gardenItems;
  std::vector<ItemView> items;
  std::array<int32_t, 8> bonus{};
  int rows = 0, ticking = 0;
  std::vector<bool> gardenIsShopEntry;    // per planted slot: the very object of its shop line
  std::vector<bool> hungInInventory;      // per hung item: the very object of an inventory entry
  std::vector<std::string> slotPictures;  // per garden slot, what the slot view draws
  std::vector<int32_t> boosterLevels;
};

// The player's data folder where files cannot be renamed: setting a file aside fails.
struct NoMoveStorage : PosixStorage {
  using PosixStorage::PosixStorage;
  bool Move(std::string_view, std::string_view) const override { return false; }
};

// The real main scene (ShopSceneFixture) with its data folder kept across scenes: play, save,
// build a fresh scene on the same folder, and the game loads what was saved.
struct SaveSceneFixture : ShopSceneFixture {
  ItemInventory* items() const { return ItemInventory::Instance(); }
  GameController* controller() const { return GameController::Instance(); }
  PosixStorage& storage() { return host.storage(); }

  bool Save() { return SaveSystem::SaveGame(*controller()); }

  // What a plant pays counts only where it stands: a plant off the garden keeps the totals of
  // whenever its level was last set, which loading sets again under the bonuses of that moment.
  static std::optional<PlantView> View(const PlantPtr& p, bool planted) {
    if (!p) return std::nullopt;
    return PlantView{p->id,
                     p->generation,
                     p->level,
                     p->inGarden,
                     p->inPlantShop,
                     p->inPlantInventory,
                     p->upgradePrice,
                     planted ? p->totalGold : 0,
                     planted ? p->totalExp : 0};
  }
  static ItemView View(const Item& i) {
    const ItemPtr m = i.MaterialItem();
    return ItemView{i.id, i.level, i.amount, i.isHanging, m.get() == &i, m ? m->level : -1};
  }

  GamePicture Picture() {
    GamePicture g;
    g.level = player->level;
    g.currentExp = player->currentExp;
    g.levelUpExp = player->levelUpExp;
    g.gold = player->gold;
    g.ruby = player->ruby;
    g.power = player->power;
    for (const PlantPtr& p : garden->plants) {
      g.garden.push_back(View(p, true));
      if (p) g.gardenIsShopEntry.push_back(shop->plants.at(static_cast<size_t>(p->id)) == p);
    }
    for (const PlantPtr& p : inventory->plants) g.inventory.push_back(View(p, false));
    for (const PlantPtr& p : shop->plants) {
      g.shop.push_back(View(p, std::find(garden->plants.begin(), garden->plants.end(), p) != garden->plants.end()));
    }
    for (const ItemPtr& i : garden->items) {
      g.gardenItems.push_back(i ? std::optional<ItemView>(View(*i)) : std::nullopt);
      if (i)
        g.hungInInventory.push_back(std::find(items()->items.begin(), items()->items.end(), i) != items()->items.end());
    }
    for (const ItemPtr& i : items()->items) g.items.push_back(View(*i));
    for (size_t k = 0; k < kSkillKinds.size(); ++k) g.bonus[k] = BonusManager::Instance()->Total(kSkillKinds[k]);
    for (Transform* t : gardenUI->transform().Children()) g.rows += t->Owner()->Name() == "Cloudland" ? 1 : 0;
    for (GardenPlantSlotUI* s : gardenUI->gardenPlantSlots) {
      g.ticking += s->IsTicking() ? 1 : 0;
      g.slotPictures.push_back(s->plant ? s->sprite->sprite : std::string());
    }
    for (const Booster* b : BoosterManager::Instance()->boosters) g.boosterLevels.push_back(b ? b->level : -1);
    return g;
  }

  static void ExpectSame(const GamePicture& got, const GamePicture& want) {
    EXPECT_EQ(got.level, want.level);
    EXPECT_EQ(got.currentExp, want.currentExp);
    EXPECT_EQ(got.levelUpExp, want.levelUpExp);
    EXPECT_EQ(got.gold, want.gold);
    EXPECT_EQ(got.ruby, want.ruby);
    EXPECT_EQ(got.power, want.power);
    EXPECT_EQ(got.garden, want.garden);
    EXPECT_EQ(got.inventory, want.inventory);
    EXPECT_EQ(got.shop, want.shop);
    EXPECT_EQ(got.gardenItems, want.gardenItems);
    EXPECT_EQ(got.items, want.items);
    EXPECT_EQ(got.bonus, want.bonus);
    EXPECT_EQ(got.rows, want.rows);
    EXPECT_EQ(got.ticking, want.ticking);
    EXPECT_EQ(got.gardenIsShopEntry, want.gardenIsShopEntry);
    EXPECT_EQ(got.hungInInventory, want.hungInInventory);
    EXPECT_EQ(got.slotPictures, want.slotPictures);
    EXPECT_EQ(got.boosterLevels, want.boosterLevels);
  }

  // --- item steps, as the item screen does them --------------------------------------------------

  // `copies` spare level-1 copies of a kind, as a chest gives them.
  void GiveCopies(int32_t kind, int32_t copies) {
    std::vector<ItemPtr> prize;
    for (int32_t i = 0; i < copies; ++i) {
      ItemPtr copy = content.itemSet.at(static_cast<size_t>(kind))->GetClone();
      copy->SetLevel(1);
      copy->amount = 1;
      prize.push_back(copy);
    }
    items()->AddItems(prize);
  }
  // The place button of an inventory entry, then the tap on an empty item place.
  ItemPtr Hang(const ItemPtr& entry, int32_t place) {
    ItemPtr hung = items()->TakeCopyToHang(entry);
    EXPECT_TRUE(hung);
    if (!hung) return nullptr;
    garden->itemNeedHanging = hung;
    garden->AssignHangItemEvent([this, entry, hung] { items()->CommitHang(entry, hung); });
    garden->ChangeToHangItemMode();
    host.Render();
    Camera* mainCamera = scene->MainCamera();
    PressAt(mainCamera->WorldToScreenPoint(
        gardenUI->gardenItemSlots.at(static_cast<size_t>(place))->transform().Position().XY()));
    return hung;
  }
};

}  // namespace verdant
