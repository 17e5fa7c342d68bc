#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/Formula.h"
#include "items/BonusManager.h"
#include "items/ItemInventory.h"
#include "items/ItemSet.h"
#include "platform/headless/HeadlessHost.h"
#include "scene/GameContent.h"
#include "scene/ItemCatalogue.h"

namespace verdant {

// A headless scene with the bonus totals, the item catalogue (the shipped items.json) and the
// item inventory, plus a stand-in for the garden's item places: hanging and taking down go
// through the same item and inventory operations the garden and the inventory screen use.
struct ItemSceneFixture : ::testing::Test {
  HeadlessHost host;
  BonusManager* bm = nullptr;
  ItemSet* set = nullptr;
  ItemInventory* inventory = nullptr;
  std::vector<ItemPtr> places = std::vector<ItemPtr>(8);  // two garden rows of item places

  void SetUp() override {
    host.engine().LoadScene("s", [&](Scene& s) {
      SceneObject* o = s.CreateObject("bonus");
      o->SetTag("BonusManager");
      bm = o->AddComponent<BonusManager>();
      o = s.CreateObject("items");
      o->SetTag("ItemSet");
      set = o->AddComponent<ItemSet>();
      o = s.CreateObject("inventory");
      o->SetTag("ItemInventory");
      inventory = o->AddComponent<ItemInventory>();
    });
    Formula::ReferObject();
    set->SetCatalogue(ItemCatalogue::Load(GameContent::DefaultFolder()));
    ItemInventory::isUpgrading = false;
  }

  // A fresh copy of a kind at a level (not in the inventory, not hanging).
  ItemPtr Copy(int32_t id, int32_t level = 1) const {
    ItemPtr item = set->Template(id)->GetClone();
    item->SetLevel(level);
    item->amount = 1;
    return item;
  }

  void NewGame() { ItemInventory::CreateItemInventoryDefaultData(inventory->items, set->itemSet); }

  // Gives the kind's material item `count` spare copies, as chests would.
  void GiveCopies(int32_t id, int32_t count) {
    std::vector<ItemPtr> prize;
    for (int32_t i = 0; i < count; ++i) prize.push_back(Copy(id));
    inventory->AddItems(prize);
  }

  int32_t HungOfKind(int32_t id) const {
    int32_t n = 0;
    for (const ItemPtr& p : places) n += p && p->id == id ? 1 : 0;
    return n;
  }

  // Hangs a copy of `entry` in the first free place, as the garden does once the inventory
  // screen has let the press through (the screen's own limit of four copies of a kind is the
  // screen's to refuse, not this stand-in's); returns the place, or -1 when no place is free or
  // the inventory had no copy to give.
  int Hang(const ItemPtr& entry) {
    if (!entry) return -1;
    int free = -1;
    for (size_t i = 0; i < places.size() && free < 0; ++i) {
      if (!places[i]) free = static_cast<int>(i);
    }
    if (free < 0) return -1;
    ItemPtr hung = inventory->TakeCopyToHang(entry);
    if (!hung) return -1;
    hung->SetIsHanging(true);
    places[static_cast<size_t>(free)] = hung;
    inventory->CommitHang(entry, hung);
    return free;
  }

  // Takes the item in a place down, as the garden does.
  ItemPtr TakeDown(size_t place) {
    ItemPtr item = places[place];
    places[place].reset();
    if (!item) return nullptr;
    item->SetIsHanging(false);
    inventory->PooledItem(item);
    inventory->UpdateInventory();
    return item;
  }
};

}  // namespace verdant
