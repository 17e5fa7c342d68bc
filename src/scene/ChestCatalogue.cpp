/*
 * Builds the shop's chests from JSON, checking each field as it is read. Parse fixes the number of
 * entries and passes each one to ReadChest, which checks the rarity table against the item
 * catalogue, so the items must be loaded before the chests.
 */
#include "scene/ChestCatalogue.h"

#include "scene/JsonFields.h"

namespace verdant {
namespace {

// An index here is cast to Rarity, so the order must follow that enum.
constexpr std::array<const char*, 4> kRarityNames = {"Normal", "Epic", "Legendary", "Mythical"};
// ReadType casts the index to ChestType, so this order must follow that enum too.
constexpr std::array<const char*, 3> kTypeNames = {"Normal", "Epic", "Legendary"};

ChestType ReadType(const JsonFields& f) {
  const std::string s = f.String();
  for (size_t t = 0; t < kTypeNames.size(); ++t) {
    if (s == kTypeNames[t]) return static_cast<ChestType>(t);
  }
  // Fail throws, so no return value is needed here.
  f.Fail("expected \"Normal\", \"Epic\" or \"Legendary\"");
}

// Tells whether at least one item has this rarity; null entries are skipped.
bool HasKinds(const std::vector<ItemPtr>& itemSet, Rarity r) {
  for (const ItemPtr& t : itemSet) {
    if (t && t->rarity == r) return true;
  }
  return false;
}

Chest ReadChest(const JsonFields& f, const std::vector<ItemPtr>& itemSet) {
  Chest c;
  c.name = f.Field("name").String();
  c.chestType = ReadType(f.Field("chestType"));
  c.sprite = f.Field("sprite").Picture();
  c.desc = f.Field("desc").String(true);
  c.itemNumber = f.Field("itemNumber").Int(1, ChestCatalogue::MAX_ITEMS);
  c.price = f.Field("price").Int(1, ChestCatalogue::MAX_PRICE);
  const JsonFields table = f.Field("itemProbability");
  table.ArraySize(Chest::RARITIES);
  int32_t sum = 0;
  for (size_t r = 0; r < Chest::RARITIES; ++r) {
    const JsonFields e = table.At(r);
    const JsonFields rarity = e.Field("itemRarity");
    // The name is checked against its position, so a swapped or repeated rarity fails here and r
    // can serve as the rarity below.
    if (rarity.String() != kRarityNames[r]) {
      rarity.Fail(std::string("expected \"") + kRarityNames[r] + "\" (one entry per rarity, Normal to Mythical)");
    }
    const JsonFields chance = e.Field("itemProbability");
    const int32_t p = chance.Int(0, 100);
    // A rarity without items may be listed only with chance 0, otherwise a draw could pick a
    // rarity that has nothing to give.
    if (p > 0 && !HasKinds(itemSet, static_cast<Rarity>(r))) {
      chance.Fail(std::string("must be 0: the item catalogue has no ") + kRarityNames[r] + " kind");
    }
    c.itemProbability[r] = {static_cast<Rarity>(r), p};
    sum += p;
  }
  // Chances of 70, 20, 9 and 1 pass; 70, 20, 9 and 0 fail with "found 99". The error names the
  // whole table because no single entry is wrong. Four chances of at most 100 cannot overflow the
  // sum.
  if (sum != 100) table.Fail("the chances must add up to 100, found " + std::to_string(sum));
  return c;
}

}  // namespace

std::array<Chest, ChestSet::CHESTS> ChestCatalogue::Parse(const nlohmann::json& document,
                                                          const std::vector<ItemPtr>& itemSet,
                                                          const std::string& file) {
  const JsonFields list = JsonFields(document, file).Field("chests");
  std::array<Chest, ChestSet::CHESTS> chests;
  list.ArraySize(chests.size());
  for (size_t i = 0; i < chests.size(); ++i) chests[i] = ReadChest(list.At(i), itemSet);
  return chests;
}

std::array<Chest, ChestSet::CHESTS> ChestCatalogue::Load(const std::string& dataFolder,
                                                         const std::vector<ItemPtr>& itemSet) {
  return Parse(ReadJsonFile(dataFolder, kFile), itemSet, kFile);
}

}  // namespace verdant
