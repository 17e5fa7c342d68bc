/*
 * Reads the advertisement settings field by field into an AdsContent. JsonFields carries the
 * position in the file, so a wrong value is reported by its field, and Load returns only when
 * every field was accepted.
 */
#include "scene/AdsContent.h"

#include "scene/JsonFields.h"

namespace verdant {
namespace {

bool IsWebAddress(const std::string& s) {
  return (s.rfind("http://", 0) == 0 && s.size() > 7) || (s.rfind("https://", 0) == 0 && s.size() > 8);
}

}  // namespace

AdsContent AdsContent::Load(const std::string& folder) {
  const nlohmann::json j = ReadJsonFile(folder, "ads.json");
  JsonFields f(j, "ads.json");
  AdsContent c;
  c.appId = f.Field("appId").String();
  c.testAdUnitId = f.Field("testAdUnitId").String();
  JsonFields devices = f.Field("testDeviceIds");
  devices.ArraySize(2);
  for (size_t i = 0; i < 2; ++i) c.testDeviceIds.push_back(devices.At(i).String());
  JsonFields units = f.Field("adUnits");
  // The placement's name is the JSON key and its index the place in adUnits, so a new placement
  // needs an entry in the file too.
  for (size_t i = 0; i < kPlacements.size(); ++i) c.adUnits[i] = units.Field(kPlacements[i]).String();
  JsonFields urls = f.Field("connectivityUrls");
  const size_t n = urls.ArraySize();
  for (size_t i = 0; i < n; ++i) {
    JsonFields u = urls.At(i);
    std::string s = u.String();
    if (!IsWebAddress(s)) u.Fail("expected an http:// or https:// address");
    c.connectivityUrls.push_back(std::move(s));
  }
  JsonFields standIn = f.Field("standIn");
  c.standInLoadSeconds = standIn.Field("loadSeconds").Number(0.0, 60.0);
  c.standInRewardSeconds = standIn.Field("rewardSeconds").Number(0.0, 120.0);
  return c;
}

}  // namespace verdant
