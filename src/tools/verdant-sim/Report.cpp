/*
 * Formats finished runs as a Markdown table, one row per run, with SpanText writing the times and
 * Rate the incomes.
 */
#include "Report.h"

#include <cmath>
#include <cstdio>

namespace verdant {

// Rounds to whole seconds before choosing the units, so 59.6 becomes "1m 00s" and not "60s".
// Smaller units are cut off, not rounded: 3959 seconds gives "1h 05m".
std::string SpanText(double seconds) {
  const auto s = static_cast<long long>(std::llround(seconds));
  char buf[64];
  if (s < 60) std::snprintf(buf, sizeof buf, "%llds", s);
  else if (s < 3600) std::snprintf(buf, sizeof buf, "%lldm %02llds", s / 60, s % 60);
  else if (s < 86400) std::snprintf(buf, sizeof buf, "%lldh %02lldm", s / 3600, (s % 3600) / 60);
  else std::snprintf(buf, sizeof buf, "%lldd %02lldh", s / 86400, (s % 86400) / 3600);
  return buf;
}

namespace {

std::string Rate(double r) {
  char buf[64];
  if (r >= 1e6) std::snprintf(buf, sizeof buf, "%.3gM", r / 1e6);
  else if (r >= 1e3) std::snprintf(buf, sizeof buf, "%.3gK", r / 1e3);
  else std::snprintf(buf, sizeof buf, "%.3g", r);
  return buf;
}

}  // namespace

std::string MakeReport(const std::vector<RunResult>& runs) {
  std::string out = "| strategy |";
  for (int level : kReportLevels) out += " level " + std::to_string(level) + " |";
  out += " longest stretch without a purchase | played |\n|---|";
  // The separator needs exactly one cell per heading, so a new column must be added here, in the
  // heading and in the rows.
  for (size_t i = 0; i < std::size(kReportLevels); ++i) out += "---|";
  out += "---|---|\n";
  for (const RunResult& run : runs) {
    out += "| " + run.strategy + " |";
    for (int level : kReportLevels) {
      const auto it = run.levelTime.find(level);
      if (it == run.levelTime.end()) {
        out += " not reached |";
      } else {
        // at() throws when the key is absent, so each level in levelTime must have an entry in
        // levelGoldPerSecond as well.
        const double rate = run.levelGoldPerSecond.at(level);
        out += " " + SpanText(it->second) + (rate > 0.0 ? " (" + Rate(rate) + " gold/s)" : "") + " |";
      }
    }
    out += " " + SpanText(run.wallLength) + " from " + SpanText(run.wallStart) + " (level " +
           std::to_string(run.wallLevel) + ") | " + SpanText(run.endTime) + " |\n";
  }
  return out;
}

}  // namespace verdant
