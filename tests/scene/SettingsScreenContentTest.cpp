/*
 * Checks the content of the settings screen: the shipped file must load with usable values, and
 * Parse must refuse a bad value with a ContentError that names the file and the field. Each
 * refusal starts from a small valid object in which one field is replaced.
 */
#include "scene/SettingsScreenContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LinkOpener.h"
#include "scene/GameContent.h"
#include "scene/JsonFields.h"

namespace verdant {
namespace {

nlohmann::json Good() {
  return {{"packageIdentifier", "org.verdant.garden"},
          {"storePage", "https://example.org/verdant"},
          {"leaderboardTitle", "High Gold"},
          {"policy", "text"}};
}

TEST(SettingsScreenContentTest, ShippedFileLoads) {
  const SettingsScreenContent c = SettingsScreenContent::Load(GameContent::DefaultFolder());
  EXPECT_TRUE(LinkOpener::IsSafeHttpsUrl(c.storePage));
  EXPECT_FALSE(c.policy.empty());
  EXPECT_FALSE(c.leaderboardTitle.empty());
  EXPECT_NE(c.packageIdentifier.find('.'), std::string::npos);
}

TEST(SettingsScreenContentTest, AddressesAndNamesThatCouldBeCommandsAreRefused) {
  struct Case {
    const char* field;
    nlohmann::json value;
  };
  // Addresses fail on a scheme other than https or on a space or quote, and identifiers on a
  // space, an empty part, a missing dot or a semicolon. The number and the null test wrong JSON
  // types.
  const std::vector<Case> cases{
      {"storePage", "http://example.org"},
      {"storePage", "file:///etc/passwd"},
      {"storePage", "https://example.org/$(id)x y"},
      {"storePage", "https://example.org/\"quoted\""},
      {"storePage", "javascript:alert(1)"},
      {"storePage", 5},
      {"packageIdentifier", "org.verdant garden"},
      {"packageIdentifier", "org..verdant"},
      {"packageIdentifier", "verdant"},
      {"packageIdentifier", "org.verdant;reboot"},
      {"policy", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    nlohmann::json j = Good();
    j[c.field] = c.value;
    try {
      SettingsScreenContent::Parse(j);
      ADD_FAILURE() << c.field << " = " << c.value.dump() << " was accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), "settings_screen.json");
      EXPECT_EQ(e.Field(), c.field) << e.what();
    }
  }
  // Shows that the unchanged object is accepted, so the refusals above come from the replaced
  // field.
  EXPECT_NO_THROW(SettingsScreenContent::Parse(Good()));
}

}  // namespace
}  // namespace verdant
