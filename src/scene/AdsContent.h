#pragma once

#include <array>
#include <string>
#include <vector>

namespace verdant {

// The advertisement settings of data/ads.json: the network's app id and test unit, the two test
// devices, each placement's own ad unit, the connection-test addresses (http or https only) and
// the local stand-in network's timings.
struct AdsContent {
  static constexpr std::array<const char*, 5> kPlacements = {"GoogleGoldRewardAds", "GoogleRubyRewardAds",
                                                             "GoogleLevelUpRewardAds", "GoogleResetBoosterRewardAds",
                                                             "GoogleSpinTicketRewardAds"};

  std::string appId;
  std::string testAdUnitId;
  std::vector<std::string> testDeviceIds;
  std::array<std::string, kPlacements.size()> adUnits;  // in the order of kPlacements
  std::vector<std::string> connectivityUrls;
  double standInLoadSeconds = 1.0;
  double standInRewardSeconds = 5.0;

  // Throws ContentError naming the field when the file is missing or wrong.
  static AdsContent Load(const std::string& folder);
};

}  // namespace verdant
