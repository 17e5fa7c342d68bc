#pragma once

#include <cstdint>
#include <vector>

#include "engine/Delegate.h"
#include "engine/SceneSingleton.h"
#include "items/Item.h"

namespace verdant {

// Every item copy the player has, hung ones included. Each kind has exactly one material item:
// a level-1 entry that does not hang, points to itself and whose amount counts the spare level-1
// copies (possibly none). Every other entry is a single copy (amount 1: upgraded, or hung)
// pointing to its kind's material item, which pays for its upgrades. A hung entry is the same
// object as the garden place's item. Every change ends by sorting the list and telling the
// screen through UpdateItemInventoryCallback.
class ItemInventory : public SceneSingleton<ItemInventory> {
 public:
  static constexpr const char* kClassName = "ItemInventory";

  std::vector<ItemPtr>& Items() { return items; }
  const std::vector<ItemPtr>& Items() const { return items; }
  void SetItems(std::vector<ItemPtr> v) { items = std::move(v); }

  // One copy in: a spare level-1 copy raises its kind's material item by one (the object itself
  // is dropped); an upgraded or hung copy is appended. Neither sorts nor notifies.
  void AddItem(const ItemPtr& item);
  // AddItem for each in order, then UpdateInventory (a chest's prize).
  void AddItems(const std::vector<ItemPtr>& newItems);

  // Raises the entry one level, paid from its kind's material item: an upgraded or hung copy
  // spends ugradePrice copies; a material item turns one of its copies into a new level-2 entry
  // and spends ugradePrice more. Refused (nothing changes, false) at the top level or without
  // enough spare copies, so no stock ever goes negative. Ends with UpdateInventory either way,
  // so the row's star animation always comes back to rest.
  bool UpgradeItem(const ItemPtr& item);
  // Whether UpgradeItem would go ahead: below the top level and enough spare copies.
  bool CanUpgrade(const ItemPtr& item) const;

  // The pending split: the screen stores the entry, its list position and the copies it returns
  // before asking the player.
  void RequestSplit(const ItemPtr& item, int32_t position);
  // Carries out the pending split, then UpdateInventory. False when nothing was split.
  bool SplitItem();
  // The list change of a split without the update: the entry's level-1 copies go back to the
  // material item and the entry leaves the list. Only an upgraded entry that does not hang and
  // is still in the list is split; it is found by identity if the list moved since the request.
  // The pending split is cleared, so a repeated confirmation splits nothing.
  bool AddLevel1Items();
  // Whether an entry may be split: upgraded and not hanging.
  static bool CanSplit(const Item& item) { return item.level >= 2 && !item.isHanging; }

  // Takes back a copy the garden has just taken down. An upgraded copy stays in the list; a
  // level-1 copy leaves the list and adds one to its kind's material item. A copy that still
  // hangs, that is not in the list (already taken back) or that is the material item itself is
  // left alone. The garden calls UpdateInventory afterwards.
  void PooledItem(const ItemPtr& item);

  // Hanging from the screen, in two steps around the garden's hang. The copy to hang: a
  // one-copy clone of a stack, a clone of a lone level-1 copy, or the upgraded entry itself;
  // null when the entry has nothing to hang (an empty stock or an entry that already hangs).
  ItemPtr TakeCopyToHang(const ItemPtr& entry) const;
  // After the garden has hung `hung`: a stack gives up the copy and the clone joins the list
  // (once, however often success is reported); then UpdateInventory. The entry is checked
  // again, since it may have been upgraded or split after the place press: false, with the list
  // unchanged, when it no longer gives the copy (its stock is spent, or it left the list). The
  // hung copy then stands for nothing and must come down again.
  bool CommitHang(const ItemPtr& entry, const ItemPtr& hung);

  static bool isMaterialItem(const Item& item) { return item.level == 1 && !item.isHanging; }
  // The kind's material item, searched from the last entry to the first; null if it has none.
  ItemPtr FindMaterialItem(int32_t id) const;

  // Stable sort, each key descending: hanging, rarity, id, level. Empty entries go last.
  void SortInventory();
  // SortInventory, then UpdateItemInventoryCallback.
  void UpdateInventory();
  // UpdateItemInventoryCallback without sorting.
  void UpdateInventoryUI();

  // New game: one material item per catalogue template, from the last template to the first,
  // at level 1 with no spare copy. A kind that already has a material item gets no second one.
  static void CreateItemInventoryDefaultData(std::vector<ItemPtr>& items, const std::vector<ItemPtr>& itemSet);

  // After loading a saved list: every level-1 entry that does not hang is its kind's material
  // item and points to itself; every other entry points to the first such entry of its kind.
  // A damaged save is mended on the way: a second material item of a kind is merged into the
  // first, a kind of the catalogue without one gets an empty one, a single copy counts as one,
  // and empty entries are dropped.
  void RestoreMaterialItems(const std::vector<ItemPtr>& itemSet);

  std::vector<ItemPtr> items;
  Delegate<> UpdateItemInventoryCallback;  // raised after every change
  ItemPtr splitItem;                       // the entry the pending split is about
  int32_t splitAmount = 0;                 // level-1 copies the pending split returns
  int32_t splitItemId = -1;                // list position of splitItem when the split was asked for
  // From an upgrade press until its star animation has finished: one upgrade at a time.
  static inline bool isUpgrading = false;

 private:
  // The material item that pays for this entry: its own link if that still is one, else the
  // kind's material item, found and linked again.
  ItemPtr MaterialFor(const ItemPtr& item) const;
  // The kind's material item, made (empty) if the kind has none, so a count is never dropped.
  ItemPtr EnsureMaterialItem(const Item& like);
  // CommitHang's list change, without the update.
  bool CommitHangChange(const ItemPtr& entry, const ItemPtr& hung);
};

}  // namespace verdant
