#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
  EXPECT_FALSE(c.effectClips[9].empty());
  EXPECT_FALSE(c.loopClips[3].empty());
}

TEST(GameContentTest, EveryPictureTheDataNamesIsInTheArtSet) {
  std::ifstream in(std::filesystem::path(VERDANT_SOURCE_DIR) / "assets" / "art" / "manifest.json");
  const nlohmann::json art = nlohmann::json::parse(in);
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
  const Case cases[] = {
      {nullptr, "settings.json", ""},
      {"{ not json", "settings.json", ""},
      {R"({"reportMode": "RealMode"})", "settings.json", "adMode"},
      {R"({"adMode": "Sometimes", "reportMode": "RealMode"})", "settings.json", "adMode"},
      {R"({"adMode": "TestMode", "reportMode": 1})", "settings.json", "reportMode"},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    std::filesystem::copy_file(audio, dir.Path() / "audio.json");
    if (c.settings) Write(dir.Path(), "settings.json", c.settings);
    try {
      GameContent::Load(dir.Path().string());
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
  Write(dir.Path(), "audio.json", R"({"effects": ["a","b","c","d","e","f","g","h","i",""], "loops": ["a","b","c","d"]})");
  try {
    GameContent::Load(dir.Path().string());
    ADD_FAILURE() << "an empty clip name was accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.Field(), "effects[9]");
  }
  Write(dir.Path(), "audio.json", R"({"effects": ["a"], "loops": ["a","b","c","d"]})");
  try {
    GameContent::Load(dir.Path().string());
    ADD_FAILURE() << "a short list was accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.Field(), "effects");
    EXPECT_NE(std::string(e.what()).find("expected 10 entries"), std::string::npos);
  }
}

}  // namespace
}  // namespace verdant
