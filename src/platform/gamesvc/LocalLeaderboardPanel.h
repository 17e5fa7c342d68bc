#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gamesvc/LocalGameServices.h"

namespace verdant {

class Scene;
class SceneObject;

// The local game service's leaderboard screen: a panel over the whole game (it takes every
// touch while shown) with the board's title, the best scores with their dates, and a close
// button; a tap beside the panel closes it too. Showing it again replaces the one shown.
class LocalLeaderboardPanel {
 public:
  static constexpr const char* kTag = "LocalLeaderboardPanel";
  static constexpr int kSortingOrder = 28;  // over the panels and the dialog, under the notice

  static SceneObject* Show(Scene& scene, const std::string& title, const std::vector<LocalGameServices::Score>& scores);
  // A shared board: rank, name and score of its best rows (the player's own picked out), and
  // the player's rank under them (0: no score yet).
  static SceneObject* ShowRows(Scene& scene, const std::string& title, const std::vector<LeaderboardRow>& rows,
                               int64_t playerRank);
  static SceneObject* Find(const Scene& scene);
  static void Close(Scene& scene);

  // "1,234,567" and "-12,345".
  static std::string GroupDigits(int64_t value);
  // "2026-12-23" (UTC) for seconds since 1970.
  static std::string FormatDate(double timestamp);

 private:
  struct Line {
    int64_t rank = 0;
    std::string name;  // empty on the local board
    int64_t score = 0;
    std::string right;  // the date on the local board
    bool isPlayer = false;
  };
  static SceneObject* Build(Scene& scene, const std::string& title, const std::vector<Line>& lines,
                            const std::string& footer);
};

}  // namespace verdant
