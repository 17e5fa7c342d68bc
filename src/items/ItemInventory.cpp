#include "items/ItemInventory.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "core/Formula.h"
#include "core/MConstant.h"
#include "engine/Log.h"
#include "persistence/Statistics.h"

namespace verdant {
namespace {

// The sum is formed in 64 bits and then clamped, so a full stock of 2147483647 plus 1 stays there
// instead of wrapping to a negative count.
int32_t AddSat32(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

}  // namespace

ItemPtr ItemInventory::FindMaterialItem(int32_t id) const {
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const ItemPtr& e = *it;
    if (e && e->id == id && isMaterialItem(*e)) return e;
  }
  return nullptr;
}

ItemPtr ItemInventory::MaterialFor(const ItemPtr& item) const {
  if (isMaterialItem(*item)) return item;
  // The link is weak and its target may since have been hung or levelled, so it counts only if it
  // still is a material item of the same id. Otherwise the list is searched and the entry linked
  // anew.
  ItemPtr m = item->MaterialItem();
  if (m && m->id == item->id && isMaterialItem(*m)) return m;
  m = FindMaterialItem(item->id);
  if (m) item->SetMaterialItem(m);
  return m;
}

ItemPtr ItemInventory::EnsureMaterialItem(const Item& like) {
  if (ItemPtr m = FindMaterialItem(like.id)) return m;
  ItemPtr m = like.GetClone();  // a clone never hangs, so the level write moves no total
  m->SetLevel(1);
  m->amount = 0;
  m->SetMaterialItem(m);
  items.push_back(m);
  return m;
}

void ItemInventory::AddItem(const ItemPtr& item) {
  if (!item) return;
  if (isMaterialItem(*item)) {
    ItemPtr material = FindMaterialItem(item->id);
    if (!material) {
      // The kind lost its material item (a damaged save): this copy becomes it.
      item->amount = 1;
      item->SetMaterialItem(item);
      items.push_back(item);
      return;
    }
    material->amount = AddSat32(material->amount, 1);
    return;
  }
  // The link is set before the entry joins the list, creating an empty stock if the kind has none,
  // so a later upgrade or split has a material item to work with.
  if (!item->MaterialItem()) item->SetMaterialItem(EnsureMaterialItem(*item));
  items.push_back(item);
}

void ItemInventory::AddItems(const std::vector<ItemPtr>& newItems) {
  for (const ItemPtr& item : newItems) AddItem(item);
  UpdateInventory();
}

bool ItemInventory::CanUpgrade(const ItemPtr& item) const {
  if (!item || item->level >= MConstant::ITEM_MAX_LEVELS) return false;
  const ItemPtr material = MaterialFor(item);
  if (!material) return false;
  // A material item's own copy becomes the upgraded entry, so it needs one more.
  const int64_t spare = int64_t{material->amount} - (isMaterialItem(*item) ? 1 : 0);
  return spare >= item->ugradePrice;
}

bool ItemInventory::UpgradeItem(const ItemPtr& item) {
  if (item) Formula::GetUpgradedItemPrice(*item);
  if (!CanUpgrade(item)) {
    UpdateInventory();
    return false;
  }
  if (!isMaterialItem(*item)) {
    const ItemPtr material = MaterialFor(item);
    material->amount -= item->ugradePrice;
    item->SetLevel(item->level + 1);
  } else {
    ItemPtr copy = item->GetClone();
    copy->amount = 1;
    item->amount -= item->ugradePrice + 1;
    copy->SetLevel(2);
    copy->SetMaterialItem(item);
    AddItem(copy);
  }
  Statistics::Add(&StatisticsData::itemsUpgraded);
  UpdateInventory();
  return true;
}

void ItemInventory::RequestSplit(const ItemPtr& item, int32_t position) {
  splitItem = item;
  splitItemId = position;
  splitAmount = item ? Formula::GetAllItemMaterials(*item) : 0;
}

bool ItemInventory::AddLevel1Items() {
  // The request is copied out and cleared before any check, so a refused split leaves nothing
  // pending either. The local pointer also keeps the entry alive after it is erased from the list.
  const ItemPtr target = splitItem;
  const int32_t position = splitItemId;
  splitItem.reset();
  splitAmount = 0;
  splitItemId = -1;
  if (!target || !CanSplit(*target)) return false;
  // The stored position is used only while it still holds the entry; otherwise find it.
  auto it = items.end();
  if (position >= 0 && static_cast<size_t>(position) < items.size() && items[static_cast<size_t>(position)] == target) {
    it = items.begin() + position;
  } else {
    it = std::find(items.begin(), items.end(), target);
  }
  if (it == items.end()) return false;
  // Counted from the entry's level now, which is what it cost whatever was stored earlier.
  const int32_t returned = Formula::GetAllItemMaterials(*target);
  items.erase(it);
  const ItemPtr material = EnsureMaterialItem(*target);
  material->amount = AddSat32(material->amount, returned);
  return true;
}

bool ItemInventory::SplitItem() {
  const bool split = AddLevel1Items();
  UpdateInventory();
  return split;
}

void ItemInventory::PooledItem(const ItemPtr& item) {
  if (!item || item->isHanging || item->level != 1) return;
  auto it = std::find(items.begin(), items.end(), item);
  if (it == items.end()) return;
  // An entry linked to itself already is the stock, so there is nothing to give back.
  if (item->MaterialItem() == item) return;
  // The stock it goes back to: the first entry of the same id and level that does not hang.
  ItemPtr stock;
  for (const ItemPtr& e : items) {
    if (e && e != item && e->id == item->id && e->level == item->level && !e->isHanging) {
      stock = e;
      break;
    }
  }
  if (!stock) {
    // No stock left for the kind: the returned copy becomes its material item.
    item->amount = 1;
    item->SetMaterialItem(item);
    Log::Info(std::to_string(item->amount));
    return;
  }
  items.erase(it);
  stock->amount = AddSat32(stock->amount, 1);
  Log::Info(std::to_string(stock->amount));
}

ItemPtr ItemInventory::TakeCopyToHang(const ItemPtr& entry) const {
  if (!entry || entry->isHanging) return nullptr;
  // Stacks and level-1 entries hand out a clone and keep their own amount until CommitHang, so a
  // placing that is given up costs nothing. An upgraded single entry is hung as itself.
  if (entry->amount >= 2 || entry->level < 2) {
    if (entry->amount < 1) return nullptr;
    ItemPtr copy = entry->GetClone();
    copy->amount = 1;
    return copy;
  }
  return entry;
}

bool ItemInventory::CommitHangChange(const ItemPtr& entry, const ItemPtr& hung) {
  if (!entry || !hung) return false;
  const bool listed = std::find(items.begin(), items.end(), entry) != items.end();
  // An upgraded entry hangs itself: it must still be in the list (a split may have taken it).
  if (hung == entry) return listed;
  if (std::find(items.begin(), items.end(), hung) != items.end()) return true;  // reported before
  // The copy comes out of the entry's stock, which must still hold it: an upgrade since the
  // place press may have spent it.
  if (!listed || entry->isHanging || entry->amount < 1 || (entry->amount < 2 && entry->level > 1)) return false;
  entry->amount = entry->amount < 2 ? 0 : entry->amount - 1;
  items.push_back(hung);
  return true;
}

bool ItemInventory::CommitHang(const ItemPtr& entry, const ItemPtr& hung) {
  const bool stands = CommitHangChange(entry, hung);
  UpdateInventory();
  return stands;
}

void ItemInventory::SortInventory() {
  std::stable_sort(items.begin(), items.end(), [](const ItemPtr& a, const ItemPtr& b) {
    // Two empty entries compare as equal, which keeps the strict ordering that stable_sort
    // requires.
    if (!a || !b) return a && !b;  // empty entries last
    if (a->isHanging != b->isHanging) return a->isHanging;
    if (a->rarity != b->rarity) return a->rarity > b->rarity;
    if (a->id != b->id) return a->id > b->id;
    return a->level > b->level;
  });
}

void ItemInventory::UpdateInventory() {
  SortInventory();
  UpdateItemInventoryCallback();
}

void ItemInventory::UpdateInventoryUI() { UpdateItemInventoryCallback(); }

void ItemInventory::RestoreMaterialItems(const std::vector<ItemPtr>& itemSet) {
  std::erase(items, nullptr);
  // Each kind's first material item in list order, so a list of thousands is linked in one pass.
  std::unordered_map<int32_t, ItemPtr> firstMaterial;
  std::vector<ItemPtr> kept;
  kept.reserve(items.size());
  for (const ItemPtr& e : items) {
    if (!isMaterialItem(*e)) {
      e->amount = 1;
      kept.push_back(e);
      continue;
    }
    if (const auto first = firstMaterial.find(e->id); first != firstMaterial.end()) {
      first->second->amount = AddSat32(first->second->amount, std::max(e->amount, 0));
      continue;
    }
    e->amount = std::max(e->amount, 0);
    e->SetMaterialItem(e);
    kept.push_back(e);
    firstMaterial.emplace(e->id, e);
  }
  items = std::move(kept);
  CreateItemInventoryDefaultData(items, itemSet);
  for (const ItemPtr& e : items) {
    if (isMaterialItem(*e)) firstMaterial.emplace(e->id, e);  // the defaults just added
  }
  // By position: a kind the catalogue does not list gets its material item appended here.
  for (size_t i = 0; i < items.size(); ++i) {
    const ItemPtr e = items[i];
    if (isMaterialItem(*e)) continue;
    if (const auto m = firstMaterial.find(e->id); m != firstMaterial.end()) {
      e->SetMaterialItem(m->second);
    } else {
      ItemPtr made = EnsureMaterialItem(*e);
      firstMaterial.emplace(e->id, made);
      e->SetMaterialItem(made);
    }
  }
}

void ItemInventory::CreateItemInventoryDefaultData(std::vector<ItemPtr>& items, const std::vector<ItemPtr>& itemSet) {
  for (auto t = itemSet.rbegin(); t != itemSet.rend(); ++t) {
    if (!*t) continue;
    const bool present = std::any_of(items.begin(), items.end(),
                                     [&](const ItemPtr& e) { return e && e->id == (*t)->id && isMaterialItem(*e); });
    if (present) continue;
    ItemPtr copy = (*t)->GetClone();
    copy->SetLevel(1);
    copy->amount = 0;
    copy->SetIsHanging(false);
    copy->SetMaterialItem(copy);
    items.push_back(copy);
  }
}

}  // namespace verdant
