#pragma once

#include <string>

#include "engine/Component.h"

namespace verdant {

class Player;
class ReportUI;

// The leaderboard buttons of the settings screen: post the player's gold, show the board
// (signing in first when needed), and check the sign-in state.
class Leaderboard : public Component {
 public:
  bool Authenticated() const;
  void OnButtonPostToLeaderboard();
  void OnButtonShowLeaderboard();
  void OnClickCheckLoggin();

  Player* player = nullptr;
  ReportUI* report = nullptr;
  std::string loginGPS;

 protected:
  void OnCreate() override;
};

}  // namespace verdant
