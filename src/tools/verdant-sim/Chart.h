#pragma once

#include <string>
#include <vector>

#include "Simulation.h"

namespace verdant {

// A plain SVG line chart of the runs: the player's time on a logarithmic axis (ten seconds to the
// longest run) against the level, one line per run, with axes, ticks and a legend.
std::string MakeChart(const std::vector<RunResult>& runs);

}  // namespace verdant
