/*
 * Converts the lifetime counts to and from JSON and keeps the running garden's totals. The table
 * kCounts drives both directions, so writing and reading agree on names and fields. OnCreate loads
 * the saved totals and publishes the instance through current_, which the static Add uses to reach
 * them. Played time is not ticked: Snapshot works it out from countedFrom_, and Write stores such
 * a snapshot. Peak income is sampled by WatchIncome and once more in each snapshot.
 */
#include "persistence/Statistics.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Storage.h"
#include "garden/Garden.h"
#include "garden/Plant.h"
#include "persistence/SaveSystem.h"

namespace verdant {
namespace {

// Every count by its name in the file, in the order the file lists them.
struct CountField {
  const char* name;
  // A pointer to member lets one loop read or write the matching count in whichever StatisticsData
  // it is given.
  int64_t StatisticsData::*count;
};
// The names are part of the file format: after a rename, the count in an older file would be
// skipped as unknown and read as 0.
constexpr CountField kCounts[] = {
    {"goldEarned", &StatisticsData::goldEarned},       {"taps", &StatisticsData::taps},
    {"plantsBought", &StatisticsData::plantsBought},   {"upgrades", &StatisticsData::upgrades},
    {"rowsBought", &StatisticsData::rowsBought},       {"chestsOpened", &StatisticsData::chestsOpened},
    {"itemsUpgraded", &StatisticsData::itemsUpgraded}, {"butterfliesCaught", &StatisticsData::butterfliesCaught},
    {"wheelSpins", &StatisticsData::wheelSpins},       {"advertsWatched", &StatisticsData::advertsWatched},
    {"idleGold", &StatisticsData::idleGold},           {"bestGoldPerSecond", &StatisticsData::bestGoldPerSecond},
};

// A thousand years: more than anyone plays, and far inside a double's whole seconds.
constexpr double kMaxTimePlayed = 1000.0 * 365.25 * 24 * 3600;

}  // namespace

// ordered_json keeps insertion order, so the version comes first and the counts follow in table
// order.
std::string StatisticsData::ToJson() const {
  nlohmann::ordered_json j;
  j["version"] = VERSION;
  j["timePlayed"] = timePlayed;
  for (const CountField& f : kCounts) j[f.name] = this->*f.count;
  return j.dump(2) + "\n";
}

// The values go into a local object that is returned only after every check has passed, so a
// caller never gets half-read counts.
std::optional<StatisticsData> StatisticsData::FromJson(std::string_view text, std::string& problem) {
  if (text.size() > MAX_FILE_BYTES) {
    problem = "larger than any statistics file";
    return std::nullopt;
  }
  // The last argument turns parse exceptions off: bad syntax gives a discarded value, tested next.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    problem = "not a JSON object";
    return std::nullopt;
  }
  const auto version = j.find("version");
  if (version == j.end() || !version->is_number_integer()) {
    problem = "version: expected a whole number";
    return std::nullopt;
  }
  if (version->get<int64_t>() > VERSION) {
    problem = "version: written by a newer version of the game";
    return std::nullopt;
  }
  if (version->get<int64_t>() < 1) {
    problem = "version: expected 1";
    return std::nullopt;
  }
  StatisticsData d;
  if (const auto t = j.find("timePlayed"); t != j.end()) {
    // A value that is not a number becomes -1, so the range check below refuses it too.
    const double seconds = t->is_number() ? t->get<double>() : -1.0;
    if (!std::isfinite(seconds) || seconds < 0.0 || seconds > kMaxTimePlayed) {
      problem = "timePlayed: expected seconds from 0 up";
      return std::nullopt;
    }
    d.timePlayed = seconds;
  }
  for (const CountField& f : kCounts) {
    const auto v = j.find(f.name);
    if (v == j.end()) continue;
    // Unsigned is how the parser keeps every whole number from 0 up; a negative one is signed.
    if (!v->is_number_unsigned() || v->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      problem = std::string(f.name) + ": expected a whole number from 0 up";
      return std::nullopt;
    }
    d.*f.count = static_cast<int64_t>(v->get<uint64_t>());
  }
  return d;
}

// Zero and negative amounts are ignored, so a count cannot fall through this call.
void Statistics::Add(int64_t StatisticsData::*count, int64_t amount) {
  if (!current_ || amount <= 0) return;
  current_->data_.*count = Mathf::AddSat64(current_->data_.*count, amount);
}

// Leaves data_ and countedFrom_ alone, so repeated calls do not count the same seconds twice. With
// timePlayed 100, countedFrom_ 20 and a clock at 50, the result is 130. The cap is the same limit
// FromJson enforces, so a very long time still reads back.
StatisticsData Statistics::Snapshot() const {
  StatisticsData d = data_;
  const double now = engine().GetTime().unscaledTime;
  if (now > countedFrom_) d.timePlayed = std::min(d.timePlayed + (now - countedFrom_), kMaxTimePlayed);
  d.bestGoldPerSecond = std::max(d.bestGoldPerSecond, GardenGoldPerSecond());
  return d;
}

// The start point moves together with the data; otherwise the seconds already run in this scene
// would be added to the new total.
void Statistics::Reset(const StatisticsData& data) {
  data_ = data;
  countedFrom_ = engine().GetTime().unscaledTime;
}

bool Statistics::Write(const Storage& storage) const {
  return storage.WriteKeepingBackup(kFileName, Snapshot().ToJson(), kBackupName);
}

// A missing file returns early with nothing set aside. A failed read and a refused text both leave
// the switch and share the set-aside step below.
StatisticsData Statistics::Read(const Storage& storage) {
  std::string text;
  std::string problem;
  switch (storage.ReadFile(kFileName, text, StatisticsData::MAX_FILE_BYTES, &problem)) {
    case Storage::ReadStatus::Missing: return {};
    case Storage::ReadStatus::Ok:
      if (std::optional<StatisticsData> d = StatisticsData::FromJson(text, problem)) return *d;
      break;
    case Storage::ReadStatus::Unreadable: break;
  }
  // Kept for whoever wants to look, and out of the way of the next save's write.
  SaveSystem::SetAside(storage, kFileName, ".damaged-",
                       "could not be read (" + problem + "), the statistics start from zero");
  return {};
}

int64_t Statistics::GardenGoldPerSecond() const {
  // What the income ticks pay each second: the same sum the top bar shows.
  const Garden* garden = Garden::Find();
  return garden ? garden->GoldPerSecond() : 0;
}

void Statistics::OnCreate() {
  current_ = this;
  // Counting starts at creation, so time the engine ran before this scene is left out.
  countedFrom_ = engine().GetTime().unscaledTime;
  if (const Storage* storage = engine().storage) data_ = Read(*storage);
}

void Statistics::OnStart() { StartRoutine(WatchIncome()); }

void Statistics::OnDestroy() {
  // If another instance has already taken over current_, destroying this one must not clear it.
  if (current_ == this) current_ = nullptr;
}

Routine Statistics::WatchIncome() {
  while (true) {
    // The wait comes first, so a peak between two looks can be missed unless a snapshot is taken
    // at that moment.
    co_await WaitForSeconds{INCOME_CHECK_SECONDS};
    data_.bestGoldPerSecond = std::max(data_.bestGoldPerSecond, GardenGoldPerSecond());
  }
}

}  // namespace verdant
