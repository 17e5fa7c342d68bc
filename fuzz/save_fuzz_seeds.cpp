// Writes the seed corpus for the save reader's fuzzer: valid saves in every record form the
// writer can produce, so mutations start from streams that reach deep into the decoder.
#include <cstdio>
#include <fstream>
#include <string>

#include "persistence/SaveFormat.h"
#include "persistence/SaveSamples.h"

namespace {

// Builds on NewGame(), so whatever isn't set here keeps the value that NewGame() gave it.
verdant::GameData MidGame() {
  verdant::GameData g = verdant::samples::NewGame();
  g.playerData = verdant::PlayerData{12, 3400, 987654, 42, 3};
  // Both garden lists become eight empty slots before any is filled, so the indexes below exist.
  // With plants at 0 and 5, the empty runs left are 1 to 4 and 6 to 7, one of them between two
  // records.
  g.gardenData.plantDatas.assign(8, std::nullopt);
  g.gardenData.itemDatas.assign(8, std::nullopt);
  g.gardenData.plantDatas[0] = verdant::PlantData{0, 1, 17, true, true, false};
  g.gardenData.plantDatas[5] = verdant::PlantData{3, 2, 40, true, false, false};
  g.gardenData.itemDatas[2] = verdant::ItemData{4, 3, 1, true};
  // Nothing resizes this list, so NewGame() has to supply at least eight plant slots.
  g.plantInventoryData.plantDatas[7] = verdant::PlantData{9, 1, 5, false, true, true};
  g.itemInventoryData.itemDatas.push_back(verdant::ItemData{4, 3, 1, true});
  g.rewardManagerData.rewardDatas.push_back(verdant::RewardData{verdant::RewardType::Ruby, 50, true, 10});
  g.rewardManagerData.rewardDatas.push_back(verdant::RewardData{verdant::RewardType::Gold, 123456, false, 0});
  g.spinData = verdant::SpinData{340};
  g.loginData = verdant::LoginData{1718000000.5};
  return g;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  int written = 0;
  const verdant::GameData games[] = {verdant::samples::NewGame(), MidGame()};
  for (int g = 0; g < 2; ++g) {
    // Variant 0 keeps the default options and each later one changes a single option, so two games
    // give 14 files, seed-0-0.dat to seed-1-6.dat. A new variant needs this bound raised as well.
    for (int variant = 0; variant < 7; ++variant) {
      verdant::SaveWriteOptions o;
      if (variant == 1) o.libraryName = "Garden, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null";
      if (variant == 2) o.reuseMetadata = false;
      if (variant == 3) o.nullRuns = false;
      if (variant == 4) o.typedMembers = false;
      if (variant == 5) o.objectArrays = true;
      if (variant == 6) o.inlineObjects = true;
      const std::string path = dir + "/seed-" + std::to_string(g) + "-" + std::to_string(variant) + ".dat";
      // The stream creates the file but not its folder, so OUT_DIR must exist beforehand.
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << verdant::SaveFormat::Write(games[g], o);
      // A failed open leaves the stream in a failed state through the write, so this test catches
      // it too.
      if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
      }
      ++written;
    }
  }
  std::printf("%d seeds in %s\n", written, dir.c_str());
  return 0;
}
