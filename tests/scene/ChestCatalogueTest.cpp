/*
 * Holds the shipped chests to their rules and checks that bad ones are refused with the path of
 * the offending field. Parse takes the item list beside the JSON, since a chance for a rarity is
 * valid only if items of that rarity exist. Shipped gives a fresh JSON document for each case to
 * damage, while Catalogue gives one shared list. The last test turns this round: it leaves the
 * JSON whole and thins out the items.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "scene/ChestCatalogue.h"
#include "scene/GameContent.h"
#include "scene/JsonFields.h"

namespace verdant {
namespace {

nlohmann::json Shipped() { return ReadJsonFile(GameContent::DefaultFolder(), "chests.json"); }
// Loaded at the first call and kept for the rest of the run, so the many cases share one load and
// the returned reference stays valid.
const std::vector<ItemPtr>& Catalogue() {
  static const std::vector<ItemPtr> items = GameContent::Load(GameContent::DefaultFolder()).itemSet;
  return items;
}

TEST(ChestCatalogueTest, ShippedChestsFollowTheRules) {
  std::ifstream in(std::filesystem::path(VERDANT_SOURCE_DIR) / "assets" / "art" / "manifest.json");
  const nlohmann::json images = nlohmann::json::parse(in).at("images");
  const std::array<Chest, 3> chests = GameContent::Load(GameContent::DefaultFolder()).chests;
  for (size_t i = 0; i < chests.size(); ++i) {
    const Chest& c = chests[i];
    EXPECT_TRUE(images.contains(c.sprite)) << c.sprite;
    // A chest's place in the list equals the value of its type, so reordering either the list or
    // the enum breaks this.
    EXPECT_EQ(c.chestType, static_cast<ChestType>(i));
    EXPECT_FALSE(c.name.empty());
    EXPECT_GT(c.price, 0);
    EXPECT_GE(c.itemNumber, 1);
    int32_t sum = 0;
    for (size_t r = 0; r < c.itemProbability.size(); ++r) {
      // Chances are likewise stored by rarity, which is why index 3 below can stand for Mythical.
      EXPECT_EQ(c.itemProbability[r].itemRarity, static_cast<Rarity>(r));
      sum += c.itemProbability[r].itemProbability;
    }
    // The chances are whole percentages and must make exactly 100, with no rounding allowed.
    EXPECT_EQ(sum, 100) << c.name;
    EXPECT_EQ(c.itemProbability[3].itemProbability, 0) << "no Mythical kind exists";
    if (i > 0) {
      EXPECT_GT(c.price, chests[i - 1].price);
    }
  }
  // A new game's 100 rubies buy a chest, but not the dearest one.
  EXPECT_LE(chests[0].price, 100);
  // Index 2 is the dearest chest, because the loop above has shown that prices rise strictly along
  // the list.
  EXPECT_GT(chests[2].price, 100);
}

TEST(ChestCatalogueTest, BadChestsNameTheField) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> damage;
    std::string field;
  };
  const Case cases[] = {
      {"no list", [](nlohmann::json& j) { j.erase("chests"); }, "chests"},
      {"two chests", [](nlohmann::json& j) { j["chests"].erase(2); }, "chests"},
      {"no name", [](nlohmann::json& j) { j["chests"][1].erase("name"); }, "chests[1].name"},
      {"unknown type", [](nlohmann::json& j) { j["chests"][0]["chestType"] = "Mythical"; }, "chests[0].chestType"},
      {"free", [](nlohmann::json& j) { j["chests"][0]["price"] = 0; }, "chests[0].price"},
      {"negative price", [](nlohmann::json& j) { j["chests"][2]["price"] = -5; }, "chests[2].price"},
      {"price a text", [](nlohmann::json& j) { j["chests"][2]["price"] = "150"; }, "chests[2].price"},
      {"no items", [](nlohmann::json& j) { j["chests"][1]["itemNumber"] = 0; }, "chests[1].itemNumber"},
      {"absurd item count", [](nlohmann::json& j) { j["chests"][1]["itemNumber"] = 1000000; }, "chests[1].itemNumber"},
      {"three chances", [](nlohmann::json& j) { j["chests"][0]["itemProbability"].erase(3); },
       "chests[0].itemProbability"},
      {"five chances",
       [](nlohmann::json& j) { j["chests"][0]["itemProbability"].push_back(j["chests"][0]["itemProbability"][0]); },
       "chests[0].itemProbability"},
      {"adds up to 90", [](nlohmann::json& j) { j["chests"][0]["itemProbability"][0]["itemProbability"] = 60; },
       "chests[0].itemProbability"},
      {"adds up to 110", [](nlohmann::json& j) { j["chests"][1]["itemProbability"][1]["itemProbability"] = 52; },
       "chests[1].itemProbability"},
      {"negative chance",
       [](nlohmann::json& j) {
         // Entry 0 is raised as entry 1 drops below zero; the refusal must name the single
         // negative chance, not the list as it does for a wrong total.
         j["chests"][0]["itemProbability"][1]["itemProbability"] = -5;
         j["chests"][0]["itemProbability"][0]["itemProbability"] = 100;
       },
       "chests[0].itemProbability[1].itemProbability"},
      {"a chance for Mythical, which has no kind",
       [](nlohmann::json& j) {
         // Two chances change here as well, and again the path must lead to the one entry that is
         // not allowed rather than to the list.
         j["chests"][2]["itemProbability"][3]["itemProbability"] = 10;
         j["chests"][2]["itemProbability"][1]["itemProbability"] = 40;
       },
       "chests[2].itemProbability[3].itemProbability"},
      {"rarities out of order", [](nlohmann::json& j) { j["chests"][1]["itemProbability"][0]["itemRarity"] = "Epic"; },
       "chests[1].itemProbability[0].itemRarity"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = Shipped();
    c.damage(j);
    try {
      ChestCatalogue::Parse(j, Catalogue());
      ADD_FAILURE() << "accepted: " << c.what;
    } catch (const ContentError& e) {
      // Parse is given JSON and no path, so the file name in the error comes from the catalogue
      // itself.
      EXPECT_EQ(e.File(), "chests.json") << c.what;
      EXPECT_EQ(e.Field(), c.field) << c.what << ": " << e.what();
    }
  }
}

TEST(ChestCatalogueTest, AChanceForARarityWithoutKindsIsRefused) {
  // A catalogue without Legendary kinds: the shipped chests give Legendary a chance.
  std::vector<ItemPtr> items;
  // The other rarities keep their items, so the Legendary chance is the only one left without any.
  for (const ItemPtr& t : Catalogue()) {
    if (t->rarity != Rarity::Legendary) items.push_back(t);
  }
  try {
    ChestCatalogue::Parse(Shipped(), items);
    ADD_FAILURE() << "accepted";
  } catch (const ContentError& e) {
    // The first chest is the first to be refused, and 2 is Legendary's place in the order of
    // rarities.
    EXPECT_EQ(e.Field(), "chests[0].itemProbability[2].itemProbability") << e.what();
  }
}

}  // namespace
}  // namespace verdant
