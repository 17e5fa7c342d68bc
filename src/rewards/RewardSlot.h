#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "rewards/GameReward.h"

namespace verdant {

class AudioManager;
class CanvasGroup;
class DialogManager;
class GoogleAdsManager;
class GoogleGoldRewardAds;
class GoogleRubyRewardAds;
class Image;
class Player;
class RewardManager;
class RewardManagerUI;

// One of the ten reward slots: empty (invisible, not touchable) or showing one stored reward.
// Opening it shows the reward dialog: "Get" pays and removes it, cancel asks whether to discard
// it (in the same dialog), and the second button watches an advertisement that triples gold or doubles rubies first.
class RewardSlot : public Component {
 public:
  void AddReward(const GameRewardPtr& reward);
  void RemoveReward();
  void OnClickOpenReward();
  void WatchAds();
  // The advertisement's reward: bonuses the reward the advertisement was watched for, once, and
  // only while it is still stored.
  void RewardUser();
  // Keeps the open dialog's advertisement button live exactly while it can show an
  // advertisement: raised by the placement when an advertisement closes and when the next one
  // loads. After a close without the reward it gives the button its action again.
  void FollowAdvertisement();
  void OnOpenRewardSuccess();
  void AskDiscard();
  void DestroyReward();
  static constexpr const char* DISCARD_QUESTION = "Discard this reward?";
  bool PassReward();

  // The dialog body for a payout of that type.
  static std::string PayoutText(RewardType type, int64_t payout, bool formatted);

  float fontSize = 150.0f;
  CanvasGroup* cg = nullptr;
  Image* icon = nullptr;
  GameRewardPtr reward;
  RewardManagerUI* rewardManagerUI = nullptr;
  DialogManager* dialogManager = nullptr;
  RewardManager* rewardManager = nullptr;
  Player* player = nullptr;
  GoogleGoldRewardAds* googleGoldRewardAds = nullptr;
  GoogleRubyRewardAds* googleRubyRewardAds = nullptr;
  AudioManager* audioManager = nullptr;

  // The reward whose dialog this slot opened last, and the one an advertisement was asked for.
  GameRewardPtr dialogReward;
  GameRewardPtr adReward;
  uint64_t dialogShown = 0;  // the dialog's ShowCount when this slot opened it

 protected:
  void OnCreate() override;

 private:
  GoogleAdsManager* PlacementFor(RewardType type) const;
};

}  // namespace verdant
