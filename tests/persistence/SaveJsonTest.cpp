/*
 * Checks the JSON mirror of a save in both directions: a GameData is exported, optionally edited
 * as JSON or as text, and imported again. A good mirror must give back an equal record, and a bad
 * one must give no record and an exact message that starts with the path of the offending field.
 * The refusal tests all begin from a valid export and spoil it through one table entry, so the
 * message can be traced to that edit. Sample games supply the valid starting points, and the tests
 * share no mutable state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "persistence/SaveFormat.h"
#include "persistence/SaveJson.h"
#include "persistence/SaveSamples.h"

namespace verdant {
namespace {

using Json = nlohmann::ordered_json;

// The small sample covers empty slots and an empty reward list; the large one covers filled slots,
// both reward types and amounts that need 64 bits. Going through dump and parse makes the values
// survive real text, not just a JSON tree in memory.
TEST(SaveJsonTest, ExportThenImportGivesTheSameSave) {
  for (const GameData& game : {samples::NewGame(), samples::LargeGame()}) {
    const std::string text = SaveJson::ToJson(game).dump(2);
    const SaveJsonResult back = SaveJson::FromJson(Json::parse(text));
    // This has to be an ASSERT because the next lines dereference the optional; the streamed error
    // says which field was refused.
    ASSERT_TRUE(back.gameData.has_value()) << back.error;
    EXPECT_EQ(*back.gameData, game);
    // Equal records must also serialize to equal save bytes, so a trip through JSON leaves the
    // save as it was.
    EXPECT_EQ(SaveFormat::Write(*back.gameData), SaveFormat::Write(game));
  }
}

TEST(SaveJsonTest, ExportMirrorsTheRecordsMemberByMember) {
  GameData game = samples::NewGame();
  // Only slot 1 is filled, so slot 0 stays empty and shows below how an empty slot is exported.
  game.gardenData.plantDatas[1] = PlantData{3, 2, 17, true, false, false};
  game.rewardManagerData.rewardDatas = {RewardData{RewardType::Ruby, 40, true, 25}};
  // A quarter second is exactly representable in a double, so the plain equality check further
  // down is sound.
  game.loginData = LoginData{1718000000.25};
  const Json j = SaveJson::ToJson(game);
  std::vector<std::string> keys;
  for (const auto& [key, value] : j.items()) keys.push_back(key);
  // The order counts as well as the names: ordered_json keeps insertion order, and a vector
  // comparison fails if two sections swap places.
  EXPECT_EQ(keys, (std::vector<std::string>{"playerData", "gardenData", "plantInventoryData", "plantShopData",
                                            "itemInventoryData", "rewardManagerData", "boosterListData", "spinData",
                                            "loginData"}));
  // An empty slot is written as null instead of being left out, so every later entry keeps its
  // slot index.
  EXPECT_EQ(j["gardenData"]["plantDatas"][0], nullptr);
  EXPECT_EQ(j["gardenData"]["plantDatas"][1].dump(),
            R"({"id":3,"generation":2,"level":17,"inGarden":true,"inPlantShop":false,"inPlantInventory":false})");
  // The reward type is exported by name, not as the number behind the enum; the refusal table
  // relies on this when it tries an unknown name.
  EXPECT_EQ(j["rewardManagerData"]["rewardDatas"][0].dump(),
            R"({"rewardType":"Ruby","amount":40,"isBonused":true,"bonusPercent":25})");
  EXPECT_EQ(j["loginData"]["lastTimeStamp"].get<double>(), 1718000000.25);
  EXPECT_EQ(j["playerData"]["gold"], 2000);
}

// These three records are optional in GameData, so null means absent and must come back without a
// value, not as a default record. Other sections don't share this: a null gardenData is refused in
// the table below.
TEST(SaveJsonTest, NullPlayerSpinAndLoginRecordsAreAccepted) {
  Json j = SaveJson::ToJson(samples::NewGame());
  j["playerData"] = nullptr;
  j["spinData"] = nullptr;
  j["loginData"] = nullptr;
  const SaveJsonResult back = SaveJson::FromJson(j);
  ASSERT_TRUE(back.gameData.has_value()) << back.error;
  EXPECT_FALSE(back.gameData->playerData.has_value());
  EXPECT_FALSE(back.gameData->spinData.has_value());
  EXPECT_FALSE(back.gameData->loginData.has_value());
}

// The text of a mirror is refused by its shape before it is built: a value nested very deep
// inside a known member, followed by another key, once crashed the reader.
TEST(SaveJsonTest, TextIsReadWithItsNestingBounded) {
  // The deepest path in a real mirror is root, section, list, entry: four levels, far inside the
  // limit, so even the large sample must pass.
  const std::string mirror = SaveJson::ToJson(samples::LargeGame()).dump(2);
  const SaveJsonResult back = SaveJson::FromText(mirror);
  ASSERT_TRUE(back.gameData.has_value()) << back.error;
  EXPECT_EQ(*back.gameData, samples::LargeGame());

  // A whole mirror whose first member, followed by all the others, holds the nesting.
  Json placeholder = SaveJson::ToJson(samples::NewGame());
  // The marker is swapped for nested text after dumping, so the deep value never has to exist as a
  // JSON tree in the test itself.
  placeholder["playerData"] = "here";
  const std::string whole = placeholder.dump();
  // Wraps the number 1 in depth pairs of open and close: depth 3 with brackets gives [[[1]]]. It
  // then replaces the marker, six characters counting its quotes, in a fresh copy of the whole
  // mirror.
  const auto nested = [&](size_t depth, const std::string& open, const std::string& close) {
    std::string v;
    for (size_t i = 0; i < depth; ++i) v += open;
    v += "1";
    for (size_t i = 0; i < depth; ++i) v += close;
    std::string text = whole;
    const size_t at = text.find("\"here\"");
    return text.replace(at, 6, v);
  };
  struct Case {
    const char* name;
    std::string text;
    // Null means only the start of the message is checked.
    const char* error;
  };
  // The root object counts as one level. MAX_DEPTH - 1 arrays inside it make exactly 32 levels,
  // which pass the depth check and are then refused for the wrong type; one more array makes 33
  // and is refused for depth.
  const Case cases[] = {
      {"three arrays deep", nested(3, "[", "]"), "playerData: expected an object"},
      {"as deep as allowed", nested(SaveJson::MAX_DEPTH - 1, "[", "]"), "playerData: expected an object"},
      {"one array too deep", nested(SaveJson::MAX_DEPTH, "[", "]"), "nested more than 32 levels deep"},
      {"100,000 arrays deep", nested(100000, "[", "]"), "nested more than 32 levels deep"},
      {"100,000 objects deep", nested(100000, "{\"a\": ", "}"), "nested more than 32 levels deep"},
      {"cut short", "{\"playerData\": ", nullptr},
      {"a number too large for a double", "{\"playerData\": 1e400}", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SaveJsonResult r = SaveJson::FromText(c.text);
    EXPECT_FALSE(r.gameData.has_value());
    if (c.error) {
      EXPECT_EQ(r.error, c.error);
    } else {
      // The rest of the message may vary with the parser's wording, so only the prefix is pinned.
      EXPECT_TRUE(r.error.starts_with("not valid JSON: ")) << r.error;
    }
  }
}

struct BadField {
  const char* name;
  // Edits a valid mirror in place; it may also replace the root altogether, as RootNotObject does.
  std::function<void(Json&)> change;
  const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadField's namespace.
// Without it, failures would print the parameter as raw bytes.
void PrintTo(const BadField& b, std::ostream* os) { *os << b.name; }

class SaveJsonRefusalTest : public ::testing::TestWithParam<BadField> {};

TEST_P(SaveJsonRefusalTest, NamesTheField) {
  GameData game = samples::NewGame();
  // A new game has no garden plants and no rewards, so one of each is added for the table entries
  // that edit plantDatas[3] and rewardDatas[0]. Removing either breaks those entries.
  game.gardenData.plantDatas[3] = PlantData{1, 1, 5, true, true, false};
  game.rewardManagerData.rewardDatas = {RewardData{RewardType::Gold, 100, false, 0}};
  Json j = SaveJson::ToJson(game);
  GetParam().change(j);
  const SaveJsonResult result = SaveJson::FromJson(j);
  EXPECT_FALSE(result.gameData.has_value());
  EXPECT_EQ(result.error, GetParam().error);
}

const BadField BAD_FIELDS[] = {
    {"TextForInteger", [](Json& j) { j["gardenData"]["plantDatas"][3]["level"] = "5"; },
     "gardenData.plantDatas[3].level: expected a 32-bit integer"},
    {"Int32Overflow", [](Json& j) { j["playerData"]["level"] = 2147483648LL; },
     "playerData.level: expected a 32-bit integer"},
    {"Int32Underflow", [](Json& j) { j["spinData"]["jackpotPrize"] = -2147483649LL; },
     "spinData.jackpotPrize: expected a 32-bit integer"},
    {"Int64Overflow", [](Json& j) { j["playerData"]["gold"] = 9223372036854775808ULL; },
     "playerData.gold: expected a 64-bit integer"},
    {"FractionForInteger", [](Json& j) { j["playerData"]["ruby"] = 1.5; },
     "playerData.ruby: expected a 64-bit integer"},
    {"NumberForBoolean", [](Json& j) { j["plantShopData"]["plantDatas"][7]["inGarden"] = 1; },
     "plantShopData.plantDatas[7].inGarden: expected true or false"},
    {"UnknownRewardType", [](Json& j) { j["rewardManagerData"]["rewardDatas"][0]["rewardType"] = "Diamond"; },
     "rewardManagerData.rewardDatas[0].rewardType: expected \"Gold\" or \"Ruby\""},
    {"TextForTimeStamp", [](Json& j) { j["loginData"]["lastTimeStamp"] = "yesterday"; },
     "loginData.lastTimeStamp: expected a number"},
    {"MissingMember", [](Json& j) { j["playerData"].erase("power"); },
     "playerData: required member \"power\" is missing"},
    {"UnknownMember", [](Json& j) { j["boosterListData"]["boosters"][0]["cooldown"] = 3; },
     "boosterListData.boosters[0]: unknown member \"cooldown\""},
    {"NullGarden", [](Json& j) { j["gardenData"] = nullptr; }, "gardenData: expected an object"},
    {"ListNotArray", [](Json& j) { j["itemInventoryData"]["itemDatas"] = Json::object(); },
     "itemInventoryData.itemDatas: expected an array"},
    {"EntryNotObject", [](Json& j) { j["plantInventoryData"]["plantDatas"][2] = 7; },
     "plantInventoryData.plantDatas[2]: expected an object"},
    {"RootNotObject", [](Json& j) { j = Json::array(); }, "expected an object"},
    {"ShortShop", [](Json& j) { j["plantShopData"]["plantDatas"].erase(0); },
     "plantShopData.plantDatas: 49 entries; expected 50"},
    {"UnequalGarden", [](Json& j) { j["gardenData"]["itemDatas"].push_back(nullptr); },
     "gardenData.itemDatas: 5 item slots for 4 plant slots; expected as many as plant slots"},
    {"PartialRow",
     [](Json& j) {
       // Both lists grow together to five. If only one did, the unequal-length message of the
       // entry above would be expected instead.
       j["gardenData"]["itemDatas"].push_back(nullptr);
       j["gardenData"]["plantDatas"].push_back(nullptr);
     },
     "gardenData.plantDatas: 5 plant slots; expected a positive multiple of 4 (four per garden row)"},
    {"ItemIdOutsideTheCatalogue", [](Json& j) { j["itemInventoryData"]["itemDatas"][0]["id"] = 18; },
     "itemInventoryData.itemDatas[0].id: item id 18 is not in the catalogue (0..17)"},
    {"RowsBeyondTheLevel",
     [](Json& j) {
       // Four more slots in each list make eight, two complete rows, so the length rules hold and
       // only the row limit for the level is broken.
       for (int i = 0; i < 4; ++i) {
         j["gardenData"]["itemDatas"].push_back(nullptr);
         j["gardenData"]["plantDatas"].push_back(nullptr);
       }
       j["playerData"]["level"] = 19;
     },
     "gardenData.plantDatas: 2 garden rows; level 19 allows at most 1"},
    {"InventoryTooLong", [](Json& j) { j["plantInventoryData"]["plantDatas"].push_back(nullptr); },
     "plantInventoryData.plantDatas: 21 slots; expected 20"},
    // Values no game could hold.
    {"NegativeGold", [](Json& j) { j["playerData"]["gold"] = -1; }, "playerData.gold: negative amount -1"},
    {"NegativeRubies", [](Json& j) { j["playerData"]["ruby"] = -20; }, "playerData.ruby: negative amount -20"},
    {"PlayerLevelZero", [](Json& j) { j["playerData"]["level"] = 0; }, "playerData.level: level 0 is outside 1..46335"},
    // Past the last level whose base curve fits in 32 bits.
    {"PlayerLevelPastTheEconomy", [](Json& j) { j["playerData"]["level"] = 46336; },
     "playerData.level: level 46336 is outside 1..46335"},
    {"BoosterLevelPastTheEconomy", [](Json& j) { j["boosterListData"]["boosters"][3]["level"] = 46336; },
     "boosterListData.boosters[3].level: level 46336 is outside 1..46335"},
    {"PlantAboveTheTopLevel", [](Json& j) { j["gardenData"]["plantDatas"][3]["level"] = 41; },
     "gardenData.plantDatas[3].level: level 41 is outside 1..40"},
    {"GardenPlantAtLevelZero", [](Json& j) { j["gardenData"]["plantDatas"][3]["level"] = 0; },
     "gardenData.plantDatas[3].level: level 0 is outside 1..40"},
    {"GenerationZero", [](Json& j) { j["plantShopData"]["plantDatas"][9]["generation"] = 0; },
     "plantShopData.plantDatas[9].generation: generation 0 is below 1"},
    {"ItemAboveTheTopLevel", [](Json& j) { j["itemInventoryData"]["itemDatas"][2]["level"] = 31; },
     "itemInventoryData.itemDatas[2].level: level 31 is outside 1..30"},
    {"NegativeItemAmount", [](Json& j) { j["itemInventoryData"]["itemDatas"][2]["amount"] = -3; },
     "itemInventoryData.itemDatas[2].amount: negative amount -3"},
    {"NegativeReward", [](Json& j) { j["rewardManagerData"]["rewardDatas"][0]["amount"] = -100; },
     "rewardManagerData.rewardDatas[0].amount: negative amount -100"},
    {"BoosterLevelZero", [](Json& j) { j["boosterListData"]["boosters"][1]["level"] = 0; },
     "boosterListData.boosters[1].level: level 0 is outside 1..46335"},
    {"NegativeJackpot", [](Json& j) { j["spinData"]["jackpotPrize"] = -5; },
     "spinData.jackpotPrize: negative amount -5"},
    {"TimeStampBefore1970", [](Json& j) { j["loginData"]["lastTimeStamp"] = -1.0; },
     "loginData.lastTimeStamp: time stamp -1.000000 is not 0 or a date between 1970 and 2100"},
    {"TimeStampAfter2100", [](Json& j) { j["loginData"]["lastTimeStamp"] = 1e12; },
     "loginData.lastTimeStamp: time stamp 1000000000000.000000 is not 0 or a date between 1970 and 2100"},
    {"NullShopLine", [](Json& j) { j["plantShopData"]["plantDatas"][12] = nullptr; },
     "plantShopData.plantDatas[12]: the shop has a line at every index; this one is null"},
    {"ShopIdNotItsIndex", [](Json& j) { j["plantShopData"]["plantDatas"][12]["id"] = 13; },
     "plantShopData.plantDatas[12].id: shop line 12 holds plant 13; each line holds its own plant"},
};

// The name becomes the test's suffix, so each entry's name must be unique and made of letters,
// digits or underscores, with no spaces.
INSTANTIATE_TEST_SUITE_P(Table, SaveJsonRefusalTest, ::testing::ValuesIn(BAD_FIELDS),
                         [](const ::testing::TestParamInfo<BadField>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace verdant
