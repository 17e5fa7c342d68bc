/*
 * Reads the splash hints from JSON, checking each one's length before it is kept.
 */
#include "scene/SplashContent.h"

#include "scene/JsonFields.h"

namespace verdant {

SplashContent SplashContent::Load(const std::string& folder) {
  const nlohmann::json j = ReadJsonFile(folder, "splash.json");
  JsonFields f(j, "splash.json");
  SplashContent c;
  JsonFields hints = f.Field("hints");
  const size_t n = hints.ArraySize();
  for (size_t i = 0; i < n; ++i) {
    JsonFields h = hints.At(i);
    std::string s = h.String();
    // The size counts bytes, so in UTF-8 an accented letter uses two of the 120.
    if (s.empty() || s.size() > MAX_HINT_LENGTH) h.Fail("expected a hint of 1 to 120 characters");
    c.hints.push_back(std::move(s));
  }
  return c;
}

}  // namespace verdant
