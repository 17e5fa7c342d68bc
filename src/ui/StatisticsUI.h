#pragma once

#include <string>
#include <vector>

#include "engine/SceneSingleton.h"
#include "persistence/Statistics.h"
#include "ui/OverlayPanel.h"

namespace verdant {

class RichText;

// The statistics page under the settings: one row per count of the garden's Statistics, drawn
// afresh when the page is shown and once a second while it stays open.
class StatisticsUI : public SceneSingleton<StatisticsUI, OverlayPanel> {
 public:
  static constexpr const char* kClassName = "StatisticsUI";

  struct Row {
    const char* caption;
    std::string (*value)(const StatisticsData&);
  };
  // The rows, in the order the page lists them.
  static const std::vector<Row>& Rows();
  // "2 h 05 min", "12 min 30 s", "45 s".
  static std::string FormatDuration(double seconds);

  std::vector<RichText*> values;  // one per row, in Rows() order

  void Show() override;
  void Hide() override;
  void Refresh();

 private:
  Routine RefreshWhileShown();
  RoutineHandle refreshing_{};
};

}  // namespace verdant
