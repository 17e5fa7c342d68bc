/*
 * Checks the manifest that maps picture and sound names to files. Parse is tested on JSON text
 * alone, through Listed; LoadFrom and Resolve are tested on a temporary folder, where a name leads
 * to its listed file or else to a file of that name with one of the given extensions.
 */
#include "platform/sdl/AssetManifest.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "platform/headless/TempFolder.h"

namespace verdant {
namespace {

TEST(AssetManifestTest, ReadsTheShapesTheAssetToolsWrite) {
  struct Case {
    const char* what;
    const char* json;
    const char* name;
    const char* file;  // null: not listed
  };
  // Nested keys are joined with slashes, so plant, 3 and 4 become plant/3/4. The path
  // art/../../x.svg enters one folder and leaves two, ending above the start, while a..b.svg is
  // accepted because its dots are not a path part of their own.
  const Case cases[] = {
      {"flat strings", R"({"bg/sky": "scenery/sky.svg"})", "bg/sky", "scenery/sky.svg"},
      {"records with a file", R"({"images": {"bg/sky": {"file": "a.svg", "width": 1080}}})", "bg/sky", "a.svg"},
      {"records with a path", R"({"sounds": {"sfx/coin": {"path": "coin.wav"}}})", "sfx/coin", "coin.wav"},
      {"nested names", R"({"images": {"plant": {"3": {"4": "plants/03_4.svg"}}}})", "plant/3/4", "plants/03_4.svg"},
      {"metadata skipped", R"({"version": 1, "list": [1, 2], "x": "x.svg"})", "version", nullptr},
      {"a section wins over the root", R"({"images": {"a": "a.svg"}, "b": "b.svg"})", "b", nullptr},
      {"climbing out refused", R"({"a": "../secret.svg"})", "a", nullptr},
      {"absolute refused", R"({"a": "/etc/passwd"})", "a", nullptr},
      {"inner climb refused", R"({"a": "art/../../x.svg"})", "a", nullptr},
      {"dots in names are fine", R"({"a": "a..b.svg"})", "a", "a..b.svg"},
  };
  for (const Case& c : cases) {
    AssetManifest m;
    std::string error;
    // Parse succeeds even for the refused paths: a bad entry is left out and does not spoil the
    // whole manifest.
    ASSERT_TRUE(m.Parse(c.json, error)) << c.what << ": " << error;
    const auto listed = m.Listed(c.name);
    if (c.file) {
      ASSERT_TRUE(listed) << c.what;
      EXPECT_EQ(*listed, c.file) << c.what;
    } else {
      EXPECT_FALSE(listed) << c.what;
    }
  }
}

TEST(AssetManifestTest, RefusesWhatIsNotAnObject) {
  // Covers empty text, valid JSON of another type, a cut-off object and a trailing comma, which
  // JSON does not allow.
  for (const char* json : {"", "[1,2]", "\"x\"", "{\"a\": ", "{\"a\": 1,}"}) {
    AssetManifest m;
    std::string error;
    EXPECT_FALSE(m.Parse(json, error)) << json;
    EXPECT_FALSE(error.empty()) << json;
  }
}

TEST(AssetManifestTest, ResolvesListedFilesThenNamesWithExtensions) {
  TempFolder dir;
  // Creates the parent folders first, since opening a file for writing does not create them.
  auto touch = [&](const char* rel) {
    std::filesystem::create_directories((dir.Path() / rel).parent_path());
    std::ofstream(dir.Path() / rel) << "x";
  };
  touch("pics/one.svg");
  touch("icon/gold.png");
  std::ofstream(dir.Path() / "manifest.json") << R"({"images": {"one": "pics/one.svg", "gone": "pics/gone.svg"}})";
  AssetManifest m;
  ASSERT_TRUE(m.LoadFrom(dir.Path()));
  constexpr std::array<std::string_view, 2> ext = {".svg", ".png"};
  EXPECT_EQ(m.Resolve("one", ext), dir.Path() / "pics/one.svg");
  // This name is not in the manifest; it is found by adding .png after .svg has no match.
  EXPECT_EQ(m.Resolve("icon/gold", ext), dir.Path() / "icon/gold.png");
  EXPECT_FALSE(m.Resolve("gone", ext));  // listed, but the file is missing
  EXPECT_FALSE(m.Resolve("nothing", ext));
  EXPECT_FALSE(m.Resolve("../icon/gold", ext));

  // A damaged manifest is ignored; the folder still resolves by name.
  std::ofstream(dir.Path() / "manifest.json") << "{ not json";
  // A new object, so nothing read from the earlier manifest can help the lookup.
  AssetManifest damaged;
  EXPECT_FALSE(damaged.LoadFrom(dir.Path()));
  EXPECT_EQ(damaged.Resolve("icon/gold", ext), dir.Path() / "icon/gold.png");
}

}  // namespace
}  // namespace verdant
