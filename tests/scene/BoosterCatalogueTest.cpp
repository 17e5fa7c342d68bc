/*
 * Checks the rules for the booster list by parsing the shipped data as it stands and then with one
 * defect at a time. Shipped reads the file anew at each call, so no damage carries over to the
 * next case. The refusals build on the first test: because the shipped data is accepted, a refusal
 * comes from the edit alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scene/BoosterCatalogue.h"
#include "scene/GameContent.h"
#include "scene/JsonFields.h"

namespace verdant {
namespace {

nlohmann::json Shipped() {
  std::ifstream in(std::filesystem::path(GameContent::DefaultFolder()) / BoosterCatalogue::kFile);
  return nlohmann::json::parse(in);
}

TEST(BoosterCatalogueTest, TheShippedBoostersComeInTheManagersOrder) {
  const std::vector<BoosterContent> b = BoosterCatalogue::Parse(Shipped());
  // An assertion, because the lines below index four entries and must not run on a shorter list.
  ASSERT_EQ(b.size(), 4u);
  const char* kinds[] = {"Watering", "Fertilizer", "Pesticide", "Scarecrow"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(b[i].kind, kinds[i]);
  // Stops before the fourth entry, Scarecrow: it is passive, and a cooldown of 90 on it is refused
  // below.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(b[i].countDown, 90) << kinds[i];
  EXPECT_EQ(b[0].totalClick, 5);

  std::ifstream in(std::filesystem::path(VERDANT_SOURCE_DIR) / "assets" / "art" / "manifest.json");
  const nlohmann::json art = nlohmann::json::parse(in);
  for (const BoosterContent& c : b) EXPECT_TRUE(art.at("images").contains(c.picture)) << c.name;
}

TEST(BoosterCatalogueTest, RefusalsNameTheField) {
  struct Case {
    const char* what;
    // A plain function pointer is enough as long as the edits capture nothing.
    void (*edit)(nlohmann::json&);
    const char* field;
  };
  // The paths count from 0, and of two equal values the later one is blamed: copying the id of
  // entry 0 to entry 2 gives boosters[2].id.
  const Case cases[] = {
      {"no list", [](nlohmann::json& j) { j.erase("boosters"); }, "boosters"},
      {"three boosters", [](nlohmann::json& j) { j["boosters"].erase(3); }, "boosters"},
      {"order swapped", [](nlohmann::json& j) { std::swap(j["boosters"][0], j["boosters"][1]); }, "boosters[0].kind"},
      {"id twice", [](nlohmann::json& j) { j["boosters"][2]["id"] = j["boosters"][0]["id"]; }, "boosters[2].id"},
      {"name twice", [](nlohmann::json& j) { j["boosters"][3]["name"] = "Watering"; }, "boosters[3].name"},
      {"empty name", [](nlohmann::json& j) { j["boosters"][1]["name"] = ""; }, "boosters[1].name"},
      {"no picture", [](nlohmann::json& j) { j["boosters"][1].erase("picture"); }, "boosters[1].picture"},
      {"negative cooldown", [](nlohmann::json& j) { j["boosters"][2]["countDown"] = -1; }, "boosters[2].countDown"},
      {"fractional cooldown", [](nlohmann::json& j) { j["boosters"][1]["countDown"] = 1.5; }, "boosters[1].countDown"},
      {"no cooldown", [](nlohmann::json& j) { j["boosters"][0].erase("countDown"); }, "boosters[0].countDown"},
      {"a passive cooldown", [](nlohmann::json& j) { j["boosters"][3]["countDown"] = 90; }, "boosters[3].countDown"},
      {"no tap rate", [](nlohmann::json& j) { j["boosters"][0].erase("totalClick"); }, "boosters[0].totalClick"},
      {"tap rate elsewhere", [](nlohmann::json& j) { j["boosters"][1]["totalClick"] = 5; }, "boosters[1].totalClick"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = Shipped();
    c.edit(j);
    try {
      BoosterCatalogue::Parse(j);
      // Reached only when Parse did not throw. ADD_FAILURE does not end the test, so the remaining
      // cases still run.
      ADD_FAILURE() << "accepted: " << c.what;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), "boosters.json") << c.what;
      EXPECT_EQ(e.Field(), c.field) << c.what << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace verdant
