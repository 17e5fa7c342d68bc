/*
 * Builds one item template per kind from the JSON list and rejects the file at the first entry out
 * of place. Parse derives the id and the rarity each position must have and compares them with the
 * file. ReadSkill then checks the skill against that rarity, and the price is worked out last,
 * from the finished template.
 */
#include "scene/ItemCatalogue.h"

#include <array>
#include <utility>

#include "core/Formula.h"
#include "core/MConstant.h"
#include "scene/JsonFields.h"

namespace verdant {
namespace {

// The position of a name here is its Rarity value, both when reading and when naming the expected
// rarity in an error.
constexpr std::array<const char*, 4> kRarityNames = {"Normal", "Epic", "Legendary", "Mythical"};

// The enable flags as the data file names them, in skill-kind order.
constexpr std::array<std::pair<const char*, SkillKind>, 8> kFlagNames = {{
    {"enableIncreaseExp", SkillKind::Exp},
    {"enableIncreaseGold", SkillKind::Gold},
    {"enableIncreaseIdleGold", SkillKind::IdleGold},
    {"enableIncreaseBEx3Gold", SkillKind::X3Gold},
    {"enableIncreaseBEGetGold", SkillKind::GetGold},
    {"enableIncreaseBE10ClickPerSec", SkillKind::Click},
    {"enableIncreaseGoldOfButterfly", SkillKind::GoldOfButterfly},
    {"enableIncreaseRubyOfButterfly", SkillKind::RubyOfButterfly},
}};

Rarity ReadRarity(const JsonFields& f) {
  const std::string s = f.String();
  for (size_t r = 0; r < kRarityNames.size(); ++r) {
    if (s == kRarityNames[r]) return static_cast<Rarity>(r);
  }
  f.Fail("expected \"Normal\", \"Epic\", \"Legendary\" or \"Mythical\"");
}

Skill ReadSkill(const JsonFields& f, Rarity rarity) {
  Skill skill;
  const JsonFields normal = f.Field("isNormalItem");
  skill.isNormalItem = normal.Bool();
  // The file repeats what the rarity already implies, so the two must agree: true with Normal,
  // false with the rest. The three flags below are derived and not read.
  if (skill.isNormalItem != (rarity == Rarity::Normal)) {
    normal.Fail(rarity == Rarity::Normal ? "must be true for a Normal item"
                                         : "must be false for an item that is not Normal");
  }
  skill.isEpicItem = rarity == Rarity::Epic;
  skill.isLegendaryItem = rarity == Rarity::Legendary;
  skill.isMythicalItem = rarity == Rarity::Mythical;

  const JsonFields enables = f.Field("enables");
  const size_t n = enables.ArraySize();
  // An empty list would give an item whose skill does nothing.
  if (n == 0) enables.Fail("must enable at least one kind");
  for (size_t i = 0; i < n; ++i) {
    const JsonFields e = enables.At(i);
    const std::string name = e.String();
    bool known = false;
    for (const auto& [flag, kind] : kFlagNames) {
      if (name != flag) continue;
      // The skill being filled doubles as the record of flags already seen, so a repeated name is
      // caught without a separate set.
      if (skill.IsEnabled(kind)) e.Fail("\"" + name + "\" is listed twice");
      skill.SetEnabled(kind, true);
      known = true;
    }
    if (!known) e.Fail("unknown kind \"" + name + "\"");
  }
  skill.SetLevel(1);
  return skill;
}

}  // namespace

std::vector<ItemPtr> ItemCatalogue::Parse(const nlohmann::json& document, const std::string& file) {
  const JsonFields root(document, file);
  const JsonFields list = root.Field("items");
  const size_t count = list.ArraySize(static_cast<size_t>(MConstant::ITEM_INVENTORY_COUNT));
  std::vector<ItemPtr> templates;
  templates.reserve(count);
  for (size_t p = 0; p < count; ++p) {
    const JsonFields f = list.At(p);
    auto t = std::make_shared<Item>();
    const JsonFields id = f.Field("id");
    t->id = id.Int(0, MConstant::ITEM_INVENTORY_COUNT - 1);
    // Equal ids and positions let the finished vector be indexed by item id.
    if (static_cast<size_t>(t->id) != p) id.Fail("must equal the item's position, " + std::to_string(p));
    t->name = f.Field("name").String();
    const JsonFields rarity = f.Field("rarity");
    t->rarity = ReadRarity(rarity);
    // Integer division by six gives the rarity: positions 0 to 5 give 0 (Normal), 6 to 11 give 1
    // (Epic) and 12 to 17 give 2 (Legendary).
    const auto expected = static_cast<Rarity>(p / kKindsPerRarity);
    if (t->rarity != expected) {
      rarity.Fail(std::string("expected \"") + kRarityNames[static_cast<size_t>(expected)] +
                  "\" (six kinds per rarity, Normal to Legendary, in id order)");
    }
    t->sprite = f.Field("sprite").Picture();
    t->background = f.Field("background").Picture();
    t->description = f.Field("description").String(true);
    t->skill = ReadSkill(f.Field("skill"), t->rarity);
    // Templates start at level 1 with no copies owned.
    t->level = 1;
    t->amount = 0;
    // Called for its effect on the template, so it comes after the rarity, level and amount are
    // set.
    Formula::GetUpgradedItemPrice(*t);
    templates.push_back(std::move(t));
  }
  return templates;
}

std::vector<ItemPtr> ItemCatalogue::Load(const std::string& dataFolder) {
  return Parse(ReadJsonFile(dataFolder, kFile), kFile);
}

}  // namespace verdant
