#pragma once

#include <string>
#include <vector>

#include "Simulation.h"

namespace verdant {

// The Markdown table of runs: time to levels 5 to 30 with gold/s at each, and the wall.
std::string MakeReport(const std::vector<RunResult>& runs);
// "1h 05m", "3d 4h", "42s": a span of the player's time as a table shows it.
std::string SpanText(double seconds);
// The levels the report and the chart mark.
inline constexpr int kReportLevels[] = {5, 10, 15, 20, 25, 30};

}  // namespace verdant
