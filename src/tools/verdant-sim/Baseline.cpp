/*
 * Measures how long simulated strategies take to reach fixed levels, and turns those times into
 * text, back from text, and into a pass or fail verdict. Measured and parsed entries share one
 * shape, so CompareBaseline can pair them by strategy and level. A level not reached travels as a
 * negative time, which ParseBaseline does not accept from text.
 */
#include "Baseline.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "Simulation.h"

namespace verdant {
namespace {

constexpr int kLevels[] = {5, 10};
constexpr const char* kStrategies[] = {"greedy", "idle"};

}  // namespace

std::vector<BaselineEntry> MeasureBaseline() {
  std::vector<BaselineEntry> out;
  for (const char* name : kStrategies) {
    RunConfig config;
    config.strategy = name;
    config.seed = 1;
    // Matches the highest entry of kLevels; a run that stopped at a lower level would leave that
    // entry at -1.
    config.untilLevel = 10;
    config.untilSeconds = 7 * 86400.0;
    const RunResult run = RunSimulation(config);
    for (int level : kLevels) {
      const auto it = run.levelTime.find(level);
      out.push_back({name, level, it == run.levelTime.end() ? -1.0 : it->second});
    }
  }
  return out;
}

std::string FormatBaseline(const std::vector<BaselineEntry>& entries) {
  std::string out =
      "# Balance baseline of verdant-sim: seconds of play from a new game to a level, seed 1.\n"
      "# strategy level seconds\n";
  char line[128];
  for (const BaselineEntry& e : entries) {
    std::snprintf(line, sizeof line, "%s %d %.3f\n", e.strategy.c_str(), e.level, e.seconds);
    out += line;
  }
  return out;
}

std::optional<std::vector<BaselineEntry>> ParseBaseline(const std::string& text, std::string& error) {
  std::vector<BaselineEntry> out;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counts comments and blank lines too, so the number in an error matches the text's own lines.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    BaselineEntry e;
    std::string rest;
    // A fourth word fails the line, and so does a time of zero or less, which CompareBaseline
    // could not divide by.
    if (!(words >> e.strategy >> e.level >> e.seconds) || (words >> rest) || e.level < 1 || !(e.seconds > 0.0)) {
      error = "line " + std::to_string(number) + " is not \"strategy level seconds\"";
      return std::nullopt;
    }
    out.push_back(e);
  }
  if (out.empty()) {
    error = "no entries";
    return std::nullopt;
  }
  return out;
}

BaselineCheck CompareBaseline(const std::vector<BaselineEntry>& baseline, const std::vector<BaselineEntry>& measured,
                              double tolerance) {
  BaselineCheck check;
  char line[256];
  for (const BaselineEntry& b : baseline) {
    const BaselineEntry* m = nullptr;
    for (const BaselineEntry& e : measured) {
      if (e.strategy == b.strategy && e.level == b.level) m = &e;
    }
    if (!m || m->seconds < 0.0) {
      std::snprintf(line, sizeof line, "%s to level %d: baseline %.0f s, now not reached", b.strategy.c_str(), b.level,
                    b.seconds);
      check.ok = false;
    } else {
      // Relative to the baseline, and judged by size alone, so being faster can fail too: with
      // 0.02 allowed, 1000 s against 1015 s is +0.015 and passes, 970 s is -0.03 and does not.
      const double shift = (m->seconds - b.seconds) / b.seconds;
      const bool within = std::fabs(shift) <= tolerance;
      std::snprintf(line, sizeof line, "%s to level %d: baseline %.0f s, now %.0f s (%+.2f %%)%s", b.strategy.c_str(),
                    b.level, b.seconds, m->seconds, shift * 100.0, within ? "" : " -- moved more than allowed");
      check.ok = check.ok && within;
    }
    check.lines.emplace_back(line);
  }
  return check;
}

}  // namespace verdant
