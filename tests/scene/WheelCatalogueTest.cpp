/*
 * Parses the shipped wheel and edited copies of it with WheelCatalogue::Parse. The shipped one
 * must give six sectors and curves that go from 0 to 1 without falling; each copy, spoiled by one
 * edit, must raise a ContentError naming wheel.json and the field. Shipped reads the JSON afresh
 * for each case, so edits do not add up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scene/GameContent.h"
#include "scene/JsonFields.h"
#include "scene/WheelCatalogue.h"

namespace verdant {
namespace {

nlohmann::json Shipped() {
  std::ifstream in(std::filesystem::path(GameContent::DefaultFolder()) / WheelCatalogue::kFile);
  return nlohmann::json::parse(in);
}

TEST(WheelCatalogueTest, TheShippedWheelHasSixSectorsWhoseChancesMakeAHundred) {
  const WheelContent w = WheelCatalogue::Parse(Shipped());
  EXPECT_EQ(w.timeRate, 5.0f);
  ASSERT_EQ(w.prize.size(), 6u);
  EXPECT_EQ(w.prizeChance, (std::vector<int32_t>{30, 25, 20, 10, 10, 5}));
  // The sixth sector is left out: its prize is not held to the minimum of 2.
  for (size_t k = 0; k < 5; ++k) EXPECT_GE(w.prize[k], 2) << "every multiplier sector raises the income";
  ASSERT_FALSE(w.curves.empty());
  for (const AnimationCurve& c : w.curves) {
    EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 1.0f);
    float last = 0.0f;
    // Samples every 0.05 of the curve. The 1e-5 of slack lets float rounding pass on flat
    // stretches.
    for (int i = 1; i <= 20; ++i) {
      const float v = c.Evaluate(static_cast<float>(i) / 20.0f);
      EXPECT_GE(v, last - 1e-5f) << "the wheel never turns back";
      last = v;
    }
  }
}

TEST(WheelCatalogueTest, RefusalsNameTheField) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*edit)(nlohmann::json&);
    const char* field;
  };
  // When the sectors are wrong only as a group, the field is the whole list: raising the first
  // chance from 30 to 40 makes the total 110. Curve indexes read curve, key, number within the
  // key, and the second number is the value, so [0][1][1] = 0.5 makes curve 0 end at half.
  const Case cases[] = {
      {"no sectors", [](nlohmann::json& j) { j.erase("sectors"); }, "sectors"},
      {"an empty prize list", [](nlohmann::json& j) { j["sectors"] = nlohmann::json::array(); }, "sectors"},
      {"five sectors", [](nlohmann::json& j) { j["sectors"].erase(5); }, "sectors"},
      {"a multiplier of 0", [](nlohmann::json& j) { j["sectors"][1]["prize"] = 0; }, "sectors[1].prize"},
      {"a negative chance", [](nlohmann::json& j) { j["sectors"][2]["chance"] = -5; }, "sectors[2].chance"},
      {"chances over 100", [](nlohmann::json& j) { j["sectors"][0]["chance"] = 40; }, "sectors"},
      {"no chance at all",
       [](nlohmann::json& j) {
         for (auto& s : j["sectors"]) s["chance"] = 0;
       },
       "sectors"},
      {"an empty curve list", [](nlohmann::json& j) { j["curves"] = nlohmann::json::array(); }, "curves"},
      {"no curves", [](nlohmann::json& j) { j.erase("curves"); }, "curves"},
      {"a curve ending short", [](nlohmann::json& j) { j["curves"][0][1][1] = 0.5; }, "curves[0][1]"},
      {"a curve not starting at 0", [](nlohmann::json& j) { j["curves"][1][0][1] = 0.2; }, "curves[1][0]"},
      {"no seconds per turn", [](nlohmann::json& j) { j.erase("timeRate"); }, "timeRate"},
      {"zero seconds per turn", [](nlohmann::json& j) { j["timeRate"] = 0; }, "timeRate"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = Shipped();
    c.edit(j);
    try {
      WheelCatalogue::Parse(j);
      ADD_FAILURE() << "accepted: " << c.what;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), "wheel.json") << c.what;
      EXPECT_EQ(e.Field(), c.field) << c.what;
    }
  }
}

}  // namespace
}  // namespace verdant
