#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/SceneSingleton.h"

namespace verdant {

class Storage;

// The player's lifetime counts. Kept in stats.json beside the save, never in the save itself.
struct StatisticsData {
  double timePlayed = 0.0;  // seconds of real time the garden was running
  int64_t goldEarned = 0;   // every gold gain, from any source
  int64_t taps = 0;         // taps on planted plants
  int64_t plantsBought = 0;
  int64_t upgrades = 0;  // plant levels and booster levels bought
  int64_t rowsBought = 0;
  int64_t chestsOpened = 0;
  int64_t itemsUpgraded = 0;
  int64_t butterfliesCaught = 0;
  int64_t wheelSpins = 0;
  int64_t advertsWatched = 0;     // adverts watched to the end (the reward was earned)
  int64_t idleGold = 0;           // gold paid by the idle reward
  int64_t bestGoldPerSecond = 0;  // the highest per-second income the garden has had

  bool operator==(const StatisticsData&) const = default;

  // The file's text: one JSON object, a version and every count by name.
  std::string ToJson() const;
  // Reads what ToJson wrote. Refuses (nullopt, with `problem` naming the field) anything else:
  // not an object, a newer version, a count that is not a whole number from 0 up, a time that
  // is negative or beyond a lifetime. Missing counts are 0; names it does not know are skipped.
  static std::optional<StatisticsData> FromJson(std::string_view text, std::string& problem);

  static constexpr int32_t VERSION = 1;
  static constexpr size_t MAX_FILE_BYTES = size_t{64} << 10;
};

// The statistics of the player on this device: loaded from stats.json when the scene is created
// (a missing file is a fresh start, an unreadable one is set aside and counting starts from
// zero), counted where each action happens, and written by every save, beside it. They go on
// counting through a new game; an exported garden takes them along and an imported one brings
// its own.
class Statistics : public SceneSingleton<Statistics> {
 public:
  static constexpr const char* kClassName = "Statistics";
  static constexpr const char* kFileName = "stats.json";
  static constexpr const char* kBackupName = "stats.json.bak";

  // The counts of the running garden, if it has statistics (a bare test scene has none).
  static Statistics* Current() { return current_; }
  // Adds to one count of the running garden; nothing without one. Saturates at the top.
  static void Add(int64_t StatisticsData::*count, int64_t amount = 1);

  // The counts now, time played up to this frame.
  StatisticsData Snapshot() const;
  // Replaces the counts (an imported garden's), time played counting on from them.
  void Reset(const StatisticsData& data);
  // Writes stats.json, keeping the file it replaces as stats.json.bak.
  bool Write(const Storage& storage) const;
  // Reads stats.json; what could not be read is moved aside, told in one log line, and the
  // counts start from zero.
  static StatisticsData Read(const Storage& storage);

  // Seconds between looks at the garden's income for the best gold per second.
  static constexpr float INCOME_CHECK_SECONDS = 1.0f;
  // The garden's gold per second now: every planted plant's gold per tick, bonuses included.
  int64_t GardenGoldPerSecond() const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  Routine WatchIncome();

  StatisticsData data_;
  double countedFrom_ = 0.0;  // the real time timePlayed was last brought up to date
  static inline Statistics* current_ = nullptr;
};

}  // namespace verdant
