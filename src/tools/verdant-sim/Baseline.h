#pragma once

#include <optional>
#include <string>
#include <vector>

namespace verdant {

// The committed balance baseline: seconds of play to levels 5 and 10 for the greedy and the idle
// player at seed 1. A change that moves any of them by more than the tolerance fails the check.
struct BaselineEntry {
  std::string strategy;
  int level = 0;
  double seconds = 0.0;
};

struct BaselineCheck {
  bool ok = true;
  std::vector<std::string> lines;  // one per entry: both figures and the shift
};

inline constexpr double kBaselineTolerance = 0.02;

// Plays the baseline's runs and returns their figures.
std::vector<BaselineEntry> MeasureBaseline();
std::string FormatBaseline(const std::vector<BaselineEntry>& entries);
// Reads the file's text; nullopt and `error` for a malformed one.
std::optional<std::vector<BaselineEntry>> ParseBaseline(const std::string& text, std::string& error);
// Every baseline entry against the measured one of the same strategy and level.
BaselineCheck CompareBaseline(const std::vector<BaselineEntry>& baseline, const std::vector<BaselineEntry>& measured,
                              double tolerance = kBaselineTolerance);

}  // namespace verdant
