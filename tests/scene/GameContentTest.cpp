/*
 * Loads the game's content folder through GameContent::Load and checks both outcomes: the shipped
 * data is accepted and names pictures the art set has, and a damaged folder is refused with a
 * ContentError that names the file and the field. A damaged folder is either written by hand with
 * just settings.json and audio.json, or is a DataCopy of the shipped data with one value or file
 * spoiled. Both kinds live in a TempFolder, so the shipped data is only read and damage done in
 * one test does not reach another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>

#include "platform/headless/TempFolder.h"
#include "scene/GameContent.h"
#include "scene/JsonFields.h"

namespace verdant {
namespace {

void Write(const std::filesystem::path& dir, const std::string& name, const std::string& text) {
  std::ofstream(dir / name) << text;
}

TEST(GameContentTest, ShippedDataLoads) {
  const GameContent c = GameContent::Load(GameContent::DefaultFolder());
  // Indexes 9 and 3 are the last of the ten effects and four loops, so a list read only in part
  // shows here.
  EXPECT_FALSE(c.effectClips[9].empty());
  EXPECT_FALSE(c.loopClips[3].empty());
}

TEST(GameContentTest, EveryPictureTheDataNamesIsInTheArtSet) {
  std::ifstream in(std::filesystem::path(VERDANT_SOURCE_DIR) / "assets" / "art" / "manifest.json");
  const nlohmann::json art = nlohmann::json::parse(in);
  // The lookup goes by key, so the manifest's images must be an object keyed by picture name. This
  // is a reference into `art`, which has to outlive the loops below.
  const auto& images = art.at("images");
  const GameContent c = GameContent::Load(GameContent::DefaultFolder());
  for (const auto& p : c.plants) {
    for (const std::string& stage : p->Sprite()) EXPECT_TRUE(images.contains(stage)) << p->Name() << ": " << stage;
  }
  for (const auto& item : c.itemSet) {
    EXPECT_TRUE(images.contains(item->sprite)) << item->name;
    EXPECT_TRUE(images.contains(item->background)) << item->name;
  }
}

TEST(GameContentTest, BadFilesNameTheFileAndTheField) {
  const std::string audio = std::filesystem::path(GameContent::DefaultFolder()) / "audio.json";
  struct Case {
    const char* settings;  // null: file missing
    std::string file;
    std::string field;
  };
  // An empty field means the trouble is with the file as a whole: absent, or not JSON. The other
  // cases cover a field left out, an unknown word and a number where a word belongs.
  const Case cases[] = {
      {nullptr, "settings.json", ""},
      {"{ not json", "settings.json", ""},
      {R"({"reportMode": "RealMode"})", "settings.json", "adMode"},
      {R"({"adMode": "Sometimes", "reportMode": "RealMode"})", "settings.json", "adMode"},
      {R"({"adMode": "TestMode", "reportMode": 1})", "settings.json", "reportMode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings ? c.settings : "(no settings.json)");
    TempFolder dir;
    // Only audio.json is good beside the case's settings, and the folder has no plants.json or
    // items.json. The loader must therefore report settings.json before it complains of those.
    std::filesystem::copy_file(audio, dir.Path() / "audio.json");
    if (c.settings) Write(dir.Path(), "settings.json", c.settings);
    try {
      GameContent::Load(dir.Path().string());
      // Reached when Load returns without throwing. An exception of another type is not caught
      // here: it ends the test as failed and the remaining cases do not run.
      ADD_FAILURE() << "accepted: " << (c.settings ? c.settings : "(missing)");
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), c.file);
      EXPECT_EQ(e.Field(), c.field) << e.what();
    }
  }
}

TEST(GameContentTest, ArrayLengthsAndElementsAreChecked) {
  TempFolder dir;
  Write(dir.Path(), "settings.json", R"({"adMode": "TestMode", "reportMode": "TestMode"})");
  // Both lists have the right length, so the empty tenth name is the only thing to refuse. Indexes
  // count from 0, hence effects[9].
  Write(dir.Path(), "audio.json",
        R"({"effects": ["a","b","c","d","e","f","g","h","i",""], "loops": ["a","b","c","d"]})");
  try {
    GameContent::Load(dir.Path().string());
    ADD_FAILURE() << "an empty clip name was accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.Field(), "effects[9]");
  }
  // With one effect where ten are expected no single element is to blame, so the field is the
  // list's name without an index.
  Write(dir.Path(), "audio.json", R"({"effects": ["a"], "loops": ["a","b","c","d"]})");
  try {
    GameContent::Load(dir.Path().string());
    ADD_FAILURE() << "a short list was accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.Field(), "effects");
    EXPECT_NE(std::string(e.what()).find("expected 10 entries"), std::string::npos);
  }
}

// A copy of the shipped data in a temporary folder, to damage one file of.
class DataCopy {
 public:
  // The copy is flat: the iterator does not go into subfolders, and copy_file would throw on one.
  DataCopy() {
    for (const auto& e : std::filesystem::directory_iterator(GameContent::DefaultFolder())) {
      std::filesystem::copy_file(e.path(), dir_.Path() / e.path().filename());
    }
  }
  std::filesystem::path Path(const std::string& name) const { return dir_.Path() / name; }
  std::string Folder() const { return dir_.Path().string(); }
  // Replaces the first occurrence of `from` in the file with `to`.
  void Edit(const std::string& name, const std::string& from, const std::string& to) const {
    std::ifstream in(Path(name));
    // The extra parentheses keep this from being parsed as a function declaration. The whole text
    // is in memory before the same path is emptied for writing below.
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t at = text.find(from);
    // Stops a case from quietly testing undamaged data once the shipped text changes. The
    // assertion leaves only Edit, not the calling test, so the caller goes on and gets "accepted"
    // from Refusal.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(Path(name), std::ios::trunc) << text;
  }
  // The message of the refusal, or "accepted".
  std::string Refusal() const {
    // Only a ContentError becomes text. Anything else thrown passes through to the test and fails
    // it.
    try {
      GameContent::Load(Folder());
      return "accepted";
    } catch (const ContentError& e) {
      return e.what();
    }
  }

 private:
  TempFolder dir_;
};

TEST(GameContentTest, ASyntaxErrorGivesTheLineAndColumn) {
  DataCopy data;
  // Line 3 of settings.json loses the quotes of its key: the parser stops at its first letter.
  std::ofstream(data.Path("settings.json"), std::ios::trunc)
      << "{\n  \"adMode\": \"TestMode\",\n  reportMode: \"TestMode\"\n}\n";
  const std::string message = data.Refusal();
  // Lines and columns count from 1: two line breaks come before the key, and two spaces before its
  // first letter.
  EXPECT_NE(message.find("settings.json: is not valid JSON: line 3, column 3"), std::string::npos) << message;
}

TEST(GameContentTest, APathThatIsNotARegularFileIsRefusedWithoutWaiting) {
  {
    DataCopy data;
    // The name has to be free first, since mkfifo fails on a path that exists.
    std::filesystem::remove(data.Path("plants.json"));
    // A pipe with no writer: opening it for reading would wait for ever.
    ASSERT_EQ(::mkfifo(data.Path("plants.json").c_str(), 0600), 0);
    EXPECT_EQ(data.Refusal(), "plants.json: is not a regular file");
  }
  {
    DataCopy data;
    std::filesystem::remove(data.Path("items.json"));
    std::filesystem::create_directory(data.Path("items.json"));
    EXPECT_EQ(data.Refusal(), "items.json: is not a regular file");
  }
}

TEST(GameContentTest, PictureAndSoundNamesAreCheckedAndRecorded) {
  struct Case {
    const char* file;
    const char* from;
    std::string to;
    const char* message;
  };
  // The prefix "plant/" comes on top of a full-length run of x, so the name is six characters over
  // the limit. The quotes belong to the JSON text being replaced.
  const std::string longName = "\"plant/" + std::string(JsonFields::kMaxAssetNameLength, 'x') + "\"";
  // The searched names include their quotes, so "plant/0/1" cannot match the start of a longer
  // name such as plant/0/10. The malformed names are a step to the parent folder, an empty part
  // between two slashes and a leading slash.
  const Case cases[] = {
      {"plants.json", "\"plant/0/0\"", longName, "plants.json: plants[0].stages[0]: a picture name is at most 128"},
      {"plants.json", "\"plant/0/1\"", "\"../secret\"",
       "plants.json: plants[0].stages[1]: '../secret' is not a valid picture name"},
      {"audio.json", "\"sfx/8_click\"", "\"sfx//click\"",
       "audio.json: effects[8]: 'sfx//click' is not a valid sound name"},
      {"items.json", "\"item/0\"", "\"/item/0\"", "items.json: items[0].sprite: '/item/0' is not a valid picture name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    DataCopy data;
    data.Edit(c.file, c.from, c.to);
    const std::string message = data.Refusal();
    EXPECT_EQ(message.find(c.message), 0u) << message;
  }
  // What the shipped data names is recorded with the file and field, for the start-up check.
  const GameContent shipped = GameContent::Load(GameContent::DefaultFolder());
  // Asserted rather than expected, because front() on an empty list is undefined.
  ASSERT_FALSE(shipped.assets.pictures.empty());
  EXPECT_EQ(shipped.assets.pictures.front().name, "plant/0/0");
  EXPECT_EQ(shipped.assets.pictures.front().file, "plants.json");
  EXPECT_EQ(shipped.assets.pictures.front().field, "plants[0].stages[0]");
  ASSERT_EQ(shipped.assets.sounds.size(), 14u);  // ten effects and four loops
  // Effects are recorded before loops, so entry 8 here is effects[8] of audio.json.
  EXPECT_EQ(shipped.assets.sounds[8].name, "sfx/8_click");
}

// A number no field can hold, however it is written, is refused with the file and field named;
// none ends the game from inside the parser.
TEST(GameContentTest, HostileNumbersNameTheFileAndTheField) {
  struct Case {
    const char* file;
    const char* from;
    std::string to;
    const char* refusal;  // how the message starts
  };
  // Each number breaks at a different limit. 1e400 and a 1 with 400 zeros exceed a double, whose
  // largest value is about 1.8e308. 1e30 fits a double but no 64-bit integer. 18446744073709551616
  // is 2^64, one past the unsigned range, so the parser turns it into a floating-point value.
  // 9223372036854775808 is 2^63, which still fits unsigned but not signed, so it gets the range
  // message instead. 1e308 is a valid double, yet far outside what timeRate allows.
  const Case cases[] = {
      {"chests.json", "\"price\": 30", "\"price\": 1e400", "chests.json: chests[0].price: the number is too large"},
      {"chests.json", "\"price\": 80", "\"price\": -1e400", "chests.json: chests[1].price: the number is too large"},
      {"chests.json", "\"price\": 30", "\"price\": 1" + std::string(400, '0'),
       "chests.json: chests[0].price: the number is too large"},
      {"chests.json", "\"price\": 30", "\"price\": 1e30", "chests.json: chests[0].price: expected a whole number"},
      {"chests.json", "\"price\": 30", "\"price\": 18446744073709551616",
       "chests.json: chests[0].price: expected a whole number"},
      {"chests.json", "\"price\": 30", "\"price\": 9223372036854775808", "chests.json: chests[0].price: must be"},
      {"chests.json", "\"price\": 30", "\"price\": 30.5", "chests.json: chests[0].price: expected a whole number"},
      {"wheel.json", "\"timeRate\": 5", "\"timeRate\": 1e400", "wheel.json: timeRate: the number is too large"},
      {"wheel.json", "\"timeRate\": 5", "\"timeRate\": 1e308", "wheel.json: timeRate: must be between"},
      {"wheel.json", "\"chance\": 25", "\"chance\": 1E+999", "wheel.json: sectors[1].chance: the number is too large"},
      {"wheel.json", "[[0, 0, 0, 2.5]", "[[0, 0, 0, -2e999]", "wheel.json: curves[1][0][3]: the number is too large"},
      {"rewards.json", "[25.0, 50.0]", "[25.0, 5e400]",
       "rewards.json: butterflies[1].range[1]: the number is too large"},
  };
  for (const Case& c : cases) {
    // Cutting the text at 40 characters keeps the case with 400 zeros readable in a failure.
    SCOPED_TRACE(std::string(c.file) + " " + c.to.substr(0, 40));
    DataCopy data;
    // Only the first match changes, so the index in the expected field follows the shipped order:
    // the first price of 80 is in chest 1, the first chance of 25 in sector 1.
    data.Edit(c.file, c.from, c.to);
    const std::string message = data.Refusal();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(message.rfind(c.refusal, 0), 0u) << message;
  }
}

TEST(GameContentTest, TextsHaveALengthLimit) {
  DataCopy data;
  // One character over the limit, 4097 against 4096, so a check that is off by one would let it
  // through.
  data.Edit("plants.json", "\"Sprout\"", "\"" + std::string(JsonFields::kMaxTextLength + 1, 'a') + "\"");
  const std::string message = data.Refusal();
  EXPECT_EQ(message.find("plants.json: plants[0].name: is longer than 4096 characters"), 0u) << message;
}

}  // namespace
}  // namespace verdant
