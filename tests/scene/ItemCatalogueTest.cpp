/*
 * Checks the item list that the game ships and the code that loads it. One test walks the loaded
 * items in order, and another hands the catalogue to an ItemSet in a headless scene. A third
 * damages a fresh copy of the shipped JSON in one place per case and expects a ContentError with
 * the file and field, and the last loads a content folder whose item file is absent or cut off.
 * The damage is done to the shipped data, so the positions in the cases rely on 18 entries ordered
 * by rarity, six to each.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/headless/HeadlessHost.h"
#include "platform/headless/TempFolder.h"
#include "items/ItemSet.h"
#include "scene/GameContent.h"
#include "scene/ItemCatalogue.h"
#include "scene/JsonFields.h"

namespace verdant {
namespace {

// Reads the file anew on each call, so a case can edit its copy without touching the next one's.
nlohmann::json Shipped() { return ReadJsonFile(GameContent::DefaultFolder(), "items.json"); }

int KindsOf(const Skill& s) {
  int n = 0;
  for (SkillKind k : kSkillKinds) n += s.IsEnabled(k) ? 1 : 0;
  return n;
}

TEST(ItemCatalogueTest, ShippedCatalogueFollowsTheRules) {
  const std::vector<ItemPtr> items = GameContent::Load(GameContent::DefaultFolder()).itemSet;
  ASSERT_EQ(items.size(), 18u);
  std::set<SkillKind> reached;
  for (size_t p = 0; p < items.size(); ++p) {
    const Item& t = *items[p];
    EXPECT_EQ(t.id, static_cast<int32_t>(p));
    // Integer division turns the position into the rarity: 0 to 5 give 0, 6 to 11 give 1 and 12 to
    // 17 give 2. Changing the number of items per rarity means changing this divisor.
    EXPECT_EQ(t.rarity, static_cast<Rarity>(p / 6));
    EXPECT_EQ(t.skill.isNormalItem, t.rarity == Rarity::Normal) << p;
    EXPECT_EQ(t.sprite, "item/" + std::to_string(p));
    EXPECT_EQ(t.level, 1);
    EXPECT_EQ(t.skill.level, 1);
    EXPECT_FALSE(t.name.empty());
    EXPECT_FALSE(t.description.empty());
    // Rarer kinds are worth more: one kind for Normal, two for Epic, three for Legendary.
    EXPECT_EQ(KindsOf(t.skill), static_cast<int>(t.rarity) + 1) << p;
    for (SkillKind k : kSkillKinds) {
      // A set, so a kind given by several items counts once in the total below.
      if (t.skill.IsEnabled(k)) reached.insert(k);
    }
  }
  EXPECT_EQ(reached.size(), 8u) << "every kind of bonus comes from some item";
}

TEST(ItemCatalogueTest, TheSetKnowsWhereEachRarityEnds) {
  HeadlessHost host;
  ItemSet* set = nullptr;
  host.engine().LoadScene("s", [&](Scene& s) {
    SceneObject* o = s.CreateObject("items");
    o->SetTag("ItemSet");
    set = o->AddComponent<ItemSet>();
  });
  ASSERT_EQ(ItemSet::Instance(), set);
  set->SetCatalogue(ItemCatalogue::Load(GameContent::DefaultFolder()));
  // These are inclusive last ids, so a rarity starts one past the entry before it: Epic runs from
  // 6 to 11.
  EXPECT_EQ(set->lastIdOfEachItemType, (std::vector<int32_t>{5, 11, 17}));
  EXPECT_EQ(set->itemSpriteSet.size(), 18u);
  EXPECT_EQ(set->itemSpriteSet[12], "item/12");
  EXPECT_EQ(set->Template(17)->id, 17);
  // Valid ids are 0 to 17; one step past either end must give null, not a neighbouring item.
  EXPECT_EQ(set->Template(18), nullptr);
  EXPECT_EQ(set->Template(-1), nullptr);
}

TEST(ItemCatalogueTest, BadCataloguesNameTheField) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> damage;
    std::string field;
  };
  // A fault in one entry is reported with its zero-based index, while a wrong count is reported on
  // the list as a whole. For a kind listed twice the second mention is the one named, hence
  // enables[1].
  const Case cases[] = {
      {"no list", [](nlohmann::json& j) { j.erase("items"); }, "items"},
      {"17 kinds", [](nlohmann::json& j) { j["items"].erase(17); }, "items"},
      {"id not its position", [](nlohmann::json& j) { j["items"][3]["id"] = 4; }, "items[3].id"},
      {"id a text", [](nlohmann::json& j) { j["items"][3]["id"] = "3"; }, "items[3].id"},
      {"no name", [](nlohmann::json& j) { j["items"][5].erase("name"); }, "items[5].name"},
      {"empty name", [](nlohmann::json& j) { j["items"][5]["name"] = ""; }, "items[5].name"},
      {"unknown rarity", [](nlohmann::json& j) { j["items"][8]["rarity"] = "Rare"; }, "items[8].rarity"},
      {"rarity out of order", [](nlohmann::json& j) { j["items"][6]["rarity"] = "Normal"; }, "items[6].rarity"},
      {"no sprite", [](nlohmann::json& j) { j["items"][0].erase("sprite"); }, "items[0].sprite"},
      {"no background", [](nlohmann::json& j) { j["items"][0].erase("background"); }, "items[0].background"},
      {"no skill", [](nlohmann::json& j) { j["items"][2].erase("skill"); }, "items[2].skill"},
      {"normal mark on an Epic", [](nlohmann::json& j) { j["items"][7]["skill"]["isNormalItem"] = true; },
       "items[7].skill.isNormalItem"},
      {"Normal without the mark", [](nlohmann::json& j) { j["items"][1]["skill"]["isNormalItem"] = false; },
       "items[1].skill.isNormalItem"},
      {"no kind", [](nlohmann::json& j) { j["items"][4]["skill"]["enables"] = nlohmann::json::array(); },
       "items[4].skill.enables"},
      {"unknown kind", [](nlohmann::json& j) { j["items"][4]["skill"]["enables"][0] = "enableMagic"; },
       "items[4].skill.enables[0]"},
      {"kind twice",
       [](nlohmann::json& j) { j["items"][12]["skill"]["enables"][1] = j["items"][12]["skill"]["enables"][0]; },
       "items[12].skill.enables[1]"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = Shipped();
    c.damage(j);
    // Parse has to throw: reaching the line after it means the damage was accepted. Another type
    // of exception is not caught here and fails the test.
    try {
      ItemCatalogue::Parse(j);
      ADD_FAILURE() << "accepted: " << c.what;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), "items.json") << c.what;
      EXPECT_EQ(e.Field(), c.field) << c.what << ": " << e.what();
    }
  }
}

TEST(ItemCatalogueTest, AMissingOrBrokenFileStopsTheLoad) {
  TempFolder dir;
  // These files are copied so that the load cannot stop for lack of them before it comes to
  // items.json.
  for (const char* name : {"settings.json", "audio.json", "plants.json"}) {
    std::filesystem::copy_file(std::filesystem::path(GameContent::DefaultFolder()) / name, dir.Path() / name);
  }
  try {
    GameContent::Load(dir.Path().string());
    ADD_FAILURE() << "loaded without items.json";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.File(), "items.json");
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // reads it. Both brackets stay open, which makes the JSON end too early.
  std::ofstream(dir.Path() / "items.json") << "{ \"items\": [";
  try {
    GameContent::Load(dir.Path().string());
    ADD_FAILURE() << "loaded a broken items.json";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.File(), "items.json");
    // The file name is the same as in the missing case, so the message has to tell the two apart.
    EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos);
  }
}

}  // namespace
}  // namespace verdant
