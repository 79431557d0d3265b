#pragma once
// What the hint screen asks of the ad mediator, found in the scene by its registered name
// "SDKManagerV2". A reward carries a callback, which an operation called by name cannot take,
// so the mediator implements this interface as well as registering its operations.
#include <functional>

class RewardVideoService {
 public:
  virtual ~RewardVideoService() = default;
  // `onReward` runs once when the reward is earned (a video watched to the end, or a thanks
  // letter when `notUseThanks` is false), and never otherwise.
  virtual void ShowRewardVideo(std::function<void()> onReward, bool notUseThanks) = 0;
};

// Asks the scene's mediator for a reward video. Without one (or one that cannot show rewards)
// it writes one diagnostic line and nothing is rewarded.
void ShowRewardVideo(std::function<void()> onReward, bool notUseThanks);
// Asks the scene's mediator to prepare the next video; a missing one is a diagnostic line.
void LoadRewardVideo();
