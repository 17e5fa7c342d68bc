#include "scene/GameContent.h"

#include "scene/ItemCatalogue.h"
#include "scene/JsonFields.h"

namespace verdant {
namespace {

template <class Mode>
Mode ReadMode(const JsonFields& f) {
  const std::string s = f.String();
  if (s == "TestMode") return Mode::TestMode;
  if (s == "RealMode") return Mode::RealMode;
  f.Fail("expected \"TestMode\" or \"RealMode\"");
}

template <size_t N>
void ReadClips(const JsonFields& list, std::array<std::string, N>& out) {
  list.ArraySize(N);
  for (size_t i = 0; i < N; ++i) out[i] = list.At(i).String();
}

}  // namespace

std::string GameContent::DefaultFolder() { return std::string(VERDANT_SOURCE_DIR) + "/data"; }

GameContent GameContent::Load(const std::string& folder) {
  GameContent c;
  {
    const nlohmann::json j = ReadJsonFile(folder, "settings.json");
    JsonFields f(j, "settings.json");
    c.adMode = ReadMode<AdMode>(f.Field("adMode"));
    c.reportMode = ReadMode<ReportMode>(f.Field("reportMode"));
  }
  {
    const nlohmann::json j = ReadJsonFile(folder, "audio.json");
    JsonFields f(j, "audio.json");
    ReadClips(f.Field("effects"), c.effectClips);
    ReadClips(f.Field("loops"), c.loopClips);
  }
  c.itemSet = ItemCatalogue::Load(folder);
  return c;
}

}  // namespace verdant
