/*
 * Fills the statistics page from a fixed table that pairs each caption with a plain function
 * turning a snapshot into text. Showing the page writes the values and starts a once-a-second
 * routine; hiding it stops that routine. The `values` labels are matched to the table by index
 * alone, so both must keep the same order.
 */
#include "ui/StatisticsUI.h"

#include <cmath>
#include <cstdio>

#include "core/FormatNumber.h"
#include "engine/ui/RichText.h"

namespace verdant {
namespace {

// The counter is a template argument, so each instance is a plain function that fits Row::value, a
// pointer that can't hold captured state.
template <int64_t StatisticsData::*count>
std::string Gold(const StatisticsData& d) {
  return FormatNumber::ToFormatName(d.*count);
}
template <int64_t StatisticsData::*count>
std::string Count(const StatisticsData& d) {
  return std::to_string(d.*count);
}

}  // namespace

std::string StatisticsUI::FormatDuration(double seconds) {
  // NaN, infinite and negative times count as 0, and fractions are dropped: 3725.9 becomes 3725,
  // shown as "1 h 02 min" with the seconds left out.
  const int64_t s = std::isfinite(seconds) && seconds > 0 ? static_cast<int64_t>(seconds) : 0;
  char text[48];
  if (s >= 3600) {
    std::snprintf(text, sizeof text, "%lld h %02lld min", static_cast<long long>(s / 3600),
                  static_cast<long long>(s % 3600 / 60));
  } else if (s >= 60) {
    std::snprintf(text, sizeof text, "%lld min %02lld s", static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
  } else {
    std::snprintf(text, sizeof text, "%lld s", static_cast<long long>(s));
  }
  return text;
}

const std::vector<StatisticsUI::Row>& StatisticsUI::Rows() {
  using D = StatisticsData;
  static const std::vector<Row> rows{
      {"Time played", [](const D& d) { return FormatDuration(d.timePlayed); }},
      {"Gold earned", &Gold<&D::goldEarned>},
      {"Taps", &Count<&D::taps>},
      {"Plants bought", &Count<&D::plantsBought>},
      {"Upgrades", &Count<&D::upgrades>},
      {"Rows bought", &Count<&D::rowsBought>},
      {"Chests opened", &Count<&D::chestsOpened>},
      {"Items upgraded", &Count<&D::itemsUpgraded>},
      {"Butterflies caught", &Count<&D::butterfliesCaught>},
      {"Wheel spins", &Count<&D::wheelSpins>},
      {"Adverts watched", &Count<&D::advertsWatched>},
      {"Idle gold collected", &Gold<&D::idleGold>},
      {"Best gold per second", &Gold<&D::bestGoldPerSecond>},
  };
  return rows;
}

void StatisticsUI::Show() {
  Refresh();
  OverlayPanel::Show();
  // Showing an already open page replaces its routine instead of leaving two running.
  StopRoutine(refreshing_);
  refreshing_ = StartRoutine(RefreshWhileShown());
}

void StatisticsUI::Hide() {
  StopRoutine(refreshing_);
  refreshing_ = {};
  OverlayPanel::Hide();
}

void StatisticsUI::Refresh() {
  const Statistics* stats = Statistics::Current();
  const StatisticsData d = stats ? stats->Snapshot() : StatisticsData{};
  const std::vector<Row>& rows = Rows();
  // Stops at the shorter list, so a page with fewer labels leaves the remaining rows undrawn.
  for (size_t i = 0; i < rows.size() && i < values.size(); ++i) {
    if (values[i]) values[i]->SetText(rows[i].value(d));
  }
}

Routine StatisticsUI::RefreshWhileShown() {
  while (true) {
    // Real time: the page keeps counting while an advert or the debug freeze stops the game.
    co_await WaitForSecondsRealtime{1.0f};
    Refresh();
  }
}

}  // namespace verdant
