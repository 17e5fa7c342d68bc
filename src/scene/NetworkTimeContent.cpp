/*
 * Reads the addresses in time.json into a NetworkTimeContent, keeping their file order and failing
 * on an entry that is not a web address.
 */
#include "scene/NetworkTimeContent.h"

#include "scene/JsonFields.h"

namespace verdant {
namespace {

bool IsWebAddress(const std::string& s) {
  return (s.rfind("http://", 0) == 0 && s.size() > 7) || (s.rfind("https://", 0) == 0 && s.size() > 8);
}

}  // namespace

NetworkTimeContent NetworkTimeContent::Load(const std::string& folder) {
  const nlohmann::json j = ReadJsonFile(folder, "time.json");
  JsonFields f(j, "time.json");
  NetworkTimeContent c;
  JsonFields urls = f.Field("urls");
  const size_t n = urls.ArraySize();
  for (size_t i = 0; i < n; ++i) {
    JsonFields u = urls.At(i);
    std::string s = u.String();
    if (!IsWebAddress(s)) u.Fail("expected an http:// or https:// address");
    c.urls.push_back(std::move(s));
  }
  return c;
}

}  // namespace verdant
