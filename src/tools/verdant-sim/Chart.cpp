/*
 * Draws simulation runs as one SVG text, appended piece by piece. A first pass over the runs fixes
 * the largest time and level, from which two lambdas map time and level to pixels; grid, axes,
 * curves and labels then use that one mapping. Later elements paint over earlier ones, so the
 * background comes first and the curves lie above the grid.
 */
#include "Chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace verdant {
namespace {

constexpr double W = 900, H = 560, LEFT = 70, RIGHT = 170, TOP = 40, BOTTOM = 60;
const char* const kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#e377c2"};

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// Works character by character on the input, so the ampersands it adds are not escaped again.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

}  // namespace

std::string MakeChart(const std::vector<RunResult>& runs) {
  // The floors of one hour and level 5 keep both axes from collapsing when there are no runs or
  // only short ones; x divides by log10(tMax / tMin), which must not be zero.
  double tMax = 3600.0;
  int32_t lMax = 5;
  for (const RunResult& r : runs) {
    tMax = std::max(tMax, r.endTime);
    for (const auto& [level, at] : r.levelTime) lMax = std::max(lMax, level);
  }
  // Rounds up to a multiple of 5 so that the top grid line falls on the upper edge: 12 gives 16 /
  // 5 * 5 = 15, and 15 stays 15.
  lMax = (lMax + 4) / 5 * 5;
  const double tMin = 10.0;
  const double plotW = W - LEFT - RIGHT, plotH = H - TOP - BOTTOM;
  // Times below tMin are drawn at the left edge, which also keeps zero out of the logarithm. With
  // tMax 3600, 60 s gives log10(6) / log10(360) = 0.304 of the 660 wide plot, so x is about 270.9.
  auto x = [&](double t) { return LEFT + plotW * std::log10(std::max(t, tMin) / tMin) / std::log10(tMax / tMin); };
  // SVG's y grows downwards, hence the 1.0 minus: with lMax 10, level 0 is at 500, level 5 at 270
  // and level 10 at 40. Taking level as a double avoids integer division.
  auto y = [&](double level) { return TOP + plotH * (1.0 - level / lMax); };

  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(W) + "\" height=\"" + Num(H) +
                    "\" viewBox=\"0 0 " + Num(W) + " " + Num(H) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += "<text x=\"" + Num(LEFT) + "\" y=\"24\" font-size=\"15\">Level against play time</text>\n";
  // Time ticks: 1 min, 10 min, 1 h, 6 h, 1 d, 3 d, 7 d, 30 d, where they fit.
  const std::pair<double, const char*> ticks[] = {{10, "10 s"},       {60, "1 min"},      {600, "10 min"},
                                                  {3600, "1 h"},      {6 * 3600, "6 h"},  {86400, "1 d"},
                                                  {3 * 86400, "3 d"}, {7 * 86400, "7 d"}, {30 * 86400, "30 d"}};
  for (const auto& [t, label] : ticks) {
    // The ticks ascend, so the first one past the end finishes the loop; the slack keeps a tick
    // that falls on tMax itself.
    if (t > tMax * 1.0001) break;
    const std::string px = Num(x(t));
    svg += "<line x1=\"" + px + "\" y1=\"" + Num(TOP) + "\" x2=\"" + px + "\" y2=\"" + Num(TOP + plotH) +
           "\" stroke=\"#e0e0e0\"/>\n";
    svg += "<line x1=\"" + px + "\" y1=\"" + Num(TOP + plotH) + "\" x2=\"" + px + "\" y2=\"" + Num(TOP + plotH + 5) +
           "\" stroke=\"black\"/>\n";
    svg += "<text x=\"" + px + "\" y=\"" + Num(TOP + plotH + 18) + "\" text-anchor=\"middle\">" + label + "</text>\n";
  }
  for (int32_t l = 0; l <= lMax; l += 5) {
    const std::string py = Num(y(l));
    svg += "<line x1=\"" + Num(LEFT) + "\" y1=\"" + py + "\" x2=\"" + Num(LEFT + plotW) + "\" y2=\"" + py +
           "\" stroke=\"#e0e0e0\"/>\n";
    svg += "<line x1=\"" + Num(LEFT - 5) + "\" y1=\"" + py + "\" x2=\"" + Num(LEFT) + "\" y2=\"" + py +
           "\" stroke=\"black\"/>\n";
    svg += "<text x=\"" + Num(LEFT - 8) + "\" y=\"" + Num(y(l) + 4) + "\" text-anchor=\"end\">" + std::to_string(l) +
           "</text>\n";
  }
  svg += "<line x1=\"" + Num(LEFT) + "\" y1=\"" + Num(TOP + plotH) + "\" x2=\"" + Num(LEFT + plotW) + "\" y2=\"" +
         Num(TOP + plotH) + "\" stroke=\"black\"/>\n";
  svg += "<line x1=\"" + Num(LEFT) + "\" y1=\"" + Num(TOP) + "\" x2=\"" + Num(LEFT) + "\" y2=\"" + Num(TOP + plotH) +
         "\" stroke=\"black\"/>\n";
  svg += "<text x=\"" + Num(LEFT + plotW / 2) + "\" y=\"" + Num(H - 18) +
         "\" text-anchor=\"middle\">play time (log scale)</text>\n";
  svg += "<text transform=\"translate(20 " + Num(TOP + plotH / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">player level</text>\n";
  for (size_t i = 0; i < runs.size(); ++i) {
    // Colours repeat from the eighth run on.
    const char* colour = kColours[i % std::size(kColours)];
    // A step at every level-up, from the start to the run's end.
    std::string points;
    int32_t level = runs[i].levelTime.empty() ? 1 : runs[i].levelTime.begin()->first;
    points += Num(x(tMin)) + "," + Num(y(level)) + " ";
    for (const auto& [reached, at] : runs[i].levelTime) {
      // Two points per level-up, first along at the old level and then straight up at the same
      // time. Joining only the reached levels would draw a slope, as if the level rose gradually
      // between them.
      points += Num(x(at)) + "," + Num(y(level)) + " " + Num(x(at)) + "," + Num(y(reached)) + " ";
      level = reached;
    }
    points += Num(x(runs[i].endTime)) + "," + Num(y(level)) + " ";
    svg += "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"2\" points=\"" + points +
           "\"/>\n";
    // Legend rows stand 22 apart in the right margin, in the order of the runs.
    const double ly = TOP + 20 + 22.0 * static_cast<double>(i);
    svg += "<line x1=\"" + Num(W - RIGHT + 20) + "\" y1=\"" + Num(ly) + "\" x2=\"" + Num(W - RIGHT + 45) + "\" y2=\"" +
           Num(ly) + "\" stroke=\"" + colour + "\" stroke-width=\"3\"/>\n";
    svg +=
        "<text x=\"" + Num(W - RIGHT + 52) + "\" y=\"" + Num(ly + 4) + "\">" + Escape(runs[i].strategy) + "</text>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace verdant
