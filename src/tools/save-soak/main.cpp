// verdant-save-soak: plays the real main scene headless and saves through the game's own save
// path in a tight loop, so a test can kill it at any moment and check what is left on disk.
//   verdant-save-soak play DIR    loads the game in DIR (if any), then plays and saves until killed
//   verdant-save-soak check DIR   exit 0 if the save in DIR loads and holds one of the last two states
// Before each save, play appends "pending N HASH" to DIR/soak.log, and "saved N HASH" after it
// returns; HASH is that of the save's bytes. A save interrupted by the kill leaves either the
// state of the last "saved" line or the one pending after it, never anything else.
#include <fcntl.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/Formula.h"
#include "core/GameController.h"
#include "core/Player.h"
#include "garden/Garden.h"
#include "garden/GardenPlantSlotUI.h"
#include "garden/GardenUI.h"
#include "persistence/GameData.h"
#include "persistence/SaveFormat.h"
#include "persistence/SaveSystem.h"
#include "plants/PlantShop.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/posix/PosixStorage.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"

namespace {

using namespace verdant;

constexpr const char* kLogName = "soak.log";

uint64_t Hash(const std::string& bytes) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

std::string HashOfGame(const GameData& data) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, Hash(SaveFormat::Write(data)));
  return text;
}

void AppendLine(int fd, const std::string& line) {
  const std::string text = line + "\n";
  (void)!::write(fd, text.data(), text.size());  // one write: a line is whole or absent
}

struct Game {
  HeadlessHost host;
  PosixStorage storage;
  GameContent content;

  explicit Game(const std::filesystem::path& dir) : storage(dir) {
    host.engine().storage = &storage;
    content = GameContent::Load(GameContent::DefaultFolder());
    host.engine().LoadScene("Main", [this](Scene& s) { BuildMainScene(s, content); });
    host.Frame();
  }
};

// One step of play through the ordinary operations: planting the next affordable line in the
// first empty slot, taps, income.
void PlayStep(int step) {
  Player* player = Player::Instance();
  Garden* garden = Garden::Instance();
  GardenUI* gardenUI = GardenUI::Instance();
  PlantShop* shop = PlantShop::Instance();
  player->GetGold(100 + step % 7);
  player->GetExp(1);
  if (step % 5 == 0) {
    for (size_t slot = 0; slot < garden->plants.size() && slot < gardenUI->gardenPlantSlots.size(); ++slot) {
      if (garden->plants[slot]) continue;
      const PlantPtr& offer = shop->plants.at(slot % shop->plants.size());
      if (offer->level != 0 || !Formula::CanAfford(player->gold, offer->upgradePrice)) break;
      garden->ChangeToPlantMode(offer);
      garden->PlantPlant(gardenUI->gardenPlantSlots[slot]);
      break;
    }
  }
  if (step % 3 == 0) garden->TapAllPlants(1);
}

int Play(const std::filesystem::path& dir) {
  Game game(dir);
  GameController* gc = GameController::Instance();
  const int log = ::open((dir / kLogName).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (log < 0) {
    std::fprintf(stderr, "verdant-save-soak: cannot open %s\n", (dir / kLogName).c_str());
    return 1;
  }
  for (int step = 0;; ++step) {
    PlayStep(step);
    game.host.Frames(2);
    const std::string hash = HashOfGame(GameData::From(gc->Managers()));
    AppendLine(log, "pending " + std::to_string(step) + " " + hash);
    if (!SaveSystem::SaveGame(*gc)) {
      std::fprintf(stderr, "verdant-save-soak: a save failed\n");
      return 1;
    }
    AppendLine(log, "saved " + std::to_string(step) + " " + hash);
  }
}

int Check(const std::filesystem::path& dir) {
  // The last "saved" hash, and a "pending" one written after it.
  std::ifstream in(dir / kLogName, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  std::optional<std::string> saved, pendingAfter;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (lines.eof() && !text.empty() && text.back() != '\n') break;  // a line cut by the kill
    std::istringstream words(line);
    std::string kind, step, hash;
    words >> kind >> step >> hash;
    if (kind == "saved") {
      saved = hash;
      pendingAfter.reset();
    } else if (kind == "pending") {
      pendingAfter = hash;
    }
  }
  Game game(dir);
  GameController* gc = GameController::Instance();
  const SaveSystem::LoadSource source = SaveSystem::LastLoadSource();
  if (source == SaveSystem::LoadSource::Damaged) {
    std::fprintf(stderr, "verdant-save-soak: neither the save nor its backup could be read\n");
    return 1;
  }
  if (source == SaveSystem::LoadSource::NoFile) {
    if (saved) {
      std::fprintf(stderr, "verdant-save-soak: a save was made but no file is there\n");
      return 1;
    }
    return 0;
  }
  // What the file holds, read the game's way.
  std::optional<GameData> onDisk = SaveSystem::LoadGame();
  if (!onDisk) {
    std::fprintf(stderr, "verdant-save-soak: the save read at start-up does not read again\n");
    return 1;
  }
  const std::string hash = HashOfGame(*onDisk);
  if (hash != saved.value_or("") && hash != pendingAfter.value_or("")) {
    std::fprintf(stderr, "verdant-save-soak: the save holds state %s, expected %s or %s (%s)\n", hash.c_str(),
                 saved.value_or("none").c_str(), pendingAfter.value_or("none").c_str(),
                 source == SaveSystem::LoadSource::Backup ? "from the backup" : "from the save file");
    return 1;
  }
  // And the live game it loaded into holds the saved player.
  if (!onDisk->playerData || Player::Instance()->gold != onDisk->playerData->gold ||
      !(GameData::From(gc->Managers()).gardenData == onDisk->gardenData)) {
    std::fprintf(stderr, "verdant-save-soak: the loaded game differs from its save\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::string(argv[1]) != "play" && std::string(argv[1]) != "check")) {
    std::fprintf(stderr, "usage: verdant-save-soak play|check DIR\n");
    return 2;
  }
  const std::filesystem::path dir(argv[2]);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return std::string(argv[1]) == "play" ? Play(dir) : Check(dir);
}
