/*
 * Loads all authored content into one GameContent, file by file, and gives up at the first error.
 * Settings, audio and plants are parsed here; the other files go to their own loaders. A Recording
 * stays open throughout, so the asset names end up in the same object.
 */
#include "scene/GameContent.h"

#include "scene/ChestCatalogue.h"
#include "scene/ItemCatalogue.h"
#include "scene/JsonFields.h"

namespace verdant {
namespace {

// One reader serves both mode enums, which share these two enumerator names.
template <class Mode>
Mode ReadMode(const JsonFields& f) {
  const std::string s = f.String();
  if (s == "TestMode") return Mode::TestMode;
  if (s == "RealMode") return Mode::RealMode;
  f.Fail("expected \"TestMode\" or \"RealMode\"");
}

template <size_t N>
void ReadClips(const JsonFields& list, std::array<std::string, N>& out) {
  // N comes from the destination array, so the file must list exactly as many clips as the audio
  // manager has slots.
  list.ArraySize(N);
  for (size_t i = 0; i < N; ++i) out[i] = list.At(i).Sound();
}

}  // namespace

GameContent GameContent::Load(const std::string& folder) {
  GameContent c;
  // Declared after c and so destroyed before it: the thread's pointer never outlives the assets it
  // points at.
  const ContentAssets::Recording recording(c.assets);  // every picture and sound name read below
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
  {
    const nlohmann::json j = ReadJsonFile(folder, "plants.json");
    JsonFields list = JsonFields(j, "plants.json").Field("plants");
    list.ArraySize(static_cast<size_t>(GameController::NUMBER_OF_PLANTS));
    for (size_t i = 0; i < static_cast<size_t>(GameController::NUMBER_OF_PLANTS); ++i) {
      JsonFields e = list.At(i);
      const int32_t id = e.Field("id").Int(0, GameController::NUMBER_OF_PLANTS - 1);
      // The range check alone would accept swapped entries; this makes plants[3] the plant with id
      // 3.
      if (id != static_cast<int32_t>(i)) e.Field("id").Fail("must equal its position " + std::to_string(i));
      Plant::Pictures pictures;
      JsonFields stages = e.Field("stages");
      stages.ArraySize(Plant::kGrowthStages);
      for (size_t s = 0; s < pictures.size(); ++s) pictures[s] = stages.At(s).Picture();
      c.plants.push_back(Plant::MakeTemplate(id, e.Field("name").String(), std::move(pictures)));
    }
  }
  c.itemSet = ItemCatalogue::Load(folder);
  // Must follow the item set, which the chest reader uses to check the rarity chances.
  c.chests = ChestCatalogue::Load(folder, c.itemSet);
  c.boosters = BoosterCatalogue::Load(folder);
  c.ads = AdsContent::Load(folder);
  c.rewards = RewardContent::Load(folder);
  c.wheel = WheelCatalogue::Load(folder);
  c.time = NetworkTimeContent::Load(folder);
  c.splash = SplashContent::Load(folder);
  c.settingsScreen = SettingsScreenContent::Load(folder);
  return c;
}

}  // namespace verdant
