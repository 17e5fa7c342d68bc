#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Strategy.h"

namespace verdant {

// One simulated run: which player, for how long, under which conditions.
struct RunConfig {
  std::string strategy = "greedy";
  uint64_t seed = 1;
  int32_t untilLevel = 0;     // 0: no level limit
  double untilSeconds = 0.0;  // 0: no time limit
  StrategySettings player;
  bool awayGiven = false;  // player.awaySeconds/awayCycle were chosen; else the strategy's own
  bool jump = true;
  std::optional<std::string> fromSave;  // the bytes of a save to continue
};

// One CSV row: the state at the end of a game minute.
struct SimRow {
  double time = 0.0;  // seconds of the player's time
  int32_t level = 0;
  int64_t gold = 0;
  int64_t ruby = 0;
  double goldPerSecond = 0.0;  // gold gained in the minute / 60
  double expPerSecond = 0.0;
  int32_t rows = 0;
  int32_t plants = 0;
  int32_t items = 0;
  int32_t hungItems = 0;
  int32_t boosterLevels[4] = {};
};

struct RunResult {
  std::string strategy;
  std::vector<SimRow> rows;
  std::map<int32_t, double> levelTime;           // first time each level was reached
  std::map<int32_t, double> levelGoldPerSecond;  // gold/s over the minute before it
  double wallLength = 0.0;                       // the longest stretch without any purchase, seconds
  double wallStart = 0.0;
  int32_t wallLevel = 0;  // the level at its start
  double endTime = 0.0;
  int32_t endLevel = 0;
  std::map<std::string, int64_t> goldBySource;
  int64_t advertsWatched = 0;
  int64_t framesRun = 0;
  int64_t framesSkipped = 0;
  double cpuSeconds = 0.0;
  std::string save;  // the game's save at the end
};

// Plays one run to its limit. Throws std::invalid_argument for an unknown strategy.
RunResult RunSimulation(const RunConfig& config);

// The CSV of runs (one header, a strategy column first).
std::string ToCsv(const std::vector<RunResult>& runs);

}  // namespace verdant
