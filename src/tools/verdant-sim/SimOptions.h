#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Simulation.h"

namespace verdant {

// The command line of verdant-sim.
struct SimOptions {
  std::vector<std::string> strategies{"greedy"};
  RunConfig run;  // everything but the strategy
  std::string csvPath, chartPath, fromPath, saveToPath;
  std::string checkBaselinePath, writeBaselinePath;
  bool report = false;
  bool help = false;
};

struct SimOptionsResult {
  std::optional<SimOptions> options;
  std::string error;  // one line, when options is empty
};

SimOptionsResult ParseSimOptions(const std::vector<std::string>& args);

// "90s", "15m", "8h", "2d", "1h30m", "1.5h": seconds; nullopt for anything else.
std::optional<double> ParseSpan(const std::string& text);
// "8h every 24h": seconds away in each cycle and the cycle's length.
bool ParseAway(const std::string& text, double& away, double& cycle, std::string& error);
// "level=30", "hours=72", or both joined by a comma (the first reached ends the run).
bool ParseUntil(const std::string& text, int32_t& level, double& seconds, std::string& error);

extern const char* const SIM_USAGE;

}  // namespace verdant
