#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace verdant {

// What the settings screen is set from, read from data/settings_screen.json: the package
// identifier behind the store link, the store page opened on a desktop (an https address, taken
// as data and never as a command), the leaderboard's title and the privacy-policy text.
struct SettingsScreenContent {
  static constexpr const char* kFile = "settings_screen.json";

  std::string packageIdentifier;
  std::string storePage;
  std::string leaderboardTitle;
  std::string policy;

  static SettingsScreenContent Load(const std::string& dataFolder);
  static SettingsScreenContent Parse(const nlohmann::json& document, const std::string& file = kFile);
};

}  // namespace verdant
