/*
 * Reads the settings screen's texts and addresses from JSON, with Load fetching the document and
 * Parse checking it field by field, so that errors are reported on the field that caused them.
 */
#include "scene/SettingsScreenContent.h"

#include "engine/LinkOpener.h"
#include "scene/JsonFields.h"

namespace verdant {
namespace {

// A reverse-domain package name: dot-separated parts of letters, digits and underscores.
bool IsPackageIdentifier(const std::string& s) {
  if (s.empty() || s.size() > 150 || s.front() == '.' || s.back() == '.') return false;
  bool dot = false;
  for (char c : s) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (c == '.') {
      // A second dot in a row means an empty part, so "org..game" is refused.
      if (dot) return false;
      dot = true;
    } else if (word) {
      dot = false;
    } else {
      return false;
    }
  }
  // At least one dot is required: "game" fails and "org.game" passes.
  return s.find('.') != std::string::npos;
}

}  // namespace

SettingsScreenContent SettingsScreenContent::Load(const std::string& folder) {
  return Parse(ReadJsonFile(folder, kFile));
}

SettingsScreenContent SettingsScreenContent::Parse(const nlohmann::json& document, const std::string& file) {
  JsonFields f(document, file);
  SettingsScreenContent c;
  JsonFields package = f.Field("packageIdentifier");
  c.packageIdentifier = package.String();
  // The identifier and the store page get a format check; the title and the policy only have to be
  // strings.
  if (!IsPackageIdentifier(c.packageIdentifier)) package.Fail("expected a package name such as \"org.example.game\"");
  JsonFields store = f.Field("storePage");
  c.storePage = store.String();
  if (!LinkOpener::IsSafeHttpsUrl(c.storePage)) store.Fail("expected an https address without spaces or quotes");
  c.leaderboardTitle = f.Field("leaderboardTitle").String();
  c.policy = f.Field("policy").String();
  return c;
}

}  // namespace verdant
